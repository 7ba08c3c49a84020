// Windows-1252 to and from UTF-8, UTF-8 validation, and line and column of a byte offset.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <string_view>
#include <vector>

#include "formatos/texto/unicode.h"
#include "formatos/texto/windows1252.h"

namespace quizena {

namespace {

// Characters of one, two and three UTF-8 bytes, a byte the code page leaves undefined, and back.
TEST(Windows1252, CadaByteEsUnCaracterUtf8YVuelveIgual) {
    const std::string bytes = "A\n\x80\x81\x9F\xE9\xFF";
    const std::string texto = windows1252::a_utf8(bytes);
    EXPECT_EQ(texto, "A\n\u20AC\u0081\u0178\u00E9\u00FF");
    const windows1252::conversion vuelta = windows1252::desde_utf8(texto);
    ASSERT_TRUE(vuelta.completa);
    EXPECT_EQ(vuelta.bytes, bytes);
}

TEST(Windows1252, LoQueLaTablaNoTieneSeRechazaConElPrimerCaracter) {
    using namespace std::string_literals;
    struct caso {
        std::string texto;
        char32_t rechazado;
    };
    const caso casos[] = {
        {"ok \u0101 \u4E2D"s, 0x0101},  // Latin letter outside the code page, then a CJK one
        {"\u0080"s, 0x0080},            // 0x80 stands for the euro sign, not for U+0080
        {"\u009F"s, 0x009F},           {"a\0b"s, 0x0000},  // a zero byte would end the text
        {"\U0001F600"s, 0x1F600},
    };
    for (const caso& c : casos) {
        const windows1252::conversion conversion = windows1252::desde_utf8(c.texto);
        EXPECT_FALSE(conversion.completa) << c.texto;
        EXPECT_EQ(conversion.rechazado, c.rechazado) << c.texto;
    }
}

TEST(Utf8, PrimerByteMalFormado) {
    struct caso {
        std::string texto;
        std::size_t error;
    };
    const caso casos[] = {
        {"plain ascii", unicode::SIN_ERROR},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", unicode::SIN_ERROR},  // é € and an emoji
        {"ab\x80", 2},                                                 // continuation byte alone
        {"a\xC0\x80", 1},                                              // overlong zero
        {"a\xE0\x80\x80", 1},                                          // overlong three-byte form
        {"a\xED\xA0\x80", 1},                                          // surrogate U+D800
        {"a\xF4\x90\x80\x80", 1},                                      // above U+10FFFF
        {"ab\xE2\x82", 2},                                             // cut short at the end
        {"\xC3(", 0},                                                  // lead byte without its continuation
        {"x\xFF", 1},
    };
    for (const caso& c : casos) EXPECT_EQ(unicode::primer_error(c.texto), c.error) << c.texto;
}

// ASCII is passed over in blocks of 32 and 8 bytes: a sequence, good or bad, is found wherever it lies
// against those blocks, and also as the text's last bytes.
TEST(Utf8, PrimerErrorEnCualquierLugarDeUnBloque) {
    struct caso {
        std::string secuencia;
        std::size_t error;  // from the sequence's first byte
    };
    const caso casos[] = {
        {"\xC3\xA9", unicode::SIN_ERROR},
        {"\xF0\x9F\x98\x80", unicode::SIN_ERROR},
        {"\x80", 0},              // continuation byte alone
        {"\xC0\x80", 0},          // overlong zero
        {"\xED\xA0\x80", 0},      // surrogate
        {"\xF4\x90\x80\x80", 0},  // above U+10FFFF
        {"\xE2\x82", 0},          // cut short
        {"\xC3\xA9\xFF", 2},      // after a good character
        {"\xE2\x82\xAC\xBF", 3},  // a continuation byte too many
    };
    for (const caso& c : casos) {
        for (std::size_t lugar = 0; lugar <= 72; ++lugar) {
            for (const std::size_t despues : {std::size_t{0}, std::size_t{1}, std::size_t{40}}) {
                const std::string texto = std::string(lugar, 'a') + c.secuencia + std::string(despues, 'b');
                const std::size_t esperado = c.error == unicode::SIN_ERROR ? c.error : lugar + c.error;
                EXPECT_EQ(unicode::primer_error(texto), esperado) << lugar << ' ' << despues;
            }
        }
    }
}

TEST(Utf8, VisibleEscapaLoQueMueveLaTerminal) {
    struct caso {
        std::string texto, visible;
    };
    const caso casos[] = {
        {"a\x1B[2J\x7F", "a\\x1B[2J\\x7F"},                                // C0 and DEL
        {"\xC2\x85\xC2\x9B", "\\u0085\\u009B"},                            // C1, as UTF-8
        {"\xC3\xA9\xC2\xA0\xE2\x82\xAC", "\xC3\xA9\xC2\xA0\xE2\x82\xAC"},  // printable: kept
        {"x\xFFy", "x\\xFFy"},                                             // not UTF-8: each byte on its own
        {"\xE2\x82\x1B", "\\xE2\\x82\\x1B"},                               // a sequence cut by a control
        {"\xC0\x80\xED\xA0\x80", "\\xC0\\x80\\xED\\xA0\\x80"},             // overlong zero, surrogate
        {"\xF0\x9F\x98\x80\xE2\x82", "\xF0\x9F\x98\x80\\xE2\\x82"},        // cut short at the end
    };
    for (const caso& c : casos) EXPECT_EQ(unicode::visible(c.texto), c.visible) << c.visible;
}

// Printable ASCII passes eight bytes at a time: whatever else is in a message is found wherever it falls
// in a run of eight, next to the printable bytes at both ends of the range.
TEST(Utf8, VisibleHallaLoDemasEnCualquierLugar) {
    struct caso {
        std::string bytes, visible;
    };
    const caso casos[] = {
        {std::string(1, '\0'), "\\x00"},
        {"\x1F", "\\x1F"},
        {"\x7F", "\\x7F"},
        {"\xC2\x85", "\\u0085"},
        {"\xFF", "\\xFF"},
        {" ", " "},
        {"~", "~"},
        {"\xC3\xA9", "\xC3\xA9"},
    };
    const std::string antes = "0123456789abcdefg", despues = "hijklmnopqrstuv";
    for (const caso& c : casos) {
        for (std::size_t n = 0; n <= antes.size(); ++n) {
            const std::string texto = antes.substr(0, n) + c.bytes + despues.substr(0, 16 - n);
            EXPECT_EQ(unicode::visible(texto), antes.substr(0, n) + c.visible + despues.substr(0, 16 - n))
                << c.visible << " after " << n;
        }
    }
}

struct caso_posicion {
    std::size_t desplazamiento, linea, columna;
};

void comprobar_posiciones(const std::string& texto, std::initializer_list<caso_posicion> casos) {
    posiciones_texto posiciones(texto);
    for (const caso_posicion& c : casos) {
        const linea_columna donde = posiciones.de(c.desplazamiento);
        EXPECT_EQ(donde.linea, c.linea) << c.desplazamiento;
        EXPECT_EQ(donde.columna, c.columna) << c.desplazamiento;
    }
}

TEST(Posiciones, LineaYColumnaEnCaracteres) {
    // LF, CR LF and a lone CR each end a line; "é" is two bytes but one column.
    comprobar_posiciones(
        "ab\n\xC3\xA9x\r\nz\rw",
        {{0, 1, 1}, {2, 1, 3}, {3, 2, 1}, {5, 2, 2}, {6, 2, 3}, {8, 3, 1}, {10, 4, 1}, {99, 4, 2}});
}

// Lines of more than a few characters, where line ends and other characters fall anywhere in a run of
// eight bytes; the CR of a CR LF is a column of its line. An earlier offset starts again.
TEST(Posiciones, LineasLargas) {
    comprobar_posiciones(
        "0123456789abc\r\n0123456\xC3\xA9"
        "89\r0123456789abcdefghij\n\n01234567",
        {{7, 1, 8},
         {13, 1, 14},
         {14, 1, 15},
         {15, 2, 1},
         {24, 2, 9},
         {26, 2, 11},
         {27, 3, 1},
         {46, 3, 20},
         {47, 3, 21},
         {48, 4, 1},
         {56, 5, 8},
         {3, 1, 4},
         {50, 5, 2},
         {99, 5, 9}});
}

// The line and column of every offset of a text, 0 to its size, as the definition gives them, walking
// from the start one byte at a time.
std::vector<linea_columna> posiciones_de_referencia(std::string_view texto) {
    std::vector<linea_columna> posiciones = {linea_columna{}};
    for (std::size_t i = 0; i < texto.size(); ++i) {
        linea_columna donde = posiciones.back();
        const bool fin =
            texto[i] == '\n' || (texto[i] == '\r' && (i + 1 == texto.size() || texto[i + 1] != '\n'));
        if (fin) {
            ++donde.linea;
            donde.columna = 1;
        } else if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) {
            ++donde.columna;
        }
        posiciones.push_back(donde);
    }
    return posiciones;
}

linea_columna posicion_de_referencia(std::string_view texto, std::size_t desplazamiento) {
    return posiciones_de_referencia(texto)[std::min(desplazamiento, texto.size())];
}

// Texts of line ends of every kind and characters of one to four bytes, in every arrangement that chance
// gives, asked at offsets that go forward by small and large steps, and now and then back.
TEST(Posiciones, ComoAlRecorrerByteAByte) {
    const std::string_view piezas[] = {
        "a", "a", "a", "\n", "\r", "\r\n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
    std::mt19937 azar(26);
    for (int texto_n = 0; texto_n < 300; ++texto_n) {
        std::string texto;
        const std::size_t piezas_n = azar() % 200;
        const bool lineas_largas = texto_n % 3 == 0;  // few line ends: long stretches of one line
        for (std::size_t i = 0; i < piezas_n; ++i)
            texto += lineas_largas && azar() % 20 != 0 ? piezas[0] : piezas[azar() % std::size(piezas)];
        posiciones_texto posiciones(texto);
        std::size_t desplazamiento = 0;
        for (int pregunta = 0; pregunta < 40; ++pregunta) {
            if (azar() % 10 == 0)
                desplazamiento = azar() % (texto.size() + 2);
            else
                desplazamiento += azar() % (azar() % 2 ? 4 : 40);
            const linea_columna esperada = posicion_de_referencia(texto, desplazamiento);
            const linea_columna donde = posiciones.de(desplazamiento);
            ASSERT_EQ(donde.linea, esperada.linea) << texto_n << " at " << desplazamiento;
            ASSERT_EQ(donde.columna, esperada.columna) << texto_n << " at " << desplazamiento;
        }
    }
}

// A long text is searched for CR a stretch at a time: a lone CR and a CR LF far apart, each found in a
// later stretch than the offsets before it, still end their lines.
TEST(Posiciones, CrLejosEnUnTextoLargo) {
    std::string texto;
    while (texto.size() < 300000) texto += std::string(49, 'a') + "\n";
    texto[70000] = '\r';
    texto.replace(200000, 2, "\r\n");
    // Small steps, then leaps longer than a stretch.
    std::vector<std::size_t> pasos;
    for (std::size_t desplazamiento = 3; desplazamiento < texto.size(); desplazamiento += 9973)
        pasos.push_back(desplazamiento);
    pasos.insert(pasos.end(), {3, 70001, 70002, 199999, 200001, 200002, 299999});
    posiciones_texto posiciones(texto);
    for (const std::size_t desplazamiento : pasos) {
        const linea_columna esperada = posicion_de_referencia(texto, desplazamiento);
        const linea_columna donde = posiciones.de(desplazamiento);
        EXPECT_EQ(donde.linea, esperada.linea) << desplazamiento;
        EXPECT_EQ(donde.columna, esperada.columna) << desplazamiento;
    }
}

// The walk takes sixteen bytes at a time: line ends of every kind and characters of every width at each
// place around the edges of those blocks (a CR LF split by an edge, a CR as the last byte of the text), and
// runs of them long enough to fill its counters. Each text is asked for every offset in order, and for
// offsets on their own, each a walk from the start.
TEST(Posiciones, EnLosBordesDeLosBloques) {
    struct caso {
        std::string_view nombre, pieza;
        std::size_t veces;
    };
    const caso casos[] = {
        {"LF", "\n", 1},
        {"CR", "\r", 1},
        {"CR LF", "\r\n", 1},
        {"LF CR", "\n\r", 1},
        {"two bytes", "\xC3\xA9", 1},
        {"three bytes", "\xE2\x82\xAC", 1},
        {"four bytes", "\xF0\x9F\x98\x80", 1},
        {"many LF", "\n", 5000},
        {"many CR", "\r", 5000},
        {"many CR LF", "\r\n", 2500},
        {"many of three bytes", "\xE2\x82\xAC", 3000},
        {"mixed",
         "\r\n\n\r\xC3\xA9"
         "ab\r",
         700},
    };
    for (const caso& c : casos) {
        std::string piezas;
        for (std::size_t i = 0; i < c.veces; ++i) piezas += c.pieza;
        for (std::size_t antes = 0; antes <= 34; ++antes) {
            for (const std::size_t despues : {std::size_t{0}, std::size_t{1}, std::size_t{20}}) {
                const std::string texto = std::string(antes, 'a') + piezas + std::string(despues, 'b');
                const std::vector<linea_columna> esperadas = posiciones_de_referencia(texto);
                posiciones_texto en_orden(texto);
                const std::size_t paso = texto.size() > 1000 ? 97 : 1;
                for (std::size_t d = 0; d <= texto.size() + 1; ++d) {
                    const linea_columna esperada = esperadas[std::min(d, texto.size())];
                    const linea_columna donde = en_orden.de(d);
                    ASSERT_EQ(donde.linea, esperada.linea)
                        << c.nombre << ", " << antes << " before, at " << d;
                    ASSERT_EQ(donde.columna, esperada.columna)
                        << c.nombre << ", " << antes << " before, at " << d;
                    if (d % paso != 0) continue;
                    const linea_columna sola = posiciones_texto(texto).de(d);
                    ASSERT_EQ(sola.linea, esperada.linea)
                        << c.nombre << ", " << antes << " before, alone at " << d;
                    ASSERT_EQ(sola.columna, esperada.columna)
                        << c.nombre << ", " << antes << " before, alone at " << d;
                }
            }
        }
    }
}

}  // namespace

}  // namespace quizena
