#include "formatos/texto/unicode.h"

#include <utf8.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "formatos/texto/ocho_bytes.h"

namespace quizena {

namespace unicode {

namespace {

std::string escape(const char* forma, unsigned valor) {
    char escrito[16];
    std::snprintf(escrito, sizeof escrito, forma, valor);
    return escrito;
}

// Whether the eight bytes at `bytes` are all ASCII.
bool ocho_ascii(const char* bytes) { return (ocho_bytes::palabra(bytes) & ocho_bytes::ALTOS) == 0; }

}  // namespace

std::size_t primer_error(std::string_view texto) {
    // Most of an import file is ASCII, skipped here eight bytes at a time; utfcpp checks each run of other
    // bytes, which ends at the next ASCII byte since no multi-byte sequence holds one.
    const auto es_ascii = [](char byte) { return static_cast<unsigned char>(byte) < 0x80; };
    for (std::size_t pos = 0; pos < texto.size();) {
        if (pos + 8 <= texto.size() && ocho_ascii(texto.data() + pos)) {
            pos += 8;
            continue;
        }
        const auto inicio = texto.begin() + static_cast<std::ptrdiff_t>(pos);
        const auto fin = std::find_if(inicio + 1, texto.end(), es_ascii);
        const auto error = utf8::find_invalid(inicio, fin);
        if (error != fin) return static_cast<std::size_t>(error - texto.begin());
        pos = static_cast<std::size_t>(fin - texto.begin());
    }
    return SIN_ERROR;
}

char32_t leer(std::string_view texto, std::size_t& pos) {
    auto siguiente = texto.begin() + pos;
    const char32_t punto = utf8::unchecked::next(siguiente);
    pos = static_cast<std::size_t>(siguiente - texto.begin());
    return punto;
}

void anadir(std::string& salida, char32_t punto) {
    utf8::unchecked::append(punto, std::back_inserter(salida));
}

std::string_view sin_marca(std::string_view texto) {
    if (utf8::starts_with_bom(texto.begin(), texto.end())) texto.remove_prefix(MARCA.size());
    return texto;
}

bool es_control(char32_t punto) { return punto < 0x20 || (punto >= 0x7F && punto < 0xA0); }

std::string describir(char32_t punto) {
    const std::string codigo = escape("U+%04X", static_cast<unsigned>(punto));
    if (es_control(punto)) return codigo;
    std::string caracter;
    anadir(caracter, punto);
    return "'" + caracter + "' (" + codigo + ")";
}

std::string visible(std::string_view texto) {
    std::string salida;
    salida.reserve(texto.size());
    anadir_visible(salida, texto);
    return salida;
}

void anadir_visible(std::string& salida, std::string_view texto) {
    const auto imprimible = [](char c) { return c >= 0x20 && c < 0x7F; };
    // Printable ASCII, most of any message, is itself; the rest is checked from its first other byte on.
    auto pos = std::find_if_not(texto.begin(), texto.end(), imprimible);
    salida.append(texto.begin(), pos);
    while (pos != texto.end()) {
        // The well-formed run up to the next byte that is not UTF-8, character by character.
        const auto error = utf8::find_invalid(pos, texto.end());
        while (pos != error) {
            // Printable ASCII, most of any message, goes a run at a time.
            const auto imprimibles = std::find_if_not(pos, error, imprimible);
            salida.append(pos, imprimibles);
            pos = imprimibles;
            if (pos == error) break;
            const auto inicio = pos;
            const char32_t punto = utf8::unchecked::next(pos);
            if (!es_control(punto))
                salida.append(inicio, pos);
            else
                salida += escape(punto < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(punto));
        }
        if (error == texto.end()) break;
        salida += escape("\\x%02X", static_cast<unsigned char>(*error));
        pos = error + 1;
    }
}

}  // namespace unicode

namespace {

// Whether the eight bytes at `bytes` are ASCII other than CR and LF.
bool ocho_en_la_linea(const char* bytes) {
    using namespace ocho_bytes;
    const std::uint64_t bloque = palabra(bytes);
    return (bloque & ALTOS) == 0 && iguales(bloque, '\n') == 0 && iguales(bloque, '\r') == 0;
}

}  // namespace

linea_columna posiciones_texto::de(std::size_t desplazamiento) {
    desplazamiento = std::min(desplazamiento, texto_.size());
    if (desplazamiento < posicion_) {
        posicion_ = 0;
        donde_ = {};
    }
    // With no CR on the way, every LF ends a line, and the columns are counted on the last line only.
    std::string_view tramo = texto_.substr(posicion_, desplazamiento - posicion_);
    if (tramo.find('\r') == std::string_view::npos) {
        if (const auto lineas = static_cast<std::size_t>(std::count(tramo.begin(), tramo.end(), '\n'))) {
            donde_.linea += lineas;
            donde_.columna = 1;
            tramo.remove_prefix(tramo.rfind('\n') + 1);
        }
        const auto es_inicio = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; };
        donde_.columna += static_cast<std::size_t>(std::count_if(tramo.begin(), tramo.end(), es_inicio));
        posicion_ = desplazamiento;
        return donde_;
    }
    for (; posicion_ < desplazamiento; ++posicion_) {
        // Eight ASCII characters with no line end among them, most of any text, are eight columns.
        while (desplazamiento - posicion_ >= 8 && ocho_en_la_linea(texto_.data() + posicion_)) {
            posicion_ += 8;
            donde_.columna += 8;
        }
        if (posicion_ == desplazamiento) break;
        const char byte = texto_[posicion_];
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

}  // namespace quizena
