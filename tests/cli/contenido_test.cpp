// check --content: what makes a quiz bad rather than a file bad, each finding naming its question and
// category.

#include "tests/cli/ayudas_cli.h"

namespace quizena {

namespace {

class ContenidoRevisado : public CarpetaTemporal {};

TEST_F(ContenidoRevisado, CadaFaltaConSuPreguntaYCategoria) {
    libreria lib;
    lib.anadir_categoria("Cine");
    // The leading blank in " Sin usar" and the fact that no question uses it give the two category
    // findings, which come after every question finding.
    lib.anadir_categoria(" Sin usar");
    anadir_pregunta_a(lib, 1, "Color del cielo?", {"Azul", "Rojo", "Verde", "Gris"}, 1);
    // Category 0 shows as "no category". This text differs from question 1 only by a trailing
    // blank, yet it is still reported as the same question. Its answers 2 and 3 repeat, and answer
    // 4 is padded.
    anadir_pregunta_a(lib, 0, "Color del cielo? ", {"Azul", "Rojo", "Rojo", " Gris"}, 1);
    // The correct answer 3 has the same text as answer 1, so the correct answer is reported as
    // also being a wrong answer.
    anadir_pregunta_a(lib, 1, "Correcta repetida", {"Si", "No", "Si", "Tal vez"}, 3);
    anadir_pregunta_a(lib, 1, "Se vaciara", {"a", "b", "c", "d"}, 1);
    // The index is zero-based, so 3 picks question 4, which the next call rewrites. An answer made
    // only of a blank is reported as empty, not as padded, and category 7 is reported as not
    // defined.
    lib.pregunta_actual = 3;
    lib.aplicar_cambios(7, "", {"a", " ", "c", "d"}, 0);  // "Aplicar" stores what it is given
    // The last byte of this question counts as a blank at its end, and an answer made only of that
    // byte counts as empty.
    anadir_pregunta_a(lib, 1, "Con espacio duro\xA0", {"\xA0", "b", "c", "d"}, 2);
    crear_archivo_libreria(lib, CHECKID_POR_OMISION, ruta("a.lib"));

    const salida_comando salida = ordenes({"check", "--content", ruta("a.lib")});
    // Content findings give SALIDA_PROBLEMAS with everything on the standard output; the error
    // stream stays empty.
    EXPECT_EQ(salida.estado, SALIDA_PROBLEMAS);
    const std::string a = ruta("a.lib") + ": ";
    EXPECT_EQ(salida.out, a + "question 2 (no category): the question has blanks at its start or end\n" + a +
                              "question 2 (no category): the same question as question 1\n" + a +
                              "question 2 (no category): answer 4 has blanks at its start or end\n" + a +
                              "question 2 (no category): answers 2 and 3 are the same\n" + a +
                              "question 3 (category 'Cine'): the correct answer 3 is also wrong answer 1\n" +
                              a + "question 4 (category 7, not defined): the question is empty\n" + a +
                              "question 4 (category 7, not defined): answer 2 is empty\n" + a +
                              "question 5 (category 'Cine'): the question has blanks at its start or end\n" +
                              a + "question 5 (category 'Cine'): answer 1 is empty\n" + a +
                              "category 2 ' Sin usar': its name has blanks at its start or end\n" + a +
                              "category 2 ' Sin usar': no question is in it\n");
    EXPECT_EQ(salida.err, "");
}

TEST_F(ContenidoRevisado, UnBuenCuestionarioNoTieneNada) {
    libreria lib;
    lib.anadir_categoria("Cine");
    anadir_pregunta_a(lib, 1, "Color del cielo?", {"Azul", "Rojo", "Verde", "Gris"}, 1);
    anadir_pregunta_a(lib, 0, "2+2", {"3", "4", "5", "6"}, 2);
    crear_archivo_libreria(lib, CHECKID_POR_OMISION, ruta("a.lib"));
    const salida_comando salida = ordenes({"check", "--content", ruta("a.lib")});
    EXPECT_EQ(salida.estado, SALIDA_BIEN);
    EXPECT_EQ(salida.out, ruta("a.lib") + ": no problems\n");
    // A file that cannot be opened is SALIDA_ERROR, which is kept apart from SALIDA_PROBLEMAS for
    // content findings.
    EXPECT_EQ(ordenes({"check", "--content", ruta("no_existe.lib")}).estado, SALIDA_ERROR);
}

}  // namespace

}  // namespace quizena
