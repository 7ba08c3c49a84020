/*
 * Checks, decodes and encodes UTF-8, and makes text fit for messages. largo_secuencia is the one
 * test of well-formedness: primer_error runs it over a whole text, skipping ASCII eight bytes at a
 * time, and visible runs it at each position to choose what to escape. leer and anadir check
 * nothing, so leer is given only positions that passed that test. posiciones_texto::de remembers
 * how far it has counted, so offsets asked in rising order cost one pass over the text.
 */
#include "utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace utf8 {

namespace {

bool es_continuacion(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed sequence at `pos`, or 0 when it is not one. The ranges of the second byte
// are those that exclude overlong forms, surrogates and values above U+10FFFF.
std::size_t largo_secuencia(std::string_view texto, std::size_t pos) {
    // The first byte is read at pos, which callers keep below the size; the length test below runs
    // before any later byte is read.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(texto[pos + i]); };
    const unsigned char primero = byte(0);
    if (primero < 0x80) return 1;
    std::size_t largo = 0;
    unsigned char minimo = 0x80, maximo = 0xBF;
    if (primero >= 0xC2 && primero <= 0xDF) {
        largo = 2;
    } else if (primero >= 0xE0 && primero <= 0xEF) {
        largo = 3;
        // Example: E0 80 80 is an overlong form, refused because 80 is below A0; ED A0 80 is a
        // surrogate, refused because A0 is above 9F. C0, C1 and F5 to FF never start a sequence.
        if (primero == 0xE0) minimo = 0xA0;
        if (primero == 0xED) maximo = 0x9F;
    } else if (primero >= 0xF0 && primero <= 0xF4) {
        largo = 4;
        if (primero == 0xF0) minimo = 0x90;
        if (primero == 0xF4) maximo = 0x8F;
    } else {
        return 0;
    }
    if (pos + largo > texto.size()) return 0;
    if (byte(1) < minimo || byte(1) > maximo) return 0;
    for (std::size_t i = 2; i < largo; ++i) {
        if (!es_continuacion(byte(i))) return 0;
    }
    return largo;
}

// Whether the 8 bytes at `pos` are all ASCII: most of an import file is, and is skipped this way.
bool ocho_ascii(std::string_view texto, std::size_t pos) {
    std::uint64_t bloque = 0;
    std::memcpy(&bloque, texto.data() + pos, sizeof bloque);
    // The mask holds each byte's high bit, so byte order does not matter; memcpy reads the block
    // at any alignment.
    return (bloque & 0x8080808080808080u) == 0;
}

}  // namespace

std::size_t primer_error(std::string_view texto) {
    for (std::size_t pos = 0; pos < texto.size();) {
        // The fast path needs eight whole bytes; the last few bytes go one sequence at a time.
        if (pos + 8 <= texto.size() && ocho_ascii(texto, pos)) {
            pos += 8;
            continue;
        }
        const std::size_t largo = largo_secuencia(texto, pos);
        if (largo == 0) return pos;
        pos += largo;
    }
    return SIN_ERROR;
}

char32_t leer(std::string_view texto, std::size_t& pos) {
    const auto primero = static_cast<unsigned char>(texto[pos]);
    if (primero < 0x80) {
        ++pos;
        return primero;
    }
    const std::size_t largo = primero >= 0xF0 ? 4 : primero >= 0xE0 ? 3 : 2;
    // 0x7F >> largo keeps the first byte's payload bits. Example: C3 A9 gives 0x03, then (0x03 <<
    // 6) | 0x29 = U+00E9.
    char32_t punto = primero & (0x7F >> largo);
    for (std::size_t i = 1; i < largo; ++i)
        punto = (punto << 6) | (static_cast<unsigned char>(texto[pos + i]) & 0x3F);
    pos += largo;
    return punto;
}

void anadir(std::string& salida, char32_t punto) {
    const auto poner = [&](unsigned valor) { salida.push_back(static_cast<char>(valor)); };
    if (punto < 0x80) {
        poner(punto);
    } else if (punto < 0x800) {
        poner(0xC0 | (punto >> 6));
        poner(0x80 | (punto & 0x3F));
    } else if (punto < 0x10000) {
        poner(0xE0 | (punto >> 12));
        poner(0x80 | ((punto >> 6) & 0x3F));
        poner(0x80 | (punto & 0x3F));
    } else {
        poner(0xF0 | (punto >> 18));
        poner(0x80 | ((punto >> 12) & 0x3F));
        poner(0x80 | ((punto >> 6) & 0x3F));
        poner(0x80 | (punto & 0x3F));
    }
}

std::string_view sin_marca(std::string_view texto) {
    // Only one leading MARCA is removed; a text shorter than it comes back as it is.
    if (texto.substr(0, MARCA.size()) == MARCA) texto.remove_prefix(MARCA.size());
    return texto;
}

bool es_control(char32_t punto) { return punto < 0x20 || (punto >= 0x7F && punto < 0xA0); }

std::string describir(char32_t punto) {
    char codigo[16];
    std::snprintf(codigo, sizeof codigo, "U+%04X", static_cast<unsigned>(punto));
    if (es_control(punto)) return codigo;
    std::string caracter;
    anadir(caracter, punto);
    return "'" + caracter + "' (" + codigo + ")";
}

std::string visible(std::string_view texto) {
    std::string salida;
    salida.reserve(texto.size());
    for (std::size_t pos = 0; pos < texto.size();) {
        const std::size_t largo = largo_secuencia(texto, pos);
        if (largo == 0) {
            char escape[8];
            // A bad byte is escaped alone and the scan moves on by one byte, so the bytes after it
            // are tried as starts of their own.
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(texto[pos++]));
            salida += escape;
            continue;
        }
        std::size_t siguiente = pos;
        const char32_t punto = leer(texto, siguiente);
        if (es_control(punto)) {
            char escape[16];
            if (punto < 0x80)
                std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(punto));
            else
                std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(punto));
            salida += escape;
        } else {
            salida.append(texto.substr(pos, largo));
        }
        pos = siguiente;
    }
    return salida;
}

}  // namespace utf8

linea_columna posiciones_texto::de(std::size_t desplazamiento) {
    desplazamiento = std::min(desplazamiento, texto_.size());
    if (desplazamiento < posicion_) {
        posicion_ = 0;
        donde_ = {};
    }
    for (; posicion_ < desplazamiento; ++posicion_) {
        const char byte = texto_[posicion_];
        // A CR LF pair ends one line, at its LF; a lone CR ends one too, also as the last byte.
        const bool fin_de_linea =
            byte == '\n' ||
            (byte == '\r' && (posicion_ + 1 == texto_.size() || texto_[posicion_ + 1] != '\n'));
        if (fin_de_linea) {
            ++donde_.linea;
            donde_.columna = 1;
        } else if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++donde_.columna;
        }
    }
    return donde_;
}
