/*
 * Tests for CampoTexto drive a real edit with typed keys, Ctrl+V pastes and program calls, then
 * compare the shown Unicode text with the bytes the field stores in code page 1252. Each test gets
 * its field from the fixture, which parents it to a shown window and focuses it so key events and
 * tooltips behave as they would for a user. Cases that expect a warning first hide any earlier
 * tooltip, then find the visible tooltip window and check that it sits next to the field. The test
 * that installs an error display with mostrar_errores_en_pruebas resets it to null before it
 * checks anything.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <cstdlib>
#include <vector>

#include "platform/boton.h"
#include "platform/campo_texto.h"
#include "platform/mensajes.h"
#include "tests/apoyo_qt/teclado_en_pruebas.h"

namespace quizena {

namespace {

// An edit in a shown window, as the user meets it.
class CampoTextoTest : public ::testing::Test {
protected:
    // The field is owned by ventana_, so any field a test does not delete is freed with the
    // fixture. Showing the window and taking focus are needed for keyClick and tooltips to act on
    // it. A capacidad of 0 sets no length limit, as NoPasaDeSuCapacidad shows with 300 characters.
    CampoTexto* nuevo_campo(int capacidad) {
        auto* campo = new CampoTexto(capacidad, &ventana_);
        ventana_.show();
        campo->setFocus();
        return campo;
    }

    QWidget ventana_;
};

// A paste with Ctrl+V, as the user makes it.
void pegar(QWidget* campo, const QString& texto) {
    // Goes through the system clipboard and the shortcut rather than paste(), so the field's
    // handling of a user paste is what runs; the clipboard keeps this text afterwards.
    QGuiApplication::clipboard()->setText(texto);
    QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
}

// The tooltip window Qt shows, or null.
const QWidget* tooltip_visible() {
    // QToolTip::isVisible gives no position, so this searches the top-level widgets for Qt's
    // tooltip class by name to learn where the warning appeared.
    for (const QWidget* ventana : QApplication::topLevelWidgets()) {
        if (ventana->inherits("QTipLabel") && ventana->isVisible()) return ventana;
    }
    return nullptr;
}

}  // namespace

TEST_F(CampoTextoTest, TecleadoYPegadoGuardanSoloLoQueCabeEn1252) {
    CampoTexto* campo = nuevo_campo(0);
    // Greek alpha has no code page 1252 byte and is dropped, while ñ and € are kept; texto() holds
    // one byte per kept character, with € stored as 0x80.
    teclear(campo, QStringLiteral("a\u00F1\u03B1\u20ACb"));
    EXPECT_EQ(campo->text(), QStringLiteral("a\u00F1\u20ACb"));
    EXPECT_EQ(campo->texto(), std::string("a\xF1\x80"
                                          "b"));

    // A paste in the middle keeps the characters that can be stored, and the cursor stays after them.
    campo->setCursorPosition(1);
    // The cursor at 1 sits after 'a'; Delta and the emoji are refused, so only x, y and z go in
    // and the cursor ends at 1 + 3 = 4.
    QGuiApplication::clipboard()->setText(QStringLiteral("x\u0394y\U0001F600z"));
    campo->paste();
    EXPECT_EQ(campo->text(), QStringLiteral("axyz\u00F1\u20ACb"));
    EXPECT_EQ(campo->cursorPosition(), 4);
}

TEST_F(CampoTextoTest, UnAcentoSueltoSeComponeConSuLetra) {
    struct Caso {
        const char* nombre;
        QString tecleado;      // typed first, one character per key
        QString pegado;        // then pasted with Ctrl+V
        std::string guardado;  // the field's bytes
        QString aviso;         // the tooltip afterwards, empty when none shows
    };
    // A combining acute that cannot merge with the letter before it into a code page character is
    // refused and named in the warning; the last case shows that an accent already composed into ü
    // is kept.
    const QString acento_rechazado = QStringLiteral("Caracteres no admitidos en la libreria: \u0301");
    const Caso casos[] = {
        {"pasted decomposed", {}, QStringLiteral("a\u0301rbol"), "\xE1rbol", {}},
        {"typed accent after its letter", QStringLiteral("Man\u0303o"), {}, "Ma\xF1o", {}},
        {"pasted accent after a typed letter", QStringLiteral("u"), QStringLiteral("\u0308"), "\xFC", {}},
        {"composes beyond the code page", {}, QStringLiteral("q\u0301"), "q", acento_rechazado},
        {"a second accent keeps the first", QStringLiteral("u\u0308\u0301"), {}, "\xFC", acento_rechazado},
    };
    // Each case uses a new field and hides any tooltip left by the previous case, so the
    // visibility check sees only this case's warning.
    for (const Caso& caso : casos) {
        CampoTexto* campo = nuevo_campo(0);
        QToolTip::hideText();
        teclear(campo, caso.tecleado);
        if (!caso.pegado.isEmpty()) pegar(campo, caso.pegado);
        EXPECT_EQ(campo->texto(), caso.guardado) << caso.nombre;
        EXPECT_EQ(QToolTip::isVisible(), !caso.aviso.isEmpty()) << caso.nombre;
        if (!caso.aviso.isEmpty()) {
            EXPECT_EQ(QToolTip::text(), caso.aviso) << caso.nombre;
        }
        delete campo;
    }
}

TEST_F(CampoTextoTest, LoQueNoSeGuardaSeAvisaJuntoAlCampo) {
    struct Caso {
        const char* nombre;
        int capacidad;
        QString tecleado;
        QString pegado;
        std::string guardado;
        QString aviso;
    };
    // Refused characters follow this prefix, each listed once in the order first met; the first
    // case expects only the first three and an ellipsis.
    const QString rechazo = QStringLiteral("Caracteres no admitidos en la libreria: ");
    // In the fourth case capacity is 5: 'ab' is typed, then of the pasted text the emoji is
    // refused and c, d and € fill the field to five, so f and g are cut and both messages appear
    // on separate lines.
    const Caso casos[] = {
        {"only a blank is left",
         29,
         {},
         QStringLiteral("日本語のテキスト 中文测试题目"),
         " ",
         rechazo + QStringLiteral("日本語\u2026")},
        {"each refused character named once",
         29,
         {},
         QStringLiteral("\U0001F600a\U0001F600\u05D0"),
         "a",
         rechazo + QStringLiteral("\U0001F600\u05D0")},
        {"typed past the capacity",
         29,
         QString(30, QLatin1Char('x')),
         {},
         std::string(29, 'x'),
         QStringLiteral("Maximo 29 caracteres")},
        {"both at once, what fits is kept", 5, QStringLiteral("ab"), QStringLiteral("c\U0001F600d\u20ACfg"),
         "abcd\x80", rechazo + QStringLiteral("\U0001F600\nMaximo 5 caracteres")},
        {"everything stored",
         29,
         QStringLiteral("\u00D1and\u00FA"),
         QStringLiteral(" \u20AC"),
         "\xD1"
         "and\xFA \x80",
         {}},
    };
    for (const Caso& caso : casos) {
        CampoTexto* campo = nuevo_campo(caso.capacidad);
        QToolTip::hideText();
        teclear(campo, caso.tecleado);
        if (!caso.pegado.isEmpty()) pegar(campo, caso.pegado);
        EXPECT_EQ(campo->texto(), caso.guardado) << caso.nombre;
        const QWidget* aviso = tooltip_visible();
        // ASSERT stops the whole test when a tooltip is missing or unexpected, so the position
        // checks below never read a null pointer.
        ASSERT_EQ(aviso != nullptr, !caso.aviso.isEmpty()) << caso.nombre;
        if (aviso != nullptr) {
            EXPECT_EQ(QToolTip::text(), caso.aviso) << caso.nombre;
            // Just below the field, where the user is looking.
            const QRect sitio(campo->mapToGlobal(QPoint(0, 0)), campo->size());
            EXPECT_GE(aviso->y(), sitio.bottom()) << caso.nombre;
            EXPECT_LE(aviso->y(), sitio.bottom() + 40) << caso.nombre;
            EXPECT_LE(std::abs(aviso->x() - sitio.left()), 40) << caso.nombre;
        }
        delete campo;
    }
}

// poner_texto is the program's own path: the 30 r's are cut to the capacity of 29, the byte after
// them goes with them, and no tooltip appears.
TEST_F(CampoTextoTest, UnTextoDelProgramaSeRecortaSinAviso) {
    CampoTexto* campo = nuevo_campo(29);
    QToolTip::hideText();
    campo->poner_texto(std::string(30, 'r') + "\x81");
    EXPECT_EQ(campo->texto(), std::string(29, 'r'));
    EXPECT_FALSE(QToolTip::isVisible());
}

// The capacity holds both for key clicks and for insert(); a capacity of 0 lets all 300 characters
// in.
TEST_F(CampoTextoTest, NoPasaDeSuCapacidad) {
    CampoTexto* campo = nuevo_campo(29);
    QTest::keyClicks(campo, QString(40, QLatin1Char('x')));
    EXPECT_EQ(campo->text().size(), 29);
    campo->clear();
    campo->insert(QString(35, QLatin1Char('y')));
    EXPECT_EQ(campo->text(), QString(29, QLatin1Char('y')));

    CampoTexto* sin_limite = nuevo_campo(0);
    QTest::keyClicks(sin_limite, QString(300, QLatin1Char('z')));
    EXPECT_EQ(sin_limite->text().size(), 300);
}

// poner_texto and texto must round-trip every byte, even ones typing would refuse; vaciar leaves
// an empty string.
TEST_F(CampoTextoTest, PonerTextoYTextoConservanCadaByte) {
    CampoTexto* campo = nuevo_campo(0);
    // Control characters, which typing would not let in, and bytes the code page leaves undefined.
    const std::string bytes = "a\x01\t\n\x1B\x7F\x80\x81\x8D\x9D\xA0\xFF";
    campo->poner_texto(bytes);
    EXPECT_EQ(campo->texto(), bytes);
    campo->vaciar();
    EXPECT_EQ(campo->texto(), "");
}

TEST_F(CampoTextoTest, UnaRutaSeMuestraEnteraYElFiltroSoloMiraLoTecleado) {
    CampoTexto* campo = nuevo_campo(0);
    const QString ruta = QStringLiteral("/tmp/\u03B1\u03B2/libreria");
    // poner_texto_unicode keeps characters outside the code page for display, while texto() shows
    // each of them as '?'.
    campo->poner_texto_unicode(ruta);
    EXPECT_EQ(campo->texto_unicode(), ruta);
    EXPECT_EQ(campo->texto(), "/tmp/?\?/libreria");
    campo->end(false);
    // Typed at the end, gamma is refused and k kept; then at position 5, just after the slash of
    // /tmp/, alpha is refused and 'a' inserted, so the filter touches only new keys and never the
    // path already shown.
    teclear(campo, QStringLiteral("\u03B3k"));
    campo->setCursorPosition(5);
    teclear(campo, QStringLiteral("\u03B1a"));
    EXPECT_EQ(campo->texto_unicode(), QStringLiteral("/tmp/a\u03B1\u03B2/libreriak"));
}

TEST_F(CampoTextoTest, ElManejadorDeTeclasVeCadaCaracterAntesQueElCampo) {
    CampoTexto* campo = nuevo_campo(0);
    std::vector<char> codigos;
    std::vector<QString> textos_vistos;
    // The handler receives each key's code page byte before the field inserts it: it sees an empty
    // text for 'a' and "a" for ñ, and Return arrives as '\r'.
    campo->al_pulsar_tecla([&](char codigo) {
        codigos.push_back(codigo);
        textos_vistos.push_back(campo->text());
    });
    QSignalSpy enter_recibido(campo, &QLineEdit::returnPressed);

    teclear(campo, QStringLiteral("a\u00F1"));
    QTest::keyClick(campo, Qt::Key_Return);

    EXPECT_EQ(codigos, (std::vector<char>{'a', '\xF1', '\r'}));
    EXPECT_EQ(textos_vistos, (std::vector<QString>{"", "a", QStringLiteral("a\u00F1")}));
    EXPECT_EQ(enter_recibido.count(), 1);  // the key went on to the edit
}

TEST_F(CampoTextoTest, LaTeclaLlegaAlCampoAunqueElManejadorLoVacieOFalle) {
    CampoTexto* campo = nuevo_campo(0);
    std::vector<QString> errores;
    mostrar_errores_en_pruebas([&](const QString&, const QString& texto) { errores.push_back(texto); });
    // For 'x' the handler empties the field before 'x' is inserted, leaving "x"; the exception for
    // '!' is shown with a period added and '!' is still inserted, giving "x!".
    campo->al_pulsar_tecla([&](char codigo) {
        if (codigo == 'x') campo->vaciar();
        if (codigo == '!') throw std::runtime_error("tecla rechazada");
    });

    QTest::keyClicks(campo, QStringLiteral("abx!"));
    // Reset before the expectations, since the display captures errores by reference and must not
    // outlive it.
    mostrar_errores_en_pruebas(nullptr);

    EXPECT_EQ(campo->text(), QStringLiteral("x!"));
    EXPECT_EQ(errores, std::vector<QString>{QStringLiteral("tecla rechazada.")});
}

// Return and keypad Enter typed in the field must not press a button elsewhere in the same window.
TEST_F(CampoTextoTest, EnterNoPulsaNingunBoton) {
    CampoTexto* campo = nuevo_campo(0);
    auto* boton = new Boton(QStringLiteral("Anadir"), &ventana_);
    int pulsaciones = 0;
    boton->al_pulsar([&] { ++pulsaciones; });
    QTest::keyClicks(campo, QStringLiteral("nombre"));
    QTest::keyClick(campo, Qt::Key_Return);
    QTest::keyClick(campo, Qt::Key_Enter);
    EXPECT_EQ(pulsaciones, 0);
}

}  // namespace quizena
