#pragma once
// What the three question-bank formats (Aiken, GIFT, Moodle XML) share: their readers give the rows of
// the questions that have the game's shape and name every other question; the category paths of GIFT
// and Moodle XML; and the rule that keeps a bank's questions when some of them do not fit the game.

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "formatos/importacion.h"

namespace quizena {

// A bank holds far more kinds of questions than the game. Its reader puts the four-answer,
// one-right-answer questions into the rows and names each other one in its `lectura`'s `no_aptas`, at
// its place in the file; its `errores` list only what stops the file from being read at all.

// The reasons a bank's question is not of the game's shape, shared by the three readers.
inline constexpr std::string_view SOLO_OPCION_MULTIPLE =
    ": the game takes only multiple-choice questions with four answers, one of them right";
std::string por_cuantas_respuestas(std::size_t respuestas, std::size_t correctas);  // empty when 4 and 1

// The number of the right answer, the `indice`-th from 0, as a row holds it.
numero_entrada numero_de_respuesta(std::size_t indice, std::size_t desplazamiento);

// More questions than this in one bank is refused outright, and so are more category declarations: a
// library holds 1,024 questions and 10 categories, and every one read is kept in memory.
inline constexpr std::size_t MAX_PREGUNTAS_BANCO = 100000;

// Why a question cannot go into the library: as many as it holds come before it.
const std::string& motivo_de_mas();

// Category paths as GIFT and Moodle XML write them, "$course$/top/Cine": elements separated by "/", a
// "/" inside a name doubled. The game has no nesting: a category is the path's last element.
std::vector<std::string> elementos_ruta(std::string_view ruta);
std::string ruta_de_nombre(std::string_view nombre);

// Gathers what a bank's reader finds: its categories in file order, its questions under them, the
// questions that are not of the game's shape and the errors that stop the reading.
//
// A path that holds no questions of its own but is the parent of a later one ("$course$/top" before
// "$course$/top/Cine") is a folder, as learning platforms export them, and is not made a category.
// Every other path becomes a category in its place, even with no questions, so that a library's unused
// categories come back. Paths that end in the same name become one category, which is told once.
class recolector_banco {
public:
    explicit recolector_banco(libreria_entrada& entrada) : entrada_(entrada) {}

    // A category by its path, split by elementos_ruta.
    void declarar(std::vector<std::string> ruta, std::size_t desplazamiento);
    // The question goes under the current category.
    void anadir_pregunta(fila_entrada fila);
    // For a question with nothing wrong in its texts and answers (see textos_tal_cual), before its row is
    // built: true when the bank cannot hold it anyway, and it has been counted and set aside as
    // anadir_pregunta would have; the reader then builds no row.
    bool apartar_si_sobra(std::size_t desplazamiento);
    void no_apta(std::size_t desplazamiento, std::string motivo);
    void aviso(std::size_t desplazamiento, std::string mensaje);
    void error(std::size_t desplazamiento, std::string mensaje);
    // False once an error stops the reading, or the bank is over MAX_PREGUNTAS_BANCO questions or
    // categories.
    bool sigue() const { return leido_.errores.empty(); }
    // What was read, once the reading is over.
    lectura resultado();

private:
    struct ruta_declarada {
        std::vector<std::string> elementos;
        std::size_t desplazamiento;
        bool con_preguntas = false;
    };

    bool contar(std::size_t desplazamiento);  // false past MAX_PREGUNTAS_BANCO, reported once
    void demasiadas(std::size_t desplazamiento);
    void apartar(std::size_t desplazamiento);  // a question past the limit, already counted
    [[gnu::cold]] void apartar_la_primera(std::size_t desplazamiento);  // kept out of apartar's quick path
    bool pasada_del_limite(const fila_entrada& fila);                   // `fila` is of the current category
    // True when no fitting question of the current category can go into the library any more.
    bool sobra_en_la_actual();
    void quitar_carpetas();
    void avisar_fusiones();

    libreria_entrada& entrada_;
    lectura leido_;
    std::vector<ruta_declarada> rutas_;  // in file order
    texto_entrada actual_;               // the category of the questions that follow; empty for none
    bool actual_sobra_ = false;          // what sobra_en_la_actual found, once it is true

    // What pasada_del_limite needs to know of the questions before: the names of every category declared
    // and of every question that fits, how many fitting questions are sure to go into the library
    // (unless 1,024 go in before them), and the names of the fitting questions kept in the rows.
    std::set<std::string, std::less<>> nombres_posibles_;
    std::size_t seguras_ = 0;
    std::set<std::string, std::less<>> nombres_con_fila_;
    std::vector<std::size_t> pasadas_del_limite_;  // where the questions set aside as they came start
};

// The questions of a list of problems that are there for motivo_de_mas(): only where each starts. In the
// list's order they stand after its first `tras` problems.
struct preguntas_de_mas {
    std::vector<std::size_t> desplazamientos;
    std::size_t tras = 0;
};

// A bank as import takes it: what refuses it, and with --skip-unfit what is left out instead.
struct banco_a_importar {
    std::vector<problema> problemas;   // errors, and with all-or-nothing import the questions that do not fit
    std::vector<problema> omitidas;    // with --skip-unfit: questions (and categories) left out
    preguntas_de_mas omitidas_de_mas;  // with --skip-unfit: more questions left out, among `omitidas`
    std::vector<problema> avisos;      // what was read loosely, told in any case
    std::size_t preguntas_vistas = 0;
    std::size_t preguntas_omitidas = 0;
    bool solo_no_aptas = false;  // no error: every problem is a question that does not fit
};

// Sorts out what the reader found: the rows that do not fit are taken out of `filas`, and when the
// file could not be read at all, every row is, and `filas` is marked incomplete.
banco_a_importar preparar_importacion(lectura leido, libreria_entrada& filas, bool omitir_no_aptas);

// What apartar_no_aptas takes out: why, for each row, and how many of those rows were questions (the
// others declare a category).
struct no_aptas_apartadas {
    std::vector<problema> motivos;
    std::size_t preguntas = 0;
};

// Takes out of `entrada` every row the library cannot hold (texts outside Windows-1252 or too long for
// their fields, empty texts, an eleventh category, questions past the 1,024th), so that the others can
// be imported alone. With `solo_categorias_usadas`, a category none of whose questions is kept is taken
// out too, before the categories are counted.
no_aptas_apartadas apartar_no_aptas(libreria_entrada& entrada, bool solo_categorias_usadas);

}  // namespace quizena
