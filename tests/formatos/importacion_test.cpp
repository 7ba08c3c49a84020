// The check of one row, shared by the import and by the category named on the command line, and the
// rows a bank sets aside: what is left builds without a problem.

#include "formatos/importacion.h"

#include <gtest/gtest.h>

#include "formatos/bancos.h"

namespace quizena {

namespace {

fila_entrada fila_de(const std::string& categoria, const std::string& pregunta,
                     const std::array<std::string, 4>& respuestas, std::int64_t correcta) {
    fila_entrada fila;
    fila.categoria.nombre = {categoria, 0};
    fila.pregunta = texto_entrada{pregunta, 10};
    for (std::size_t n = 0; n < 4; ++n) fila.respuestas[n] = texto_entrada{respuestas[n], 20 + n};
    fila.correcta = numero_entrada{correcta, 30, std::to_string(correcta)};
    return fila;
}

std::vector<std::string> mensajes(const std::vector<problema>& problemas) {
    std::vector<std::string> lista;
    for (const problema& p : problemas) lista.push_back(p.mensaje);
    return lista;
}

TEST(ComprobarFila, CadaTextoYLaRespuestaCorrecta) {
    const std::string larga(LARGO_PREGUNTA, 'x');
    struct caso {
        const char* nombre;
        fila_entrada fila;
        bool vacios;
        std::vector<std::string> problemas;
    };
    const caso casos[] = {
        {"buena", fila_de("Cine", "Caf\xC3\xA9?", {"a", "b", "c", "d"}, 2), false, {}},
        {"categoria fuera de Windows-1252",
         fila_de("\xE2\x98\x83", "q", {"a", "b", "c", "d"}, 1),
         false,
         {"category name: '\xE2\x98\x83' (U+2603) cannot be stored in Windows-1252"}},
        {"pregunta larga",
         fila_de("", larga, {"a", "b", "c", "d"}, 1),
         false,
         {"question is " + std::to_string(LARGO_PREGUNTA) + " characters long; at most " +
          std::to_string(LARGO_PREGUNTA - 1) + " fit"}},
        {"respuesta vacia", fila_de("", "q", {"a", "", "c", "d"}, 1), false, {"answer 2 is empty"}},
        {"respuesta vacia permitida", fila_de("", "q", {"a", "", "c", "d"}, 1), true, {}},
        {"correcta fuera de rango",
         fila_de("\xE2\x98\x83", "q", {"a", "b", "c", "d"}, 5),
         false,
         {"category name: '\xE2\x98\x83' (U+2603) cannot be stored in Windows-1252",
          "the correct answer must be 1, 2, 3 or 4, not 5"}},
    };
    for (const caso& c : casos) {
        const fila_comprobada comprobada = comprobar_fila(c.fila, c.vacios);
        EXPECT_EQ(mensajes(comprobada.problemas()), c.problemas) << c.nombre;
        EXPECT_EQ(comprobada.buena(), c.problemas.empty()) << c.nombre;
    }
    const fila_comprobada buena = comprobar_fila(casos[0].fila, false);
    EXPECT_EQ(buena.categoria, "Cine");
    EXPECT_EQ(buena.pregunta, "Caf\xE9?");
    EXPECT_EQ(buena.correcta, 2);
}

// A text taken as its own bytes must be stored as written: a zero byte or a byte that is not ASCII
// anywhere in it, wherever it falls among eight or in a shorter text, says it is not; a text that fills its
// field to the last byte is, and one more byte is not.
TEST(TextosTalCual, SoloTextosQueSeGuardanComoEstan) {
    const std::string a = "a", llena(LARGO_RESPUESTA - 1, 'r');
    EXPECT_TRUE(textos_tal_cual(std::string(LARGO_PREGUNTA - 1, 'q'), {a, a, a, llena}));
    EXPECT_FALSE(textos_tal_cual(std::string(LARGO_PREGUNTA, 'q'), {a, a, a, a}));
    EXPECT_FALSE(textos_tal_cual("q", {a, a, llena + "r", a}));
    EXPECT_FALSE(textos_tal_cual("", {a, a, a, a}));
    for (const char extrano : {'\0', '\x80', '\xC3', '\xFF'}) {
        for (const std::size_t largo : {5, 8, 20}) {
            for (std::size_t n = 0; n < largo; ++n) {
                std::string texto(largo, 'q');
                texto[n] = extrano;
                EXPECT_FALSE(textos_tal_cual(texto, {a, a, a, a})) << int(extrano) << " at " << n;
                EXPECT_FALSE(textos_tal_cual("q", {a, texto, a, a})) << int(extrano) << " at " << n;
            }
        }
    }
}

// For printable ASCII, the check of emptiness and lengths alone says what the whole check says: each text
// empty, at its field's limit and one byte past it.
TEST(TextosAsciiTalCual, LoMismoQueTextosTalCualEnAscii) {
    const std::string a = "a", pregunta_llena(LARGO_PREGUNTA - 1, 'q'), llena(LARGO_RESPUESTA - 1, 'r');
    struct caso {
        std::string pregunta;
        std::array<std::string, 4> respuestas;
        bool tal_cual;
    };
    const caso casos[] = {
        {pregunta_llena, {a, a, a, llena}, true},
        {pregunta_llena + "q", {a, a, a, a}, false},
        {"q", {a, a, llena + "r", a}, false},
        {"", {a, a, a, a}, false},
        {"q", {"", a, a, a}, false},
        {"q", {a, a, a, ""}, false},
        {"~ !", {"a b", "{}", "|", " "}, true},
    };
    for (std::size_t n = 0; n < std::size(casos); ++n) {
        const caso& c = casos[n];
        const std::array<std::string_view, 4> respuestas = {c.respuestas[0], c.respuestas[1], c.respuestas[2],
                                                            c.respuestas[3]};
        EXPECT_EQ(textos_ascii_tal_cual(c.pregunta, respuestas), c.tal_cual) << "case " << n;
        EXPECT_EQ(textos_tal_cual(c.pregunta, respuestas), c.tal_cual) << "case " << n;
    }
}

TEST(ComprobarFila, LoQueElLectorDejoFueraYLasFilasDeCategoria) {
    fila_entrada sin_respuesta = fila_de("", "q", {"a", "b", "c", "d"}, 1);
    sin_respuesta.respuestas[3].reset();
    const fila_comprobada incompleta = comprobar_fila(sin_respuesta, false);
    EXPECT_TRUE(incompleta.problemas().empty());
    EXPECT_FALSE(incompleta.buena());

    // A row that only names a category has no question to check.
    fila_entrada categoria = fila_de("Cine", "", {"", "", "", ""}, 9);
    categoria.solo_categoria = true;
    EXPECT_TRUE(comprobar_fila(categoria, false).buena());
}

TEST(ApartarNoAptas, LoQueQuedaSeConstruyeSinProblemas) {
    libreria_entrada entrada;
    entrada.anadir_fila(fila_de("Cine", "buena", {"a", "b", "c", "d"}, 1));
    entrada.anadir_fila(fila_de("Cine", "\xE2\x98\x83", {"a", "b", "c", "d"}, 1));
    entrada.anadir_fila(fila_de("\xE2\x98\x83", "sin categoria posible", {"a", "b", "c", "d"}, 1));
    entrada.anadir_fila(fila_de("Arte", "vacia", {"a", "b", "", "d"}, 3));
    entrada.anadir_fila(fila_de("", "otra buena", {"a", "b", "c", "d"}, 4));

    const no_aptas_apartadas apartadas = apartar_no_aptas(entrada, true);
    EXPECT_EQ(apartadas.preguntas, 3u);
    EXPECT_EQ(
        mensajes(apartadas.motivos),
        (std::vector<std::string>{"question: '\xE2\x98\x83' (U+2603) cannot be stored in Windows-1252",
                                  "category name: '\xE2\x98\x83' (U+2603) cannot be stored in Windows-1252",
                                  "answer 3 is empty"}));
    libreria lib;
    const resultado_construccion construida = construir_libreria(entrada, lib, std::nullopt);
    EXPECT_TRUE(construida.construida);
    EXPECT_TRUE(construida.problemas.empty());
    EXPECT_EQ(lib.num_preguntas, 2);
    EXPECT_EQ(lib.num_categorias, 1);
}

}  // namespace

}  // namespace quizena
