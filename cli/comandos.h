#pragma once
// The subcommands of quizena-lib. Each writes its results to `out`, its errors and warnings to `err`
// (one line each) and returns the program's exit status.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "bancos.h"
#include "importacion.h"
#include "libreria.h"

enum estado_salida : int {
    SALIDA_BIEN = 0,
    SALIDA_PROBLEMAS = 1,  // check found problems; the input of import or the library was refused
    SALIDA_ERROR = 2,      // a file could not be read or written, or the command line is wrong
    SALIDA_OMITIDAS = 3,   // import --skip-unfit wrote the library without the questions that do not fit
};

enum class formato_texto { csv, json, aiken, gift, moodlexml };

// What only the question-bank formats (Aiken, GIFT, Moodle XML) take on import.
struct opciones_banco {
    std::string categoria;         // Aiken has no categories: every question goes to this one (empty: none)
    bool omitir_no_aptas = false;  // import the questions that fit and list the others, instead of refusing
};

// Every input name may be "-", standard input.
int comando_info(const std::string& archivo, std::ostream& out, std::ostream& err);
int comando_check(const std::string& archivo, std::ostream& out, std::ostream& err);
// What makes a library a bad quiz rather than a bad file; status 1 when anything is found.
int comando_check_contenido(const std::string& archivo, std::ostream& out, std::ostream& err);
// Without `salida`, the text goes to `out`.
int comando_export(const std::string& archivo, formato_texto formato,
                   const std::optional<std::string>& salida, std::ostream& out, std::ostream& err);
// Without `formato`, the input's extension (.csv, .json, .aiken, .gift, .xml) decides.
int comando_import(const std::string& entrada, std::optional<formato_texto> formato,
                   const std::string& salida, std::optional<std::int32_t> checkid, std::ostream& out,
                   std::ostream& err, const opciones_banco& banco = {});

// The whole program: reads the command line and runs one subcommand.
int ejecutar(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The steps of import and export in memory, as the commands take them.
struct importacion {
    std::vector<problema> problemas;  // none when `lib` was built
    banco_a_importar banco;           // for a question bank: what is left out with --skip-unfit
    resultado_construccion construida;
    std::optional<std::size_t> parada;  // where reading stopped before the end of the text
};

// Reads an import text (without its byte-order mark) and builds `lib` from it, as "import" does.
importacion importar_texto(formato_texto formato, std::string_view texto, libreria& lib,
                           std::optional<std::int32_t> checkid, const opciones_banco& banco = {});
// The library as "export" writes it.
std::string exportar_texto(formato_texto formato, const libreria& lib);
// The bytes the editor writes for the library; without categories, as if it had none and no question
// named one (what Aiken keeps).
std::string imagen_libreria(const libreria& lib, bool con_categorias = true);
