#pragma once
// A real editor window for tests: shown on the offscreen platform in a fresh folder, driven by clicks,
// typing and dialog answers, and read back through the states a user sees.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/plataforma.h"
#include "tests/apoyo_qt/teclado_en_pruebas.h"
#include "tests/fixtures/archivos.h"
#include "tests/fixtures/flujos_en_memoria.h"
#include "tests/ui/ventana_en_pruebas.h"
#include "ui/TForm1.h"

namespace quizena {

// Where two files first differ, to read in a failure message.
inline std::string primera_diferencia(const bytes& a, const bytes& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return "same bytes";
    return "first difference at offset " + std::to_string(i) + " (sizes " + std::to_string(a.size()) + ", " +
           std::to_string(b.size()) + ")";
}

#define EXPECT_SAME_BYTES(a, b)                              \
    do {                                                     \
        const bytes a_ = (a), b_ = (b);                      \
        EXPECT_TRUE(a_ == b_) << primera_diferencia(a_, b_); \
    } while (0)

class VentanaDePrueba : public VentanaEnPruebas {
protected:
    void SetUp() override {
        QApplication::setQuitOnLastWindowClosed(false);  // tests close and show the window again
        VentanaEnPruebas::SetUp();
        f = form_.get();
        DialogoArchivo::responder_en_pruebas([this](const DialogoArchivo&) {
            std::optional<QString> respuesta;
            if (!respuestas_dialogo.empty()) {
                respuesta.swap(respuestas_dialogo.front());
                respuestas_dialogo.pop_front();
            }
            return respuesta;
        });
        mostrar_errores_en_pruebas(
            [this](const QString&, const QString& texto) { errores.push_back(texto); });
        vigilar_preguntas();
    }

    void TearDown() override {
        EXPECT_TRUE(errores.empty()) << "a handler let an exception escape: "
                                     << errores.front().toStdString();
        EXPECT_TRUE(preguntas_inesperadas.empty())
            << "an unexpected question: " << preguntas_inesperadas.front().toStdString();
        VentanaEnPruebas::TearDown();
    }

    // A test that expects a question answers it itself; any other is answered "No" and reported.
    void vigilar_preguntas() {
        responder_preguntas_en_pruebas([this](const QString& texto) {
            preguntas_inesperadas.push_back(texto);
            return false;
        });
    }

    fs::path ruta(const std::string& nombre) const { return carpeta_.ruta() / nombre; }
    QString qruta(const std::string& nombre) const { return QString::fromStdString(ruta(nombre).string()); }

    void pulsar(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }
    void escribir(QLineEdit* campo, const QString& texto) {
        campo->setFocus();
        teclear(campo, texto);
    }
    // As a user empties a field: all of its text selected, then deleted.
    void vaciar(QLineEdit* campo) {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Delete);
    }
    void enter(QWidget* campo) { QTest::keyClick(campo, Qt::Key_Return); }
    void elegir_en_lista(Lista* lista, int fila) {
        const QRect sitio = lista->visualItemRect(lista->item(fila));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, sitio.center());
    }
    // As a user picks: a click opens the drop-down's list, the keys go to its first entry and down to the
    // one wanted, and Enter picks it and closes the list.
    void elegir_en_desplegable(ListaDesplegable* desplegable, int posicion) {
        pulsar(desplegable);
        QAbstractItemView* abierta = desplegable->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(abierta->window()));
        QTest::keyClick(abierta, Qt::Key_Home);
        for (int paso = 0; paso < posicion; ++paso) QTest::keyClick(abierta, Qt::Key_Down);
        QTest::keyClick(abierta, Qt::Key_Return);
        EXPECT_FALSE(abierta->isVisible()) << "the list stayed open";
    }

    std::vector<std::string> log() const {
        std::vector<std::string> lineas;
        const ListaRegistro* registro = control<ListaRegistro>("salida_texto");
        for (int i = 0; i < registro->cuenta(); ++i) lineas.push_back(registro->texto_en(i));
        return lineas;
    }
    // The lines logged from line `desde` on.
    std::vector<std::string> log_desde(std::size_t desde) const {
        auto lineas = log();
        return {lineas.begin() + static_cast<long>(std::min(desde, lineas.size())), lineas.end()};
    }

    // The user's steps of a new library up to a created file named `nombre` (no extension).
    void crear_libreria(const std::string& nombre = "nueva") {
        respuestas_dialogo.push_back(qruta(nombre));
        pulsar(control<Boton>("Button6"));
        pulsar(control<Boton>("Button7"));
        ASSERT_TRUE(fs::exists(ruta(nombre + ".lib")));
    }
    void anadir_categoria(const QString& nombre) {
        escribir(control<CampoTexto>("nueva_categoria"), nombre);
        pulsar(control<Boton>("Button4"));
    }
    void componer(const QString& pregunta, const QStringList& respuestas, int correcta = 1,
                  int categoria = -1) {
        escribir(control<CampoTexto>("pregunta"), pregunta);
        QLineEdit* campos[] = {control<CampoTexto>("respuesta1"), control<CampoTexto>("respuesta2"),
                               control<CampoTexto>("respuesta3"), control<CampoTexto>("respuesta4")};
        for (int n = 0; n < 4; ++n) escribir(campos[n], respuestas[n]);
        BotonRadio* botones[] = {control<BotonRadio>("correcta1"), control<BotonRadio>("correcta2"),
                                 control<BotonRadio>("correcta3"), control<BotonRadio>("correcta4")};
        pulsar(botones[correcta - 1]);
        if (categoria >= 0)
            elegir_en_desplegable(control<ListaDesplegable>("categoria_seleccionada"), categoria);
    }
    void anadir_pregunta(const QString& pregunta, const QStringList& respuestas, int correcta = 1,
                         int categoria = -1) {
        componer(pregunta, respuestas, correcta, categoria);
        pulsar(control<Boton>("Button1"));
    }

    libreria& lib = modelo_;
    TForm1* f = nullptr;
    std::deque<std::optional<QString>> respuestas_dialogo;  // nullopt: the user cancels
    std::vector<QString> errores;
    std::vector<QString> preguntas_inesperadas;
};

}  // namespace quizena
