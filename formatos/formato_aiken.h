#pragma once
// Aiken, the simplest question-bank format: a question on its own line, its options lettered "A)" or
// "A." from A on, then "ANSWER: X". Questions are parted by blank lines; there are no categories.
//
//   Color del cielo?
//   A) Azul
//   B) Rojo
//   C) Verde
//   D) Gris
//   ANSWER: A

#include <string>
#include <string_view>

#include "core/libreria.h"
#include "formatos/bancos.h"

namespace quizena {

// Reads well-formed UTF-8 text without its byte-order mark. Every question goes to `opciones.categoria`
// (empty: none). Texts lose the blanks at their ends; a question written over several lines is joined with
// spaces.
lectura leer_aiken(std::string_view texto, const opciones_banco& opciones, libreria_entrada& entrada);

// The questions in file order, with LF line ends; categories are left out.
std::string escribir_aiken(const libreria& lib);

}  // namespace quizena
