#include "formatos/texto/windows1252.h"

#include "formatos/texto/unicode.h"

namespace quizena {

namespace windows1252 {

namespace {

// Where the run of ASCII characters other than U+0000 that starts at `pos` ends.
std::size_t fin_de_ascii(std::string_view texto, std::size_t pos) {
    const auto ascii_no_nulo = [](char c) { return c != '\0' && static_cast<unsigned char>(c) < 0x80; };
    while (pos < texto.size() && ascii_no_nulo(texto[pos])) ++pos;
    return pos;
}

}  // namespace

std::string a_utf8(std::string_view bytes) {
    std::string texto;
    for (const char byte : bytes) unicode::anadir(texto, caracter(static_cast<unsigned char>(byte)));
    return texto;
}

conversion desde_utf8(std::string_view texto) {
    conversion resultado;
    resultado.bytes.reserve(texto.size());
    for (std::size_t pos = 0; pos < texto.size();) {
        // Runs of ASCII other than U+0000, most of any text, are the same bytes in the code page.
        const std::size_t fin_ascii = fin_de_ascii(texto, pos);
        resultado.bytes.append(texto, pos, fin_ascii - pos);
        pos = fin_ascii;
        if (pos == texto.size()) break;
        const char32_t punto = unicode::leer(texto, pos);
        const unsigned char byte = windows1252::byte(punto);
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

}  // namespace quizena
