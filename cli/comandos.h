#pragma once
// The subcommands of quizena-lib. Each writes its results to `out`, its errors and warnings to `err`
// (one line each) and returns the program's exit status.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "importacion.h"
#include "libreria.h"

enum estado_salida : int {
    SALIDA_BIEN = 0,
    SALIDA_PROBLEMAS = 1,  // check found problems; the input of import or the library was refused
    SALIDA_ERROR = 2,      // a file could not be read or written, or the command line is wrong
};

enum class formato_texto { csv, json };

// Every input name may be "-", standard input.
int comando_info(const std::string& archivo, std::ostream& out, std::ostream& err);
int comando_check(const std::string& archivo, std::ostream& out, std::ostream& err);
// Without `salida`, the text goes to `out`.
int comando_export(const std::string& archivo, formato_texto formato,
                   const std::optional<std::string>& salida, std::ostream& out, std::ostream& err);
// Without `formato`, the input's extension (.csv or .json) decides.
int comando_import(const std::string& entrada, std::optional<formato_texto> formato,
                   const std::string& salida, std::optional<std::int32_t> checkid, std::ostream& out,
                   std::ostream& err);

// The whole program: reads the command line and runs one subcommand.
int ejecutar(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The steps of import and export in memory, as the commands take them.
struct importacion {
    std::vector<problema> problemas;  // none when `lib` was built
    resultado_construccion construida;
    std::optional<std::size_t> parada;  // where reading stopped before the end of the text
};

// Reads an import text (without its byte-order mark) and builds `lib` from it, as "import" does.
importacion importar_texto(formato_texto formato, std::string_view texto, libreria& lib,
                           std::optional<std::int32_t> checkid);
// The library as "export" writes it.
std::string exportar_texto(formato_texto formato, const libreria& lib);
// The bytes the editor writes for the library.
std::string imagen_libreria(const libreria& lib);
