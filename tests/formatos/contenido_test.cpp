// The content review's findings as values: which question or category, what was found, and the other
// question or answer it concerns.

#include "formatos/contenido.h"

#include <gtest/gtest.h>

namespace quizena {

namespace {

using clase = hallazgo::clase;

TEST(RevisarContenido, CadaHallazgoConSuPreguntaYCategoria) {
    libreria lib;
    lib.anadir_categoria("Cine");
    lib.anadir_categoria("Sin usar ");
    lib.anadir_pregunta(1, "Color?", {"Azul", "Rojo", "Verde", "Gris"}, 1);
    lib.anadir_pregunta(0, " Color?", {"Si", "No", "Si ", "\xA0"}, 3);
    lib.anadir_pregunta(1, "Otra", {"a", "b", "b", "c"}, 1);

    const std::vector<hallazgo> esperados = {
        {clase::texto_con_blancos, 2, 0, 0, 0},  {clase::pregunta_repetida, 2, 0, 0, 1},
        {clase::texto_con_blancos, 2, 0, 3, 0},  {clase::texto_vacio, 2, 0, 4, 0},
        {clase::correcta_repetida, 2, 0, 3, 1},  {clase::respuestas_iguales, 3, 1, 2, 3},
        {clase::nombre_con_blancos, 0, 2, 0, 0}, {clase::categoria_sin_preguntas, 0, 2, 0, 0},
    };
    EXPECT_EQ(revisar_contenido(lib), esperados);
}

TEST(RevisarContenido, UnBuenCuestionarioNoTieneNada) {
    libreria lib;
    lib.anadir_categoria("Cine");
    lib.anadir_pregunta(1, "Color?", {"Azul", "Rojo", "Verde", "Gris"}, 1);
    EXPECT_TRUE(revisar_contenido(lib).empty());
}

}  // namespace

}  // namespace quizena
