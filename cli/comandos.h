#pragma once
// The subcommands of quizena-lib. Each writes its results to `out`, its errors and warnings to `err`
// (one line each) and returns the program's exit status.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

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
