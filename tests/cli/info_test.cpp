// info: what a library holds, readable in a terminal.

#include "tests/cli/ayudas_cli.h"

namespace quizena {

namespace {

class Info : public CarpetaTemporal {};

TEST_F(Info, CuentasCategoriasYPreguntas) {
    libreria lib;
    // The byte is stored in Windows-1252 and printed in UTF-8, as the expected output below shows.
    lib.anadir_categoria("Cine \x80");
    anadir_pregunta_a(lib, 1, "Color del cielo?", {"Azul", "Rojo", "Verde", "Gris"}, 1);
    // Control bytes and undefined bytes are shown by value; a category or a correct answer out of range
    // (which only a damaged file brings) is shown as such.
    anadir_pregunta_a(lib, 7, "\x1B[2J\x81", {"a\tb", "b", "c", "d"}, 9);
    crear_archivo_libreria(lib, 42, ruta("a.lib"));
    const salida_comando salida = ordenes({"info", ruta("a.lib")});
    EXPECT_EQ(salida.estado, SALIDA_BIEN);
    EXPECT_EQ(salida.err, "");
    // A tab becomes \x09 like the other control bytes: every escape is \x followed by two
    // uppercase hex digits. The "<- correct" marker goes on the correct answer, and a "Correct:"
    // line appears only when no answer has that number.
    EXPECT_EQ(salida.out, "File:       " + ruta("a.lib") +
                              "\n"
                              "Questions:  2\n"
                              "Categories: 1\n"
                              "Check-ID:   42\n"
                              "\n"
                              "Categories\n"
                              "  1. Cine \xE2\x82\xAC\n"
                              "\n"
                              "Questions\n"
                              "#1\n"
                              "    Category: Cine \xE2\x82\xAC (1)\n"
                              "    Question: Color del cielo?\n"
                              "    Answer 1: Azul   <- correct\n"
                              "    Answer 2: Rojo\n"
                              "    Answer 3: Verde\n"
                              "    Answer 4: Gris\n"
                              "#2\n"
                              "    Category: 7 (not defined)\n"
                              "    Question: \\x1B[2J\\x81\n"
                              "    Answer 1: a\\x09b\n"
                              "    Answer 2: b\n"
                              "    Answer 3: c\n"
                              "    Answer 4: d\n"
                              "    Correct:  9 (no answer has this number)\n");
}

TEST_F(Info, ArchivoCortadoYArchivoQueNoEsLibreria) {
    libreria lib;
    anadir_pregunta_a(lib, 0, "q1", {"a", "b", "c", "d"}, 1);
    anadir_pregunta_a(lib, 0, "q2", {"a", "b", "c", "d"}, 1);
    std::string bytes = crear_archivo_libreria(lib, 1, ruta("a.lib"));
    // Dropping the last byte leaves the second record incomplete. info still succeeds, warns on
    // the error stream, and counts only the whole question.
    escribir_archivo(ruta("cortado.lib"), bytes.substr(0, bytes.size() - 1));
    // A much shorter prefix is refused outright instead of being read partially.
    escribir_archivo(ruta("corto.lib"), bytes.substr(0, 2575));

    const salida_comando cortado = ordenes({"info", ruta("cortado.lib")});
    EXPECT_EQ(cortado.estado, SALIDA_BIEN);
    EXPECT_EQ(cortado.err, "quizena-lib: warning: '" + ruta("cortado.lib") +
                               "' holds 1 whole question of the 2 its header counts\n");
    EXPECT_NE(cortado.out.find("Questions:  1\n"), std::string::npos);

    // Both commands refuse the file the same way; export also needs a format, so it gets --format
    // json.
    for (const char* comando : {"info", "export"}) {
        std::vector<std::string> argumentos = {comando, ruta("corto.lib")};
        if (std::string(comando) == "export") argumentos.insert(argumentos.end(), {"--format", "json"});
        const salida_comando salida = ordenes(argumentos);
        EXPECT_EQ(salida.estado, SALIDA_PROBLEMAS) << comando;
        // A refused library produces nothing on the standard output.
        EXPECT_EQ(salida.out, "");
        EXPECT_EQ(salida.err,
                  "quizena-lib: '" + ruta("corto.lib") +
                      "' is not a library: its header is incomplete or its counts are out of range "
                      "('quizena-lib check' tells more)\n");
    }
}

}  // namespace

}  // namespace quizena
