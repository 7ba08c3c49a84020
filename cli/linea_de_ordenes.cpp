// The command line of quizena-lib: CLI11 reads it, each command declares its own part, and every error of
// the line becomes one message.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <utility>
#include <vector>

#include "cli/comandos.h"
#include "cli/comun.h"
#include "cli/formatos_nombrados.h"
#include "packaging/identidad.h"

namespace quizena {

namespace {

struct orden_declarada {
    std::unique_ptr<orden> comando;
    CLI::App* subcomando;
};

std::vector<orden_declarada> declarar_ordenes(CLI::App& app) {
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("quizena-lib ") + QUIZENA_VERSION);
    app.footer(
        "A FILE or INPUT of - is standard input; a file name that starts with - goes after --. "
        "Exit status: 0 success; 1 problems found (check) or input refused (import, info, export); "
        "2 a file cannot be read or written, or the command line is wrong; 3 import --skip-unfit wrote "
        "the library but left questions out.");
    std::vector<orden_declarada> ordenes;
    for (auto crear : {orden_info, orden_check, orden_export, orden_import}) {
        std::unique_ptr<orden> nueva = crear();
        CLI::App* subcomando = nueva->declarar(app);
        ordenes.push_back({std::move(nueva), subcomando});
    }
    return ordenes;
}

std::vector<std::string> nombres(const std::vector<orden_declarada>& ordenes) {
    std::vector<std::string> lista;
    for (const orden_declarada& declarada : ordenes) lista.push_back(declarada.subcomando->get_name());
    return lista;
}

// A first word that is no command gets the list of commands, and the one it may be short for.
std::optional<std::string> orden_desconocida(const std::vector<std::string>& ordenes, int argc,
                                             const char* const* argv) {
    if (argc < 2 || argv[1][0] == '-') return std::nullopt;
    const std::string palabra = argv[1];
    if (std::find(ordenes.begin(), ordenes.end(), palabra) != ordenes.end()) return std::nullopt;
    std::string mensaje =
        "unknown command '" + palabra + "'; the commands are " + enumeracion(ordenes, " and ");
    for (const std::string& orden : ordenes) {
        if (!palabra.empty() && orden.rfind(palabra, 0) == 0) mensaje += " (did you mean '" + orden + "'?)";
    }
    return mensaje;
}

// The argument a command does not know as an option, when it starts with "-": most likely a file name.
std::optional<std::string> opcion_desconocida(CLI::App& app, const std::vector<std::string>& ordenes,
                                              int argc, const char* const* argv) {
    if (argc < 2 || std::find(ordenes.begin(), ordenes.end(), argv[1]) == ordenes.end()) return std::nullopt;
    CLI::App* orden = app.get_subcommand(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const std::string argumento = argv[i];
        if (argumento == "--") return std::nullopt;
        if (argumento.size() < 2 || argumento[0] != '-') continue;
        const std::string nombre =
            argumento[1] == '-' ? argumento.substr(0, argumento.find('=')) : argumento.substr(0, 2);
        if (orden->get_option_no_throw(nombre) == nullptr && nombre != "-h" && nombre != "--help")
            return "unknown option '" + argumento +
                   "'; a file name that starts with '-' goes after '--', as in: quizena-lib " + argv[1] +
                   " -- " + argumento;
    }
    return std::nullopt;
}

}  // namespace

CLI::App* orden_sobre_libreria(CLI::App& app, const std::string& nombre, const std::string& descripcion,
                               std::string& archivo) {
    CLI::App* subcomando = app.add_subcommand(nombre, descripcion);
    subcomando->add_option("FILE", archivo, "Library file (.lib)")->required();
    return subcomando;
}

CLI::Option* opcion_formato(CLI::App& app, const formato_texto*& formato, const std::string& ayuda) {
    // IsMember refuses a name the table does not know and writes a known one as the table spells it.
    const auto tomar = [&formato](const std::string& nombre) { formato = formato_llamado(nombre); };
    return app.add_option_function<std::string>("--format", tomar, ayuda)
        ->type_name("TEXT")
        ->transform(CLI::IsMember(nombres_de_formatos(todos), CLI::ignore_case));
}

int ejecutar(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // Our own code throws nothing; this catches what the libraries may throw (CLI11 reports a wrong
    // command line that way, and any of them may run out of memory), so that the user gets one line.
    try {
        CLI::App app("Reads, checks and converts Quizena question libraries (.lib files).", "quizena-lib");
        const std::vector<orden_declarada> ordenes = declarar_ordenes(app);
        const std::vector<std::string> nombres_ordenes = nombres(ordenes);
        if (const std::optional<std::string> mensaje = orden_desconocida(nombres_ordenes, argc, argv)) {
            avisar(err, *mensaje + " (see quizena-lib --help)");
            return SALIDA_ERROR;
        }
        try {
            app.parse(argc, argv);
        } catch (const CLI::CallForHelp& e) {
            return app.exit(e, out, err);
        } catch (const CLI::CallForAllHelp& e) {
            return app.exit(e, out, err);
        } catch (const CLI::CallForVersion& e) {
            return app.exit(e, out, err);
        } catch (const CLI::ParseError& e) {
            const std::optional<std::string> opcion = opcion_desconocida(app, nombres_ordenes, argc, argv);
            avisar(err, opcion.value_or(e.what()) + " (see quizena-lib --help)");
            return SALIDA_ERROR;
        }
        for (const orden_declarada& declarada : ordenes) {
            if (declarada.subcomando->parsed()) return declarada.comando->ejecutar(out, err);
        }
        return SALIDA_ERROR;  // CLI11 requires one command, so one has been parsed
    } catch (const std::exception& e) {
        avisar(err, std::string("unexpected failure: ") + e.what());
        return SALIDA_ERROR;
    }
}

}  // namespace quizena
