#pragma once
// What every command of quizena-lib is to the command line: it declares its subcommand, with the options
// bound to itself, and runs once the line is read. Each lives in its own file (comando_*.cpp); the
// program's set-up (linea_de_ordenes.cpp) knows them only through this.

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "formatos/conversion.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace quizena {

enum estado_salida : int {
    SALIDA_BIEN = 0,
    SALIDA_PROBLEMAS = 1,  // check found problems; the input of import or the library was refused
    SALIDA_ERROR = 2,      // a file could not be read or written, or the command line is wrong
    SALIDA_OMITIDAS = 3,   // import --skip-unfit wrote the library without the questions that do not fit
};

class orden {
public:
    virtual ~orden() = default;
    // Adds the command's subcommand to `app`, its options written into this object; returns it.
    virtual CLI::App* declarar(CLI::App& app) = 0;
    // Runs with what the command line gave; returns the exit status.
    virtual int ejecutar(std::ostream& out, std::ostream& err) const = 0;
};

// The commands, in the order --help lists them.
std::unique_ptr<orden> orden_info();
std::unique_ptr<orden> orden_check();
std::unique_ptr<orden> orden_export();
std::unique_ptr<orden> orden_import();

// The subcommand `nombre` of a command that reads one library file, FILE, into `archivo`.
CLI::App* orden_sobre_libreria(CLI::App& app, const std::string& nombre, const std::string& descripcion,
                               std::string& archivo);
// The --format option export and import share: a format's name in any case, from the table of formats.
CLI::Option* opcion_formato(CLI::App& app, const formato_texto*& formato, const std::string& ayuda);

}  // namespace quizena
