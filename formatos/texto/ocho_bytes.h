#pragma once
// Eight bytes of a text tested at once, as one 64-bit word: most of any text holds none of the few bytes
// a reader stops at, and a word at a time passes over it eight times faster than a byte at a time.

#include <cstdint>
#include <cstring>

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

}  // namespace quizena::ocho_bytes
