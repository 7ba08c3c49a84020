#pragma once
// Libraries as CSV (RFC 4180, UTF-8): a header row, then one row per question with its category name,
// question, four answers and the number of the correct answer. Spreadsheet programs read and write it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/libreria.h"
#include "formatos/importacion.h"

namespace quizena {

inline constexpr std::array<std::string_view, 7> COLUMNAS_CSV = {"category", "question", "answer1", "answer2",
                                                                 "answer3",  "answer4",  "correct"};

// Reads well-formed UTF-8 text that no longer has a byte-order mark. A row whose cells are all empty
// but the category declares that category in its place; rows whose cells are all empty are skipped.
lectura leer_csv(std::string_view texto, const opciones_banco& opciones, libreria_entrada& entrada);

// The library as CSV with a byte-order mark (so that spreadsheet programs take it for UTF-8) and CR LF
// line ends. When the questions alone would not bring the categories back in their slots (a category
// no question uses, or categories first used out of order), a row naming each category comes first.
std::string escribir_csv(const libreria& lib);

}  // namespace quizena
