// A GIFT block that is one plain multiple-choice question is read in a single walk of its bytes; every
// bank must read exactly as it does when each block is read the general way: the same rows, reasons,
// warnings, errors and places. The cases sit on each edge of what the walk takes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "formatos/formato_gift.h"
#include "tests/fixtures/volcado_lectura.h"

namespace quizena {

namespace {

struct caso_gift {
    const char* nombre;
    std::string gift;
    friend void PrintTo(const caso_gift& caso, std::ostream* os) { *os << caso.nombre; }
};

const std::string LLANA = "::T:: Color del cielo? {\n\t=Azul#Bien\n\t~Rojo#No\n\t~Verde\n\t~Gris\n}\n\n";

// `gift` with each LF made `fin`.
std::string con_fin_de_linea(const std::string& gift, const std::string& fin) {
    std::string otro;
    for (const char c : gift) otro += c == '\n' ? fin : std::string(1, c);
    return otro;
}

// `n` plain questions, each numbered in its text.
std::string llanas(int n) {
    std::string gift;
    for (int i = 0; i < n; ++i) gift += "Pregunta " + std::to_string(i) + "? {=a ~b ~c ~d}\n\n";
    return gift;
}

// Texts with one byte the walk must judge (a mark, a blank, a byte past ASCII) at every place of their
// first words, in the question and in an answer, and texts of every length up to a few words ending
// where the block or the file ends.
std::string un_byte_en_cada_sitio() {
    std::string gift;
    for (const std::string raro : {"{", "}", "=", "~", "#", "\\", "<", "&", "  ", "\t", "\xc3\xa9", "\x7f"}) {
        for (std::size_t sitio = 0; sitio <= 18; ++sitio) {
            std::string texto = "abcdefg ijklmnopqrstu";
            texto.insert(sitio, raro);
            gift += texto + " {=" + texto + " ~b ~c ~d}\n\n";
        }
    }
    for (std::size_t largo = 1; largo <= 18; ++largo)
        gift += std::string(largo, 'p') + " {=" + std::string(largo, 'a') + "#f ~b ~c ~" +
                std::string(largo, 'd') + "}\n\n";
    return gift + "P {=a ~b ~c ~d}\n\nFin del archivo en una pala";
}

// Long texts, that cross the groups of bytes the walk sorts together, with a byte the walk must judge
// at every place of the question and of an answer, and each block one byte further along than the one
// before, so that the bytes judged fall at every place of a group.
std::string largos_en_cada_sitio() {
    const std::string palabras =
        "Una pregunta larga de palabras sueltas que cruza mas de un grupo de bytes, hasta aqui?";
    std::string gift;
    std::size_t corrimiento = 0;
    for (const std::string raro :
         {"  ", "\t", "{", "}", "#", "=", "~", "\\", "&", "\xc3\xa9", "\r\n", "\r", "\n", " =", "::", " |"}) {
        for (std::size_t sitio = 0; sitio <= palabras.size(); ++sitio) {
            std::string texto = palabras;
            texto.insert(sitio, raro);
            gift += "//" + std::string(corrimiento++ % 64, 'c') + "\n" + texto +
                    " {=" + texto.substr(sitio / 2) + "#" + palabras + "\n~b ~c ~d}\n\n";
        }
    }
    return gift;
}

const caso_gift CASOS[] = {
    {"llanas", LLANA + "// x\n  Otra pregunta {= a ~ b\n~c ~d  }  \n \t\nFin {=a ~b ~c ~d}"},
    {"sin_titulo_ni_comentarios", "P {=a ~b ~c ~d}\n"},
    {"lineas_tras_el_bloque",
     "P {=a ~b ~c ~d}\n\n  // c\n\t\n//\n\nP {=a ~b ~c ~d}\n\n// c\rP {=a ~b ~c ~d}\n\n"
     "// c\r\nP {=a ~b ~c ~d}\n \r\nP {=a ~b ~c ~d}\n\n \t"},
    {"pregunta_vacia", "{=a ~b ~c ~d}\n\n::T::{=a ~b ~c ~d}\n\n::T::\n{=a ~b ~c ~d}\n"},
    {"pregunta_tras_el_titulo", "::T::\nP {=a ~b ~c ~d}\n\n::T::\n\nP {=a ~b ~c ~d}\n"},
    {"titulos_raros",
     ":::T:: P {=a ~b ~c ~d}\n\n::T: P {=a ~b ~c ~d}\n\n::a\\::b:: P {=a ~b ~c ~d}\n\n"
     "::a\nb:: P {=a ~b ~c ~d}\n\n::{:: P {=a ~b ~c ~d}\n\n:P {=a ~b ~c ~d}\n"},
    {"marcas_que_nada_dicen",
     "P {~=a ~b ~c ~d}\n\nP {=a ~b ~c ~d ~}\n\nP {= ~a =b ~c ~d}\n\n"
     "P {=a ~b ~c ~}\n\nP {=a ~b ~ ~c}\n"},
    {"respuesta_vacia_con_comentario", "P {=a ~#No ~c ~d}\n\nP {=a ~ #No ~c ~d}\n"},
    {"comentarios_con_lo_que_sea",
     "P {=a#<b>é</b> & ~b#\\# ~c#%50% ~d#::x::}\n\nP {=a#x{ ~b ~c ~d}\n\n"
     "P {=a#fin} ~b ~c ~d}\n\nP {=a#\nsigue ~b ~c ~d}\n"},
    {"casi_llanas",
     "Dos  espacios {=a ~b ~c ~d}\n\nTab\tdentro {=a ~b ~c ~d}\n\nDos\nlineas {=a ~b ~c ~d}\n\n"
     "P {=a  b ~b ~c ~d}\n\nP {=a\tb ~b ~c ~d}\n\nP {=a\nb ~b ~c ~d}\n\n"
     "1 < 2 {=a ~b ~c ~d}\n\nP {=a &amp; b ~b ~c ~d}\n\nP {=caf\xc3\xa9 ~b ~c ~d}\n\n"
     "P\\: x {=a ~b ~c ~d}\n\nP {=a\\= ~b ~c ~d}\n\nP {=a ~b ~c ~d\\}}\n\nP\x01 {=a ~b ~c ~d}\n"},
    {"signos_llanos", "2+2=4? #1 ~x: [y] {=a:b ~50% ~c->d ~(d)}\n\nP {=a ~b ~c ~d}  \t\n"},
    {"pesos_y_formatos",
     "P {=%100%a ~%0%b ~c ~d}\n\nP {=a ~%50%b ~c ~d}\n\nP {=%run ~b ~c ~d}\n\n"
     "[plain]P  x {=a  b ~b ~c ~d}\n\n[html]P {=a ~b ~c ~d}\n\nP {=[plain]a  b ~b ~c ~d}\n\n"
     "[x] P {=a ~b ~c ~d}\n\nP {=[x] ~b ~c ~d}\n"},
    {"fines_de_linea",
     "P {=a ~b\r\n~c ~d}\r\n\r\nP {=a ~b ~c ~d}\r\n\r\nP {=a ~b\r~c ~d}\r\rP {=a ~b ~c ~d}\n"
     "\r\nP {=a ~b ~c ~d}\n \r\nP {=a ~b ~c ~d}\n\nP {=a#fb\rx ~b ~c ~d}\r\n\t\r\n// c\r\n\r\n"
     "P\r\n\r\n{=a ~b ~c ~d}\r\rP\r\r{=a ~b ~c ~d}\r \r\r// c\rP {=a ~b ~c ~d}\r"},
    {"llanas_con_cr_lf", con_fin_de_linea(LLANA, "\r\n") + con_fin_de_linea(LLANA, "\r") + LLANA},
    {"comentarios_en_el_bloque",
     "P {\n// c\n=a ~b ~c ~d}\n\nP {=a ~b ~c ~d}\n// c\n\nP {=a ~b ~c ~d}\n"
     "  // c\n\nP\n// c\n{=a ~b ~c ~d}\n\nP {=a#fb\n// ~x\n~b ~c}\n"},
    {"texto_tras_las_respuestas",
     "P {=a ~b ~c ~d} fin\n\nP {=a ~b ~c ~d} x\n\nP {=a ~b ~c ~d}\nmas\n\nP {=a ~b ~c ~d}\n{=a}\n"},
    {"sin_linea_en_blanco",
     "P {=a ~b ~c ~d}\n::T:: Q {=a ~b ~c ~d}\n$CATEGORY: C\nP {=a ~b ~c ~d}\n"
     "P {\n=a ~b\n::T:: ~c ~d}\n\nP {\n=a ~b\n$x ~c ~d}\n\n"
     "::T::\n::U:: P {=a ~b ~c ~d}\n\n::T::\n$CATEGORY: C {=a ~b ~c ~d}\n"},
    {"linea_en_blanco_en_las_llaves",
     "P {\n=a\n\n~b ~c ~d}\n\nP {\n=a\n \t\n~b ~c ~d}\n\nP\n\n{=a ~b ~c ~d}\n"},
    {"cuantas_respuestas",
     "P {=a ~b ~c}\n\nP {=a ~b ~c ~d ~e}\n\nP {=a =b ~c ~d}\n\nP {~a ~b ~c ~d}\n\n"
     "P {=a =b =c =d}\n\nP {=a->b =c->d}\n\nP {}\n\nP {T}\n\nP {#3}\n\nP {####x}\n"},
    {"llaves_mal_puestas",
     "P } {=a ~b ~c ~d}\n\nP {=a {~b ~c ~d}\n\n::{:: P {=a ~b ~c ~d}\n\nP {=a ~b ~c ~d}\n\n"
     "P {=a ~b ~c ~d"},
    {"categorias",
     "$CATEGORY: $course$/top/C\n\nP {=a ~b ~c ~d}\n\n$CATEGORY: x {=a ~b ~c ~d}\n\n"
     "  $CATEGORY: D\nP {=a ~b ~c ~d}\n"},
    {"textos_que_no_caben",
     "P {=" + std::string(40, 'a') + " ~b ~c ~d}\n\n" + std::string(300, 'p') + " {=a ~b ~c ~d}\n"},
    {"un_byte_en_cada_sitio", un_byte_en_cada_sitio()},
    // Blocks read one walk after another, the walk giving up at one in the middle of them.
    {"seguidas_y_una_que_no", llanas(5) + "P {=a ~b ~c ~d}\n// c\nP  x {=a ~b ~c ~d}\n\n" + llanas(3) +
                                  "$CATEGORY: C\n\n" + llanas(2) +
                                  "P {=a ~b ~c ~d}\n\n:: T :: P {=a\\: ~b ~c ~d}\n\n" + llanas(2)},
    {"largos_en_cada_sitio", largos_en_cada_sitio()},
    {"mas_que_un_banco", llanas(100'001) + "Tras el limite {=a ~b ~c ~d}\n"},
    {"de_mas", "$CATEGORY: C\n\n" + llanas(1030) + "P {=" + std::string(40, 'a') +
                   " ~b ~c ~d}\n\nDos  espacios {=a ~b ~c ~d}\n\n$CATEGORY: D\n\n" + llanas(3) + "\n" +
                   LLANA},
};

class GiftDeUnaPasada : public testing::TestWithParam<caso_gift> {};

TEST_P(GiftDeUnaPasada, LeeComoElCaminoGeneral) {
    const std::string& gift = GetParam().gift;
    libreria_entrada general, de_una_pasada;
    const std::string esperado = volcado(leer_gift_sin_atajo(gift, general), general);
    EXPECT_EQ(volcado(leer_gift(gift, {}, de_una_pasada), de_una_pasada), esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, GiftDeUnaPasada, testing::ValuesIn(CASOS),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A bank cut at every byte: wherever the text ends, in a title, a text, feedback, a line end or the
// blanks after a block, and wherever that falls among the bytes the walk sorts together.
TEST(GiftDeUnaPasadaCortada, LeeComoElCaminoGeneral) {
    const std::string gift =
        "// c\n::T:: Una pregunta algo larga? {\r\n\t=Si lo es#Bien\r\n\t~No\r\n\t~Tal vez\r\n"
        "\t~Nunca#No\r\n}\r\n\r\nP {=a ~b ~c ~d}  \n \t\n// fin\rQ {=a ~b ~c ~d}\r\r";
    for (std::size_t largo = 0; largo <= gift.size(); ++largo) {
        const std::string cortado = gift.substr(0, largo);
        libreria_entrada general, de_una_pasada;
        const std::string esperado = volcado(leer_gift_sin_atajo(cortado, general), general);
        EXPECT_EQ(volcado(leer_gift(cortado, {}, de_una_pasada), de_una_pasada), esperado)
            << "cut at " << largo;
    }
}

}  // namespace

}  // namespace quizena
