#pragma once
// The interchange formats, one row each: what the companion offers (--format, the extensions, its help
// texts) and what import and export call all come from this table. A new format is a reader and writer
// (a file pair) and one row in tabla_formatos.cpp.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/libreria.h"
#include "formatos/importacion.h"

namespace quizena {

struct formato_texto {
    // Every reader adds the rows it reads to `filas` and returns what else it found; it stops as soon as
    // the text can no longer become a library.
    using lector = lectura (*)(std::string_view texto, const opciones_banco& opciones,
                               libreria_entrada& filas);
    using escritor = std::string (*)(const libreria& lib);

    std::string_view nombre;    // as --format takes it: "moodlexml"
    std::string_view mostrado;  // as messages name it: "Moodle XML"
    // The file-name endings that choose it (any case), the usual one first.
    std::vector<std::string_view> extensiones;
    // A question bank holds kinds of questions the game does not have; --skip-unfit leaves them out.
    bool banco = false;
    bool con_categorias = true;   // false: every question of an import goes to the category --category names
    bool copia_exacta = false;    // keeps everything, the Check-ID and unused categories included
    std::string_view que_guarda;  // for export's help, when it is no bank: "(one row per question)"
    lector leer = nullptr;
    escritor escribir = nullptr;

    bool operator==(const formato_texto& otro) const { return nombre == otro.nombre; }
};

// Every format, in the order the companion lists them.
std::span<const formato_texto> formatos_texto();
// By the name --format takes, in any case.
const formato_texto* formato_llamado(std::string_view nombre);
// From a file name's extension, in any case.
const formato_texto* formato_por_extension(std::string nombre);
// The one format that keeps a library whole.
const formato_texto& formato_exacto();

}  // namespace quizena
