#pragma once
// GIFT, the question-bank format written by hand: a question's text, then its answers in braces, "="
// before the right one and "~" before each wrong one. Questions are parted by blank lines; lines that
// start with "//" are comments; "$CATEGORY: a/b/c" puts the questions after it in category "c".
//
//   $CATEGORY: Cine
//
//   ::Titulo:: Color del cielo? {
//       =Azul
//       ~Rojo#feedback
//       ~Verde
//       ~Gris
//   }
//
// A title and feedback are skipped. "\~ \= \# \{ \} \:" and "\\" stand for the character, "\n" for a line
// break. "[html]" before the text reduces it and its answers from HTML to text; "[moodle]", "[plain]" and
// "[markdown]" take them as written. Text after the closing brace makes a missing-word question, whose
// text has "_____" where the answers stood.

#include <string>
#include <string_view>

#include "core/libreria.h"
#include "formatos/bancos.h"

namespace quizena {

// Reads well-formed UTF-8 text without its byte-order mark. A brace that is never closed, or closed
// without being opened, stops the reading: where a question ends is then unknown.
lectura leer_gift(std::string_view texto, const opciones_banco& opciones, libreria_entrada& entrada);

// The same reading, with every block read the general way: leer_gift takes a block that is one plain
// multiple-choice question in a single walk of its bytes, and must give exactly what this gives.
lectura leer_gift_sin_atajo(std::string_view texto, libreria_entrada& entrada);

// The library's categories and questions with LF line ends, every special character escaped.
std::string escribir_gift(const libreria& lib);

}  // namespace quizena
