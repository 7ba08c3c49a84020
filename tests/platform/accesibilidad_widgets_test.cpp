// What the controls tell assistive technology by themselves, and the keys that press a button.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <array>

#include "platform/boton.h"
#include "platform/boton_radio.h"
#include "platform/campo_texto.h"
#include "platform/etiqueta.h"
#include "platform/grupo_box.h"

namespace quizena {

namespace {

QAccessibleInterface* accesible(QObject* objeto) { return QAccessible::queryAccessibleInterface(objeto); }

}  // namespace

// The group of radio buttons works as before (one or none selected) while each is heard as a radio
// button with its checked state.
TEST(AccesibilidadWidgets, ElBotonDeRadioSeOyeComoTalYConservaSuGrupo) {
    QWidget grupo;
    std::array<BotonRadio*, 3> botones{};
    for (BotonRadio*& boton : botones) boton = new BotonRadio(QStringLiteral("opcion"), &grupo);
    botones[1]->seleccionar();
    botones[2]->seleccionar();
    for (std::size_t i = 0; i < botones.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(accesible(botones[i])->role(), QAccessible::RadioButton);
        EXPECT_EQ(accesible(botones[i])->state().checked, i == 2);
    }
    botones[2]->deseleccionar();
    EXPECT_FALSE(botones[2]->seleccionado());
    EXPECT_FALSE(accesible(botones[2])->state().checked);
    EXPECT_EQ(accesible(botones[2])->role(), QAccessible::RadioButton);
}

// A label names its control by its text, without the closing colon, and the two are related both ways.
TEST(AccesibilidadWidgets, LaEtiquetaNombraASuControl) {
    QWidget padre;
    for (const char* texto : {"Editar nombre:", "Pregunta"}) {
        SCOPED_TRACE(texto);
        auto* etiqueta = new Etiqueta(texto, &padre);
        auto* campo = new CampoTexto(10, &padre);
        etiqueta->rotular(campo);
        EXPECT_EQ(accesible(campo)->text(QAccessible::Name),
                  QString::fromLatin1(texto).remove(QLatin1Char(':')));
        const auto rotulos = accesible(campo)->relations(QAccessible::Label);
        ASSERT_EQ(rotulos.size(), 1);
        EXPECT_EQ(rotulos.front().first->object(), etiqueta);
    }
}

TEST(AccesibilidadWidgets, ElGrupoSeNombraSinLaFlechaDeSuTitulo) {
    GrupoBox grupo(QStringLiteral("  >  Crear nueva libreria  "), nullptr);
    EXPECT_EQ(accesible(&grupo)->text(QAccessible::Name), QStringLiteral("Crear nueva libreria"));
    EXPECT_EQ(grupo.title(), QStringLiteral("  >  Crear nueva libreria  "));  // the caption shown stays
}

// Space, Return and keypad Enter press the focused button once; with Ctrl or Alt, Return presses nothing.
TEST(AccesibilidadWidgets, ReturnYEnterPulsanElBoton) {
    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        int pulsaciones;
    };
    for (const Caso& caso :
         {Caso{Qt::Key_Space, Qt::NoModifier, 1}, Caso{Qt::Key_Return, Qt::NoModifier, 1},
          Caso{Qt::Key_Enter, Qt::KeypadModifier, 1}, Caso{Qt::Key_Return, Qt::ControlModifier, 0},
          Caso{Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, 0}}) {
        SCOPED_TRACE(caso.tecla);
        Boton boton(QStringLiteral("Aceptar"), nullptr);
        int pulsado = 0;
        boton.al_pulsar([&] { ++pulsado; });
        QTest::keyClick(&boton, caso.tecla, caso.modificadores);
        EXPECT_EQ(pulsado, caso.pulsaciones);
    }
}

}  // namespace quizena
