#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <vector>

#include "mensajes.h"
#include "teclado_en_pruebas.h"
#include "widgets.h"

namespace {

// An edit in a shown window, as the user meets it.
class CampoTextoTest : public ::testing::Test {
protected:
    CampoTexto* nuevo_campo(int capacidad) {
        auto* campo = new CampoTexto(capacidad, &ventana_);
        ventana_.show();
        campo->setFocus();
        return campo;
    }

    QWidget ventana_;
};

}  // namespace

TEST_F(CampoTextoTest, TecleadoYPegadoGuardanSoloLoQueCabeEn1252) {
    CampoTexto* campo = nuevo_campo(0);
    teclear(campo, QStringLiteral("a\u00F1\u03B1\u20ACb"));
    EXPECT_EQ(campo->text(), QStringLiteral("a\u00F1\u20ACb"));
    EXPECT_EQ(campo->texto(), std::string("a\xF1\x80"
                                          "b"));

    // A paste in the middle keeps the characters that can be stored, and the cursor stays after them.
    campo->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("x\u0394y\U0001F600z"));
    campo->paste();
    EXPECT_EQ(campo->text(), QStringLiteral("axyz\u00F1\u20ACb"));
    EXPECT_EQ(campo->cursorPosition(), 4);
}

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

TEST_F(CampoTextoTest, PonerTextoYTextoConservanCadaByte) {
    CampoTexto* campo = nuevo_campo(0);
    std::string todos;
    for (int byte = 1; byte <= 255; ++byte) todos.push_back(static_cast<char>(byte));
    campo->poner_texto(todos);
    EXPECT_EQ(campo->texto(), todos);
    campo->vaciar();
    EXPECT_EQ(campo->texto(), "");
}

TEST_F(CampoTextoTest, UnaRutaSeMuestraEnteraYElFiltroSoloMiraLoTecleado) {
    CampoTexto* campo = nuevo_campo(0);
    const QString ruta = QStringLiteral("/tmp/\u03B1\u03B2/libreria");
    campo->poner_texto_unicode(ruta);
    EXPECT_EQ(campo->texto_unicode(), ruta);
    EXPECT_EQ(campo->texto(), "/tmp/?\?/libreria");
    campo->end(false);
    teclear(campo, QStringLiteral("\u03B3k"));
    campo->setCursorPosition(5);
    teclear(campo, QStringLiteral("\u03B1a"));
    EXPECT_EQ(campo->texto_unicode(), QStringLiteral("/tmp/a\u03B1\u03B2/libreriak"));
}

TEST_F(CampoTextoTest, ElManejadorDeTeclasVeCadaCaracterAntesQueElCampo) {
    CampoTexto* campo = nuevo_campo(0);
    std::vector<char> codigos;
    std::vector<QString> textos_vistos;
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
    campo->al_pulsar_tecla([&](char codigo) {
        if (codigo == 'x') campo->vaciar();
        if (codigo == '!') throw std::runtime_error("tecla rechazada");
    });

    QTest::keyClicks(campo, QStringLiteral("abx!"));
    mostrar_errores_en_pruebas(nullptr);

    EXPECT_EQ(campo->text(), QStringLiteral("x!"));
    EXPECT_EQ(errores, std::vector<QString>{QStringLiteral("tecla rechazada.")});
}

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

TEST(CampoCheckid, EmpiezaCon12349) {
    CampoCheckid campo(nullptr);
    EXPECT_EQ(campo.texto(), "12349");
    EXPECT_EQ(campo.displayText(), QStringLiteral("12349"));
}

TEST(CampoCheckid, CincoDigitosComoMuchoConBlancosDelante) {
    struct Caso {
        const char* tecleado;
        const char* texto;
        const char* mostrado;
    };
    const Caso casos[] = {
        {"", "     ", "_____"},        {"123", "  123", "123__"},   {"1a-2", "   12", "12___"},
        {"1234567", "12345", "12345"}, {"00042", "00042", "00042"},
    };
    QWidget ventana;
    auto* campo = new CampoCheckid(&ventana);
    ventana.show();
    campo->setFocus();
    for (const Caso& caso : casos) {
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        campo->home(false);
        QTest::keyClicks(campo, QString::fromLatin1(caso.tecleado));
        EXPECT_EQ(campo->texto(), caso.texto) << caso.tecleado;
        EXPECT_EQ(campo->displayText(), QString::fromLatin1(caso.mostrado)) << caso.tecleado;
    }
}
