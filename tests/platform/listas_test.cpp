#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "platform/lista.h"
#include "platform/lista_desplegable.h"
#include "tests/apoyo_qt/rueda_en_pruebas.h"

namespace quizena {

namespace {

// A shown list of four entries, and how often its user-selection handler ran.
class ListaTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* texto : {"a", "b", "c", "d"}) lista_.anadir(texto);
        lista_.al_seleccionar([this] { ++avisos_; });
        lista_.resize(200, 200);
        lista_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista_));
    }

    void pulsar_fila(int fila) {
        QTest::mouseClick(lista_.viewport(), Qt::LeftButton, {},
                          lista_.visualItemRect(lista_.item(fila)).center());
    }

    Lista lista_{nullptr};
    int avisos_ = 0;
};

}  // namespace

TEST_F(ListaTest, InsertarEncimaMantieneLaSeleccionEnLaMismaEntrada) {
    lista_.setCurrentRow(2);
    lista_.insertar(0, "x");
    EXPECT_EQ(lista_.seleccion(), 3);
    EXPECT_EQ(lista_.texto_en(3), "c");
    lista_.insertar(5, "y");
    EXPECT_EQ(lista_.seleccion(), 3);
}

TEST_F(ListaTest, QuitarLaEntradaSeleccionadaNoDejaNingunaSeleccionada) {
    for (int fila : {0, 1, 3}) {
        lista_.vaciar();
        for (const char* texto : {"a", "b", "c", "d"}) lista_.anadir(texto);
        lista_.setCurrentRow(fila);
        lista_.quitar(fila);
        EXPECT_EQ(lista_.seleccion(), -1) << fila;
        EXPECT_EQ(lista_.cuenta(), 3) << fila;
        EXPECT_TRUE(lista_.selectedItems().isEmpty()) << fila;
    }
}

TEST_F(ListaTest, QuitarOtraEntradaDejaLaSeleccionDondeEstaba) {
    lista_.setCurrentRow(2);
    lista_.quitar(0);
    EXPECT_EQ(lista_.seleccion(), 1);
    EXPECT_EQ(lista_.texto_en(1), "c");
    lista_.quitar(7);  // no such entry: nothing changes
    EXPECT_EQ(lista_.cuenta(), 3);
}

TEST_F(ListaTest, SustituirUnaEntradaComoLoHaceElRenombrado) {
    // Insert the new text at p (the selection moves to p + 1 with the old entry), then remove the old one.
    lista_.setCurrentRow(1);
    lista_.insertar(1, "nuevo");
    lista_.quitar(lista_.seleccion());
    EXPECT_EQ(lista_.cuenta(), 4);
    EXPECT_EQ(lista_.texto_en(1), "nuevo");
    EXPECT_EQ(lista_.texto_en(2), "c");
    EXPECT_EQ(lista_.seleccion(), -1);
}

TEST_F(ListaTest, ElManejadorSoloCorrePorElUsuario) {
    lista_.setCurrentRow(1);
    lista_.insertar(0, "x");
    lista_.quitar(0);
    lista_.anadir("e");
    lista_.clearSelection();
    EXPECT_EQ(avisos_, 0);

    pulsar_fila(2);
    EXPECT_EQ(avisos_, 1);
    EXPECT_EQ(lista_.seleccion(), 2);
    pulsar_fila(2);  // a click on the selected entry counts too
    EXPECT_EQ(avisos_, 2);

    QTest::keyClick(lista_.viewport(), Qt::Key_Down);
    EXPECT_EQ(lista_.seleccion(), 3);
    EXPECT_EQ(avisos_, 3);

    QTest::mouseClick(lista_.viewport(), Qt::LeftButton, {}, QPoint(100, 190));  // below the entries
    EXPECT_EQ(avisos_, 3);
}

// Only the left button on an entry selects. Each of these leaves the selection on the entry the user chose
// and runs nothing.
TEST_F(ListaTest, LosClicsQueNoSeleccionanNadaDejanLaSeleccion) {
    struct caso {
        const char* nombre;
        Qt::MouseButton boton;
        Qt::KeyboardModifiers teclas;
        int fila;  // -1: the empty area below the entries
        bool doble;
    };
    const caso casos[] = {
        {"izquierdo en el hueco", Qt::LeftButton, {}, -1, false},
        {"doble clic en el hueco", Qt::LeftButton, {}, -1, true},
        {"derecho en una entrada", Qt::RightButton, {}, 3, false},
        {"doble clic derecho en una entrada", Qt::RightButton, {}, 3, true},
        {"central en una entrada", Qt::MiddleButton, {}, 3, false},
        {"derecho en la seleccionada", Qt::RightButton, {}, 1, false},
    };
    for (const caso& c : casos) {
        pulsar_fila(1);
        avisos_ = 0;
        const QPoint sitio =
            c.fila < 0 ? QPoint(100, 190) : lista_.visualItemRect(lista_.item(c.fila)).center();
        if (c.doble) {
            QTest::mouseDClick(lista_.viewport(), c.boton, c.teclas, sitio);
        } else {
            QTest::mouseClick(lista_.viewport(), c.boton, c.teclas, sitio);
        }
        EXPECT_EQ(lista_.seleccion(), 1) << c.nombre;
        EXPECT_EQ(avisos_, 0) << c.nombre;
    }

    // Nor does pressing in the empty area and dragging onto an entry with the button held.
    avisos_ = 0;
    QTest::mousePress(lista_.viewport(), Qt::LeftButton, {}, QPoint(100, 190));
    QTest::mouseMove(lista_.viewport(), lista_.visualItemRect(lista_.item(2)).center());
    QTest::mouseRelease(lista_.viewport(), Qt::LeftButton, {},
                        lista_.visualItemRect(lista_.item(2)).center());
    EXPECT_EQ(lista_.seleccion(), 1);
    EXPECT_EQ(avisos_, 0);

    // Control does not take the selection away, neither with a click on the selected entry (which counts
    // as any click on it) nor with Space.
    QTest::mouseClick(lista_.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      lista_.visualItemRect(lista_.item(1)).center());
    EXPECT_EQ(lista_.seleccion(), 1);
    EXPECT_EQ(avisos_, 1);
    QTest::keyClick(lista_.viewport(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(lista_.seleccion(), 1);
}

TEST_F(ListaTest, TextosEnWindows1252) {
    lista_.anadir(
        "\xF1"
        "and\x80");
    EXPECT_EQ(lista_.item(4)->text(), QStringLiteral("\u00F1and\u20AC"));
    EXPECT_EQ(lista_.texto_en(4),
              "\xF1"
              "and\x80");
    EXPECT_EQ(lista_.texto_en(9), "");
}

TEST(ListaDesplegable, LlenarlaNoEligeNada) {
    ListaDesplegable lista(nullptr);
    lista.anadir("uno");
    lista.anadir("dos");
    EXPECT_EQ(lista.seleccion(), -1);
    EXPECT_EQ(lista.texto_mostrado(), "");

    lista.seleccionar(1);
    lista.anadir("tres");  // adding to a list with a pick keeps it
    EXPECT_EQ(lista.seleccion(), 1);
    EXPECT_EQ(lista.texto_mostrado(), "dos");

    lista.vaciar();
    for (const char* texto : {"\xE1rbol", "casa"}) lista.anadir(texto);
    EXPECT_EQ(lista.seleccion(), -1);
    EXPECT_EQ(lista.texto_mostrado(), "");
    EXPECT_EQ(lista.cuenta(), 2);
    EXPECT_EQ(lista.texto_en(0), "\xE1rbol");
    EXPECT_EQ(lista.itemText(0), QStringLiteral("\u00E1rbol"));
}

TEST(ListaDesplegable, UnaPosicionFueraDeLaListaNoEligeNada) {
    ListaDesplegable lista(nullptr);
    for (const char* texto : {"a", "b"}) lista.anadir(texto);
    for (int posicion : {-1, 2, 7}) {
        lista.seleccionar(0);
        lista.seleccionar(posicion);
        EXPECT_EQ(lista.seleccion(), -1) << posicion;
        EXPECT_EQ(lista.texto_mostrado(), "") << posicion;
    }
}

TEST(ListaDesplegable, LaRuedaSinElFocoNoCambiaNada) {
    QWidget ventana;
    auto* otro = new QLineEdit(&ventana);
    auto* lista = new ListaDesplegable(&ventana);
    lista->move(0, 40);
    for (const char* texto : {"a", "b", "c"}) lista->anadir(texto);
    lista->seleccionar(0);
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    otro->setFocus();

    girar_rueda_hacia_abajo(lista);
    EXPECT_EQ(lista->seleccion(), 0);
    EXPECT_TRUE(otro->hasFocus()) << "the wheel does not take the focus";

    QTest::mouseClick(otro, Qt::LeftButton);  // the focus comes back to the list with Tab, as a user would
    QTest::keyClick(otro, Qt::Key_Tab);
    ASSERT_TRUE(lista->hasFocus());
    girar_rueda_hacia_abajo(lista);
    EXPECT_EQ(lista->seleccion(), 1);
}

TEST(ListaDesplegable, LasEntradasAbiertasTienenLaAlturaFijada) {
    ListaDesplegable lista(nullptr);
    for (const char* texto : {"a", "b", "c"}) lista.anadir(texto);
    lista.fijar_altura_elementos(23);
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    for (int vez = 0; vez < 2; ++vez) {  // opened again, the entries keep their height
        lista.showPopup();
        for (int fila = 0; fila < 3; ++fila) {
            EXPECT_EQ(lista.view()->visualRect(lista.model()->index(fila, 0)).height(), 23) << fila;
        }
        lista.hidePopup();
    }
}

}  // namespace quizena
