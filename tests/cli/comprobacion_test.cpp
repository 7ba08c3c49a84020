// check: every way a file can differ from what the editor writes, each at its byte offset.

#include <functional>

#include "tests/cli/ayudas_cli.h"

namespace quizena {

namespace {

using cambio = std::function<void(std::string&)>;

// Stores valor little-endian, low byte first, in bytes[desplazamiento] to bytes[desplazamiento+3];
// for example, 1025 becomes 01 04 00 00. It uses operator[], so the string must already be at
// least desplazamiento+4 bytes long.
void grabar_entero(std::string& bytes, std::size_t desplazamiento, std::uint32_t valor) {
    for (int i = 0; i < 4; ++i) bytes[desplazamiento + i] = static_cast<char>(valor >> (8 * i));
}

// The library of the format's worked example: category Cine, two questions, the second with no category.
// Its first record starts at 2576, its second at 2808, and the file is 3040 bytes long.
std::string ejemplo(const std::string& ruta) {
    libreria lib;
    lib.anadir_categoria("Cine");
    anadir_pregunta_a(lib, 1, "Color del cielo?", {"Azul", "Rojo", "Verde", "Gris"}, 1);
    anadir_pregunta_a(lib, 0, "2+2", {"3", "4", "5", "6"}, 2);
    return crear_archivo_libreria(lib, 12349, ruta);
}

// One check scenario: a mutation of the valid example file, and the problem lines check must
// print, in the order listed. PrintTo makes a failing case show its name instead of raw bytes.
struct caso_comprobacion {
    const char* nombre;
    cambio cambiar;
    std::vector<std::string> problemas;  // "byte N: message"
    friend void PrintTo(const caso_comprobacion& c, std::ostream* os) { *os << c.nombre; }
};

// Offsets follow the example's layout: a 2576-byte header and two 232-byte records. The header
// holds the question count at 0, the category count at 4, the Check-ID at 8, ten 256-byte category
// slots from 12, and the first link at 2572. A record holds the category at +0, a 100-byte text at
// +4, four 30-byte answers at +104, the correct answer at +224 and a link at +228.
const caso_comprobacion CASOS[] = {
    {"vacio",
     [](std::string& b) { b.clear(); },
     {"byte 0: the file ends at byte 0, inside the header of 2576 bytes"}},
    {"cabecera_corta",
     [](std::string& b) { b.resize(2575); },
     {"byte 2575: the file ends at byte 2575, inside the header of 2576 bytes"}},
    {"cuenta_de_preguntas_alta",
     [](std::string& b) { grabar_entero(b, 0, 1025); },
     {"byte 0: the question count is 1025; it must be 0 to 1024",
      "byte 3036: question 2: its link is zero, but another question follows",
      "byte 3040: the file ends after 2 whole questions; the header counts 1025"}},
    {"cuenta_de_preguntas_negativa",
     [](std::string& b) { grabar_entero(b, 0, 0xFFFFFFFF); },
     {"byte 0: the question count is -1; it must be 0 to 1024",
      "byte 2572: the link to the first question is not zero, but there are no questions",
      "byte 2576: 464 bytes after the last question"}},
    {"cuenta_de_categorias_alta",
     [](std::string& b) { grabar_entero(b, 4, 11); },
     {"byte 4: the category count is 11; it must be 0 to 10"}},
    {"cuenta_de_categorias_negativa",
     [](std::string& b) { grabar_entero(b, 4, 0xFFFFFFFF); },
     {"byte 4: the category count is -1; it must be 0 to 10",
      "byte 12: unused category slot 1 holds non-zero bytes",
      "byte 2576: question 1: category 1 is out of range 0 to 0"}},
    {"checkid_fuera",
     [](std::string& b) { grabar_entero(b, 8, 100000); },
     {"byte 8: the Check-ID is 100000; the editor writes 0 to 99999"}},
    {"falta_un_registro",
     [](std::string& b) { b.resize(2808 + 100); },
     {"byte 2908: the file ends after 1 whole question; the header counts 2"}},
    {"sin_terminador",
     [](std::string& b) {
         // Fills all of category slot 1 with a non-zero byte, so its name has no terminator.
         b.replace(12, 256, std::string(256, 'n'));
         b.replace(2580, 100, std::string(100, 'x'));
         // 3002 is 2808 + 4 + 100 + 3*30, the start of answer 4 of question 2.
         b.replace(3002, 30, std::string(30, 'r'));
     },
     {"byte 12: the name of category 1 has no terminating zero byte within its 256 bytes",
      "byte 2580: question 1: the question text has no terminating zero byte within its 100 bytes",
      "byte 3002: question 2: answer 4 has no terminating zero byte within its 30 bytes"}},
    {"bytes_tras_el_terminador",
     [](std::string& b) {
         b[22] = 'c';    // in slot 1, after "Cine"
         b[1043] = 'u';  // in slot 5, not in use
         b[2716] = 'z';  // in answer 2 of question 1, after "Rojo"
     },
     {"byte 22: the name of category 1 has non-zero bytes after its terminating zero",
      "byte 1043: unused category slot 5 holds non-zero bytes",
      "byte 2716: question 1: answer 2 has non-zero bytes after its terminating zero"}},
    {"categoria_fuera",
     [](std::string& b) {
         // 0xFFFFFFFF is read as -1. The allowed range is 0 to 1 because the library has one
         // category and question 2 shows that 0 is allowed.
         grabar_entero(b, 2576, 0xFFFFFFFF);
         grabar_entero(b, 2808, 2);
     },
     {"byte 2576: question 1: category -1 is out of range 0 to 1",
      "byte 2808: question 2: category 2 is out of range 0 to 1"}},
    {"correcta_fuera",
     [](std::string& b) {
         // 2800 is 2576 + 224, the correct-answer field of question 1. The valid range is 1 to 4,
         // so both 0 and 5 are rejected.
         grabar_entero(b, 2800, 0);
         grabar_entero(b, 3032, 5);
     },
     {"byte 2800: question 1: the correct answer is 0; it must be 1 to 4",
      "byte 3032: question 2: the correct answer is 5; it must be 1 to 4"}},
    {"enlaces",
     [](std::string& b) {
         // Zeroes the header's first link and question 1's link, and gives the last question a
         // non-zero link, which together exercise all three link rules.
         grabar_entero(b, 2572, 0);
         grabar_entero(b, 2804, 0);
         grabar_entero(b, 3036, 7);
     },
     {"byte 2572: the link to the first question is zero, but the header counts 2 questions",
      "byte 2804: question 1: its link is zero, but another question follows",
      "byte 3036: question 2 is the last, but its link is not zero"}},
    {"bytes_al_final", [](std::string& b) { b += "extra"; }, {"byte 3040: 5 bytes after the last question"}},
    // A link holds only whether it is zero: another writer's nonzero value is as good as the editor's.
    {"enlaces_con_otro_valor",
     [](std::string& b) {
         // Any non-zero link is accepted, so these cases expect no problems.
         grabar_entero(b, 2572, 0xDEADBEEF);
         grabar_entero(b, 2804, 0x80000000);
     },
     {}},
};

class Comprobacion : public CarpetaTemporal, public testing::WithParamInterface<caso_comprobacion> {};

TEST_P(Comprobacion, CadaProblemaEnSuByte) {
    const caso_comprobacion& caso = GetParam();
    std::string bytes = ejemplo(ruta("a.lib"));
    // Confirms the example still has the size that every offset in CASOS assumes; a different
    // layout would invalidate all the cases.
    ASSERT_EQ(bytes.size(), 3040u);
    caso.cambiar(bytes);
    escribir_archivo(ruta("a.lib"), bytes);

    const salida_comando salida = ordenes({"check", ruta("a.lib")});
    std::string esperado;
    // Each expected problem becomes its own line prefixed with the path. When there are no
    // problems, the output is the single "no problems" line instead.
    for (const std::string& p : caso.problemas) esperado += ruta("a.lib") + ": " + p + "\n";
    if (caso.problemas.empty()) esperado = ruta("a.lib") + ": no problems\n";
    EXPECT_EQ(salida.out, esperado);
    EXPECT_EQ(salida.err, "");
    // The exit status separates a file that has problems from a clean one; neither case writes
    // anything to stderr.
    EXPECT_EQ(salida.estado, caso.problemas.empty() ? SALIDA_BIEN : SALIDA_PROBLEMAS);
}

// Names each instantiated test after its case's nombre.
INSTANTIATE_TEST_SUITE_P(Archivos, Comprobacion, testing::ValuesIn(CASOS),
                         [](const auto& info) { return std::string(info.param.nombre); });

class ComprobacionDeArchivos : public CarpetaTemporal {};

TEST_F(ComprobacionDeArchivos, LoQueEscribeElEditorNoTieneProblemas) {
    libreria vacia;
    // An empty library written with 0 as the number argument must also pass check.
    crear_archivo_libreria(vacia, 0, ruta("vacia.lib"));
    ejemplo(ruta("ejemplo.lib"));
    for (const char* nombre : {"vacia.lib", "ejemplo.lib"}) {
        const salida_comando salida = ordenes({"check", ruta(nombre)});
        EXPECT_EQ(salida.estado, SALIDA_BIEN) << salida.out;
        EXPECT_EQ(salida.out, ruta(nombre) + ": no problems\n");
    }
}

TEST_F(ComprobacionDeArchivos, UnArchivoQueNoSePuedeLeerDaDos) {
    // A missing path and a directory both fail to be read. check then exits with the error status,
    // prints nothing on stdout, and writes a stderr message that starts with the tool's "cannot"
    // prefix; rfind at position 0 tests that prefix.
    for (const std::string& ruta_mala : {ruta("no_existe.lib"), carpeta_.string()}) {
        const salida_comando salida = ordenes({"check", ruta_mala});
        EXPECT_EQ(salida.estado, SALIDA_ERROR) << ruta_mala;
        EXPECT_EQ(salida.out, "");
        EXPECT_EQ(salida.err.rfind("quizena-lib: cannot ", 0), 0u) << salida.err;
    }
}

}  // namespace

}  // namespace quizena
