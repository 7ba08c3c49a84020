// check: what keeps a file from being exactly what the editor writes, or with --content, what makes
// it a bad quiz.

#include <CLI/CLI.hpp>
#include <algorithm>

#include "cli/comandos.h"
#include "cli/comun.h"
#include "cli/informe.h"
#include "formatos/comprobacion.h"
#include "formatos/contenido.h"
#include "formatos/texto/unicode.h"

namespace quizena {

// A failed read returns its status unchanged. comprobar_bytes is also told whether the file went
// past LIMITE_COMPROBACION. At most PROBLEMAS_MAXIMOS problems are printed, followed by a count of
// the rest. For example, with a limit of n and n + 3 problems, the last line is "... and 3 more
// problems".
int comando_check(const std::string& archivo, std::ostream& out, std::ostream& err) {
    entrada_leida leida;
    if (const int estado = leer(archivo, LIMITE_COMPROBACION, leida, err); estado != SALIDA_BIEN)
        return estado;
    const std::vector<problema> problemas =
        comprobar_bytes(leida.bytes, leida.estado == estado_lectura::demasiado_grande);
    const std::string nombre = prefijo(archivo);
    const std::size_t mostrados = std::min(problemas.size(), PROBLEMAS_MAXIMOS);
    for (std::size_t i = 0; i < mostrados; ++i)
        out << nombre << ": byte " << problemas[i].desplazamiento << ": " << problemas[i].mensaje << "\n";
    if (problemas.size() > mostrados)
        out << nombre << ": ... and "
            << cuantos(problemas.size() - mostrados, "more problem", "more problems") << "\n";
    if (problemas.empty()) out << nombre << ": no problems\n";
    return problemas.empty() ? SALIDA_BIEN : SALIDA_PROBLEMAS;
}

// Every finding is printed, with no cap, after passing through unicode::visible so control
// characters cannot reach the terminal as they are. A load failure returns its own status.
int comando_check_contenido(const std::string& archivo, std::ostream& out, std::ostream& err) {
    libreria lib;
    if (const int estado = cargar_libreria(archivo, lib, err); estado != SALIDA_BIEN) return estado;
    const std::vector<hallazgo> hallazgos = revisar_contenido(lib);
    const std::string nombre = prefijo(archivo);
    for (const hallazgo& encontrado : hallazgos)
        out << nombre << ": " << unicode::visible(describir_hallazgo(encontrado, lib)) << "\n";
    if (hallazgos.empty()) out << nombre << ": no problems\n";
    return hallazgos.empty() ? SALIDA_BIEN : SALIDA_PROBLEMAS;
}

namespace {

class orden_de_check : public orden {
public:
    // CLI fills archivo_ and contenido_ while parsing, so ejecutar must only run after the command
    // line has been parsed with what declarar set up.
    CLI::App* declarar(CLI::App& app) override {
        CLI::App* check = orden_sobre_libreria(
            app, "check",
            "List every problem that keeps a library file from being exactly what the editor writes, "
            "with its byte offset; exit status 0 when there is none, 1 when there are, 2 when the file "
            "cannot be read",
            archivo_);
        check->add_flag(
            "--content", contenido_,
            "Check the quiz instead: repeated questions or answers, empty texts, blanks at the ends "
            "of texts, categories with no questions");
        return check;
    }
    int ejecutar(std::ostream& out, std::ostream& err) const override {
        // --content runs the content check instead of the byte check, never both.
        return contenido_ ? comando_check_contenido(archivo_, out, err) : comando_check(archivo_, out, err);
    }

private:
    std::string archivo_;
    bool contenido_ = false;
};

}  // namespace

std::unique_ptr<orden> orden_check() { return std::make_unique<orden_de_check>(); }

}  // namespace quizena
