#pragma once
// Line-based formats read their text a line at a time, each line knowing where it starts.

#include <cstddef>
#include <string_view>
#include <vector>

struct linea_texto {
    std::string_view texto;  // without its line end
    std::size_t desplazamiento = 0;
};

// The lines of a text; CR, LF and CR LF each end one.
std::vector<linea_texto> partir_lineas(std::string_view texto);

// Without the spaces and tabs at either end.
std::string_view sin_blancos(std::string_view texto);

inline bool en_blanco(std::string_view linea) { return sin_blancos(linea).empty(); }
