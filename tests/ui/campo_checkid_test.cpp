// The Check-ID edit: what it takes from the keyboard, what it shows and gives, and its focus mark.

#include "ui/campo_checkid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "tests/apoyo_qt/marca_en_pruebas.h"

namespace quizena {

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

// As every control of the window, it shows the focus mark while it has the focus and loses it with the focus.
TEST(CampoCheckid, LlevaLaMarcaDeFocoMientrasTieneElFoco) {
    QWidget ventana;
    ventana.resize(300, 200);
    QPalette paleta = ventana.palette();
    paleta.setColor(QPalette::Window, Qt::white);  // nothing of the mark's colour without the mark
    ventana.setPalette(paleta);
    auto* campo = new CampoCheckid(&ventana);
    campo->setGeometry(20, 20, 120, 60);
    auto* otro = new QPushButton(QStringLiteral("otro"), &ventana);
    otro->setGeometry(20, 120, 80, 25);
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));

    campo->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), campo);
    EXPECT_EQ(fuera_de_la_marca(campo), 0);

    otro->setFocus(Qt::TabFocusReason);
    EXPECT_GT(fuera_de_la_marca(campo), campo->width()) << "the mark stayed";
}

}  // namespace quizena
