// info: a library's counts, Check-ID, categories and questions.

#include <CLI/CLI.hpp>

#include "cli/comandos.h"
#include "cli/comun.h"
#include "cli/informe.h"

namespace quizena {

// Loads the library with cargar_libreria, which reports its own failures on err, and returns that
// status unchanged; only a library that loaded is described on out, under the file's name as
// problem lines begin it.
int comando_info(const std::string& archivo, std::ostream& out, std::ostream& err) {
    libreria lib;
    if (const int estado = cargar_libreria(archivo, lib, err); estado != SALIDA_BIEN) return estado;
    out << describir_libreria(lib, prefijo(archivo));
    return SALIDA_BIEN;
}

namespace {

// Adapts the info command to the orden interface: declarar registers the subcommand and binds its
// FILE argument, and ejecutar then runs comando_info on that name.
class orden_de_info : public orden {
public:
    CLI::App* declarar(CLI::App& app) override {
        return orden_sobre_libreria(app, "info",
                                    "Show a library's counts, Check-ID, categories and questions", archivo_);
    }
    int ejecutar(std::ostream& out, std::ostream& err) const override {
        return comando_info(archivo_, out, err);
    }

private:
    // Filled in by CLI11 while the command line is parsed, so ejecutar only sees the file once the
    // app declarar registered on has parsed.
    std::string archivo_;
};

}  // namespace

std::unique_ptr<orden> orden_info() { return std::make_unique<orden_de_info>(); }

}  // namespace quizena
