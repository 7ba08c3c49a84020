#pragma once
// Windows-1252, the code page of the texts in a library file, to and from UTF-8. Every byte 1 to 255
// has a character, the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// included: they stand for U+0081, U+008D, U+008F, U+0090 and U+009D, so that any text read from a
// file comes back unchanged when it is written again.

#include <string>
#include <string_view>

namespace windows1252 {

// The character of one byte (byte 0 gives U+0000).
char32_t caracter(unsigned char byte);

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
