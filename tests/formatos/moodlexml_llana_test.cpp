// A question read straight from its bytes must be one that pugixml's tree reads the same way; anything
// written less plainly is left to the tree. Past the 1,024th question of a bank, where the plain reading
// is used, both readings of the bank must give the same rows, reasons, errors and places.

#include "formatos/moodlexml_llana.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "formatos/formato_moodlexml.h"
#include "tests/fixtures/volcado_lectura.h"

namespace quizena {

namespace {

std::string respuesta(const std::string& fraccion, const std::string& texto) {
    return "<answer fraction=\"" + fraccion + "\" format=\"html\"><text>" + texto +
           "</text><feedback format=\"html\"><text>No</text></feedback></answer>\n";
}

// The wrong answers; the right one, "Azul", comes first.
const std::string MALAS = respuesta("0", "Rojo") + respuesta("0", "Verde") + respuesta("-33.33333", "Gris");
const std::string RESPUESTAS = respuesta("100", "Azul") + MALAS;

const std::string ENUNCIADO =
    "<questiontext format=\"html\"><text><![CDATA[<p>Color del cielo?</p>]]></text></questiontext>\n";

// A question as platforms export it, with `dentro` in place of its questiontext and answers.
std::string pregunta(const std::string& dentro = ENUNCIADO + RESPUESTAS,
                     const std::string& apertura = "<question type=\"multichoice\">") {
    return apertura + "\n<name><text>P1</text></name>\n" + dentro + "<single>true</single>\n</question>";
}

// `pieza` with its first `de` made `a`.
std::string cambiada(std::string pieza, const std::string& de, const std::string& a) {
    return pieza.replace(pieza.find(de), de.size(), a);
}

struct caso_llano {
    const char* nombre;
    std::string pieza;
    bool leida;  // read from its bytes, with the texts below
    std::string enunciado = "Color del cielo?";
    std::array<std::string, 4> respuestas = {"Azul", "Rojo", "Verde", "Gris"};
    friend void PrintTo(const caso_llano& c, std::ostream* os) { *os << c.nombre; }
};

const caso_llano CASOS[] = {
    {"como_se_exporta", pregunta(), true},
    {"blancos_en_las_etiquetas",
     "<question\r\n type='multichoice' id=\"7\" >\r\n" + ENUNCIADO + RESPUESTAS + "<single/></question\n >",
     true},
    {"texto_llano_tal_cual",
     pregunta("<questiontext format=\"plain_text\"><text> a  b </text></questiontext>" + RESPUESTAS), true,
     " a  b "},
    {"el_primero_de_cada_uno",
     pregunta(ENUNCIADO + "<questiontext><text>Otro</text></questiontext>" + RESPUESTAS), true},
    {"primer_texto_y_primer_atributo",
     pregunta("<questiontext format=\"plain_text\" format=\"html\"><text>a  b</text><text>x</text>"
              "</questiontext>" +
              RESPUESTAS),
     true, "a  b"},
    {"single_uno", pregunta(ENUNCIADO + RESPUESTAS + "<single>1</single>"), true},

    // What pugixml changes in a text or a value, and what it keeps or drops by what is around it.
    // A character the library cannot store, written as a reference: listed, not set aside as fitting.
    {"referencia_en_un_texto",
     pregunta(ENUNCIADO + "<answer fraction=\"100\" format=\"plain_text\"><text>&#x4E00;</text></answer>" +
              MALAS),
     false},
    {"retorno_en_un_texto", pregunta(ENUNCIADO + respuesta("100", "Azul\r\nmar") + MALAS), false},
    {"retorno_en_un_cdata",
     pregunta("<questiontext><text><![CDATA[a\rb]]></text></questiontext>" + RESPUESTAS), false},
    {"texto_de_solo_blancos",
     pregunta("<questiontext format=\"plain_text\"><text> </text></questiontext>" + RESPUESTAS), false},
    {"cdata_y_caracteres", pregunta("<questiontext><text><![CDATA[a]]>b</text></questiontext>" + RESPUESTAS),
     false},
    {"caracteres_y_cdata", pregunta("<questiontext><text>a<![CDATA[b]]></text></questiontext>" + RESPUESTAS),
     false},
    {"comentario", pregunta(ENUNCIADO + "<!-- c -->" + RESPUESTAS), false},
    {"comentario_en_un_texto", pregunta("<questiontext><text>a<!-- c --></text></questiontext>" + RESPUESTAS),
     false},
    {"instruccion", pregunta(ENUNCIADO + "<?x y?>" + RESPUESTAS), false},
    {"tabulador_en_un_atributo", pregunta(ENUNCIADO + RESPUESTAS, "<question type=\"multi\tchoice\">"),
     false},
    {"referencia_en_un_atributo", pregunta(ENUNCIADO + RESPUESTAS, "<question type=\"multi&#99;hoice\">"),
     false},
    {"blancos_junto_al_igual", pregunta(ENUNCIADO + RESPUESTAS, "<question type = \"multichoice\">"), false},
    {"caracteres_entre_los_hijos", pregunta(ENUNCIADO + "x" + RESPUESTAS), false},
    {"html_que_hay_que_reducir",
     pregunta("<questiontext><text><![CDATA[<P>Color</P>]]></text></questiontext>" + RESPUESTAS), false},
    {"feedback_hondo", pregunta(ENUNCIADO + RESPUESTAS + "<a><b><c><d><e><f>x</f></e></d></c></b></a>"),
     false},
    {"feedback_con_cdata_y_referencias",
     pregunta(ENUNCIADO + RESPUESTAS +
              "<generalfeedback><text>&lt;<![CDATA[x]]>\r\n</text></generalfeedback>"),
     true},

    // Names, texts and values are tested eight or four bytes at a time: a byte that differs or stops
    // the reading in each part of a word.
    {"cierre_corto_de_un_elemento_saltado", pregunta(ENUNCIADO + RESPUESTAS + "<ab>x</ab>"), true},
    {"texto_de_ocho_blancos_y_uno",
     pregunta("<questiontext format=\"plain_text\"><text>        x</text></questiontext>" + RESPUESTAS), true,
     "        x"},
    {"atributos_largos_con_la_otra_comilla",
     pregunta(ENUNCIADO + RESPUESTAS,
              "<question type=\"multichoice\" id='a\"bcdefghijklmnopq' x=\"abcdefgh\">"),
     true},
    {"texto_de_dieciseis_blancos",
     pregunta("<questiontext format=\"plain_text\"><text>                </text></questiontext>" +
              RESPUESTAS),
     false},
    {"referencia_en_la_segunda_palabra_de_un_texto",
     pregunta("<questiontext format=\"plain_text\"><text>abcdefghij&amp;</text></questiontext>" + RESPUESTAS),
     false},
    {"retorno_en_la_segunda_palabra_de_un_texto",
     pregunta("<questiontext format=\"plain_text\"><text>abcdefghi\rj</text></questiontext>" + RESPUESTAS),
     false},
    {"tabulador_en_la_segunda_palabra_de_un_atributo",
     pregunta(ENUNCIADO + RESPUESTAS, "<question type=\"multichoice\" id=\"abcdefghi\tj\">"), false},
    {"control_en_un_atributo",
     pregunta(ENUNCIADO + RESPUESTAS, "<question type=\"multichoice\" id=\"abcdefghijk\x01\">"), false},
    {"menor_que_en_la_segunda_palabra_de_un_atributo",
     pregunta(ENUNCIADO + RESPUESTAS, "<question type=\"multichoice\" id=\"abcdefghi<\">"), false},
    {"cierre_de_doce_con_el_primero_distinto",
     pregunta("<questiontext><text>a</text></Questiontext>" + RESPUESTAS), false},
    {"cierre_de_doce_con_uno_de_en_medio_distinto",
     pregunta("<questiontext><text>a</text></questiomtext>" + RESPUESTAS), false},
    {"cierre_de_doce_con_el_penultimo_distinto",
     pregunta("<questiontext><text>a</text></questionteyt>" + RESPUESTAS), false},
    {"cierre_de_ocho_con_el_ultimo_distinto",
     pregunta(ENUNCIADO + RESPUESTAS + "<feedback><text>x</text></feedbacc>"), false},
    {"cierre_de_seis_con_el_ultimo_distinto",
     pregunta(ENUNCIADO + "<answer fraction=\"100\"><text>Azul</text></answex>" + MALAS), false},
    {"cierre_de_cuatro_con_el_ultimo_distinto", pregunta(ENUNCIADO + respuesta("100", "Azul</texT>") + MALAS),
     false},
    {"cierre_corto_distinto", pregunta(ENUNCIADO + RESPUESTAS + "<ab>x</ac>"), false},

    // A question is compared with the last ones read, in all but its texts: a text or character data
    // where the last had none, none where it had one, and a CDATA section's end in other places.
    {"texto_vacio",
     pregunta(ENUNCIADO + respuesta("100", "") + MALAS),
     true,
     "Color del cielo?",
     {"", "Rojo", "Verde", "Gris"}},
    {"texto_de_un_elemento_saltado_vacio", cambiada(pregunta(), "P1", ""), true},
    {"texto_vacio_de_una_retroalimentacion", cambiada(pregunta(), "<text>No</text>", "<text></text>"), true},
    {"caracteres_donde_no_habia",
     cambiada(pregunta(), "<feedback format=\"html\"><text>No", "<feedback format=\"html\">x<text>No"), true},
    {"cdata_con_corchetes", cambiada(pregunta(), "Color del", "Color]] ]del"), true, "Color]] ]del cielo?"},
    {"cdata_que_acaba_antes", cambiada(pregunta(), "Color del", "Color]]>del"), false},
    {"cdata_vacio", cambiada(pregunta(), "<p>Color del cielo?</p>", ""), true, ""},
    {"otra_fraccion_correcta",
     pregunta(ENUNCIADO + respuesta("0", "Rojo") + respuesta("100", "Azul") + respuesta("0", "Verde") +
              respuesta("-33.33333", "Gris")),
     true,
     "Color del cielo?",
     {"Rojo", "Azul", "Verde", "Gris"}},

    // Not of the game's shape: the tree names why.
    {"tres_respuestas", pregunta(ENUNCIADO + MALAS), false},
    {"cinco_respuestas", pregunta(ENUNCIADO + RESPUESTAS + respuesta("0", "Negro")), false},
    {"dos_correctas",
     pregunta(ENUNCIADO + respuesta("100", "Negro") + respuesta("100", "Azul") +
              MALAS.substr(MALAS.find('\n') + 1)),
     false},
    {"fraccion_parcial", pregunta(ENUNCIADO + respuesta("50", "Negro") + MALAS), false},
    {"sin_fraccion", pregunta(ENUNCIADO + "<answer><text>x</text></answer>" + MALAS), false},
    {"single_falso", pregunta(ENUNCIADO + RESPUESTAS + "<single>false</single>"), false},
    {"single_con_blanco",
     pregunta(ENUNCIADO + RESPUESTAS, "<question type=\"multichoice\"><single> true</single>"), false},
    {"sin_enunciado", pregunta(RESPUESTAS), false},
    {"enunciado_sin_texto", pregunta("<questiontext/>" + RESPUESTAS), false},
    {"otro_tipo", pregunta(ENUNCIADO + RESPUESTAS, "<question type=\"truefalse\">"), false},
    {"sin_tipo", pregunta(ENUNCIADO + RESPUESTAS, "<question>"), false},

    // Not well-formed: the tree gives the error.
    {"cierre_que_no_es_el_suyo", pregunta("<questiontext><text>a</texto></questiontext>" + RESPUESTAS),
     false},
    {"sin_cierre", pregunta("<questiontext><text>a</questiontext>" + RESPUESTAS), false},
    {"atributos_sin_blanco", pregunta(ENUNCIADO + RESPUESTAS, "<question type=\"multichoice\"id=\"1\">"),
     false},
    // An answer's fraction is compared as a run of its own: it may move from answer to answer.
    {"la_primera_de_dos_fracciones",
     pregunta(ENUNCIADO + "<answer fraction=\"100\" fraction=\"0\"><text>Azul</text></answer>" + MALAS),
     true},
    {"fraccion_vacia", pregunta(ENUNCIADO + respuesta("", "Azul") + MALAS), false},
    {"referencia_en_una_fraccion", pregunta(ENUNCIADO + respuesta("1&#48;0", "Azul") + MALAS), false},
    {"tabulador_en_una_fraccion", pregunta(ENUNCIADO + respuesta("100\t", "Azul") + MALAS), false},
    {"fraccion_con_la_otra_comilla",
     pregunta(ENUNCIADO + "<answer fraction='10\"0'><text>Azul</text></answer>" + MALAS), false},
    {"algo_tras_el_cierre", pregunta() + "<x/>", false},
    {"cdata_sin_fin", pregunta("<questiontext><text><![CDATA[a</text></questiontext>" + RESPUESTAS), false},
};

class MoodleXmlLlana : public testing::TestWithParam<caso_llano> {};

// Read alone, and after a plain question whose start tags the reader keeps: a tag of the piece that is
// one of those, or all but a byte of one, must read as the piece's own bytes say.
TEST_P(MoodleXmlLlana, SeLeeSoloComoLaLeeElArbol) {
    const caso_llano& caso = GetParam();
    lector_preguntas_llanas solo;
    lector_preguntas_llanas tras_otra;
    ASSERT_TRUE(tras_otra.leer(pregunta()));
    for (lector_preguntas_llanas* lector : {&solo, &tras_otra}) {
        const std::optional<pregunta_llana> llana = lector->leer(caso.pieza);
        ASSERT_EQ(llana.has_value(), caso.leida) << (lector == &solo ? "alone" : "after another");
        if (llana) {
            EXPECT_EQ(llana->enunciado, caso.enunciado);
            for (std::size_t n = 0; n < 4; ++n) EXPECT_EQ(llana->respuestas[n], caso.respuestas[n]) << n;
        }
    }
}

// Past the limit the plain reading decides; a difference from the tree shows in the listing of the bank.
TEST_P(MoodleXmlLlana, TrasElLimiteElBancoSeLeeComoSuArbol) {
    std::string xml = "<quiz>\n";
    for (int i = 0; i < 1030; ++i) xml += pregunta() + "\n";
    xml += GetParam().pieza + "\n" + pregunta() + "\n</quiz>\n";
    libreria_entrada entera, por_preguntas;
    const std::string esperado = volcado(leer_moodlexml_entero(xml, entera), entera);
    const std::optional<lectura> en_trozos = leer_moodlexml_por_preguntas(xml, por_preguntas);
    // Where the reading by questions gives up, the tree decides alone; a plain question never makes it.
    if (GetParam().leida) {
        ASSERT_TRUE(en_trozos);
    }
    if (en_trozos) {
        EXPECT_TRUE(volcado(*en_trozos, por_preguntas) == esperado);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, MoodleXmlLlana, testing::ValuesIn(CASOS),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The end of a text is looked for sixteen bytes at a time: what stops the reading, at every place of a
// text of every length up to three blocks, in character data and in a CDATA section; and a ']' there,
// which does not, after a question with the same markup and alone.
TEST(MoodleXmlLlana, CadaMarcaEnCadaLugarDeUnTexto) {
    const auto con_enunciado = [](const std::string& texto) {
        return pregunta("<questiontext format=\"plain_text\"><text>" + texto + "</text></questiontext>" +
                        RESPUESTAS);
    };
    const auto cdata = [](const std::string& texto) { return "<![CDATA[" + texto + "]]>"; };
    for (std::size_t largo = 1; largo <= 48; ++largo) {
        const std::string texto(largo, 'x');
        lector_preguntas_llanas tras_otra;
        ASSERT_TRUE(tras_otra.leer(con_enunciado(texto)));
        for (std::size_t lugar = 0; lugar < largo; ++lugar) {
            const auto con = [&](char marca) {
                std::string marcado = texto;
                marcado[lugar] = marca;
                return marcado;
            };
            lector_preguntas_llanas solo;
            for (lector_preguntas_llanas* lector : {&tras_otra, &solo}) {
                EXPECT_FALSE(lector->leer(con_enunciado(con('&')))) << largo << " " << lugar;
                EXPECT_FALSE(lector->leer(con_enunciado(con('\r')))) << largo << " " << lugar;
                EXPECT_FALSE(lector->leer(con_enunciado(cdata(con('\r'))))) << largo << " " << lugar;
                const std::string cerrado = texto.substr(0, lugar) + "]]>" + texto.substr(lugar);
                EXPECT_FALSE(lector->leer(con_enunciado(cdata(cerrado)))) << largo << " " << lugar;
                const std::string con_corchete = con_enunciado(cdata(con(']')));
                const std::optional<pregunta_llana> corchete = lector->leer(con_corchete);
                ASSERT_TRUE(corchete) << largo << " " << lugar;
                EXPECT_EQ(corchete->enunciado, con(']'));
            }
        }
    }
}

// Questions whose markup is each its own, and then again the same: the models are compared only now and
// then after many questions that matched none, and must serve again once the markup repeats. Each
// question reads as it reads alone.
TEST(MoodleXmlLlana, TrasMuchasFormasSeLeeComoSola) {
    std::vector<std::string> piezas;
    for (int forma = 0; forma < 40; ++forma) {
        std::string extra;
        for (int k = 0; k < forma; ++k) extra += "<tag><text>t</text></tag>";
        piezas.push_back(pregunta(ENUNCIADO + RESPUESTAS + extra));
    }
    for (int n = 0; n < 40; ++n) piezas.push_back(cambiada(pregunta(), "Azul", "Azul " + std::to_string(n)));
    lector_preguntas_llanas lector;
    for (const std::string& pieza : piezas) {
        lector_preguntas_llanas solo;
        const std::optional<pregunta_llana> leida = lector.leer(pieza);
        const std::optional<pregunta_llana> sola = solo.leer(pieza);
        ASSERT_TRUE(leida && sola) << pieza;
        EXPECT_EQ(leida->respuestas, sola->respuestas);
        EXPECT_EQ(leida->enunciado, sola->enunciado);
    }
}

// A piece that stops where the question read before it goes on, each in a buffer of its own size, so
// that a sanitizer sees any byte read past its end.
TEST(MoodleXmlLlana, NadaSeLeeTrasElFinDeLaPieza) {
    const std::string entera = pregunta();
    lector_preguntas_llanas lector;
    ASSERT_TRUE(lector.leer(entera));
    for (std::size_t largo = 1; largo < entera.size(); ++largo) {
        if (entera[largo - 1] != '>') continue;
        const std::unique_ptr<char[]> pieza(new char[largo]);
        std::memcpy(pieza.get(), entera.data(), largo);
        EXPECT_FALSE(lector.leer({pieza.get(), largo})) << largo;
    }
}

TEST(ValorDeFraccion, ComoLoLeeFromChars) {
    const std::pair<const char*, std::optional<double>> casos[] = {
        {"0", 0.0},
        {"100", 100.0},
        {"-33.33333", -33.33333},
        {"100.0", 100.0},
        {"1e2", 100.0},
        {"", std::nullopt},
        {" 100", std::nullopt},
        {"100 ", std::nullopt},
        {"+100", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& [cifras, valor] : casos) EXPECT_EQ(valor_de_fraccion(cifras), valor) << cifras;
}

}  // namespace

}  // namespace quizena
