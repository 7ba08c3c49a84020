#include "lineas.h"

namespace {

bool es_blanco(char c) { return c == ' ' || c == '\t'; }

// The lines partir_lineas finds, or one more: one per line end, and the last line. Counted first, so that
// a text of millions of lines gets its list at once instead of growing it through copies of twice the size.
std::size_t lineas_como_mucho(std::string_view texto) {
    std::size_t lineas = 1;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const bool cr_solo = texto[i] == '\r' && (i + 1 == texto.size() || texto[i + 1] != '\n');
        if (texto[i] == '\n' || cr_solo) ++lineas;
    }
    return lineas;
}

}  // namespace

std::vector<linea_texto> partir_lineas(std::string_view texto) {
    std::vector<linea_texto> lineas;
    lineas.reserve(lineas_como_mucho(texto));
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '\r' && texto[i] != '\n') continue;
        lineas.push_back({texto.substr(inicio, i - inicio), inicio});
        if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        inicio = i + 1;
    }
    if (inicio < texto.size()) lineas.push_back({texto.substr(inicio), inicio});
    return lineas;
}

// Byte by byte: find_first_not_of searches the set of blanks once for every byte of the text. An empty
// result still points into `texto` (at its end), so that its place in the text can be told.
std::string_view sin_blancos(std::string_view texto) {
    while (!texto.empty() && es_blanco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && es_blanco(texto.back())) texto.remove_suffix(1);
    return texto;
}
