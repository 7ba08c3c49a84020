// A library exported as a question bank and imported again: GIFT and Moodle XML give back the very
// bytes, categories included, for every character each format can hold; Aiken gives back the questions.

#include <functional>

#include "tests/cli/ayudas_cli.h"

namespace quizena {

namespace {

// Windows-1252 bytes 1 to 255 without those in `sin`.
std::string bytes_sin(const std::string& sin) {
    // Byte 0 is never included, so the result holds at most 255 bytes: bytes_sin("") gives all
    // 255, and bytes_sin("\r\n") gives 253.
    std::string bytes;
    for (int byte = 1; byte <= 255; ++byte) {
        if (sin.find(static_cast<char>(byte)) == std::string::npos) bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

// The next piece of `bytes`, between '<' and '>' so that a format that drops the blanks at the ends of
// a text loses nothing; "<>" once they are used up.
std::string pieza(const std::string& bytes, std::size_t& desde, std::size_t largo) {
    // Clamping `desde` to the size keeps substr from throwing std::out_of_range once the cursor is
    // past the end; the call then takes nothing and gives "<>". Taking largo - 2 bytes leaves room
    // for the brackets, so a full piece is exactly `largo` long: with largo 130 it is 128 bytes
    // plus '<' and '>'.
    const std::string trozo = bytes.substr(std::min(desde, bytes.size()), largo - 2);
    // The cursor moves by what was really taken, so a short last piece ends exactly at the end and
    // later calls stay there.
    desde += trozo.size();
    return "<" + trozo + ">";
}

// Every byte a format holds, in two category names and in the texts of two questions, and a question
// with no category after them.
void todos_los_bytes(libreria& lib, const std::string& en_nombres, const std::string& en_textos) {
    // Separate cursors: the two names draw only from `en_nombres`, while the two questions and
    // their eight answers draw from `en_textos`.
    std::size_t nombre = 0, texto = 0;
    // Category 1 gets 128 bytes and category 2 the next LARGO_NOMBRE - 3; the checks after the
    // loop fail if the two together do not cover every byte.
    lib.anadir_categoria(pieza(en_nombres, nombre, 130));
    lib.anadir_categoria(pieza(en_nombres, nombre, LARGO_NOMBRE - 1));
    for (std::int32_t categoria : {1, 2}) {
        const std::string pregunta = pieza(en_textos, texto, LARGO_PREGUNTA - 1);
        std::array<std::string, 4> respuestas;
        // Each question uses five pieces from the same cursor, so the bytes run through question
        // 1, its four answers, then question 2 and its answers.
        for (std::string& r : respuestas) r = pieza(en_textos, texto, LARGO_RESPUESTA - 1);
        // Right answer 3 in the first question and 1 in the second, so a round trip that loses
        // which answer is right changes the bytes.
        anadir_pregunta_a(lib, categoria, pregunta, respuestas, categoria == 1 ? 3 : 1);
    }
    // Category 0 is no category; this question comes after the categorized ones, so the format
    // must be able to end a category and give back a question outside any.
    anadir_pregunta_a(lib, 0, "sin categoria", {"a", "b", "c", "d"}, 4);
    // A cursor at or past the end means every byte went into some text; if the length limits could
    // not hold them all, some bytes would go untested without these checks.
    EXPECT_GE(nombre, en_nombres.size());
    EXPECT_GE(texto, en_textos.size());
}

// One round-trip case: `nombre` names the test instance and is what PrintTo shows, `formato` is
// passed to export as --format, and `construir` fills the library to export.
struct caso_ida_vuelta {
    const char* nombre;
    const char* formato;
    std::function<void(libreria&)> construir;
    friend void PrintTo(const caso_ida_vuelta& c, std::ostream* os) { *os << c.nombre; }
};

// Categories 2 and 4 hold no question, and the questions come in category order 3, 0, 1. The round
// trip must keep unused categories, their order and the order of the questions; 'B/C' puts a slash
// in a name.
void categorias_sin_usar_y_desordenadas(libreria& lib) {
    for (const char* nombre : {"A", "B/C", "D", "E"}) lib.anadir_categoria(nombre);
    anadir_pregunta_a(lib, 3, "q1", {"a", "b", "c", "d"}, 1);
    anadir_pregunta_a(lib, 0, "q2", {"a", "b", "c", "d"}, 2);
    anadir_pregunta_a(lib, 1, "q3", {"a", "b", "c", "d"}, 3);
}

// Questions cycle over categories 0 to MAX_CATEGORIAS with p % (MAX_CATEGORIAS + 1), and the right
// answer cycles through 1 to 4. Question 0 has no category and answer 1, and question
// MAX_CATEGORIAS + 1 comes back to category 0.
void diez_categorias_y_1024_preguntas(libreria& lib) {
    for (int c = 1; c <= MAX_CATEGORIAS; ++c) lib.anadir_categoria("cat " + std::to_string(c));
    for (int p = 0; p < MAX_PREGUNTAS; ++p)
        anadir_pregunta_a(lib, p % (MAX_CATEGORIAS + 1), "q" + std::to_string(p), {"a", "b", "c", "d"},
                          1 + p % 4);
}

const caso_ida_vuelta CASOS[] = {
    // GIFT has no escape for a carriage return, and a line break cannot be in a $CATEGORY line.
    {"gift_todos_los_bytes", "gift",
     [](libreria& lib) { todos_los_bytes(lib, bytes_sin("\r\n"), bytes_sin("\r")); }},
    {"gift_categorias_sin_usar_y_desordenadas", "gift", categorias_sin_usar_y_desordenadas},
    {"gift_vacia", "gift", [](libreria&) {}},
    {"gift_diez_categorias_y_1024_preguntas", "gift", diez_categorias_y_1024_preguntas},
    {"moodlexml_todos_los_bytes", "moodlexml",
     [](libreria& lib) { todos_los_bytes(lib, bytes_sin(""), bytes_sin("")); }},
    {"moodlexml_blancos_en_los_extremos", "moodlexml",
     [](libreria& lib) {
         // Blanks and a tab at the ends of a category name, and answers that are only a blank or
         // end in a tab or a line break. Only Moodle XML runs this case, and its round trip must
         // keep them all.
         lib.anadir_categoria(" con blancos\t");
         anadir_pregunta_a(lib, 1, " espacios ", {" ", "2 ", "\t3", "4\n"}, 2);
     }},
    {"moodlexml_categorias_sin_usar_y_desordenadas", "moodlexml", categorias_sin_usar_y_desordenadas},
    {"moodlexml_vacia", "moodlexml", [](libreria&) {}},
    {"moodlexml_diez_categorias_y_1024_preguntas", "moodlexml", diez_categorias_y_1024_preguntas},
};

class BancoIdaYVuelta : public CarpetaTemporal, public testing::WithParamInterface<caso_ida_vuelta> {};

TEST_P(BancoIdaYVuelta, ExportarEImportarDaLosMismosBytes) {
    const caso_ida_vuelta& caso = GetParam();
    libreria lib;
    caso.construir(lib);
    // Check-ID 4242 is written into the original and handed back to import with --checkid, so the
    // copy can match it byte for byte.
    const std::string original = crear_archivo_libreria(lib, 4242, ruta("original.lib"));
    // Import is given no --format, so the bank's extension must name the format: '.gift' for GIFT
    // and '.xml' for Moodle XML.
    const std::string banco =
        ruta(std::string("banco.") + (caso.formato == std::string("gift") ? "gift" : "xml"));

    const salida_comando exportado =
        ordenes({"export", ruta("original.lib"), "--format", caso.formato, "-o", banco});
    ASSERT_EQ(exportado.estado, SALIDA_BIEN) << exportado.err;
    // Export still succeeds when it cannot keep everything, so the absence of the warning is
    // checked on its own.
    EXPECT_EQ(exportado.err.find("not an exact copy"), std::string::npos) << exportado.err;
    const salida_comando importado = ordenes({"import", banco, "-o", ruta("copia.lib"), "--checkid", "4242"});
    ASSERT_EQ(importado.estado, SALIDA_BIEN) << importado.err;
    // Comparing the whole file covers categories, question order, right answers and the Check-ID
    // at once.
    EXPECT_TRUE(texto_del_archivo(ruta("copia.lib")) == original);
}

// Each instance is named by its case's `nombre` instead of an index.
INSTANTIATE_TEST_SUITE_P(Librerias, BancoIdaYVuelta, testing::ValuesIn(CASOS),
                         [](const auto& info) { return std::string(info.param.nombre); });

class BancoNoExacto : public CarpetaTemporal {};

TEST_F(BancoNoExacto, LaExportacionDiceQueSePierde) {
    libreria lib;
    lib.anadir_categoria("Cine");
    lib.anadir_categoria("Cine");
    // Two categories both named 'Cine' would come back as one. The question sits in the second,
    // with a blank before its text and a carriage return in an answer; the expected warning names
    // only the categories.
    anadir_pregunta_a(lib, 2, " blanco delante", {"a", "b\rc", "c", "d"}, 1);
    crear_archivo_libreria(lib, CHECKID_POR_OMISION, ruta("a.lib"));
    const std::pair<const char*, const char*> casos[] = {
        {"gift",
         "quizena-lib: warning: this GIFT is not an exact copy: import would give back different "
         "categories; --format json keeps everything\n"},
        {"moodlexml",
         "quizena-lib: warning: this Moodle XML is not an exact copy: import would give back "
         "different categories; --format json keeps everything\n"},
    };
    // Both formats warn in the same words except for the format's name; no -o is given here.
    for (const auto& [formato, aviso] : casos) {
        const salida_comando salida = ordenes({"export", ruta("a.lib"), "--format", formato});
        // The warning does not make the export fail.
        EXPECT_EQ(salida.estado, SALIDA_BIEN);
        EXPECT_EQ(salida.err, aviso);
    }
}

class AikenIdaYVuelta : public CarpetaTemporal {};

TEST_F(AikenIdaYVuelta, LasPreguntasVuelvenYLasCategoriasSeAvisan) {
    libreria una;
    una.anadir_categoria(
        "Geograf\xED"
        "a");
    anadir_pregunta_a(una, 1,
                      "\xBF"
                      "Capital de Espa\xF1"
                      "a?",
                      {"Madrid", "Par\xEDs", "Roma", "Lisboa \x80"}, 1);
    anadir_pregunta_a(una, 1, "2+2 = ?", {"3", "4", "5", "6"}, 2);
    // Check-ID 777 cannot travel in Aiken, hence the note on how to keep it.
    const std::string bytes = crear_archivo_libreria(una, 777, ruta("una.lib"));
    const salida_comando exportado =
        ordenes({"export", ruta("una.lib"), "--format", "aiken", "-o", ruta("a.aiken")});
    EXPECT_EQ(exportado.estado, SALIDA_BIEN);
    EXPECT_EQ(exportado.err,
              "quizena-lib: note: Aiken does not hold the Check-ID; import with --checkid 777 to keep it\n");
    // The library stores Windows-1252 bytes and the Aiken file gets UTF-8: 0xBF becomes C2 BF and
    // 0x80 becomes E2 82 AC. Each question ends with its ANSWER line and a blank line.
    EXPECT_EQ(texto_del_archivo(ruta("a.aiken")),
              "\xC2\xBF"
              "Capital de Espa\xC3\xB1"
              "a?\nA) Madrid\nB) Par\xC3\xAD"
              "s\nC) Roma\nD) Lisboa \xE2\x82\xAC\nANSWER: A\n\n"
              "2+2 = ?\nA) 3\nB) 4\nC) 5\nD) 6\nANSWER: B\n\n");
    // --category is given in UTF-8 and stored as Windows-1252, where the two bytes of 'í' become
    // the single byte 0xED, so the copy matches the original.
    ASSERT_EQ(ordenes({"import", ruta("a.aiken"), "-o", ruta("b.lib"), "--checkid", "777", "--category",
                       "Geograf\xC3\xAD"
                       "a"})
                  .estado,
              SALIDA_BIEN);
    EXPECT_TRUE(texto_del_archivo(ruta("b.lib")) == bytes);

    // A second library with its question in category 'B' while 'A' is unused; the warning counts
    // both categories as left out.
    libreria varias;
    varias.anadir_categoria("A");
    varias.anadir_categoria("B");
    anadir_pregunta_a(varias, 2, "q", {"a", "b", "c", "d"}, 4);
    crear_archivo_libreria(varias, CHECKID_POR_OMISION, ruta("varias.lib"));
    const salida_comando avisado =
        ordenes({"export", ruta("varias.lib"), "--format", "aiken", "-o", ruta("v.aiken")});
    EXPECT_EQ(avisado.estado, SALIDA_BIEN);
    EXPECT_EQ(avisado.err, "quizena-lib: warning: Aiken holds no categories; the 2 categories of '" +
                               ruta("varias.lib") + "' are left out\n");
    // Importing the Aiken file with no --category and no --checkid must give this: the question in
    // no category and the default Check-ID.
    libreria sin_categorias;
    anadir_pregunta_a(sin_categorias, 0, "q", {"a", "b", "c", "d"}, 4);
    const std::string esperada =
        crear_archivo_libreria(sin_categorias, CHECKID_POR_OMISION, ruta("esperada.lib"));
    ASSERT_EQ(ordenes({"import", ruta("v.aiken"), "-o", ruta("v.lib")}).estado, SALIDA_BIEN);
    EXPECT_TRUE(texto_del_archivo(ruta("v.lib")) == esperada);
}

}  // namespace

}  // namespace quizena
