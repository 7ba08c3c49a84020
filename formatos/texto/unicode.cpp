#include "formatos/texto/unicode.h"

#include <utf8.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

bool es_ascii(char byte) { return static_cast<unsigned char>(byte) < 0x80; }

// The first byte from `pos` on that is not ASCII, or `fin`. Four words are tested at once while they
// can: a high bit in any of them is found by or-ing them, one test for 32 bytes.
const char* tras_ascii(const char* pos, const char* fin) {
    using ocho_bytes::palabra;
    while (fin - pos >= 32 && ((palabra(pos) | palabra(pos + 8) | palabra(pos + 16) | palabra(pos + 24)) &
                               ocho_bytes::ALTOS) == 0)
        pos += 32;
    while (fin - pos >= 8 && (palabra(pos) & ocho_bytes::ALTOS) == 0) pos += 8;
    return std::find_if_not(pos, fin, es_ascii);
}

// Whether the eight bytes at `bytes` are all printable ASCII, 0x20 to 0x7E. In bytes below 0x80, adding
// 0x60 sets the high bit exactly in those from 0x20 on, and adding 1 exactly in 0x7F; neither carries
// into the next byte.
bool ocho_imprimibles(const char* bytes) {
    using namespace ocho_bytes;
    const std::uint64_t valor = palabra(bytes);
    return (valor & ALTOS) == 0 && ((valor + 0x60 * UNOS) & ALTOS) == ALTOS && ((valor + UNOS) & ALTOS) == 0;
}

// The first byte from `pos` on that is not printable ASCII, or `fin`: eight bytes at a time while it can.
const char* tras_imprimibles(const char* pos, const char* fin) {
    while (fin - pos >= 8 && ocho_imprimibles(pos)) pos += 8;
    return std::find_if_not(pos, fin, [](char c) { return c >= 0x20 && c < 0x7F; });
}

}  // namespace

std::size_t primer_error(std::string_view texto) {
    // Most of an import file is ASCII, passed over here; utfcpp checks each run of other bytes, which ends
    // at the next ASCII byte since no multi-byte sequence holds one.
    const char* const fin = texto.data() + texto.size();
    for (const char* pos = tras_ascii(texto.data(), fin); pos != fin; pos = tras_ascii(pos, fin)) {
        const char* const fin_del_tramo = std::find_if(pos + 1, fin, es_ascii);
        const char* const error = utf8::find_invalid(pos, fin_del_tramo);
        if (error != fin_del_tramo) return static_cast<std::size_t>(error - texto.data());
        pos = fin_del_tramo;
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
    const char* pos = texto.data();
    const char* const fin = pos + texto.size();
    // Printable ASCII, most of any message, is itself; the rest is checked from its first other byte on.
    const char* imprimibles = tras_imprimibles(pos, fin);
    salida.append(pos, imprimibles);
    pos = imprimibles;
    while (pos != fin) {
        // The well-formed run up to the next byte that is not UTF-8, character by character.
        const char* const error = utf8::find_invalid(pos, fin);
        while (pos != error) {
            imprimibles = tras_imprimibles(pos, error);
            salida.append(pos, imprimibles);
            pos = imprimibles;
            if (pos == error) break;
            const char* const inicio = pos;
            const char32_t punto = utf8::unchecked::next(pos);
            if (!es_control(punto))
                salida.append(inicio, pos);
            else
                salida += escape(punto < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(punto));
        }
        if (error == fin) break;
        salida += escape("\\x%02X", static_cast<unsigned char>(*error));
        pos = error + 1;
    }
}

}  // namespace unicode

namespace {

// Sixteen bytes of a text tested at once. The compiler makes one instruction of each operation where the
// machine has 16-byte registers (SSE2 on every x86-64) and plain code elsewhere, with the same results.
// A comparison gives 0xFF in each byte where it holds and 0 in the others.
using dieciseis = unsigned char __attribute__((vector_size(16)));
using dos_palabras = std::uint64_t __attribute__((vector_size(16)));

constexpr std::size_t DIECISEIS = sizeof(dieciseis);

dieciseis cargar(const char* bytes) {
    dieciseis valor;
    std::memcpy(&valor, bytes, sizeof valor);
    return valor;
}

dieciseis marcar(dieciseis valor, char byte) {
    return reinterpret_cast<dieciseis>(valor == static_cast<unsigned char>(byte));
}

// 0xFF in the first `cuantos` bytes (fewer than sixteen), 0 in the others.
dieciseis primeros(std::size_t cuantos) {
    static constexpr unsigned char MASCARAS[2 * DIECISEIS] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    return cargar(reinterpret_cast<const char*>(MASCARAS) + DIECISEIS - cuantos);
}

bool alguna(dieciseis marcas) {
    const auto palabras = reinterpret_cast<dos_palabras>(marcas);
    return (palabras[0] | palabras[1]) != 0;
}

// The number of marked bytes counted by `contadores`, sixteen counters of up to 127 each: the two halves
// added byte by byte, then in pairs into sixteen-bit sums, which the multiplication adds up in its top
// sixteen bits.
std::size_t sumar_contadores(dieciseis contadores) {
    constexpr std::uint64_t BAJOS = 0x00FF00FF00FF00FFu;
    const auto palabras = reinterpret_cast<dos_palabras>(contadores);
    const std::uint64_t ocho = palabras[0] + palabras[1];
    const std::uint64_t pares = (ocho & BAJOS) + ((ocho >> 8) & BAJOS);
    return static_cast<std::size_t>((pares * 0x0001000100010001u) >> 48);
}

// The line ends of a text, sixteen bytes at a time, and its characters. CR, LF and CR LF each end a line:
// the CR of a CR LF is a character of its line, and the LF ends it.
class recorrido {
public:
    // `con_cr` false when no CR lies where the walk will look, which then looks for LF alone. A CR is
    // told from that of a CR LF by the byte after it, so then sixteen bytes are tested at once only where
    // a seventeenth follows them.
    recorrido(std::string_view texto, bool con_cr)
        : texto_(texto),
          con_cr_(con_cr),
          finales_hasta_(con_cr && !texto.empty() ? texto.size() - 1 : texto.size()) {}

    bool fin_de_linea(std::size_t pos) const {
        return texto_[pos] == '\n' ||
               (texto_[pos] == '\r' && (pos + 1 == texto_.size() || texto_[pos + 1] != '\n'));
    }

    // Where the line holding `hasta` starts, if a line ends in [desde, hasta); else `desde`. The byte before
    // `hasta` first, most often a line end, then back sixteen bytes at a time to those that hold the last
    // line end, and those byte by byte.
    std::size_t inicio_de_linea(std::size_t desde, std::size_t hasta) const {
        if (hasta == desde || fin_de_linea(hasta - 1)) return hasta;
        std::size_t pos = hasta - 1;
        while (pos - desde >= DIECISEIS && !alguna(finales(pos - DIECISEIS))) pos -= DIECISEIS;
        for (; pos > desde; --pos) {
            if (fin_de_linea(pos - 1)) return pos;
        }
        return desde;
    }

    std::size_t lineas(std::size_t desde, std::size_t hasta) const {
        return contar(
            desde, hasta, finales_hasta_, [&](std::size_t pos) { return finales(pos); },
            [&](std::size_t pos) { return fin_de_linea(pos); });
    }

    // Every byte starts a character but those that continue a UTF-8 sequence, 10xxxxxx.
    std::size_t caracteres(std::size_t desde, std::size_t hasta) const {
        const std::size_t seguidos = contar(
            desde, hasta, texto_.size(),
            [&](std::size_t pos) { return marcar(cargar(texto_.data() + pos) & 0xC0, '\x80'); },
            [&](std::size_t pos) { return (static_cast<unsigned char>(texto_[pos]) & 0xC0) == 0x80; });
        return hasta - desde - seguidos;
    }

private:
    // The line ends among the sixteen bytes from `pos` on, which lie before `finales_hasta_`.
    dieciseis finales(std::size_t pos) const {
        const dieciseis bytes = cargar(texto_.data() + pos);
        const dieciseis lf = marcar(bytes, '\n');
        if (!con_cr_) return lf;
        return lf | (marcar(bytes, '\r') & ~marcar(cargar(texto_.data() + pos + 1), '\n'));
    }

    // How many bytes of [desde, hasta) are marked: `marcas` gives the marks of the sixteen bytes from a
    // position on where all of them lie before `limite`, `marcado` says whether one byte is. The marks are
    // added into sixteen byte counters, summed before any can pass 127. The last few bytes are the
    // sixteen from there with those past `hasta` left out, where the text is long enough; else one at a
    // time.
    template <typename Marcas, typename Marcado>
    static std::size_t contar(std::size_t desde, std::size_t hasta, std::size_t limite, Marcas marcas,
                              Marcado marcado) {
        constexpr std::size_t PARES_POR_SUMA = 63;  // and the last few bytes: at most 127 in a counter
        const std::size_t rapido_hasta = std::min(hasta, limite);
        std::size_t total = 0;
        dieciseis contadores{};
        // Two blocks a turn: each mark is 0xFF, minus one, and two of them minus two.
        const auto dos_bloques = [&] {
            contadores -= marcas(desde) + marcas(desde + DIECISEIS);
            desde += 2 * DIECISEIS;
        };
        while (desde < rapido_hasta && rapido_hasta - desde > 2 * DIECISEIS * PARES_POR_SUMA) {
            for (std::size_t n = 0; n < PARES_POR_SUMA; ++n) dos_bloques();
            total += sumar_contadores(contadores);
            contadores = dieciseis{};
        }
        while (desde + 2 * DIECISEIS <= rapido_hasta) dos_bloques();
        if (desde + DIECISEIS <= rapido_hasta) {
            contadores -= marcas(desde);
            desde += DIECISEIS;
        }
        if (desde < hasta && hasta - desde < DIECISEIS && desde + DIECISEIS <= limite) {
            contadores -= marcas(desde) & primeros(hasta - desde);
            desde = hasta;
        }
        for (; desde < hasta; ++desde) total += marcado(desde) ? 1 : 0;
        return total + sumar_contadores(contadores);
    }

    std::string_view texto_;
    bool con_cr_;
    std::size_t finales_hasta_;  // where finales may look: up to the last byte when CR is looked for
};

}  // namespace

linea_columna posiciones_texto::de(std::size_t desplazamiento) {
    desplazamiento = std::min(desplazamiento, texto_.size());
    if (desplazamiento < posicion_) {
        posicion_ = 0;
        donde_ = {};
        cr_ = buscado_ = 0;
    }
    // The lines are counted up to the start of the last one; the columns on the last one only.
    const recorrido texto(texto_, cr_antes_de(desplazamiento));
    const std::size_t inicio = texto.inicio_de_linea(posicion_, desplazamiento);
    if (inicio != posicion_) {
        donde_.linea += texto.lineas(posicion_, inicio);
        donde_.columna = 1;
    }
    if (inicio != desplazamiento) donde_.columna += texto.caracteres(inicio, desplazamiento);
    posicion_ = desplazamiento;
    return donde_;
}

// Whether a CR lies from `posicion_` up to `hasta`, where cr_antes_de cannot tell at once. The text is
// searched a block ahead of what is asked, so that offsets close together share one search, and a long text
// asked for a few offsets near its start is not searched to its end.
bool posiciones_texto::buscar_cr(std::size_t hasta) {
    constexpr std::size_t ADELANTO = 1 << 16;
    if (cr_ < posicion_) cr_ = buscado_ = posicion_;  // the walk has passed it: nothing is known beyond
    if (cr_ == buscado_ && buscado_ < hasta) {
        buscado_ = std::min(texto_.size(), std::max(hasta, cr_ + ADELANTO));
        const std::size_t hallado = texto_.substr(cr_, buscado_ - cr_).find('\r');
        cr_ = hallado == std::string_view::npos ? buscado_ : cr_ + hallado;
    }
    return cr_ < hasta;
}

}  // namespace quizena
