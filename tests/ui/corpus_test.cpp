// Every file of the library corpus loaded through "Cargar libreria": the window reports what the core
// decided, logs its own open line before the core's lines, and shows exactly what was loaded and nothing
// that is not there.

#include "tests/fixtures/corpus.h"

#include <algorithm>

#include "tests/apoyo_qt/vista_editor.h"
#include "tests/ui/carga_en_ventana.h"

namespace quizena {

namespace {

// Taken from the macro the build provides; each case's file name is joined onto it before loading.
const fs::path CARPETA = QUIZENA_CARPETA_CORPUS;

// One test per corpus case: each loads its file with the open-existing steps and checks the log,
// then either the rejected or the accepted state of the window.
class CorpusEnVentana : public CargaEnVentana, public testing::WithParamInterface<corpus::caso> {
protected:
    // A rejected file leaves nothing to edit: the path and load buttons and the three groups are
    // disabled while RadioButton1 stays enabled, the category lists and total are empty, and no
    // question number shows.
    void comprobar_rechazo(const vista_editor& editor_antes) {
        EXPECT_EQ(control<Etiqueta>("resultado_read")->texto(), "ERROR: El archivo es incorrecto!");
        for (QWidget* cerrado : std::initializer_list<QWidget*>{
                 control<Boton>("Button2"), control<Boton>("Button5"), control<GrupoBox>("GroupBox1"),
                 control<GrupoBox>("GroupBox2"), control<GrupoBox>("GroupBox6")}) {
            EXPECT_FALSE(cerrado->isEnabled()) << cerrado->objectName().toStdString();
        }
        EXPECT_TRUE(control<BotonRadio>("RadioButton1")->isEnabled());
        EXPECT_EQ(control<Lista>("categorias")->cuenta(), 0);
        EXPECT_EQ(control<Etiqueta>("total")->texto(), "0");
        EXPECT_EQ(control<ListaDesplegable>("categoria_edit")->cuenta(), 0);
        EXPECT_TRUE(control<Etiqueta>("num_pregunta")->isHidden());
        // `editor_antes` is taken before loading, so a rejection must leave the editor exactly as
        // the window first showed it.
        EXPECT_EQ(vista_de(*f), editor_antes);
    }

    // An accepted file shows `nombres` in the same order in the list and both drop-downs, with no
    // category chosen yet, and both mode buttons are disabled because the mode is now fixed.
    void comprobar_categorias(const std::vector<std::string>& nombres) {
        EXPECT_EQ(control<Etiqueta>("resultado_read")->texto(), "Se ha podido abrir el archivo del disco!");
        EXPECT_EQ(entradas_de(*control<Lista>("categorias")), nombres);
        EXPECT_EQ(control<Etiqueta>("total")->texto(), std::to_string(nombres.size()));
        EXPECT_EQ(entradas_de(*control<ListaDesplegable>("categoria_seleccionada")), nombres);
        EXPECT_EQ(entradas_de(*control<ListaDesplegable>("categoria_edit")), nombres);
        EXPECT_EQ(control<ListaDesplegable>("categoria_seleccionada")->seleccion(), -1);
        for (QWidget* abierto :
             std::initializer_list<QWidget*>{control<GrupoBox>("GroupBox1"), control<GrupoBox>("GroupBox2"),
                                             control<Boton>("Button1"), control<Boton>("Button8")}) {
            EXPECT_TRUE(abierto->isEnabled()) << abierto->objectName().toStdString();
        }
        EXPECT_FALSE(control<BotonRadio>("RadioButton1")->isEnabled());
        EXPECT_FALSE(control<BotonRadio>("RadioButton2")->isEnabled());
    }

    // ">" through every question and once past the last, which changes nothing.
    void recorrer_preguntas(const referencia::contenido& esperado, const vista_editor& editor_antes) {
        // The category count goes into the expected view of each question.
        const int categorias = static_cast<int>(esperado.categorias.size());
        const std::size_t total = esperado.preguntas.size();
        // The question composer is usable exactly when the file had at least one question.
        EXPECT_EQ(control<GrupoBox>("GroupBox6")->isEnabled(), total > 0);
        if (total == 0) {
            EXPECT_TRUE(control<Etiqueta>("num_pregunta")->isHidden());
            EXPECT_EQ(vista_de(*f), editor_antes) << "no question to show";
            return;
        }
        EXPECT_FALSE(control<Etiqueta>("num_pregunta")->isHidden());
        for (std::size_t k = 0; k <= total; ++k) {
            // `k` runs one past the last question, and the shown index stays clamped there: with 3
            // questions, `k` = 0, 1, 2, 3 shows 0, 1, 2, 2.
            const std::size_t mostrada = std::min(k, total - 1);
            SCOPED_TRACE("after " + std::to_string(k) + " presses of '>'");
            EXPECT_EQ(control<Etiqueta>("num_pregunta")->texto(),
                      contador(static_cast<int>(mostrada), total));
            EXPECT_EQ(vista_de(*f), vista_esperada(esperado.preguntas[mostrada], categorias));
            // Pressed after the checks, so each check at `k` sees exactly `k` presses.
            pulsar(control<Boton>("Button10"));
        }
    }
};

TEST_P(CorpusEnVentana, ResultadoLineasYLoQueMuestra) {
    const corpus::caso& caso = GetParam();
    const fs::path archivo = CARPETA / caso.archivo;
    const vista_editor editor_antes = vista_de(*f);
    cargar_desde(archivo);

    // The window's own open line comes first, then the core's lines recorded for the case.
    std::vector<std::string> lineas = {linea_de_apertura(archivo)};
    lineas.insert(lineas.end(), caso.lineas.begin(), caso.lineas.end());
    EXPECT_EQ(log(), lineas);
    if (!caso.aceptado) {
        comprobar_rechazo(editor_antes);
        return;
    }
    // A count that differs from the case ends the test here, before the window's lists and
    // questions are compared.
    ASSERT_EQ(lib.num_preguntas, static_cast<std::int32_t>(caso.esperado.preguntas.size()));
    comprobar_categorias(caso.esperado.categorias);
    recorrer_preguntas(caso.esperado, editor_antes);
}

// Test names are the file names with dots turned into underscores, since gtest accepts only
// letters, digits and underscores there: "a.lib" becomes "a_lib".
INSTANTIATE_TEST_SUITE_P(Archivos, CorpusEnVentana, testing::ValuesIn(corpus::casos()), [](const auto& info) {
    std::string nombre = info.param.archivo;
    std::replace(nombre.begin(), nombre.end(), '.', '_');
    return nombre;
});

}  // namespace

}  // namespace quizena
