// The focus mark: every kind of control that takes the focus shows it, as a solid band along its edge, and
// loses it with the focus.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

#include "platform/apariencia.h"
#include "platform/boton.h"
#include "platform/boton_radio.h"
#include "platform/campo_texto.h"
#include "platform/lista.h"
#include "platform/lista_desplegable.h"
#include "platform/lista_registro.h"
#include "tests/apoyo_qt/marca_en_pruebas.h"

namespace quizena {

namespace {

// One parameter of the suite: the name each instance is reported under, and a factory that builds
// the control as a child of the given parent, so the test window owns it and deletes it.
struct ControlConFoco {
    const char* tipo;
    std::function<QWidget*(QWidget* padre)> crear;
};

// Each instance puts one control of the parameter's kind at 120x60, with a Boton below it, into a
// white window, and waits for that window to be active before the test runs.
class MarcaFocoTest : public testing::TestWithParam<ControlConFoco> {
protected:
    void SetUp() override {
        ventana_.resize(300, 200);
        QPalette paleta = ventana_.palette();
        paleta.setColor(QPalette::Window, Qt::white);  // nothing of the mark's colour without the mark
        ventana_.setPalette(paleta);
        control_ = GetParam().crear(&ventana_);
        control_->setGeometry(20, 20, 120, 60);
        otro_ = new Boton(QStringLiteral("otro"), &ventana_);
        otro_->setGeometry(20, 120, 80, 25);
        ventana_.show();
        ventana_.activateWindow();
        // The test first asserts that setFocus made the control QApplication::focusWidget(), and
        // it cannot count on that until the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana_));
    }

    QWidget ventana_;
    QWidget* control_ = nullptr;
    Boton* otro_ = nullptr;
};

}  // namespace

// With the focus given as a Tab would give it, fuera_de_la_marca must find nothing outside the
// mark. Once otro_ takes the focus, the count must be greater than the width of
// lienzo_de(control_), so a mark left behind fails the second check.
TEST_P(MarcaFocoTest, ElControlConElFocoLlevaLaMarcaYLaPierdeConEl) {
    control_->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), control_);
    EXPECT_EQ(fuera_de_la_marca(control_), 0);

    otro_->setFocus(Qt::TabFocusReason);
    EXPECT_GT(fuera_de_la_marca(control_), lienzo_de(control_)->width()) << "the mark stayed";
}

// Six kinds of control, and each list gets one entry. The name generator turns each tipo into the
// instance's suffix, as in
// Controles/MarcaFocoTest.ElControlConElFocoLlevaLaMarcaYLaPierdeConEl/Boton.
INSTANTIATE_TEST_SUITE_P(
    Controles, MarcaFocoTest,
    testing::Values(
        ControlConFoco{"Boton", [](QWidget* padre) { return new Boton(QStringLiteral("Aceptar"), padre); }},
        ControlConFoco{"CampoTexto", [](QWidget* padre) { return new CampoTexto(10, padre); }},
        ControlConFoco{"BotonRadioSinTexto", [](QWidget* padre) { return new BotonRadio(QString(), padre); }},
        ControlConFoco{"Lista",
                       [](QWidget* padre) {
                           auto* lista = new Lista(padre);
                           lista->anadir("una");
                           return lista;
                       }},
        ControlConFoco{"ListaDesplegable",
                       [](QWidget* padre) {
                           auto* lista = new ListaDesplegable(padre);
                           lista->anadir("una");
                           return lista;
                       }},
        ControlConFoco{"ListaRegistro",
                       [](QWidget* padre) {
                           auto* registro = new ListaRegistro(padre);
                           registro->anadir("una");
                           return registro;
                       }}),
    [](const auto& info) { return std::string(info.param.tipo); });

}  // namespace quizena
