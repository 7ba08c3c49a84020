// A dismissed save dialog of "Finalizar archivo" writes nothing, even though the dialog still holds a name
// chosen earlier; the real system dialog is answered as a user would.

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <functional>
#include <map>

#include "tests/apoyo_qt/dialogos_en_pruebas.h"
#include "tests/ui/carga_en_ventana.h"

namespace quizena {

namespace {

struct Cancelacion {
    const char* como;
    std::function<void(QFileDialog*)> cancelar;
};

void PrintTo(const Cancelacion& caso, std::ostream* salida) { *salida << caso.como; }

void pulsar_cancelar(QFileDialog* dialogo) {
    auto* botones = dialogo->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(botones, nullptr);
    QTest::mouseClick(botones->button(QDialogButtonBox::Cancel), Qt::LeftButton);
}

// Escape where the user's typing goes: the dialog's focused field.
void pulsar_escape(QFileDialog* dialogo) {
    QWidget* foco = dialogo->focusWidget();
    QTest::keyClick(foco != nullptr ? foco : dialogo, Qt::Key_Escape);
}

// The dialog's own close button, as the window manager sends it.
void cerrar_dialogo(QFileDialog* dialogo) { dialogo->close(); }

}  // namespace

class CancelarDialogo : public CargaEnVentana, public ::testing::WithParamInterface<Cancelacion> {
protected:
    // Every file of the test's folder with its bytes.
    std::map<std::string, bytes> carpeta() const {
        std::map<std::string, bytes> archivos;
        for (const auto& entrada : fs::directory_iterator(ruta("."))) {
            archivos[entrada.path().filename().string()] = leer_archivo(entrada.path());
        }
        return archivos;
    }

    // "Finalizar archivo" with the real save dialog, which `responder` answers once it shows.
    void finalizar_en_el_dialogo(std::function<void(QFileDialog*)> responder) {
        DialogoArchivo::responder_en_pruebas(nullptr);
        al_aparecer<QFileDialog>(std::move(responder));
        pulsar(control<Boton>("Button8"));
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog stayed open";
    }

    // A name chosen with "..." for a new library that is never created, then a library loaded in the
    // open-existing mode: the save dialog now holds the first name.
    void elegir_nombre_y_cargar_otra() {
        respuestas_dialogo.push_back(qruta("elegido"));
        pulsar(control<Boton>("Button6"));
        ASSERT_EQ(control<CampoTexto>("filename")->texto_unicode(), qruta("elegido"));
        libreria cargada;
        cargada.anadir_categoria("Cine");
        cargada.anadir_pregunta(1, "pregunta", {"a", "b", "c", "d"}, 2);
        escribir_archivo(ruta("cargada.lib"), flujos_en_memoria::bytes_de_libreria(cargada, 7).datos);
        cargar_desde(ruta("cargada.lib"));
        ASSERT_TRUE(control<Boton>("Button8")->isEnabled());
    }
};

TEST_P(CancelarDialogo, NoEscribeNiAnotaNadaYDespuesUnNombreConfirmadoGuarda) {
    elegir_nombre_y_cargar_otra();
    for (const bool ya_existe : {false, true}) {
        if (ya_existe) escribir_archivo(ruta("elegido.lib"), std::string("otra libreria"));
        const auto antes = carpeta();
        const auto log_antes = log();
        finalizar_en_el_dialogo(GetParam().cancelar);
        EXPECT_EQ(carpeta(), antes) << (ya_existe ? "elegido.lib there" : "no elegido.lib");
        EXPECT_EQ(log(), log_antes);
        EXPECT_TRUE(control<Boton>("Button8")->isEnabled());
        EXPECT_TRUE(control<GrupoBox>("GroupBox6")->isEnabled());
    }
    // Unexpected questions are reported by the fixture: a cancel must not ask to replace elegido.lib.

    std::vector<QString> preguntas;
    responder_preguntas_en_pruebas([&](const QString& texto) {
        preguntas.push_back(texto);
        return true;
    });
    QStringList ofrecido;
    finalizar_en_el_dialogo([&](QFileDialog* dialogo) {
        ofrecido = dialogo->selectedFiles();
        static_cast<QDialog*>(dialogo)->accept();  // public in QDialog; runs the file dialog's own accept
    });
    EXPECT_EQ(ofrecido, QStringList{qruta("elegido")}) << "the dialog offers the name it holds";
    EXPECT_EQ(preguntas, std::vector<QString>{"El archivo '" + qruta("elegido.lib") +
                                              "' ya existe. Desea reemplazarlo?"});
    EXPECT_SAME_BYTES(leer_archivo(ruta("elegido.lib")),
                      flujos_en_memoria::bytes_de_libreria(lib, 12349).datos);
    EXPECT_EQ(log().back(), LINEAS_GUARDADO_CORRECTO.back());
    EXPECT_FALSE(control<Boton>("Button8")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cancelar, CancelarDialogo,
                         ::testing::Values(Cancelacion{"BotonCancel", pulsar_cancelar},
                                           Cancelacion{"Escape", pulsar_escape},
                                           Cancelacion{"BotonCerrar", cerrar_dialogo}),
                         [](const ::testing::TestParamInfo<Cancelacion>& caso) { return caso.param.como; });

}  // namespace quizena
