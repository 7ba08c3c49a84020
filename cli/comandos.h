#pragma once
// The subcommands of quizena-lib as functions. Each writes its results to `out`, its errors and warnings
// to `err` (one line each) and returns the program's exit status.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "cli/orden.h"
#include "formatos/conversion.h"

namespace quizena {

// Every input name may be "-", standard input.
int comando_info(const std::string& archivo, std::ostream& out, std::ostream& err);
int comando_check(const std::string& archivo, std::ostream& out, std::ostream& err);
// What makes a library a bad quiz rather than a bad file; status 1 when anything is found.
int comando_check_contenido(const std::string& archivo, std::ostream& out, std::ostream& err);
// Without `salida`, the text goes to `out`.
int comando_export(const std::string& archivo, const formato_texto& formato,
                   const std::optional<std::string>& salida, std::ostream& out, std::ostream& err);
// Without `formato`, the input's extension decides.
int comando_import(const std::string& entrada, const formato_texto* formato, const std::string& salida,
                   std::optional<std::int32_t> checkid, std::ostream& out, std::ostream& err,
                   const opciones_banco& banco = {});

// The whole program: reads the command line and runs one subcommand.
int ejecutar(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace quizena
