/*
 * Checks how radio buttons group and select, and how a GrupoBox passes its state and look on to
 * its controls. A group is the set of BotonRadio children of one parent. Selecting one clears the
 * others and runs only its own handler, and only when it becomes selected. Arrow keys wrap round
 * the group, and Tab enters and leaves it at the selected button. A disabled GrupoBox blocks its
 * children while each child keeps its own enabled flag.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <array>

#include "platform/apariencia.h"
#include "platform/boton.h"
#include "platform/boton_radio.h"
#include "platform/campo_texto.h"
#include "platform/etiqueta.h"
#include "platform/grupo_box.h"
#include "platform/habilitado.h"

namespace quizena {

namespace {

// Three radio buttons in one parent form a group; a fourth in another parent forms a group of its own.
class GrupoRadioTest : public ::testing::Test {
protected:
    // The buttons sit at y 0, 20 and 40, each 17 high, so clicks never land on a neighbour.
    // Capturing i by value gives each handler its own slot in avisos_.
    void SetUp() override {
        for (std::size_t i = 0; i < botones_.size(); ++i) {
            botones_[i] = new BotonRadio(QStringLiteral("opcion"), &grupo_);
            botones_[i]->setGeometry(0, static_cast<int>(20 * i), 100, 17);
            botones_[i]->al_seleccionar([this, i] { ++avisos_[i]; });
        }
        // ajeno_ has a parent of its own, which is never shown, so it forms a second group.
        ajeno_ = new BotonRadio(QStringLiteral("otro"), &otro_grupo_);
        grupo_.show();
    }

    // The three selected flags in button order, so that one EXPECT_EQ checks the whole group.
    std::array<bool, 3> seleccionados() const {
        return {botones_[0]->seleccionado(), botones_[1]->seleccionado(), botones_[2]->seleccionado()};
    }

    QWidget grupo_;
    QWidget otro_grupo_;
    // These are owned by grupo_ through Qt parenting, so the fixture never deletes them.
    std::array<BotonRadio*, 3> botones_{};
    BotonRadio* ajeno_ = nullptr;
    std::array<int, 3> avisos_{};
};

}  // namespace

// Trace: selecting 0 gives avisos {1,0,0}. Selecting 1 clears 0 and gives {1,1,0}, so the button
// that loses its selection runs nothing.
TEST_F(GrupoRadioTest, SeleccionarPorProgramaLimpiaLosDemasYAvisaUnaVez) {
    botones_[0]->seleccionar();
    botones_[1]->seleccionar();
    EXPECT_EQ(seleccionados(), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(avisos_, (std::array<int, 3>{1, 1, 0}));

    botones_[1]->seleccionar();  // already selected: nothing runs
    EXPECT_EQ(avisos_, (std::array<int, 3>{1, 1, 0}));

    botones_[2]->setChecked(true);  // Qt's own call behaves the same
    EXPECT_EQ(seleccionados(), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(avisos_, (std::array<int, 3>{1, 1, 1}));
}

// deseleccionar leaves all three clear and runs no handler, because avisos_[2] stays at 1.
// Selecting the same button again counts as a new selection, which makes 2.
TEST_F(GrupoRadioTest, UnGrupoPuedeQuedarSinNingunoSeleccionado) {
    botones_[2]->seleccionar();
    botones_[2]->deseleccionar();
    EXPECT_EQ(seleccionados(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(avisos_[2], 1);
    botones_[2]->seleccionar();
    EXPECT_EQ(avisos_[2], 2);
}

// A second click on the selected button neither clears it nor runs its handler again.
TEST_F(GrupoRadioTest, ElClicDelUsuarioSeleccionaYNoDeselecciona) {
    botones_[0]->seleccionar();
    QTest::mouseClick(botones_[1], Qt::LeftButton);
    EXPECT_EQ(seleccionados(), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(avisos_, (std::array<int, 3>{1, 1, 0}));

    QTest::mouseClick(botones_[1], Qt::LeftButton);
    EXPECT_EQ(seleccionados(), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(avisos_, (std::array<int, 3>{1, 1, 0}));
}

// Selecting the button in the other parent leaves botones_[0] selected.
TEST_F(GrupoRadioTest, LosGruposSonPorPadre) {
    botones_[0]->seleccionar();
    ajeno_->seleccionar();
    EXPECT_TRUE(ajeno_->seleccionado());
    EXPECT_EQ(seleccionados(), (std::array<bool, 3>{true, false, false}));
}

// The arrows select round the group as a click would, running the handler, and the focus goes along.
TEST_F(GrupoRadioTest, LasFlechasSeleccionanDentroDelGrupoYDanLaVuelta) {
    // Key clicks reach the focus widget only in an active window.
    grupo_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grupo_));
    botones_[0]->seleccionar();
    botones_[0]->setFocus();
    // The count starts from zero so the selection made by program before the keys is left out.
    avisos_ = {};
    // Trace: Down 0→1, Right 1→2, Down wraps 2→0, Up wraps 0→2, Left 2→1, Up 1→0. Each button is
    // reached twice, so esperados ends at {2,2,2}.
    const std::pair<Qt::Key, int> pasos[] = {{Qt::Key_Down, 1}, {Qt::Key_Right, 2}, {Qt::Key_Down, 0},
                                             {Qt::Key_Up, 2},   {Qt::Key_Left, 1},  {Qt::Key_Up, 0}};
    std::array<int, 3> esperados{};
    for (const auto& [tecla, destino] : pasos) {
        // Each key goes to whatever holds the focus now, because the focus follows the selection.
        QTest::keyClick(QApplication::focusWidget(), tecla);
        ++esperados[static_cast<std::size_t>(destino)];
        std::array<bool, 3> seleccion{};
        seleccion[static_cast<std::size_t>(destino)] = true;
        EXPECT_EQ(seleccionados(), seleccion) << "to " << destino;
        EXPECT_EQ(QApplication::focusWidget(), botones_[static_cast<std::size_t>(destino)])
            << "to " << destino;
    }
    EXPECT_EQ(avisos_, esperados);

    // The loop ends with button 0 selected, so Down from it must skip button 1 and land on 2.
    botones_[1]->setEnabled(false);  // a disabled button is passed over
    QTest::keyClick(botones_[0], Qt::Key_Down);
    EXPECT_EQ(seleccionados(), (std::array<bool, 3>{false, false, true}));
}

// Tab reaches a group at its selected button only, and goes on past the group from there; a group with none
// selected can be entered at every button.
TEST(GrupoRadio, ElTabuladorEntraYSaleDelGrupoPorElSeleccionado) {
    // The tab order follows the order of creation: antes, the three buttons, then despues.
    QWidget ventana;
    auto* antes = new QLineEdit(&ventana);
    auto* grupo = new QWidget(&ventana);
    std::array<BotonRadio*, 3> botones{};
    for (std::size_t i = 0; i < botones.size(); ++i) {
        botones[i] = new BotonRadio(QStringLiteral("opcion"), grupo);
        botones[i]->setObjectName(QStringLiteral("boton%1").arg(i));
    }
    auto* despues = new QLineEdit(&ventana);
    antes->setObjectName(QStringLiteral("antes"));
    despues->setObjectName(QStringLiteral("despues"));
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));

    // Puts the focus on desde and presses the key at most five times, recording the focus widget's
    // name after each press. It stops on the line edit at the far end, which is despues for Tab
    // and antes for Backtab.
    const auto recorrido = [&](Qt::Key tecla, QWidget* desde) {
        QStringList nombres;
        desde->setFocus();
        for (int paso = 0; paso < 5; ++paso) {
            QTest::keyClick(QApplication::focusWidget(), tecla);
            nombres << QApplication::focusWidget()->objectName();
            if (QApplication::focusWidget() == (tecla == Qt::Key_Tab ? despues : antes)) break;
        }
        return nombres;
    };
    // With none selected, every button is a tab stop.
    EXPECT_EQ(recorrido(Qt::Key_Tab, antes), (QStringList{"boton0", "boton1", "boton2", "despues"}));

    botones[2]->seleccionar();
    EXPECT_EQ(recorrido(Qt::Key_Tab, antes), (QStringList{"boton2", "despues"}));
    EXPECT_EQ(recorrido(Qt::Key_Backtab, despues), (QStringList{"boton2", "antes"}));

    QTest::keyClick(botones[2], Qt::Key_Up);  // the arrow moves the group's tab stop with the selection
    EXPECT_EQ(recorrido(Qt::Key_Tab, antes), (QStringList{"boton1", "despues"}));
}

// habilitado_propio reads a control's own flag, and isEnabled the flag as its parents leave it.
// The group's setEnabled changes only the second. A click and typing are then ignored. Once the
// group is enabled again, boton works, while apagado, disabled on its own, stays disabled.
TEST(GrupoBox, DeshabilitadoBloqueaSusControlesSinCambiarSuEstadoPropio) {
    QWidget ventana;
    auto* grupo = new GrupoBox(QStringLiteral("  > Grupo  "), &ventana);
    grupo->setGeometry(0, 0, 300, 100);
    auto* boton = new Boton(QStringLiteral("Anadir"), grupo);
    boton->setGeometry(10, 20, 80, 25);
    auto* campo = new CampoTexto(0, grupo);
    campo->setGeometry(10, 50, 80, 19);
    auto* apagado = new Boton(QStringLiteral("Eliminar"), grupo);
    apagado->setEnabled(false);
    int pulsaciones = 0;
    boton->al_pulsar([&] { ++pulsaciones; });
    ventana.show();

    grupo->setEnabled(false);
    EXPECT_TRUE(habilitado_propio(boton));
    EXPECT_FALSE(boton->isEnabled());
    QTest::mouseClick(boton, Qt::LeftButton);
    QTest::keyClicks(campo, QStringLiteral("abc"));
    EXPECT_EQ(pulsaciones, 0);
    EXPECT_EQ(campo->text(), QString());

    grupo->setEnabled(true);
    EXPECT_TRUE(boton->isEnabled());
    EXPECT_FALSE(habilitado_propio(apagado));
    EXPECT_FALSE(apagado->isEnabled());
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(pulsaciones, 1);
}

// The title font is the window's font, made bold, with its pixel size of 11. A label with no font
// of its own takes the window's font unchanged.
TEST(GrupoBox, TituloEnNegritaYSusControlesConLaFuenteDeLaVentana) {
    QWidget ventana;
    ventana.setFont(fuente_ventana(11));
    auto* grupo = new GrupoBox(QStringLiteral("  > Grupo  "), &ventana);
    auto* etiqueta = new Etiqueta("normal", grupo);
    EXPECT_TRUE(grupo->fuente_titulo().bold());
    EXPECT_EQ(grupo->fuente_titulo().pixelSize(), 11);
    EXPECT_FALSE(etiqueta->font().bold());  // a control without a font of its own takes the window's
    EXPECT_EQ(etiqueta->font(), ventana.font());
}

// The colour is checked both as stored and as painted, at a point in the box's lower half. grab
// draws it without the box being shown.
TEST(GrupoBox, ColorDeFondoPintado) {
    GrupoBox grupo(QStringLiteral("  > Grupo  "), nullptr);
    grupo.resize(200, 100);
    const QColor verde(158, 219, 155);
    grupo.poner_color_fondo(verde);
    EXPECT_EQ(grupo.color_fondo(), verde);
    EXPECT_EQ(grupo.grab().toImage().pixelColor(100, 60), verde);
}

}  // namespace quizena
