#include "core/codigo_1252.h"

#include <array>
#include <cstddef>

namespace quizena {

namespace windows1252 {

namespace {

// Bytes 0x80 to 0x9F; every other byte stands for the character of the same number.
constexpr std::array<char32_t, 32> TRAMO_80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

char32_t caracter(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return TRAMO_80[byte - 0x80];
    return byte;
}

unsigned char byte(char32_t caracter) {
    if (caracter == 0) return 0;
    if (caracter < 0x80 || (caracter >= 0xA0 && caracter <= 0xFF))
        return static_cast<unsigned char>(caracter);
    for (std::size_t i = 0; i < TRAMO_80.size(); ++i) {
        if (TRAMO_80[i] == caracter) return static_cast<unsigned char>(0x80 + i);
    }
    return 0;
}

}  // namespace windows1252

}  // namespace quizena
