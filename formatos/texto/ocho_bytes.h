#pragma once
// Eight bytes of a text tested at once, as one 64-bit word: most of any text holds none of the few bytes
// a reader stops at, and a word at a time passes over it eight times faster than a byte at a time. The
// search for one of three bytes goes sixteen at a time first where the machine has SSE2.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quizena::ocho_bytes {

inline constexpr std::uint64_t UNOS = 0x0101010101010101u;
inline constexpr std::uint64_t ALTOS = 0x8080808080808080u;

// The eight bytes from `bytes` on, in the machine's byte order.
inline std::uint64_t palabra(const char* bytes) {
    std::uint64_t valor = 0;
    std::memcpy(&valor, bytes, sizeof valor);
    return valor;
}

// The high bit of each byte of `valor` that holds `byte`. A byte of `valor ^ (byte * UNOS)` is zero where
// `valor` holds `byte`; the subtraction's borrow may also mark bytes after such a byte, but never one
// before the first, so the result is zero exactly when no byte matches, and its lowest marked byte (in
// the order of the text, on a little-endian machine) is the first match.
inline std::uint64_t iguales(std::uint64_t valor, char byte) {
    const std::uint64_t v = valor ^ (static_cast<unsigned char>(byte) * UNOS);
    return (v - UNOS) & ~v & ALTOS;
}

// The high bit of each byte of `valor` that holds `byte`, and of no other byte: exact where iguales only
// finds the first, at a few more operations.
inline std::uint64_t iguales_exactos(std::uint64_t valor, char byte) {
    const std::uint64_t v = valor ^ (static_cast<unsigned char>(byte) * UNOS);
    return ~(((v & ~ALTOS) + ~ALTOS) | v) & ALTOS;
}

// The first byte from `desde` on, before `fin`, that is `buscado`; `fin` when there is none. `marcas`
// gives the high bit of each byte of a word that is `buscado`, and may mark wrongly only bytes after the
// first right mark, as iguales does.
template <class funcion_marcas, class funcion_buscado>
const char* primera(const char* desde, const char* fin, funcion_marcas marcas, funcion_buscado buscado) {
    for (; fin - desde >= static_cast<std::ptrdiff_t>(sizeof(std::uint64_t));
         desde += sizeof(std::uint64_t)) {
        const std::uint64_t halladas = marcas(palabra(desde));
        if (halladas == 0) continue;
        // The first byte in the text is the lowest of the word where bytes are stored that way.
        if constexpr (std::endian::native == std::endian::little)
            return desde + std::countr_zero(halladas) / 8;
        break;
    }
    while (desde != fin && !buscado(*desde)) ++desde;
    return desde;
}

// The first byte from `desde` on, before `fin`, that is `a`, `b` or `c`; `fin` when there is none. Where
// the machine has the instructions for it (every x86-64 does), sixteen bytes are tested at once first.
inline const char* primera_de(const char* desde, const char* fin, char a, char b, char c) {
#if defined(__SSE2__)
    constexpr std::ptrdiff_t DIECISEIS = 16;
    for (; fin - desde >= DIECISEIS; desde += DIECISEIS) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(desde));
        const __m128i halladas = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(a)), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(b))),
            _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)));
        if (const int marcas = _mm_movemask_epi8(halladas))
            return desde + std::countr_zero(static_cast<unsigned>(marcas));
    }
#endif
    return primera(
        desde, fin,
        [=](std::uint64_t bloque) { return iguales(bloque, a) | iguales(bloque, b) | iguales(bloque, c); },
        [=](char byte) { return byte == a || byte == b || byte == c; });
}

}  // namespace quizena::ocho_bytes
