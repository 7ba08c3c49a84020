#pragma once
// A library as an import file describes it, before any check: every value keeps the byte offset where
// it starts in the file, so that each problem can be shown at its line and column. Every reader fills it;
// comprobar_fila checks a row on its own, construir_libreria checks them together and only then builds the
// library.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/checkid.h"
#include "core/libreria.h"
#include "formatos/problema.h"

namespace quizena {

struct texto_entrada {
    std::string utf8;
    std::size_t desplazamiento = 0;
};

struct numero_entrada {
    std::int64_t valor = 0;  // held within the limits of its type; `escrito` is what the file says
    std::size_t desplazamiento = 0;
    std::string escrito;
};

// A row names its category by name (empty: no category) or, in JSON, by its number in the category list.
struct categoria_entrada {
    std::optional<numero_entrada> numero;
    texto_entrada nombre;
};

// A value the reader could not take (missing, or of the wrong kind) is left empty here: the reader has
// already reported it, and the row is checked for its other problems all the same.
struct fila_entrada {
    std::size_t desplazamiento = 0;
    categoria_entrada categoria;
    bool solo_categoria = false;  // a row that only names a category, so that it exists in its place
    std::optional<texto_entrada> pregunta;
    std::array<std::optional<texto_entrada>, 4> respuestas;
    std::optional<numero_entrada> correcta;
};

// What a reader has taken so far. Readers add through anadir_categoria and anadir_fila, and stop as soon
// as `hay_que_parar` says that the file can no longer become a library, so that the rows kept stay few
// (at most 1,025 questions) whatever the size of the file.
class libreria_entrada {
public:
    std::vector<texto_entrada> categorias;  // name slots listed in order; duplicates and empty names kept
    std::optional<numero_entrada> checkid;
    std::vector<fila_entrada> filas;
    // The editor's "Aplicar" stores empty texts, while "Anadir pregunta" refuses them: an exact copy of a
    // library (JSON) may hold them, a list of new questions (CSV) may not.
    bool textos_vacios_permitidos = false;
    bool completa = true;               // false when the reader dropped a row or a value it has reported
    std::optional<std::size_t> parada;  // where the reader stopped before the end of the text

    void anadir_categoria(texto_entrada nombre);
    // A row that only names a category already named adds nothing and is not kept.
    void anadir_fila(fila_entrada fila);
    // True once there are more categories or questions than a library holds, or too many problems.
    bool hay_que_parar(const std::vector<problema>& problemas) const;
    // Notes that the reader stops at `desplazamiento`, before the end of the text.
    void parar_en(std::size_t desplazamiento);

private:
    bool nombre_nuevo(const std::string& nombre);

    std::set<std::string> nombres_vistos_;  // each name once; a bank may declare many
    std::size_t preguntas_ = 0;
};

// What every reader gives besides the rows it adds to its libreria_entrada. CSV and JSON only stop on
// errors; a bank also names the questions that are not of the game's shape.
struct lectura {
    std::vector<problema> errores;   // the file cannot be imported as it is
    std::vector<problema> no_aptas;  // questions of kinds the game does not have, left out of the rows
    // After them: where each question a bank's reader set aside, past what a library holds, starts. They
    // share one reason (motivo_de_mas, formatos/bancos.h): a large bank sets tens of thousands aside.
    std::vector<std::size_t> de_mas;
    std::vector<problema> avisos;  // how the reader read something written loosely; nothing is lost
    std::size_t preguntas = 0;     // every question a bank's reader saw, fitting or not
};

// What only some formats take on import.
struct opciones_banco {
    std::string categoria;         // Aiken has no categories: every question goes to this one (empty: none)
    bool omitir_no_aptas = false;  // import the questions that fit and list the others, instead of refusing
};

// A row checked on its own, apart from the rest of the file: each text converted to Windows-1252 and
// fitted to its field, the right answer in range. Whatever depends on the other rows (the category
// numbers of a list, how many categories and questions there are) is left to construir_libreria.
struct fila_comprobada {
    std::optional<std::string> categoria;  // the category name's bytes; empty for none or a number
    std::optional<problema> problema_categoria;
    std::string pregunta;
    std::array<std::string, 4> respuestas;
    std::int32_t correcta = 0;
    std::vector<problema> problemas_pregunta;  // of the question's texts and its right answer
    bool completa = true;                      // false when the reader left a value out

    bool buena() const { return !problema_categoria && problemas_pregunta.empty() && completa; }
    std::vector<problema> problemas() const;
};

// The one check of a row, for the import and for a category named on the command line. `vacios`: the
// row's question and answers may be empty (see textos_vacios_permitidos).
fila_comprobada comprobar_fila(const fila_entrada& fila, bool vacios);

// True when a question of these texts is stored as written: each is ASCII other than U+0000 (its own
// Windows-1252 bytes), not empty, and fits its field, so that comprobar_fila finds nothing in them. False
// says nothing: the texts must be checked. Readers use it to tell a fitting question without building it.
bool textos_tal_cual(std::string_view pregunta, const std::array<std::string_view, 4>& respuestas);

// textos_tal_cual for texts that a reader took only where they are printable ASCII (a byte from ' ' to
// '~'): such bytes are their own Windows-1252 ones and never zero, so all there is left to ask is whether
// any text is empty or longer than its field. A reader that cuts tens of thousands of such texts out of a
// bank does not walk them once more.
bool textos_ascii_tal_cual(std::string_view pregunta, const std::array<std::string_view, 4>& respuestas);

struct resultado_construccion {
    bool construida = false;
    std::vector<problema> problemas;
    std::int32_t checkid = CHECKID_POR_OMISION;
};

// Checks every row and, when all are good and whole, fills `lib` (a fresh library) the way the editor would:
// the categories in the order they first appear, then the questions in row order. `checkid_forzado`, when
// given, replaces whatever the file says.
resultado_construccion construir_libreria(const libreria_entrada& entrada, libreria& lib,
                                          std::optional<std::int32_t> checkid_forzado);

}  // namespace quizena
