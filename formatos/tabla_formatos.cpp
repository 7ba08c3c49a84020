/*
 * Holds the table of text formats the program reads and writes, each with its names, file
 * extensions, flags and its reader and writer, and finds an entry by name, by a file name's
 * ending, or as the one kept as an exact copy. Every lookup goes through tabla(), so the table is
 * built once and each pointer returned stays valid for the program's life.
 */
#include "formatos/tabla_formatos.h"

#include <algorithm>
#include <cctype>

#include "formatos/formato_aiken.h"
#include "formatos/formato_csv.h"
#include "formatos/formato_gift.h"
#include "formatos/formato_json.h"
#include "formatos/formato_moodlexml.h"

namespace quizena {

namespace {

// Built on first use, so that code running before main (another file's constants) finds it whole.
const std::vector<formato_texto>& tabla() {
    // Order counts: formato_por_extension takes the first entry whose extension matches, and
    // formato_exacto the first with copia_exacta, which here is only json. Names and extensions
    // are written in lower case, since lookups lower the text they compare.
    static const std::vector<formato_texto> FORMATOS = {
        {.nombre = "csv",
         .mostrado = "CSV",
         .extensiones = {".csv"},
         .banco = false,
         .con_categorias = true,
         .copia_exacta = false,
         .que_guarda = "(one row per question)",
         .leer = leer_csv,
         .escribir = escribir_csv},
        {.nombre = "json",
         .mostrado = "JSON",
         .extensiones = {".json"},
         .banco = false,
         .con_categorias = true,
         .copia_exacta = true,
         .que_guarda = "(an exact copy)",
         .leer = leer_json,
         .escribir = escribir_json},
        {.nombre = "aiken",
         .mostrado = "Aiken",
         .extensiones = {".aiken", ".aiken.txt"},
         .banco = true,
         .con_categorias = false,
         .copia_exacta = false,
         .que_guarda = "",
         .leer = leer_aiken,
         .escribir = escribir_aiken},
        {.nombre = "gift",
         .mostrado = "GIFT",
         .extensiones = {".gift", ".gift.txt"},
         .banco = true,
         .con_categorias = true,
         .copia_exacta = false,
         .que_guarda = "",
         .leer = leer_gift,
         .escribir = escribir_gift},
        {.nombre = "moodlexml",
         .mostrado = "Moodle XML",
         .extensiones = {".xml"},
         .banco = true,
         .con_categorias = true,
         .copia_exacta = false,
         .que_guarda = "",
         .leer = leer_moodlexml,
         .escribir = escribir_moodlexml},
    };
    return FORMATOS;
}

std::string en_minusculas(std::string texto) {
    // Each char goes through unsigned char so that bytes above 127 reach std::tolower as
    // non-negative values.
    std::transform(texto.begin(), texto.end(), texto.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return texto;
}

}  // namespace

std::span<const formato_texto> formatos_texto() { return tabla(); }

const formato_texto* formato_llamado(std::string_view nombre) {
    // "GIFT" becomes "gift" and finds the GIFT entry; a name matching no entry, the empty one
    // included, gives nullptr.
    const std::string buscado = en_minusculas(std::string(nombre));
    const std::vector<formato_texto>& formatos = tabla();
    const auto encontrado = std::find_if(formatos.begin(), formatos.end(),
                                         [&](const formato_texto& f) { return f.nombre == buscado; });
    return encontrado == formatos.end() ? nullptr : &*encontrado;
}

const formato_texto* formato_por_extension(std::string nombre) {
    // "Banco.AIKEN.TXT" becomes "banco.aiken.txt" and ends with ".aiken.txt", so Aiken;
    // "notas.txt" ends with no extension and gives nullptr.
    nombre = en_minusculas(std::move(nombre));
    for (const formato_texto& formato : formatos_texto()) {
        for (const std::string_view extension : formato.extensiones) {
            if (nombre.ends_with(extension)) return &formato;
        }
    }
    return nullptr;
}

const formato_texto& formato_exacto() {
    const std::vector<formato_texto>& formatos = tabla();
    // Not checked against end: the table must keep an entry with copia_exacta set.
    return *std::find_if(formatos.begin(), formatos.end(),
                         [](const formato_texto& f) { return f.copia_exacta; });
}

}  // namespace quizena
