#pragma once
// The editor's command line: at most one library to open, a few options of its own, and Qt's standard
// options, which the application object takes for itself.

#include <optional>
#include <string>

namespace quizena {

class TForm1;

struct linea_de_ordenes {
    // The library to open once the window is up, as given.
    std::optional<std::string> archivo;
    // --print-log: every line of the information log is also printed on standard output.
    bool imprimir_registro = false;
    // Set when the program ends before any window opens (--help, --version, a refused command line),
    // with what it prints on standard output or, for a refusal, on standard error.
    std::optional<int> estado_final;
    std::string salida;
};

linea_de_ordenes leer_linea_de_ordenes(int argc, const char* const* argv);

// Prints what a command line that ends the program has to say; returns its exit status, or nothing when
// the window is to start.
std::optional<int> terminar_sin_ventana(const linea_de_ordenes& ordenes);

// What the command line asks of the window once it is shown: the log copied to standard output, and the
// library opened as the user would open it.
void atender_en_ventana(const linea_de_ordenes& ordenes, TForm1& ventana);

}  // namespace quizena
