// The built program: exit status and help, run as a user runs it.

#include <sys/wait.h>

#include <cstdlib>

#include "tests/cli/ayudas_cli.h"

namespace quizena {

namespace {

// Fixture that runs the built program through the shell from a temporary folder and keeps what it
// printed, so each check sees the output of the call just before it.
class Programa : public CarpetaTemporal {
protected:
    // Runs quizena-lib with the arguments (already quoted for the shell); returns its exit status and
    // keeps its standard output.
    int correr_programa(const std::string& argumentos) {
        // The program path is quoted like the arguments, and standard output and standard error
        // are sent to two files in the temporary folder, which are read back after the run.
        const std::string orden = std::string("'") + QUIZENA_LIB_PROGRAMA + "' " + argumentos + " >'" +
                                  ruta("out.txt") + "' 2>'" + ruta("err.txt") + "'";
        const int estado = std::system(orden.c_str());
        salida_ = texto_del_archivo(ruta("out.txt"));
        errores_ = texto_del_archivo(ruta("err.txt"));
        // A run that did not end by exiting normally gives -1, which matches none of the expected
        // statuses 0 to 3.
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    }

    // Overwritten by every call to correr_programa.
    std::string salida_, errores_;
};

TEST_F(Programa, EstadosDeSalida) {
    libreria lib;
    anadir_pregunta_a(lib, 0, "q", {"a", "b", "c", "d"}, 1);
    const std::string bytes = crear_archivo_libreria(lib, 1, ruta("buena.lib"));
    // A single byte after the last question is enough for check to report a problem and exit with
    // status 1.
    escribir_archivo(ruta("mala.lib"), bytes + "x");
    escribir_archivo(ruta("mala.csv"),
                     "category,question,answer1,answer2,answer3,answer4,correct\n,q,a,b,c,d,7\n");

    EXPECT_EQ(correr_programa("check '" + ruta("buena.lib") + "'"), 0) << errores_;
    EXPECT_EQ(correr_programa("check '" + ruta("mala.lib") + "'"), 1) << errores_;
    EXPECT_EQ(salida_, ruta("mala.lib") + ": byte 2808: 1 byte after the last question\n");
    EXPECT_EQ(correr_programa("check '" + ruta("no_existe.lib") + "'"), 2);
    EXPECT_EQ(correr_programa("import '" + ruta("mala.csv") + "' -o '" + ruta("x.lib") + "'"), 1);
    // With no subcommand the program exits with status 2 and prints one line of usage error.
    EXPECT_EQ(correr_programa(""), 2);
    EXPECT_EQ(errores_, "quizena-lib: A subcommand is required (see quizena-lib --help)\n");
    EXPECT_EQ(correr_programa("export '" + ruta("buena.lib") + "' --format xml"), 2);
    // Import refuses the whole GIFT file with status 1 because of the second question. With
    // --skip-unfit it writes the one question that fits, reports the other as skipped, and exits
    // with status 3.
    escribir_archivo(ruta("banco.gift"), "q {=a ~b ~c ~d}\n\nverdadero {T}\n");
    EXPECT_EQ(correr_programa("import '" + ruta("banco.gift") + "' -o '" + ruta("x.lib") + "'"), 1);
    EXPECT_EQ(correr_programa("import '" + ruta("banco.gift") + "' -o '" + ruta("x.lib") + "' --skip-unfit"),
              3);
    EXPECT_EQ(salida_, ruta("x.lib") + ": 1 imported, 1 skipped; 0 categories, Check-ID 12349\n");
    EXPECT_EQ(correr_programa("check --content '" + ruta("x.lib") + "'"), 0) << salida_;
    // A --checkid that is out of range is a usage error with status 2, and its message must be a
    // single line ending in a newline.
    EXPECT_EQ(correr_programa("import '" + ruta("mala.csv") + "' -o x.lib --checkid 100000"), 2);
    EXPECT_EQ(errores_.find('\n'), errores_.size() - 1) << "one line: " << errores_;
}

TEST_F(Programa, AyudaEnCadaOrden) {
    // The empty string asks for the help of the program itself rather than of a subcommand.
    for (const char* orden : {"", "info", "check", "export", "import"}) {
        EXPECT_EQ(correr_programa(std::string(orden) + " --help"), 0) << orden;
        EXPECT_NE(salida_.find("Usage: quizena-lib " + std::string(orden)), std::string::npos) << salida_;
        EXPECT_EQ(errores_, "");
    }
}

}  // namespace

}  // namespace quizena
