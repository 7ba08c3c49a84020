#include "windows1252.h"

#include <array>

#include "utf8.h"

namespace windows1252 {

namespace {

// Bytes 0x80 to 0x9F; the others stand for the code point of the same value.
constexpr std::array<char32_t, 32> TRAMO_80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// The byte that stands for `punto`, or 0 when the code page has none.
unsigned char byte_de(char32_t punto) {
    if (punto == 0) return 0;
    if (punto < 0x80 || (punto >= 0xA0 && punto <= 0xFF)) return static_cast<unsigned char>(punto);
    for (std::size_t i = 0; i < TRAMO_80.size(); ++i) {
        if (TRAMO_80[i] == punto) return static_cast<unsigned char>(0x80 + i);
    }
    return 0;
}

}  // namespace

char32_t caracter(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return TRAMO_80[byte - 0x80];
    return byte;
}

std::string a_utf8(std::string_view bytes) {
    std::string texto;
    for (const char byte : bytes) utf8::anadir(texto, caracter(static_cast<unsigned char>(byte)));
    return texto;
}

conversion desde_utf8(std::string_view texto) {
    conversion resultado;
    for (std::size_t pos = 0; pos < texto.size();) {
        const char32_t punto = utf8::leer(texto, pos);
        const unsigned char byte = byte_de(punto);
        if (byte == 0) {
            resultado.completa = false;
            resultado.rechazado = punto;
            return resultado;
        }
        resultado.bytes.push_back(static_cast<char>(byte));
    }
    return resultado;
}

}  // namespace windows1252
