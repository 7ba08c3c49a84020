#pragma once
// The Check-ID as the editor handles it: the window's field holds up to five decimal digits and starts
// with 12349, so a file the editor writes holds 0 to 99999. The window, the core and quizena-lib take
// these facts from here.

#include <cstdint>

namespace quizena {

inline constexpr int CHECKID_DIGITOS = 5;
// What the window's Check-ID field shows when it opens, and what an import stores when told nothing.
inline constexpr std::int32_t CHECKID_POR_OMISION = 12349;
inline constexpr std::int32_t CHECKID_MAXIMO = [] {
    std::int32_t maximo = 0;
    for (int i = 0; i < CHECKID_DIGITOS; ++i) maximo = maximo * 10 + 9;
    return maximo;
}();

// Whether the field can show `checkid`, and so whether the editor could have written it.
constexpr bool checkid_del_editor(std::int64_t checkid) { return checkid >= 0 && checkid <= CHECKID_MAXIMO; }

}  // namespace quizena
