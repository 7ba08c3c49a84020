#pragma once
// A library laid out for reading in a terminal, in UTF-8.

#include <string>
#include <string_view>

#include "core/libreria.h"
#include "formatos/contenido.h"

namespace quizena {

// Windows-1252 bytes as UTF-8 for a terminal: control bytes and the five bytes the code page leaves
// undefined are shown as \xNN, so that a file cannot move the cursor or change the terminal's state.
std::string para_terminal(std::string_view bytes);

std::string describir_libreria(const libreria& lib, const std::string& nombre_archivo);

// A finding of check --content as one line, naming its question by number and its category.
std::string describir_hallazgo(const hallazgo& encontrado, const libreria& lib);

}  // namespace quizena
