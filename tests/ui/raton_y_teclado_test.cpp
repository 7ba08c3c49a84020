// The window driven freely with the mouse and the keyboard: clicks that select nothing, the arrows in the
// radio groups and the wheel over a category picker.

#include "tests/apoyo_qt/rueda_en_pruebas.h"
#include "tests/apoyo_qt/vista_editor.h"
#include "tests/ui/ventana_de_prueba.h"
#include "ui/colores.h"

namespace quizena {

namespace {

// The fixture activates the window and waits until it is active before each test, so that keys
// sent to QApplication::focusWidget() reach a control of this window.
class RatonYTeclado : public VentanaDePrueba {
protected:
    void SetUp() override {
        VentanaDePrueba::SetUp();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    }

    // Sends the key to whatever widget holds the focus at that moment, so each test steers only by
    // where the focus has moved.
    void pulsar_tecla(Qt::Key tecla) { QTest::keyClick(QApplication::focusWidget(), tecla); }
    // Builds one character per composer answer field, in the order respuesta1 to respuesta4: '1'
    // where the background is COLOR_CORRECTA, else '0'. With only the second answer green, this
    // gives "0100". The editor's _edit fields are not read.
    std::string verdes_composicion() const {
        std::string marca;
        for (const CampoTexto* campo :
             {control<CampoTexto>("respuesta1"), control<CampoTexto>("respuesta2"),
              control<CampoTexto>("respuesta3"), control<CampoTexto>("respuesta4")}) {
            marca += campo->color_fondo() == COLOR_CORRECTA ? '1' : '0';
        }
        return marca;
    }
};

TEST_F(RatonYTeclado, UnClicEnElHuecoDeLaListaDejaLaSeleccionYCambiarLaRenombra) {
    crear_libreria();
    for (const char* nombre : {"A", "B"}) anadir_categoria(nombre);
    elegir_en_lista(control<Lista>("categorias"), 1);
    const QWidget* hueco = control<Lista>("categorias")->viewport();
    // The point is 60 px in and 5 px above the viewport's bottom edge, below the two rows, so the
    // click lands on no item.
    QTest::mouseClick(control<Lista>("categorias")->viewport(), Qt::LeftButton, {},
                      QPoint(60, hueco->height() - 5));
    EXPECT_EQ(control<Lista>("categorias")->seleccion(), 1);
    EXPECT_EQ(control<CampoTexto>("nombre_edit")->texto(), "B");

    // The result "B2" shows that the typed "2" is added after the "B" the field already showed for
    // the kept selection.
    escribir(control<CampoTexto>("nombre_edit"), "2");
    pulsar(control<Boton>("Button14"));
    EXPECT_EQ(entradas_de(*control<Lista>("categorias")), (std::vector<std::string>{"A", "B2"}));
    // Checks the model as well as the list, so the rename reaches the library and not only the
    // view.
    EXPECT_EQ(leer_texto(lib.nombres_categorias[1]), "B2");
}

TEST_F(RatonYTeclado, UnClicDerechoNoSeleccionaNiPreparaElRenombrado) {
    crear_libreria();
    for (const char* nombre : {"A", "B"}) anadir_categoria(nombre);
    const auto clic_derecho = [&](int fila) {
        QTest::mouseClick(
            control<Lista>("categorias")->viewport(), Qt::RightButton, {},
            control<Lista>("categorias")->visualItemRect(control<Lista>("categorias")->item(fila)).center());
    };
    // With nothing selected, a right click on row 0 neither selects it nor enables the rename
    // field and its button.
    clic_derecho(0);
    EXPECT_EQ(control<Lista>("categorias")->seleccion(), -1);
    EXPECT_FALSE(habilitado_propio(control<CampoTexto>("nombre_edit")));
    EXPECT_FALSE(habilitado_propio(control<Boton>("Button14")));

    // With row 1 selected, a right click on row 0 keeps row 1 and leaves its name in the field.
    elegir_en_lista(control<Lista>("categorias"), 1);
    clic_derecho(0);
    EXPECT_EQ(control<Lista>("categorias")->seleccion(), 1);
    EXPECT_EQ(control<CampoTexto>("nombre_edit")->texto(), "B");
}

// An arrow selects the next mode as a click would: the mode handler runs. The focus stays in the group.
TEST_F(RatonYTeclado, LasFlechasCambianDeModo) {
    pulsar(control<BotonRadio>("RadioButton1"));  // already selected: only the focus comes
    // Down from RadioButton1 selects RadioButton2, and the handler enables Button2, disables
    // Button7, hides Button3 and colours GroupBox5 as active.
    pulsar_tecla(Qt::Key_Down);
    EXPECT_TRUE(control<BotonRadio>("RadioButton2")->seleccionado());
    EXPECT_EQ(QApplication::focusWidget(), control<BotonRadio>("RadioButton2"));
    EXPECT_TRUE(control<Boton>("Button2")->isEnabled());
    EXPECT_FALSE(control<Boton>("Button7")->isEnabled());
    EXPECT_TRUE(control<Boton>("Button3")->isHidden());
    EXPECT_EQ(control<GrupoBox>("GroupBox5")->color_fondo(), COLOR_GRUPO_ACTIVO);

    pulsar_tecla(Qt::Key_Down);  // round to the first
    EXPECT_TRUE(control<BotonRadio>("RadioButton1")->seleccionado());
    EXPECT_EQ(QApplication::focusWidget(), control<BotonRadio>("RadioButton1"));
    EXPECT_TRUE(control<Boton>("Button7")->isEnabled());
    EXPECT_FALSE(control<Boton>("Button2")->isEnabled());
    EXPECT_EQ(control<GrupoBox>("GroupBox3")->color_fondo(), COLOR_GRUPO_ACTIVO);

    // Up from the first button wraps round to RadioButton2, which shows Button8.
    pulsar_tecla(Qt::Key_Up);
    EXPECT_TRUE(control<BotonRadio>("RadioButton2")->seleccionado());
    EXPECT_TRUE(control<Boton>("Button8")->isVisible());
}

// In both answer groups the arrows select round the four buttons, the colours follow, and what is stored
// is the answer the arrows chose.
TEST_F(RatonYTeclado, LasFlechasEligenLaRespuestaCorrectaYLosColoresLaSiguen) {
    crear_libreria();
    anadir_categoria("Cine");
    escribir(control<CampoTexto>("pregunta"), "p");
    for (CampoTexto* campo : {control<CampoTexto>("respuesta1"), control<CampoTexto>("respuesta2"),
                              control<CampoTexto>("respuesta3"), control<CampoTexto>("respuesta4")})
        escribir(campo, "r");
    // Starts from answer 1 selected, so the first pattern is "1000". Trace: Down gives 0100, Up
    // gives 1000, Up wraps to 0001, Down wraps to 1000, Down gives 0100.
    pulsar(control<BotonRadio>("correcta1"));
    const std::pair<Qt::Key, std::string> pasos[] = {{Qt::Key_Down, "0100"},
                                                     {Qt::Key_Up, "1000"},
                                                     {Qt::Key_Up, "0001"},
                                                     {Qt::Key_Down, "1000"},
                                                     {Qt::Key_Down, "0100"}};
    for (const auto& [tecla, verdes] : pasos) {
        pulsar_tecla(tecla);
        EXPECT_EQ(verdes_composicion(), verdes);
        // qobject_cast yields null when the focus is not a BotonRadio; the ASSERT ends the test
        // there instead of dereferencing it.
        const auto* enfocado = qobject_cast<BotonRadio*>(QApplication::focusWidget());
        ASSERT_NE(enfocado, nullptr) << "the focus left the group";
        EXPECT_TRUE(enfocado->seleccionado());
        EXPECT_EQ(enfocado->parentWidget(), control<GrupoBox>("GroupBox2"));
    }
    // The arrows end on correcta2, so adding with Button1 stores 2 as the correct answer.
    EXPECT_TRUE(control<BotonRadio>("correcta2")->seleccionado());
    pulsar(control<Boton>("Button1"));
    ASSERT_EQ(lib.num_preguntas, 1);
    EXPECT_EQ(lib.pregunta_en(0)->correcta, 2);

    pulsar(control<BotonRadio>("correcta2_edit"));  // the editor shows the new question with its answer 2
    // Right moves forward like Down: from answer 2 to answer 3, and the field colours follow.
    pulsar_tecla(Qt::Key_Right);
    EXPECT_TRUE(control<BotonRadio>("correcta3_edit")->seleccionado());
    EXPECT_FALSE(control<BotonRadio>("correcta2_edit")->seleccionado());
    EXPECT_EQ(control<CampoTexto>("respuesta3_edit")->color_fondo(), COLOR_CORRECTA);
    EXPECT_EQ(control<CampoTexto>("respuesta2_edit")->color_fondo(), COLOR_INCORRECTA);
    // Button11 applies the edit, so the stored answer becomes 3.
    pulsar(control<Boton>("Button11"));
    EXPECT_EQ(lib.pregunta_en(0)->correcta, 3);
}

// A wheel passing over the editor's picker while another control has the focus changes nothing, and
// "Aplicar" stores the category the question had; with the focus, the wheel picks as before.
TEST_F(RatonYTeclado, LaRuedaSobreUnSelectorSinFocoNoCambiaLaCategoria) {
    crear_libreria();
    for (const char* nombre : {"Cine", "Ciencia", "Deporte"}) anadir_categoria(nombre);
    anadir_pregunta("p", {"a", "b", "c", "d"}, 1, 0);
    ASSERT_EQ(control<ListaDesplegable>("categoria_edit")->seleccion(), 0);
    // Clicking the question field gives it the focus, so the picker under the wheel does not have
    // it.
    pulsar(control<CampoTexto>("pregunta_edit"));
    girar_rueda_hacia_abajo(control<ListaDesplegable>("categoria_edit"));
    EXPECT_EQ(control<ListaDesplegable>("categoria_edit")->seleccion(), 0);
    EXPECT_EQ(QApplication::focusWidget(), control<CampoTexto>("pregunta_edit"));
    pulsar(control<Boton>("Button11"));
    // The picker stayed at index 0, and the stored category is 1, the one the question already
    // had.
    EXPECT_EQ(lib.pregunta_en(0)->categoria, 1);

    pulsar(control<CampoTexto>("respuesta4_edit"));
    // Tab from the fourth answer lands on the picker. The ASSERT stops the test if the tab order
    // differs, since the wheel check below needs the focus there.
    pulsar_tecla(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), control<ListaDesplegable>("categoria_edit"));
    girar_rueda_hacia_abajo(control<ListaDesplegable>("categoria_edit"));
    // With the focus, one step of the wheel moves the picker from index 0 to 1.
    EXPECT_EQ(control<ListaDesplegable>("categoria_edit")->seleccion(), 1);
}

}  // namespace

}  // namespace quizena
