#include "formatos/texto/windows1252.h"

#include "formatos/texto/unicode.h"

namespace quizena {

namespace windows1252 {

std::string a_utf8(std::string_view bytes) {
    std::string texto;
    for (const char byte : bytes) unicode::anadir(texto, caracter(static_cast<unsigned char>(byte)));
    return texto;
}

conversion desde_utf8(std::string_view texto) {
    conversion resultado;
    for (std::size_t pos = 0; pos < texto.size();) {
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
