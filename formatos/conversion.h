#pragma once
// Import and export in memory, as the commands take them: a text in one of the five formats to a
// library and back, and the check that export runs on its own output.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bancos.h"
#include "importacion.h"
#include "libreria.h"

enum class formato_texto { csv, json, aiken, gift, moodlexml };

// What only the question-bank formats (Aiken, GIFT, Moodle XML) take on import.
struct opciones_banco {
    std::string categoria;         // Aiken has no categories: every question goes to this one (empty: none)
    bool omitir_no_aptas = false;  // import the questions that fit and list the others, instead of refusing
};

struct importacion {
    std::vector<problema> problemas;  // none when `lib` was built
    banco_a_importar banco;           // for a question bank: what is left out with --skip-unfit
    resultado_construccion construida;
    std::optional<std::size_t> parada;  // where reading stopped before the end of the text
};

bool es_banco(formato_texto formato);
// "CSV", "Moodle XML": the format as messages name it.
std::string nombre_de(formato_texto formato);
// From a file name's extension (.csv, .json, .aiken, .gift, .xml, any case).
std::optional<formato_texto> formato_por_extension(std::string nombre);

// Reads an import text (without its byte-order mark) and builds `lib` from it, as "import" does.
importacion importar_texto(formato_texto formato, std::string_view texto, libreria& lib,
                           std::optional<std::int32_t> checkid, const opciones_banco& banco = {});
// The library as "export" writes it.
std::string exportar_texto(formato_texto formato, const libreria& lib);
// The bytes the editor writes for the library; without categories, as if it had none and no question
// named one (what Aiken keeps).
std::string imagen_libreria(const libreria& lib, bool con_categorias = true);
// Why importing `texto`, the library exported in `formato`, would not give back the same file; nothing
// when it would.
std::optional<std::string> perdida_al_importar(const libreria& lib, formato_texto formato,
                                               const std::string& texto);
