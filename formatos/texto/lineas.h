#pragma once
// Line-based formats read their text a line at a time, each line knowing where it starts.

#include <cstddef>
#include <string_view>
#include <vector>

namespace quizena {

struct linea_texto {
    std::string_view texto;  // without its line end
    std::size_t desplazamiento = 0;
};

// The lines of a text one after another, each found only when the reader gets to it: a reader that stops
// early never looks at the rest of a large text. CR, LF and CR LF each end one.
class cursor_lineas {
public:
    explicit cursor_lineas(std::string_view texto);

    bool al_final() const { return al_final_; }
    // The line the cursor is on; only while not al_final().
    const linea_texto& actual() const { return actual_; }
    void avanzar() { tomar_linea(siguiente_); }
    // To the line that starts at `inicio`, after the current one: a reader that took several lines at
    // once goes on from there.
    void ir_a(std::size_t inicio) { tomar_linea(inicio); }

private:
    void tomar_linea(std::size_t inicio);

    std::string_view texto_;
    linea_texto actual_;
    std::size_t siguiente_ = 0;  // where the line after the current one starts
    // The first CR and the first LF at or after the current line, or the text's size.
    std::size_t proximo_cr_ = 0;
    std::size_t proximo_lf_ = 0;
    bool al_final_ = false;
};

// The lines of a text, listed at once.
std::vector<linea_texto> partir_lineas(std::string_view texto);

// Without the spaces and tabs at either end.
std::string_view sin_blancos(std::string_view texto);

inline bool en_blanco(std::string_view linea) { return sin_blancos(linea).empty(); }

}  // namespace quizena
