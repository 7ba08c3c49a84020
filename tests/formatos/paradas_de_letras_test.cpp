// The stops of a run of words, found 64 bytes at a time, must be exactly the ones a byte-by-byte look
// finds: wherever they fall among the 64 bytes sorted together, whichever place the search starts from and
// in whatever order the places are asked for.

#include "formatos/texto/paradas_de_letras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace quizena {

namespace {

using paradas = paradas_de_letras<'#', '=', '\\'>;

bool letra(const std::string& texto, std::size_t j) {
    const char c = texto[j];
    return c >= '!' && c <= 'z' && c != '#' && c != '=' && c != '\\';
}

// The first stop at or after `desde`, one byte after another.
std::size_t parada_esperada(const std::string& texto, std::size_t desde) {
    for (std::size_t j = desde; j < texto.size(); ++j) {
        const bool espacio_seguido = texto[j] == ' ' && j + 1 < texto.size() && letra(texto, j + 1);
        if (!letra(texto, j) && !espacio_seguido) return j;
    }
    return texto.size();
}

// The searches from each place, asked for in `orden`.
void comprobar(const std::string& texto, const std::vector<std::size_t>& orden, const char* como) {
    paradas buscador(texto);
    for (const std::size_t desde : orden)
        ASSERT_EQ(buscador.siguiente(desde), parada_esperada(texto, desde))
            << como << ", from " << desde << " of " << testing::PrintToString(texto);
}

void comprobar_en_todo_orden(const std::string& texto) {
    std::vector<std::size_t> orden(texto.size() + 1);
    for (std::size_t k = 0; k < orden.size(); ++k) orden[k] = k;
    comprobar(texto, orden, "forwards");
    std::reverse(orden.begin(), orden.end());
    comprobar(texto, orden, "backwards");
    std::shuffle(orden.begin(), orden.end(), std::mt19937(static_cast<unsigned>(texto.size())));
    comprobar(texto, orden, "shuffled");
    // From stop to stop, as a reader goes: the bytes are sorted only where it gets past them.
    std::vector<std::size_t> saltos;
    for (std::size_t desde = 0; desde <= texto.size(); desde = parada_esperada(texto, desde) + 1)
        saltos.push_back(desde);
    comprobar(texto, saltos, "stop to stop");
}

// One byte of each kind at every place of words that cross several groups of 64 bytes, and texts of every
// length around a group's size.
TEST(ParadasDeLetras, LasMismasQueByteAByte) {
    const std::string palabras =
        "abcdefg ijklmnopqrstu vwxyz ABC DEFGHIJ KLMNOPQRSTUV WXYZ 0123456789 !\"$%&'()*+,-./";
    const std::string raros[] = {"#",        "=",    "\\", " ", "  ", "\t",   "\n",
                                 "\r\n",     "{",    "|",  "}", "~",  "\x7f", std::string(1, '\0'),
                                 "\xc3\xa9", "\xff", "z",  "!"};
    for (const std::string& raro : raros) {
        for (std::size_t sitio = 0; sitio <= palabras.size(); ++sitio) {
            std::string texto = palabras + palabras;
            texto.insert(sitio, raro);
            comprobar_en_todo_orden(texto);
            comprobar_en_todo_orden(texto.substr(sitio));
        }
    }
    for (std::size_t largo = 0; largo <= 130; ++largo) {
        comprobar_en_todo_orden(std::string(largo, 'a'));
        comprobar_en_todo_orden(std::string(largo, ' '));
        comprobar_en_todo_orden(std::string(largo, 'a') + " ");
        std::string alternas;
        for (std::size_t k = 0; k < largo; ++k) alternas += k % 2 == 0 ? 'a' : ' ';
        comprobar_en_todo_orden(alternas);
    }
}

// Random texts of the bytes that matter, in runs of letters and of spaces.
TEST(ParadasDeLetras, TextosAlAzar) {
    std::mt19937 azar(2026);
    const std::string bytes = std::string("aaaaaaaaz!   #=\\\t\n\r{~\x80\xc3") + '\0';
    for (int vez = 0; vez < 300; ++vez) {
        std::string texto(std::uniform_int_distribution<std::size_t>(0, 300)(azar), ' ');
        for (char& c : texto)
            c = bytes[std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(azar)];
        comprobar_en_todo_orden(texto);
    }
}

// 64 bytes at a time, every byte of each kind at every place, and random blocks.
std::vector<std::string> bloques_de_prueba() {
    std::vector<std::string> bloques;
    for (int byte = 0; byte < 256; ++byte) {
        for (std::size_t sitio = 0; sitio < paradas::BLOQUE; ++sitio) {
            std::string bloque(paradas::BLOQUE, 'a');
            bloque[sitio] = static_cast<char>(byte);
            bloques.push_back(bloque);
        }
    }
    std::mt19937 azar(64);
    for (int vez = 0; vez < 2000; ++vez) {
        std::string bloque(paradas::BLOQUE, ' ');
        for (char& c : bloque) c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(azar));
        bloques.push_back(bloque);
    }
    return bloques;
}

// Each way of sorting bytes that this machine has gives the bits of the one that takes a byte at a time.
void como_uno_a_uno(void (*clasificar)(const char*, std::uint64_t&, std::uint64_t&)) {
    for (const std::string& bloque : bloques_de_prueba()) {
        std::uint64_t letras = 0, espacios = 0, letras_esperadas = 0, espacios_esperados = 0;
        clasificar(bloque.data(), letras, espacios);
        paradas::uno_a_uno(bloque.data(), bloque.size(), letras_esperadas, espacios_esperados);
        ASSERT_EQ(letras, letras_esperadas) << testing::PrintToString(bloque);
        ASSERT_EQ(espacios, espacios_esperados) << testing::PrintToString(bloque);
    }
}

TEST(ParadasDeLetras, De16En16ComoUnoAUno) {
#ifdef __SSE2__
    como_uno_a_uno(paradas::de_16_en_16);
#else
    GTEST_SKIP() << "no SSE2 on this machine";
#endif
}

TEST(ParadasDeLetras, De32En32ComoUnoAUno) {
#ifdef __x86_64__
    if (!paradas::con_avx2()) GTEST_SKIP() << "no AVX2 on this processor";
    como_uno_a_uno(paradas::de_32_en_32);
#else
    GTEST_SKIP() << "no AVX2 on this machine";
#endif
}

}  // namespace

}  // namespace quizena
