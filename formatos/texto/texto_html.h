#pragma once
// Question banks keep their texts as HTML ("<p>Capital de <b>Espa&ntilde;a</b>?</p>"); the game shows
// plain text on one line.

#include <optional>
#include <string>
#include <string_view>

namespace quizena {

// The text a browser would show, on one line: tags and comments dropped, entities decoded (the
// numeric ones and the named ones for every character Windows-1252 has), each run of blanks and line
// breaks made one space, and blanks at either end dropped, no-break spaces included. A '<' that starts no
// tag, and an entity that is not known, stay as written. `html` is well-formed UTF-8, and so is the result.
std::string texto_de_html(std::string_view html);

// What texto_de_html gives, as a part of `html`, when the text needs no work but dropping the blanks at
// its ends and one <p> element around it: printable ASCII with no '<' or '&' and no two blanks together,
// as platforms write most texts ("<p>Color del cielo?</p>"). Nothing for any other text, which must then
// be reduced in full.
std::optional<std::string_view> html_llano(std::string_view html);

}  // namespace quizena
