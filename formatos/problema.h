#pragma once
// One thing wrong with an input, at the byte where it lies: the commands turn the offset into a line and
// column (an import text) or show it as it is (a library's bytes).

#include <cstddef>
#include <string>

namespace quizena {

struct problema {
    std::size_t desplazamiento = 0;
    std::string mensaje;
};

// The commands show at most this many problems, and an import's reader stops once it has found more,
// so that a file of bad rows costs no more than its first ones.
inline constexpr std::size_t PROBLEMAS_MAXIMOS = 100;

// Orders problems as they lie in the text.
inline bool antes_en_el_texto(const problema& a, const problema& b) {
    return a.desplazamiento < b.desplazamiento;
}

}  // namespace quizena
