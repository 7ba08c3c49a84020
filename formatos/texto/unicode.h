#pragma once
// UTF-8 text as the command line reads and writes it: strict validation, decoding, encoding (all three
// by utfcpp, whose namespace is `utf8`), text made safe for a terminal, and the line and column of a
// byte offset for messages.

#include <cstddef>
#include <string>
#include <string_view>

namespace quizena {

namespace unicode {

inline constexpr std::size_t SIN_ERROR = std::string_view::npos;

// The byte-order mark some programs put before UTF-8 text.
inline constexpr std::string_view MARCA = "\xEF\xBB\xBF";

// The text without a leading byte-order mark.
std::string_view sin_marca(std::string_view texto);

// C0 and C1 control characters and DEL: never shown as themselves.
bool es_control(char32_t punto);

// Offset of the first byte that does not belong to a well-formed sequence (overlong forms, surrogates
// and values above U+10FFFF are not well-formed), or SIN_ERROR.
std::size_t primer_error(std::string_view texto);

// The code point that starts at `pos` in well-formed text; `pos` moves past it.
char32_t leer(std::string_view texto, std::size_t& pos);

void anadir(std::string& salida, char32_t punto);

// "U+00E9" and, for a printable character, the character itself: "'é' (U+00E9)".
std::string describir(char32_t punto);

// Text for a terminal, whatever it holds: control characters are shown as \x1B (C0 and DEL) or \u0085
// (C1), and bytes that are not UTF-8 as \xFF, so that no file or name can move the cursor or change the
// terminal's state.
std::string visible(std::string_view texto);
void anadir_visible(std::string& salida, std::string_view texto);  // visible(texto), put after `salida`

}  // namespace unicode

struct linea_columna {
    std::size_t linea = 1;
    std::size_t columna = 1;  // in characters, so that it matches what an editor shows
};

// Line and column of byte offsets in one text. CR, LF and CR LF each end a line. Asked for offsets in
// increasing order, it walks the text once, however many offsets there are; an earlier offset starts the
// walk again from the beginning.
class posiciones_texto {
public:
    explicit posiciones_texto(std::string_view texto) : texto_(texto) {}
    linea_columna de(std::size_t desplazamiento);

private:
    // Whether a CR lies from `posicion_` up to `hasta`: at once while `hasta` is no further than the CR
    // found last or the end of the stretch searched.
    bool cr_antes_de(std::size_t hasta) { return hasta > cr_ && buscar_cr(hasta); }
    bool buscar_cr(std::size_t hasta);

    std::string_view texto_;
    std::size_t posicion_ = 0;  // how far the walk has got
    linea_columna donde_;       // the place of `posicion_`
    // Most texts hold no CR, and the walk is quicker when it knows there is none: the first CR from
    // `posicion_` on when it lies before `buscado_`; else there is none before `buscado_`, and `cr_` is
    // `buscado_`.
    std::size_t cr_ = 0;
    std::size_t buscado_ = 0;
};

}  // namespace quizena
