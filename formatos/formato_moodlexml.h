#pragma once
// Moodle XML, the question-bank format learning platforms export whole: a <quiz> of <question>
// elements. A question of type "category" sets the category of the questions after it (the last
// element of its path); a "multichoice" one with <single>true</single> (or none), a <questiontext> and
// <answer fraction="..."> elements is a question of the game when four answers are given and exactly
// one has fraction 100, the others 0 or less.
//
//   <quiz>
//     <question type="category"><category><text>$course$/top/Cine</text></category></question>
//     <question type="multichoice">
//       <questiontext format="html"><text><![CDATA[<p>Color del cielo?</p>]]></text></questiontext>
//       <answer fraction="100"><text>Azul</text></answer>
//       <answer fraction="0"><text>Rojo</text></answer>
//       ...
//     </question>
//   </quiz>
//
// Texts in format "html" (the default) or "moodle_auto_format" are reduced to their text;
// "plain_text" and "markdown" are taken as written.

#include <optional>
#include <string>
#include <string_view>

#include "core/libreria.h"
#include "formatos/bancos.h"

namespace quizena {

// Reads well-formed UTF-8 text without its byte-order mark, with pugixml. A document type declaration
// is refused, so no entity is ever defined: pugixml itself reads no external file and expands only the
// five predefined entities and character references.
lectura leer_moodlexml(std::string_view texto, const opciones_banco& opciones, libreria_entrada& entrada);

// The two ways leer_moodlexml reads. One question at a time, so that the tree of the whole document is
// never held: nothing (and `entrada` left with what it read) when the document is not one this way can
// read exactly as the whole tree would, which is then the way: its tree gives every refusal and its
// place.
std::optional<lectura> leer_moodlexml_por_preguntas(std::string_view texto, libreria_entrada& entrada);
lectura leer_moodlexml_entero(std::string_view texto, libreria_entrada& entrada);

// The library's categories and questions, texts as "plain_text" so that they come back as they are.
std::string escribir_moodlexml(const libreria& lib);

}  // namespace quizena
