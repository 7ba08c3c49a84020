// A request to close the window either closes it or asks first, whatever was finished before, wherever the
// focus is and whatever small window is open over it. The request comes in the three ways it reaches the
// window: from the program, through the window system as the window manager's close button sends it, and as
// the close event the window system delivers to the top-level window.

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QToolTip>
#include <QWindow>
#include <functional>

#include "tests/apoyo_qt/dialogos_en_pruebas.h"
#include "tests/ui/carga_en_ventana.h"

namespace quizena {

class CerrarVentana;

namespace {

struct Cierre {
    const char* como;
    std::function<void(QWidget*)> pedir;
};

const Cierre CIERRES[] = {
    {"QWidget::close", [](QWidget* ventana) { ventana->close(); }},
    {"QWindow::close", [](QWidget* ventana) { ventana->windowHandle()->close(); }},
    {"QCloseEvent",
     [](QWidget* ventana) {
         QCloseEvent evento;
         QCoreApplication::sendEvent(ventana->windowHandle(), &evento);
     }},
};

// How a run ended before the close request, and whether the window must ask before closing.
struct Final {
    const char* nombre;
    void (CerrarVentana::*terminar)();
    bool pregunta;
};

void PrintTo(const Final& final, std::ostream* salida) { *salida << final.nombre; }

}  // namespace

class CerrarVentana : public CargaEnVentana, public ::testing::WithParamInterface<Final> {
public:
    void nueva_libreria_finalizada() {
        crear_libreria();
        anadir_categoria("Cine");
        anadir_pregunta("primera", {"a", "b", "c", "d"});
        pulsar(control<Boton>("Button3"));
        ASSERT_EQ(log().back(), LINEAS_GUARDADO_CORRECTO.back());
    }
    void libreria_abierta_finalizada() {
        cargar_y_cambiar();
        finalizar_como("copia");
        ASSERT_EQ(log().back(), LINEAS_GUARDADO_CORRECTO.back());
    }
    // "Finalizar archivo" over an existing file, answered in the system's save dialog and question box.
    void finalizada_con_los_dialogos_reales() {
        cargar_y_cambiar();
        escribir_archivo(ruta("copia.lib"), std::string("otra"));
        DialogoArchivo::responder_en_pruebas(nullptr);
        responder_preguntas_en_pruebas(nullptr);
        al_aparecer<QFileDialog>([this](QFileDialog* dialogo) {
            al_aparecer<QMessageBox>([](QMessageBox* pregunta) {
                for (QAbstractButton* boton : pregunta->buttons()) {
                    if (boton->text() == "Si") QTest::mouseClick(boton, Qt::LeftButton);
                }
            });
            dialogo->selectFile(qruta("copia"));
            static_cast<QDialog*>(dialogo)->accept();  // public in QDialog; runs the file dialog's own accept
        });
        pulsar(control<Boton>("Button8"));
        contar_preguntas();
        ASSERT_EQ(log().back(), LINEAS_GUARDADO_CORRECTO.back());
    }
    void guardado_fallido() {
        cargar_y_cambiar();
        fs::create_directory(ruta("carpeta.lib"));
        finalizar_como("carpeta");
    }
    void finalizar_cancelado() {
        cargar_y_cambiar();
        finalizar_como(std::nullopt);
    }
    void finalizada_con_texto_sin_anadir() {
        libreria_abierta_finalizada();
        escribir(control<CampoTexto>("pregunta"), "a medias");
    }

protected:
    void SetUp() override {
        CargaEnVentana::SetUp();
        contar_preguntas();
    }
    void contar_preguntas() {
        responder_preguntas_en_pruebas([this](const QString& texto) {
            preguntas.push_back(texto);
            return respuesta;
        });
    }
    void terminar() {
        (this->*GetParam().terminar)();
        mostrar_de_nuevo();
    }
    // A library loaded and a question added to it.
    void cargar_y_cambiar() {
        libreria cargada;
        cargada.anadir_categoria("Cine");
        cargada.anadir_pregunta(1, "cargada", {"a", "b", "c", "d"}, 2);
        escribir_archivo(ruta("cargada.lib"), flujos_en_memoria::bytes_de_libreria(cargada, 7).datos);
        cargar_desde(ruta("cargada.lib"));
        anadir_pregunta("nueva", {"a", "b", "c", "d"});
    }

    // The window's tab stops, in order, walked with the Tab key from where the focus is.
    std::vector<QWidget*> paradas_del_tabulador() {
        std::vector<QWidget*> paradas;
        for (int paso = 0; paso < 60; ++paso) {
            tabulador();
            QWidget* foco = QApplication::focusWidget();
            if (foco == nullptr || (!paradas.empty() && foco == paradas.front())) break;
            paradas.push_back(foco);
        }
        return paradas;
    }
    void tabulador() {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco != nullptr ? foco : f, Qt::Key_Tab);
    }

    // One close request, `donde` naming the situation: a window that must ask stays open after a "No", any
    // other closes at once without a question and is shown again for the next request.
    void pedir_cierre(const Cierre& cierre, const std::string& donde) {
        // The window system holds a close request back from a window that a modal one blocks.
        ASSERT_EQ(QGuiApplication::modalWindow(), nullptr) << donde;
        const std::size_t preguntas_antes = preguntas.size();
        cierre.pedir(f);
        QCoreApplication::processEvents();
        const bool pregunto = preguntas.size() > preguntas_antes;
        EXPECT_EQ(pregunto, GetParam().pregunta) << cierre.como << ", " << donde;
        EXPECT_EQ(f->isVisible(), GetParam().pregunta) << cierre.como << ", " << donde;
        if (!f->isVisible()) mostrar_de_nuevo();
    }
    void mostrar_de_nuevo() {
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    }

    std::vector<QString> preguntas;
    bool respuesta = false;
};

TEST_P(CerrarVentana, CierraOPreguntaConElFocoEnCadaParadaYUnSiCierra) {
    terminar();
    const std::vector<QWidget*> paradas = paradas_del_tabulador();
    ASSERT_GE(paradas.size(), 5u) << "the category and composer groups stay usable";
    for (const Cierre& cierre : CIERRES) {
        for (QWidget* parada : paradas) {
            for (int paso = 0; paso < 60 && QApplication::focusWidget() != parada; ++paso) tabulador();
            ASSERT_EQ(QApplication::focusWidget(), parada) << parada->objectName().toStdString();
            pedir_cierre(cierre, "focus in " + parada->objectName().toStdString());
        }
    }
    if (!GetParam().pregunta) return;
    EXPECT_EQ(preguntas.front(), "Hay cambios sin guardar en la libreria. Desea salir sin guardar?");
    respuesta = true;
    for (const Cierre& cierre : CIERRES) {
        cierre.pedir(f);
        EXPECT_FALSE(f->isVisible()) << cierre.como << ": \"Si\" closes";
        mostrar_de_nuevo();
    }
}

TEST_P(CerrarVentana, CierraOPreguntaConUnAvisoOUnaListaDesplegableAbiertos) {
    terminar();
    auto* campo = control<CampoTexto>("nueva_categoria");
    auto* desplegable = control<ListaDesplegable>("categoria_seleccionada");
    for (const Cierre& cierre : CIERRES) {
        escribir(campo, QStringLiteral("日"));  // refused: a notice shows under the field, nothing is typed
        ASSERT_TRUE(QToolTip::isVisible());
        pedir_cierre(cierre, "a notice shown");

        pulsar(desplegable);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(desplegable->view()->window()));
        pedir_cierre(cierre, "the drop-down list open");
        if (desplegable->view()->isVisible()) QTest::keyClick(desplegable->view(), Qt::Key_Escape);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Finales, CerrarVentana,
    ::testing::Values(Final{"NuevaLibreria", &CerrarVentana::nueva_libreria_finalizada, false},
                      Final{"LibreriaAbierta", &CerrarVentana::libreria_abierta_finalizada, false},
                      Final{"DialogosReales", &CerrarVentana::finalizada_con_los_dialogos_reales, false},
                      Final{"GuardadoFallido", &CerrarVentana::guardado_fallido, true},
                      Final{"FinalizarCancelado", &CerrarVentana::finalizar_cancelado, true},
                      Final{"FinalizadaConTextoSinAnadir", &CerrarVentana::finalizada_con_texto_sin_anadir,
                            true}),
    [](const ::testing::TestParamInfo<Final>& caso) { return caso.param.nombre; });

}  // namespace quizena
