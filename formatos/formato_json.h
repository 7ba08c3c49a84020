#pragma once
// Libraries as JSON, the exact copy: the Check-ID, every category slot in use (names no question uses,
// repeated and empty names included) and each question with its category number:
//
//   {"checkid": 12349, "categories": ["Cine"],
//    "questions": [{"category": 1, "question": "...", "answers": ["...", "...", "...", "..."], "correct":
//    1}]}
//
// On import "checkid" and "categories" may be left out, and a question's "category" may be a name
// instead of a number (empty or left out: no category), as in CSV.

#include <string>
#include <string_view>
#include <vector>

#include "core/libreria.h"
#include "formatos/importacion.h"

namespace quizena {

// Reads well-formed UTF-8 text that no longer has a byte-order mark.
lectura leer_json(std::string_view texto, const opciones_banco& opciones, libreria_entrada& entrada);

std::string escribir_json(const libreria& lib);

}  // namespace quizena
