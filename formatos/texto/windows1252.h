#pragma once
// The texts of a library file (Windows-1252, see codigo_1252.h) to and from UTF-8.

#include <string>
#include <string_view>

#include "core/codigo_1252.h"

namespace quizena {

namespace windows1252 {

std::string a_utf8(std::string_view bytes);

struct conversion {
    std::string bytes;
    bool completa = true;
    char32_t rechazado = 0;  // when not complete: the first character the code page cannot store
};

// Converts well-formed UTF-8. U+0000 is refused with the characters outside the code page, since a
// zero byte would end the text in its field.
conversion desde_utf8(std::string_view texto);

}  // namespace windows1252

}  // namespace quizena
