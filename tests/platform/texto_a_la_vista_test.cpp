// Long texts are drawn from only the part that can be seen: the lists, the log and the drop-down list must
// show exactly the pixels Qt's own controls show for the whole texts, at every scroll position, while their
// texts, and what assistive technology reads, stay whole.

#include "platform/texto_a_la_vista.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "platform/apariencia.h"
#include "platform/lista.h"
#include "platform/lista_desplegable.h"
#include "platform/lista_registro.h"
#include "platform/texto_1252.h"
#include "tests/platform/imagen_en_pruebas.h"

namespace quizena {

namespace {

// Texts as a library may hold them, as Windows-1252 bytes: short, at a category's 255 characters with
// pairs a font kerns and accents, with spaces, and with characters that draw nothing before the visible
// ones.
std::vector<std::string> textos() {
    std::string kerning;
    while (kerning.size() < 255) kerning += "AVATAR To Ya \xC9xito fi LT. ";
    kerning.resize(255);
    return {"Historia",
            kerning,
            std::string(255, 'i'),
            std::string(255, 'W'),
            std::string(200, '\xAD') + "tras guiones invisibles " + std::string(31, 'm'),
            std::string(120, ' ') + std::string(135, 'x')};
}

// A control as the window shows it: its font, colours and size.
void mostrar(QWidget& control, QSize tamano) {
    control.setFont(fuente_ventana(13));
    poner_color(&control, QPalette::Base, QColor(156, 182, 181));
    poner_color(&control, QPalette::Text, QColor(1, 77, 90));
    control.resize(tamano);
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
}

}  // namespace

TEST(TextoALaVista, EsElTextoEnteroCuandoCabeOTieneSaltosDeLinea) {
    const QFontMetrics medidas(fuente_ventana(13));
    const QString corto = QStringLiteral("Historia");
    EXPECT_EQ(principio_a_la_vista(corto, medidas, 100), corto);
    const QString con_salto = QString(300, QLatin1Char('x')) + QLatin1Char('\n') + QStringLiteral("y");
    EXPECT_EQ(principio_a_la_vista(con_salto, medidas, 100), con_salto);
    const QString largo(300, QLatin1Char('x'));
    const QString principio = principio_a_la_vista(largo, medidas, 100);
    EXPECT_LT(principio.size(), largo.size());
    EXPECT_GT(medidas.horizontalAdvance(principio), 100);
    EXPECT_TRUE(largo.startsWith(principio));
}

// The categories' list, scrolled sideways to its start, middle and end, with an entry selected.
TEST(TextoALaVista, LaListaSeVeComoUnaListaDeQt) {
    Lista lista(nullptr);
    QListWidget de_qt;
    for (const std::string& texto : textos()) {
        lista.anadir(texto);
        de_qt.addItem(desde_1252(texto));
    }
    mostrar(lista, {249, 137});
    mostrar(de_qt, {249, 137});
    lista.setCurrentRow(2);
    de_qt.setCurrentRow(2);
    ASSERT_EQ(lista.horizontalScrollBar()->maximum(), de_qt.horizontalScrollBar()->maximum());
    ASSERT_GT(lista.horizontalScrollBar()->maximum(), 0);
    const int maximo = lista.horizontalScrollBar()->maximum();
    for (int desplazamiento : {0, maximo / 2, maximo}) {
        lista.horizontalScrollBar()->setValue(desplazamiento);
        de_qt.horizontalScrollBar()->setValue(desplazamiento);
        EXPECT_EQ(diferencias(captura(lista), captura(de_qt)), QRect()) << "scrolled to " << desplazamiento;
    }
    for (int fila = 0; fila < lista.cuenta(); ++fila) EXPECT_EQ(lista.texto_en(fila), textos()[fila]);

    // Entries as wide as the list are cut with an ellipsis.
    lista.horizontalScrollBar()->setValue(0);
    de_qt.horizontalScrollBar()->setValue(0);
    for (int fila = 0; fila < lista.cuenta(); ++fila) {
        lista.item(fila)->setSizeHint({lista.viewport()->width(), 16});
        de_qt.item(fila)->setSizeHint({de_qt.viewport()->width(), 16});
    }
    QTest::qWait(1);
    ASSERT_EQ(lista.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(diferencias(captura(lista), captura(de_qt)), QRect()) << "cut with an ellipsis";
}

// The log cuts a long line with an ellipsis at its width, as a list does whose entries are all as wide as it.
TEST(TextoALaVista, ElRegistroSeVeComoUnaListaDeQt) {
    ListaRegistro registro(nullptr);
    for (const std::string& texto : textos()) registro.anadir(" > INFO: Leida categoria: '" + texto + "'");
    registro.setFrameShape(QFrame::NoFrame);
    mostrar(registro, {361, 128});
    QListWidget de_qt;
    de_qt.setFrameShape(QFrame::NoFrame);
    for (int fila = 0; fila < registro.cuenta(); ++fila) {
        auto* entrada = new QListWidgetItem(registro.linea_en(fila), &de_qt);
        entrada->setSizeHint(registro.rect_fila(0).size());
    }
    mostrar(de_qt, {361, 128});
    EXPECT_EQ(diferencias(captura(registro), captura(de_qt)), QRect());

    QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(&registro);
    ASSERT_NE(accesible, nullptr);
    ASSERT_EQ(accesible->childCount(), registro.cuenta());
    for (int fila = 0; fila < registro.cuenta(); ++fila) {
        EXPECT_EQ(accesible->child(fila)->text(QAccessible::Name), registro.linea_en(fila));
        EXPECT_EQ(registro.texto_en(fila), " > INFO: Leida categoria: '" + textos()[fila] + "'");
    }
}

// The drop-down list's label with each text picked, and its open list.
TEST(TextoALaVista, LaListaDesplegableSeVeComoUnaDeQt) {
    ListaDesplegable desplegable(nullptr);
    QComboBox de_qt;
    for (const std::string& texto : textos()) {
        desplegable.anadir(texto);
        de_qt.addItem(desde_1252(texto));
    }
    mostrar(desplegable, {249, 21});
    mostrar(de_qt, {249, 21});
    for (int posicion = 0; posicion < desplegable.cuenta(); ++posicion) {
        desplegable.seleccionar(posicion);
        de_qt.setCurrentIndex(posicion);
        EXPECT_EQ(diferencias(captura(desplegable), captura(de_qt)), QRect()) << "entry " << posicion;
        EXPECT_EQ(desplegable.texto_mostrado(), textos()[posicion]);
    }
}

}  // namespace quizena
