// Question banks that cannot be read at all: refused whole with one clear message, even with
// --skip-unfit, and nothing written; and the options that only some formats take.

#include "tests/cli/ayudas_cli.h"

namespace quizena {

namespace {

// Wraps `dentro` in <quiz> and `profundidad` nested <a> elements: anidado(2, "x") is
// "<quiz><a><a>x</a></a></quiz>". The opening tags take 6 + 3 * profundidad characters.
std::string anidado(int profundidad, const std::string& dentro = "") {
    std::string xml = "<quiz>";
    for (int i = 0; i < profundidad; ++i) xml += "<a>";
    xml += dentro;
    for (int i = 0; i < profundidad; ++i) xml += "</a>";
    return xml + "</quiz>";
}

// repetido("ab", 3) is "ababab"; a count of 0 or less gives an empty string.
std::string repetido(const std::string& texto, int veces) {
    std::string repeticion;
    for (int i = 0; i < veces; ++i) repeticion += texto;
    return repeticion;
}

struct caso_hostil {
    const char* nombre;
    const char* archivo;
    std::string contenido;
    std::string linea;  // "LINE:COLUMN: message"
    friend void PrintTo(const caso_hostil& c, std::ostream* os) { *os << c.nombre; }
};

const caso_hostil HOSTILES[] = {
    {"gift_llave_sin_cerrar", "a.gift", "Q1 {=a ~b ~c ~d}\n\nQ2 {=a ~b\n\n~c ~d\n\nQ3 x\n",
     "3:4: this '{' is never closed"},
    {"gift_demasiadas_categorias", "a.gift", repetido("$CATEGORY: c\n", 100001),
     "100001:1: more than 100000 categories; a library holds at most 10"},
    {"moodlexml_cdata_sin_cerrar", "a.xml",
     "<quiz>\n<question type=\"multichoice\"><questiontext><text><![CDATA[abc</text></questiontext>"
     "</question></quiz>",
     "2:59: not well-formed XML: Error parsing CDATA section"},
    {"moodlexml_etiqueta_sin_cerrar", "a.xml", "<quiz>\n<question>\n</quiz>",
     "3:3: not well-formed XML: Start-end tags mismatch"},
    {"moodlexml_billion_laughs", "a.xml",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
     " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
     " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n]>\n"
     "<quiz><question type=\"category\"><category><text>&lol3;</text></category></question></quiz>\n",
     "2:11: a document type declaration (<!DOCTYPE>) is not accepted: Moodle XML has none, and its "
     "entities are never expanded"},
    {"moodlexml_entidad_externa", "a.xml",
     "<!DOCTYPE quiz [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<quiz>&x;</quiz>",
     "1:11: a document type declaration (<!DOCTYPE>) is not accepted: Moodle XML has none, and its "
     "entities are never expanded"},
    {"moodlexml_no_es_quiz", "a.xml", "<?xml version=\"1.0\"?>\n<html><body/></html>",
     "2:1: the document must be a <quiz>, not <html>"},
    {"moodlexml_anidado_hondo", "a.xml", anidado(500000),
     "1:100: elements nested more than 32 deep; a question bank needs a few levels"},
    // The text of the deepest element allowed lies one level deeper still.
    {"moodlexml_texto_demasiado_hondo", "a.xml", anidado(31, "x"),
     "1:100: elements nested more than 32 deep; a question bank needs a few levels"},
    {"moodlexml_demasiadas_etiquetas", "a.xml", anidado(1000001),
     "1:1: more than 2000000 tags; a question bank has far fewer"},
};

// A temporary folder, plus one unreadable bank per instance.
class BancoIlegible : public CarpetaTemporal, public testing::WithParamInterface<caso_hostil> {};

TEST_P(BancoIlegible, SeRechazaEnteroConUnMensajeClaro) {
    const caso_hostil& caso = GetParam();
    escribir_archivo(ruta(caso.archivo), caso.contenido);
    // The same refusal must come with and without --skip-unfit: these faults spoil the whole file,
    // not one question.
    for (const bool omitir : {false, true}) {
        std::vector<std::string> argumentos = {"import", ruta(caso.archivo), "-o", ruta("x.lib")};
        if (omitir) argumentos.push_back("--skip-unfit");
        const salida_comando salida = ordenes(argumentos);
        EXPECT_EQ(salida.estado, SALIDA_PROBLEMAS);
        // The output is one line at the fault and then a summary counting 1 problem. Unlike a file
        // with unfit questions, it adds no --skip-unfit hint.
        EXPECT_EQ(salida.err, ruta(caso.archivo) + ":" + caso.linea + "\nquizena-lib: '" + ruta("x.lib") +
                                  "' not written: 1 problem in '" + ruta(caso.archivo) + "'\n");
        // A refusal leaves no partial output file behind.
        EXPECT_FALSE(fs::exists(ruta("x.lib")));
    }
}

INSTANTIATE_TEST_SUITE_P(Entradas, BancoIlegible, testing::ValuesIn(HOSTILES),
                         [](const auto& info) { return std::string(info.param.nombre); });

class BancoEnorme : public CarpetaTemporal {};

// Each question is 17 bytes: 'q {=a ~b ~c ~d}' and two line ends. 64 << 20 = 67108864 bytes hold
// 3947580 of them with 4 bytes left over, and those 4 are filled with line ends, so the file is
// exactly 64 MiB.
std::string gift_enorme(char fin_de_linea) {
    const std::string pregunta = "q {=a ~b ~c ~d}" + std::string(2, fin_de_linea);
    std::string gift;
    // Reserving the full size up front keeps the string from growing again and again while it is
    // filled.
    gift.reserve(64 << 20);
    while (gift.size() + pregunta.size() <= (64u << 20)) gift += pregunta;
    return gift.append((64u << 20) - gift.size(), fin_de_linea);
}

// 64 MiB is as much as an import file may hold; filled with questions it is refused once it is past
// 100,000 of them, without the rest being kept in memory or searched line after line for a line end of
// a kind it does not use.
TEST_F(BancoEnorme, SesentaYCuatroMiBDePreguntasSeRechazan) {
    // With '\r' alone every line end is a carriage return, and there is no '\n' anywhere to be
    // found; both kinds must give the same line numbers.
    for (const char fin_de_linea : {'\n', '\r'}) {
        escribir_archivo(ruta("a.gift"), gift_enorme(fin_de_linea));
        const salida_comando salida =
            ordenes({"import", ruta("a.gift"), "-o", ruta("x.lib"), "--skip-unfit"});
        EXPECT_EQ(salida.estado, SALIDA_PROBLEMAS);
        EXPECT_EQ(salida.err, ruta("a.gift") +
                                  ":200001:1: more than 100000 questions; a library holds at most 1024\n" +
                                  "quizena-lib: '" + ruta("x.lib") + "' not written: 1 problem in '" +
                                  ruta("a.gift") + "'\n");
    }

    // One byte over 64 MiB is refused on size alone: the message names no line, though the text is
    // GIFT in a '.xml' file.
    escribir_archivo(ruta("b.xml"), gift_enorme('\n') + "x");
    const salida_comando mayor = ordenes({"import", ruta("b.xml"), "-o", ruta("x.lib")});
    EXPECT_EQ(mayor.estado, SALIDA_PROBLEMAS);
    EXPECT_EQ(mayor.err, "quizena-lib: '" + ruta("x.lib") + "' not written: '" + ruta("b.xml") +
                             "' is too large; an import file may hold at most 64 MiB\n");
    EXPECT_FALSE(fs::exists(ruta("x.lib")));
}

class OpcionesDeBanco : public CarpetaTemporal {};

// Options refused on the command line end with SALIDA_ERROR, not SALIDA_PROBLEMAS, and write no
// library.
TEST_F(OpcionesDeBanco, CadaOpcionSoloConSusFormatos) {
    escribir_archivo(ruta("a.csv"),
                     "category,question,answer1,answer2,answer3,answer4,correct\n,q,a,b,c,d,1\n");
    escribir_archivo(ruta("a.gift"), "q {=a ~b ~c ~d}\n");
    escribir_archivo(ruta("a.aiken"), "q\nA) a\nB) b\nC) c\nD) d\nANSWER: A\n");
    struct caso {
        std::vector<std::string> opciones;
        std::string error;
    };
    const caso casos[] = {
        {{ruta("a.csv"), "--skip-unfit"},
         "--skip-unfit is for aiken, gift and moodlexml; CSV and JSON are imported whole or not at all"},
        {{ruta("a.gift"), "--category", "Cine"},
         "--category is for aiken; GIFT and Moodle XML name their own categories"},
        {{ruta("a.aiken"), "--category", "\xC4\x81"},
         "--category: category name: '\xC4\x81' (U+0101) cannot be stored in Windows-1252"},
        {{ruta("a.aiken"), "--category", std::string(256, 'c')},
         "--category: category name is 256 characters long; at most 255 fit"},
    };
    for (const caso& c : casos) {
        // '-o' comes before the input file here, so the options are taken in any order.
        std::vector<std::string> argumentos = {"import", "-o", ruta("x.lib")};
        argumentos.insert(argumentos.end(), c.opciones.begin(), c.opciones.end());
        const salida_comando salida = ordenes(argumentos);
        EXPECT_EQ(salida.estado, SALIDA_ERROR);
        EXPECT_EQ(salida.err, "quizena-lib: " + c.error + "\n");
        EXPECT_FALSE(fs::exists(ruta("x.lib")));
    }
}

// A format extension still counts when '.txt' follows it, and letter case does not matter. A plain
// '.txt' file needs --format, and that option's value is also read in any case.
TEST_F(OpcionesDeBanco, LaExtensionDiceElFormato) {
    const std::string aiken = "q\nA) a\nB) b\nC) c\nD) d\nANSWER: A\n";
    const std::string gift = "q {=a ~b ~c ~d}\n";
    const std::string xml =
        "<quiz><question type=\"multichoice\"><questiontext><text>q</text></questiontext>"
        "<answer fraction=\"100\"><text>a</text></answer><answer fraction=\"0\"><text>b</text></answer>"
        "<answer fraction=\"0\"><text>c</text></answer><answer fraction=\"0\"><text>d</text></answer>"
        "</question></quiz>";
    const std::pair<const char*, std::string> archivos[] = {
        {"a.aiken.txt", aiken}, {"B.AIKEN", aiken}, {"c.gift.txt", gift}, {"d.Gift", gift}, {"e.XML", xml},
    };
    for (const auto& [nombre, contenido] : archivos) {
        escribir_archivo(ruta(nombre), contenido);
        const salida_comando salida = ordenes({"import", ruta(nombre), "-o", ruta("x.lib")});
        EXPECT_EQ(salida.estado, SALIDA_BIEN) << nombre << salida.err;
    }
    escribir_archivo(ruta("f.txt"), gift);
    EXPECT_EQ(ordenes({"import", ruta("f.txt"), "-o", ruta("x.lib")}).estado, SALIDA_ERROR);
    EXPECT_EQ(ordenes({"import", ruta("f.txt"), "-o", ruta("x.lib"), "--format", "GIFT"}).estado,
              SALIDA_BIEN);
}

}  // namespace

}  // namespace quizena
