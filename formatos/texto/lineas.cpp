#include "formatos/texto/lineas.h"

#include <algorithm>
#include <cstring>

namespace quizena {

namespace {

bool es_blanco(char c) { return c == ' ' || c == '\t'; }

// The first `c` at or after `desde`, or the text's size. memchr compares many bytes at a time.
std::size_t posicion_de(std::string_view texto, char c, std::size_t desde) {
    if (desde >= texto.size()) return texto.size();
    const void* hallado = std::memchr(texto.data() + desde, c, texto.size() - desde);
    return hallado == nullptr ? texto.size()
                              : static_cast<std::size_t>(static_cast<const char*>(hallado) - texto.data());
}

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

cursor_lineas::cursor_lineas(std::string_view texto)
    : texto_(texto), proximo_cr_(posicion_de(texto, '\r', 0)), proximo_lf_(posicion_de(texto, '\n', 0)) {
    tomar_linea(0);
}

// The next CR and the next LF are remembered: a text with one kind of line end only (most of them) is
// searched for the other once, not once a line to its end.
void cursor_lineas::tomar_linea(std::size_t inicio) {
    if (inicio >= texto_.size()) {
        al_final_ = true;
        return;
    }
    if (proximo_cr_ < inicio) proximo_cr_ = posicion_de(texto_, '\r', inicio);
    if (proximo_lf_ < inicio) proximo_lf_ = posicion_de(texto_, '\n', inicio);
    const std::size_t fin = std::min(proximo_lf_, proximo_cr_);
    actual_ = {texto_.substr(inicio, fin - inicio), inicio};
    const bool cr_lf = fin + 1 < texto_.size() && texto_[fin] == '\r' && texto_[fin + 1] == '\n';
    siguiente_ = fin + (cr_lf ? 2 : 1);
}

std::vector<linea_texto> partir_lineas(std::string_view texto) {
    std::vector<linea_texto> lineas;
    lineas.reserve(lineas_como_mucho(texto));
    for (cursor_lineas cursor(texto); !cursor.al_final(); cursor.avanzar()) lineas.push_back(cursor.actual());
    return lineas;
}

// Byte by byte: find_first_not_of searches the set of blanks once for every byte of the text. An empty
// result still points into `texto` (at its end), so that its place in the text can be told.
std::string_view sin_blancos(std::string_view texto) {
    while (!texto.empty() && es_blanco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && es_blanco(texto.back())) texto.remove_suffix(1);
    return texto;
}

}  // namespace quizena
