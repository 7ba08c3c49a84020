#pragma once
// What makes a library a bad quiz rather than a bad file: the game plays it all the same, but players
// meet a question twice, two answers alike, an empty text or a category with nothing in it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/libreria.h"

namespace quizena {

// One finding, about a question (numbered in file order from 1) or about a category.
struct hallazgo {
    enum class clase {
        texto_vacio,             // `texto` of the question is empty
        texto_con_blancos,       // `texto` of the question has blanks at an end
        pregunta_repetida,       // the same text as question `otra`
        respuestas_iguales,      // answers `texto` and `otra` are alike, neither the correct one
        correcta_repetida,       // the correct answer `texto` is also wrong answer `otra`
        nombre_con_blancos,      // the category's name has blanks at an end
        categoria_sin_preguntas  // no question is in the category
    };
    clase que;
    std::size_t pregunta = 0;    // 0 for a finding about a category
    std::int32_t categoria = 0;  // the question's category number, or the category the finding is about
    int texto = 0;               // 0 the question, 1 to 4 an answer
    std::size_t otra = 0;        // the other answer, or the earlier question

    bool sobre_categoria() const { return pregunta == 0; }
    bool operator==(const hallazgo&) const = default;
};

// Every finding, question by question in file order and then category by category: two questions with
// the same text, two answers of one question alike, an empty question or answer, blanks at either end
// of a text or category name, and a category no question uses. Texts are compared without the blanks at
// their ends.
std::vector<hallazgo> revisar_contenido(const libreria& lib);

}  // namespace quizena
