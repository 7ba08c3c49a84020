// Moodle XML read one question at a time must give exactly what the tree of the whole document gives:
// the same rows, reasons, errors and places, or nothing, so that the whole tree reads it instead.

#include <gtest/gtest.h>

#include <string>

#include "formatos/formato_moodlexml.h"
#include "tests/fixtures/volcado_lectura.h"

namespace quizena {

namespace {

std::string pregunta(const std::string& texto, const std::string& atributos = "") {
    return "<question type=\"multichoice\"" + atributos + ">\r\n  <questiontext format=\"html\"><text>" +
           texto + "</text></questiontext>\r\n" +
           "  <answer fraction=\"100\"><text>Azul</text></answer>\r\n" +
           "  <answer fraction=\"0\"><text>Rojo</text></answer>\r\n" +
           "  <answer fraction=\"0\" format=\"plain_text\"><text>a &amp; b</text></answer>\r\n" +
           "  <answer fraction=\"-25\"><text><![CDATA[<b>Gris</b>]]></text></answer>\r\n</question>";
}

// A question of the game's shape but for its missing <questiontext>.
std::string sin_enunciado() {
    std::string xml = pregunta("q");
    const std::size_t inicio = xml.find("<questiontext");
    const std::size_t fin = xml.find("</questiontext>") + std::string_view("</questiontext>").size();
    return xml.erase(inicio, fin - inicio);
}

const std::string CATEGORIA =
    "<question type=\"category\"><category><text>$course$/top/Cine</text></category></question>";
const std::string NO_APTA =
    "<question type=\"essay\"><questiontext><text>Opina</text></questiontext></question>";

std::string anidada(int niveles, const std::string& dentro) {
    std::string elementos;
    for (int i = 0; i < niveles; ++i) elementos += "<d>";
    elementos += dentro;
    for (int i = 0; i < niveles; ++i) elementos += "</d>";
    return "<question type=\"essay\">" + elementos + "</question>";
}

std::string banco(const std::string& preguntas) {
    return "<?xml version=\"1.0\"?>\n<quiz>\n" + preguntas + "\n</quiz>\n";
}

// A bank of the right shape: three questions and a category between comments and blanks.
const std::string BUENO = CATEGORIA + "\n<!-- c -->\n" + pregunta("<p>Cielo?</p>") + "\n" + NO_APTA + "\n" +
                          pregunta("Mar &lt; rio?");

struct caso_preguntas {
    const char* nombre;
    std::string xml;
    bool por_preguntas;  // read one question at a time, or left to the whole tree
    friend void PrintTo(const caso_preguntas& c, std::ostream* os) { *os << c.nombre; }
};

const caso_preguntas CASOS[] = {
    {"banco_corriente", banco(BUENO), true},
    {"sin_declaracion_ni_final", "<quiz>" + BUENO + "</quiz >", true},
    {"texto_y_otros_elementos_entre_preguntas", banco(BUENO + "suelto<questiontext/><x>y</x>&amp;" + BUENO),
     true},
    {"mayor_que_en_un_atributo", banco(pregunta("q", " x=\"a>b\" y='c>'") + NO_APTA), true},
    {"cierre_con_blancos", banco(CATEGORIA + "<question\ntype=\"essay\"\n></question\r\n>" + NO_APTA), true},
    {"sin_enunciado", banco(NO_APTA + sin_enunciado()), true},
    {"hondura_permitida", banco(anidada(30, "") + anidada(29, "t") + pregunta("q")), true},
    {"sin_preguntas", "<quiz>texto</quiz>", false},
    {"preguntas_seguidas", banco(NO_APTA + "\n \t" + pregunta("q") + "\r\n" + NO_APTA + NO_APTA), true},

    // The piece the search finds is not the question.
    {"cierre_en_un_cdata", banco(pregunta("<![CDATA[</question>]]>") + NO_APTA), false},
    {"cierre_en_un_comentario", banco(pregunta("a<!-- </question> -->b") + NO_APTA), false},
    {"cierre_en_un_atributo", banco(pregunta("q", " x=\"</question>\"")), false},
    {"pregunta_dentro_de_otra", banco("<question type=\"essay\">" + pregunta("q") + "</question>"), false},
    {"pregunta_vacia", banco(NO_APTA + "<question type=\"essay\"/>" + pregunta("q")), false},
    {"sin_cierre", banco(NO_APTA + "<question type=\"essay\">"), false},
    {"cierre_que_no_acaba", banco(pregunta("q") + "<question></question x>"), false},
    // pugixml ends a piece at a NUL right after "</question", as if the piece's last '>' followed.
    {"nul_en_una_pregunta",
     banco(NO_APTA + "<question type=\"essay\"></question" + std::string(1, '\0') + NO_APTA), false},

    // The document around the questions does not hold them as its <quiz> children.
    {"pregunta_en_un_comentario", banco(BUENO + "<!-- " + NO_APTA + " -->"), false},
    {"pregunta_en_un_cdata", banco(BUENO + "<![CDATA[" + NO_APTA + "]]>"), false},
    {"pregunta_en_otro_elemento", banco(BUENO + "<x>" + NO_APTA + "</x>"), false},
    {"pregunta_en_el_atributo_de_quiz", "<quiz a=\"" + NO_APTA + "\">" + BUENO + "</quiz>", false},
    {"pregunta_tras_quiz", banco(BUENO) + NO_APTA, false},
    {"preguntas_seguidas_en_un_comentario", banco(BUENO + "<!-- " + NO_APTA + "\n" + NO_APTA + " -->"),
     false},
    {"preguntas_seguidas_en_otro_elemento", banco(BUENO + "<x>" + NO_APTA + " " + NO_APTA + "</x>"), false},
    {"preguntas_seguidas_tras_quiz", banco(BUENO) + NO_APTA + "\n" + NO_APTA, false},
    {"raiz_pregunta", NO_APTA, false},

    // Refused, at the places the whole tree gives.
    {"declaracion_de_tipo", "<!DOCTYPE quiz>\n" + banco(BUENO), false},
    {"raiz_que_no_es_quiz", "<Quiz>" + BUENO + "</Quiz>", false},
    {"pregunta_mal_formada_en_medio", banco(BUENO + "<question><text></question>" + BUENO), false},
    {"pregunta_mal_formada_entre_seguidas",
     banco(pregunta("q") + "\n<question><text></question>\n" + pregunta("r")), false},
    {"final_mal_formado", banco(BUENO) + "<", false},
    {"sin_fin_de_quiz", "<quiz>" + BUENO, false},
    {"pregunta_demasiado_honda", banco(BUENO + anidada(31, "")), false},
    {"texto_demasiado_hondo", banco(BUENO + anidada(30, "t")), false},
    {"entre_preguntas_demasiado_hondo",
     banco(BUENO + "<x><x><x><x><x><x><x><x><x><x><x><x><x><x><x><x><x><x><x>"
                   "<x><x><x><x><x><x><x><x><x><x><x><x><x/></x></x></x></x></x>"
                   "</x></x></x></x></x></x></x></x></x></x></x></x></x></x></x>"
                   "</x></x></x></x></x></x></x></x></x></x></x>"),
     false},
};

class MoodleXmlPorPreguntas : public testing::TestWithParam<caso_preguntas> {};

TEST_P(MoodleXmlPorPreguntas, DaLoMismoQueElArbolEnteroONada) {
    const caso_preguntas& caso = GetParam();
    libreria_entrada entera, por_preguntas, leida;
    const std::string esperado = volcado(leer_moodlexml_entero(caso.xml, entera), entera);

    const std::optional<lectura> en_trozos = leer_moodlexml_por_preguntas(caso.xml, por_preguntas);
    ASSERT_EQ(en_trozos.has_value(), caso.por_preguntas);
    if (en_trozos) {
        EXPECT_EQ(volcado(*en_trozos, por_preguntas), esperado);
    }
    // When the reading by questions gives up, what it had read is not left behind.
    EXPECT_EQ(volcado(leer_moodlexml(caso.xml, {}, leida), leida), esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, MoodleXmlPorPreguntas, testing::ValuesIn(CASOS),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Past the bank's limit of questions the reading stops, but the whole tree has read, and so refused,
// a document with a broken question some way after that.
TEST(MoodleXmlPorPreguntas, UnaPreguntaRotaTrasElLimiteSeVe) {
    std::string preguntas;
    for (std::size_t i = 0; i <= MAX_PREGUNTAS_BANCO; ++i) preguntas += "<question></question>";
    for (const std::string& final : {std::string(), NO_APTA + "<question><x></question>"}) {
        const std::string xml = banco(preguntas + final);
        libreria_entrada entera, por_preguntas;
        const std::string esperado = volcado(leer_moodlexml_entero(xml, entera), entera);
        const std::optional<lectura> en_trozos = leer_moodlexml_por_preguntas(xml, por_preguntas);
        if (final.empty()) {
            ASSERT_TRUE(en_trozos);
            EXPECT_NE(esperado.find("more than 100000 questions"), std::string::npos);
            // Not EXPECT_EQ: its line-by-line difference of two such texts would take gigabytes.
            EXPECT_TRUE(volcado(*en_trozos, por_preguntas) == esperado);
        } else {
            EXPECT_FALSE(en_trozos);
            EXPECT_NE(esperado.find("not well-formed XML"), std::string::npos);
        }
    }
}

// A question without <questiontext> is empty, and the problem points at that question, whichever way the
// document is read.
TEST(MoodleXmlPorPreguntas, SinEnunciadoSeSenalaEnSuPregunta) {
    const std::string xml = banco(NO_APTA + sin_enunciado());
    const std::size_t lugar = xml.find("<question type=\"multichoice\"");
    libreria_entrada entera, por_preguntas;
    const lectura leida = leer_moodlexml_entero(xml, entera);
    const std::optional<lectura> en_trozos = leer_moodlexml_por_preguntas(xml, por_preguntas);
    ASSERT_TRUE(en_trozos);
    for (const libreria_entrada* entrada : {&entera, &por_preguntas}) {
        ASSERT_EQ(entrada->filas.size(), 1u);
        ASSERT_TRUE(entrada->filas[0].pregunta);
        EXPECT_EQ(entrada->filas[0].pregunta->utf8, "");
        EXPECT_EQ(entrada->filas[0].pregunta->desplazamiento, lugar);
    }
    EXPECT_EQ(volcado(*en_trozos, por_preguntas), volcado(leida, entera));
}

// The count of tags that refuses a document before pugixml reads it is exact, also over its last bytes.
TEST(MoodleXmlEtiquetas, MasDeDosMillonesSeRechazan) {
    constexpr std::size_t LIMITE = 2'000'000;
    for (const std::size_t etiquetas : {LIMITE, LIMITE + 1}) {
        // A '<' for <quiz>, the comment and </quiz>, and the comment's own.
        const std::string xml = "<quiz><!--" + std::string(etiquetas - 3, '<') + "--></quiz>";
        libreria_entrada entrada;
        const lectura leida = leer_moodlexml(xml, {}, entrada);
        const bool rechazada =
            !leida.errores.empty() && leida.errores[0].mensaje.starts_with("more than 2000000 tags");
        EXPECT_EQ(rechazada, etiquetas > LIMITE) << etiquetas;
    }
}

}  // namespace

}  // namespace quizena
