#pragma once
// A library as an import file describes it, before any check: every value keeps the byte offset where
// it starts in the file, so that each problem can be shown at its line and column. The CSV and JSON
// readers fill it; construir_libreria checks it whole and only then builds the library.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "checkid.h"
#include "libreria.h"
#include "problema.h"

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
