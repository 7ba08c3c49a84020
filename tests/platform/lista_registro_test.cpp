#include "platform/lista_registro.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <string>

#include "platform/apariencia.h"
#include "platform/lista.h"
#include "tests/platform/imagen_en_pruebas.h"

namespace quizena {

namespace {

// A log of `lineas` lines, one of them wider than the list, shown at the log's size in the window.
class ListaRegistroTest : public ::testing::Test {
protected:
    void llenar(ListaRegistro& registro, int lineas) {
        for (int i = 0; i < lineas; ++i) registro.anadir(linea(i));
    }

    static std::string linea(int i) {
        return " > linea " + std::to_string(i) + (i == 3 ? " " + std::string(80, 'x') : std::string());
    }

    template <class Control>
    static void mostrar(Control& control) {
        control.setFont(fuente_ventana(13));
        control.setFrameShape(QFrame::NoFrame);
        poner_color(&control, QPalette::Base, QColor(156, 182, 181));
        poner_color(&control, QPalette::Text, QColor(1, 77, 90));
        control.resize(361, 128);
        control.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    }

    // The centre of a row in view, found where the log says it is.
    static QPoint centro_de_fila(const ListaRegistro& registro, int fila) {
        for (int y = 0; y < registro.viewport()->height(); ++y)
            if (registro.fila_en({10, y}) == fila) return {40, y + 3};
        return {-1, -1};
    }

    ListaRegistro registro_{nullptr};
};

}  // namespace

// The log must look like any other list of the window: same rows, same text, same cut of a long line,
// same selection.
TEST_F(ListaRegistroTest, SeVeComoUnaListaCorriente) {
    Lista lista(nullptr);
    lista.setUniformItemSizes(true);
    for (int i = 0; i < 20; ++i) lista.anadir(linea(i));
    llenar(registro_, 20);
    mostrar(lista);
    mostrar(registro_);
    lista.setCurrentRow(-1);
    for (int desplazamiento : {0, 5}) {
        lista.verticalScrollBar()->setValue(desplazamiento);
        registro_.verticalScrollBar()->setValue(desplazamiento);
        EXPECT_EQ(diferencias(captura(registro_), captura(lista)), QRect())
            << "scrolled to " << desplazamiento;
    }
    // Each is pictured in the active window with the focus, as a list just clicked is.
    lista.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lista));
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, lista.visualItemRect(lista.item(7)).center());
    const QImage lista_con_seleccion = captura(lista);
    registro_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&registro_));
    QTest::mouseClick(registro_.viewport(), Qt::LeftButton, {}, centro_de_fila(registro_, 7));
    ASSERT_EQ(registro_.seleccion(), 7);
    EXPECT_EQ(diferencias(captura(registro_), lista_con_seleccion), QRect());
}

TEST_F(ListaRegistroTest, GuardaCadaLineaYAnadirNoSeleccionaNiDesplaza) {
    mostrar(registro_);
    registro_.anadir(
        "Espa\xF1"
        "a \x80");
    llenar(registro_, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(registro_.cuenta(), 501);
    EXPECT_EQ(registro_.texto_en(0),
              "Espa\xF1"
              "a \x80");
    EXPECT_EQ(registro_.linea_en(0), QStringLiteral("Espa\u00F1a \u20AC"));
    EXPECT_EQ(registro_.texto_en(500), linea(499));
    EXPECT_EQ(registro_.texto_en(501), "");
    EXPECT_EQ(registro_.seleccion(), -1);
    EXPECT_EQ(registro_.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(registro_.verticalScrollBar()->isVisible());
    EXPECT_FALSE(registro_.horizontalScrollBar()->isVisible());
    // The last line can be scrolled fully into view, and no further.
    registro_.verticalScrollBar()->setValue(registro_.verticalScrollBar()->maximum());
    const int ultima_a_la_vista = registro_.fila_en({10, registro_.viewport()->height() - 1});
    EXPECT_EQ(ultima_a_la_vista, 500);
    EXPECT_EQ(registro_.fila_en({10, registro_.viewport()->height()}), -1);
}

TEST_F(ListaRegistroTest, ElUsuarioEligeUnaLineaConElRatonOElTeclado) {
    llenar(registro_, 30);
    mostrar(registro_);
    registro_.setFocus();
    QTest::mouseClick(registro_.viewport(), Qt::LeftButton, {}, centro_de_fila(registro_, 2));
    EXPECT_EQ(registro_.seleccion(), 2);

    // Each key and where it leaves the selection; the selected line is always brought into view.
    const struct {
        Qt::Key tecla;
        int seleccion;
    } pasos[] = {{Qt::Key_Up, 1},   {Qt::Key_Down, 2}, {Qt::Key_End, 29},      {Qt::Key_Down, 29},
                 {Qt::Key_Home, 0}, {Qt::Key_Up, 0},   {Qt::Key_PageDown, -2}, {Qt::Key_PageUp, 0}};
    const int pagina = registro_.verticalScrollBar()->pageStep();
    for (const auto& paso : pasos) {
        QTest::keyClick(&registro_, paso.tecla);
        const int esperada = paso.seleccion == -2 ? pagina : paso.seleccion;
        EXPECT_EQ(registro_.seleccion(), esperada) << "key " << paso.tecla;
        EXPECT_EQ(registro_.fila_en(centro_de_fila(registro_, esperada)), esperada) << "key " << paso.tecla;
    }

    // A click below the last line, or with another button, selects nothing new.
    ListaRegistro corto(nullptr);
    corto.anadir("una");
    mostrar(corto);
    QTest::mouseClick(corto.viewport(), Qt::LeftButton, {}, {40, 100});
    QTest::mouseClick(corto.viewport(), Qt::RightButton, {}, centro_de_fila(corto, 0));
    EXPECT_EQ(corto.seleccion(), -1);
}

}  // namespace quizena
