// The window worked with the keyboard alone: Return and Enter press the focused button, and after an action
// that disables the control with the focus, the focus goes where the work goes on, never to nothing.

#include <cmath>

#include "core/checkid.h"
#include "tests/apoyo_qt/marca_en_pruebas.h"
#include "tests/ui/carga_en_ventana.h"
#include "ui/colores.h"

namespace quizena {

namespace {

class Teclado : public CargaEnVentana {
protected:
    void SetUp() override {
        CargaEnVentana::SetUp();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    }

    // The focus taken to a control as Tab would take it there, then the key.
    void tecla_en(QWidget* control_, Qt::Key tecla = Qt::Key_Return) {
        control_->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control_);
        QTest::keyClick(control_, tecla, tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }

    void escribir_pregunta(const char* pregunta) {
        escribir(control<CampoTexto>("pregunta"), QString::fromLatin1(pregunta));
        for (const char* campo : {"respuesta1", "respuesta2", "respuesta3", "respuesta4"})
            escribir(control<CampoTexto>(campo), QStringLiteral("r"));
    }

    QWidget* foco() const { return QApplication::focusWidget(); }
};

// The contrast ratio of two colours, as the web's accessibility guidelines measure it.
double contraste(const QColor& a, const QColor& b) {
    const auto luminancia = [](const QColor& color) {
        const auto canal = [](double valor) {
            return valor <= 0.04045 ? valor / 12.92 : std::pow((valor + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * canal(color.redF()) + 0.7152 * canal(color.greenF()) + 0.0722 * canal(color.blueF());
    };
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

// The mark stands out at least 3:1 from every colour a focusable control or its group has, and the control
// that has the focus when the window opens shows it.
TEST_F(Teclado, LaMarcaDeFocoSeVeDesdeQueSeAbreLaVentana) {
    const QPalette sistema = QApplication::palette();
    for (const QColor& fondo :
         {COLOR_VENTANA, COLOR_GRUPO_ACTIVO, COLOR_CAMPO, COLOR_CORRECTA, COLOR_INCORRECTA,
          sistema.color(QPalette::Button), sistema.color(QPalette::Base)}) {
        EXPECT_GE(contraste(COLOR_MARCA_FOCO, fondo), 3.0) << fondo.name().toStdString();
    }
    EXPECT_GE(ANCHO_MARCA_FOCO, 2);
    ASSERT_EQ(foco(), control<BotonRadio>("RadioButton1"));
    EXPECT_EQ(fuera_de_la_marca(foco()), 0);
}

// Both keys press the focused button; modified, they press nothing.
TEST_F(Teclado, ReturnYEnterPulsanElBotonConElFoco) {
    respuestas_dialogo.push_back(qruta("nueva"));
    tecla_en(control<Boton>("Button6"), Qt::Key_Return);
    EXPECT_EQ(control<CampoTexto>("filename")->texto_unicode(), qruta("nueva"));

    control<Boton>("Button7")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control<Boton>("Button7"), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(fs::exists(ruta("nueva.lib")));
    tecla_en(control<Boton>("Button7"), Qt::Key_Enter);
    EXPECT_TRUE(fs::exists(ruta("nueva.lib")));
}

// A new library made, filled and finished from the keyboard; the file on disk holds what was added.
TEST_F(Teclado, ElFocoSigueAlTrabajoAlCrearAnadirYFinalizar) {
    respuestas_dialogo.push_back(qruta("nueva"));
    tecla_en(control<Boton>("Button6"));
    tecla_en(control<Boton>("Button7"));
    EXPECT_EQ(foco(), control<CampoTexto>("nueva_categoria"));

    teclear(foco(), QStringLiteral("Historia"));
    QTest::keyClick(foco(), Qt::Key_Return);  // the field's own Return adds the category
    EXPECT_EQ(lib.num_categorias, 1);
    EXPECT_EQ(foco(), control<CampoTexto>("nueva_categoria"));

    escribir_pregunta("Primera");
    tecla_en(control<Boton>("Button1"));
    EXPECT_EQ(lib.num_preguntas, 1);
    EXPECT_EQ(foco(), control<CampoTexto>("pregunta"));

    tecla_en(control<Boton>("Button3"));
    EXPECT_EQ(log().back(), LINEAS_GUARDADO_CORRECTO.back());
    EXPECT_SAME_BYTES(leer_archivo(ruta("nueva.lib")),
                      flujos_en_memoria::bytes_de_libreria(lib, CHECKID_POR_OMISION).datos);
    EXPECT_EQ(foco(), control<Lista>("categorias"));
    EXPECT_TRUE(foco()->isEnabled());
}

TEST_F(Teclado, TrasRenombrarElFocoVuelveALaLista) {
    crear_libreria();
    anadir_categoria(QStringLiteral("A"));
    elegir_en_lista(control<Lista>("categorias"), 0);
    escribir(control<CampoTexto>("nombre_edit"), QStringLiteral("2"));
    tecla_en(control<Boton>("Button14"));
    EXPECT_EQ(leer_texto(lib.nombres_categorias[0]), "A2");
    EXPECT_EQ(foco(), control<Lista>("categorias"));
}

// After "Cargar libreria": the editor's first field, or the composer's when the library has no question;
// after a load that failed, the mode's radio button, the one control of that panel still usable.
struct CargaConTeclado {
    const char* caso;
    const char* destino_del_foco;
};

class TecladoAlCargar : public Teclado, public testing::WithParamInterface<CargaConTeclado> {
protected:
    // The file of each case, written into the test's folder.
    fs::path archivo_del_caso() {
        libreria escrita;
        escrita.anadir_categoria("Sola");
        const std::string caso = GetParam().caso;
        if (caso == "danado") {
            escribir_archivo(ruta("danado.lib"), std::string_view("xyz"));  // not even a whole header
        } else {
            if (caso == "con_preguntas") escrita.anadir_pregunta(1, "P", {"a", "b", "c", "d"}, 2);
            escribir_archivo(ruta(caso + ".lib"),
                             flujos_en_memoria::bytes_de_libreria(escrita, CHECKID_POR_OMISION).datos);
        }
        return ruta(caso + ".lib");
    }
};

TEST_P(TecladoAlCargar, ElFocoVaAlPrimerCampoUsable) {
    const fs::path archivo = archivo_del_caso();
    tecla_en(control<BotonRadio>("RadioButton1"), Qt::Key_Down);  // the other mode
    respuestas_dialogo.push_back(QString::fromStdString(archivo.string()));
    tecla_en(control<Boton>("Button2"));
    tecla_en(control<Boton>("Button5"));
    EXPECT_EQ(foco(), control<QWidget>(GetParam().destino_del_foco));
}

INSTANTIATE_TEST_SUITE_P(Casos, TecladoAlCargar,
                         testing::Values(CargaConTeclado{"con_preguntas", "pregunta_edit"},
                                         CargaConTeclado{"sin_preguntas", "pregunta"},
                                         CargaConTeclado{"danado", "RadioButton2"}),
                         [](const auto& info) { return std::string(info.param.caso); });

}  // namespace quizena
