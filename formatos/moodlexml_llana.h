#pragma once
// A Moodle XML question written the plain way platforms export it, read straight from its bytes without
// building pugixml's tree. Most questions of a large bank are such:
//
//   <question type="multichoice">
//     <name><text>P1</text></name>
//     <questiontext format="html"><text><![CDATA[<p>Color del cielo?</p>]]></text></questiontext>
//     <answer fraction="100" format="html"><text>Azul</text><feedback><text>Bien</text></feedback></answer>
//     ...
//   </question>

#include <array>
#include <memory>
#include <optional>
#include <string_view>

namespace quizena {

// An answer's fraction as its attribute writes it; nothing when it is not all a number.
std::optional<double> valor_de_fraccion(std::string_view cifras);

// Whether a text of this format is HTML, to be reduced to its text.
bool formato_html(std::string_view formato);

// The texts of a question of the game's shape, as they are stored.
struct pregunta_llana {
    std::string_view enunciado;
    std::array<std::string_view, 4> respuestas;
};

class moldes_de_pregunta;

// Reads the questions of one bank one after another. A bank writes its questions in the same markup, but
// for their texts: the reader keeps the last few questions it read as models, and a question whose
// markup is a model's reads as the model did, told by comparing its bytes with the model's a word at a
// time, and by finding where each of its texts ends, instead of reading the markup byte by byte.
class lector_preguntas_llanas {
public:
    lector_preguntas_llanas();
    ~lector_preguntas_llanas();
    lector_preguntas_llanas(const lector_preguntas_llanas&) = delete;
    lector_preguntas_llanas& operator=(const lector_preguntas_llanas&) = delete;

    // The texts of `pieza`, all of it one <question> element, when pugixml would read it well-formed and
    // the reader would find a multiple-choice question with one right answer in four whose texts need no
    // work: each is one run of character data or one CDATA section, with no reference and no carriage
    // return, and if HTML one that html_llano takes as it is. Nothing for any other question, and for
    // markup written any less plainly (comments, processing instructions, whitespace around '=', a deep
    // nesting...): pugixml reads those. The texts point into `pieza`.
    std::optional<pregunta_llana> leer(std::string_view pieza);

private:
    std::unique_ptr<moldes_de_pregunta> moldes_;
};

}  // namespace quizena
