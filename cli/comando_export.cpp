// export: a library as CSV, JSON or a question bank, with a warning when importing it would not give the
// same file back.

#include <CLI/CLI.hpp>
#include <cerrno>

#include "cli/comandos.h"
#include "cli/comun.h"
#include "cli/formatos_nombrados.h"
#include "core/guardado_seguro.h"

namespace quizena {

int comando_export(const std::string& archivo, const formato_texto& formato,
                   const std::optional<std::string>& salida, std::ostream& out, std::ostream& err) {
    // The output is compared with the input before anything is loaded, so nothing is read or
    // written when they are the same.
    if (salida && es_la_entrada(archivo, *salida, err)) return SALIDA_ERROR;
    libreria lib;
    if (const int estado = cargar_libreria(archivo, lib, err); estado != SALIDA_BIEN) return estado;
    const std::string texto = exportar_texto(formato, lib);
    // With a single category nothing is reported, even though its name is not kept either.
    if (!formato.con_categorias && lib.num_categorias > 1) {
        avisar(err, "warning: " + std::string(formato.mostrado) + " holds no categories; the " +
                        std::to_string(lib.num_categorias) + " categories of " + citado(archivo) +
                        " are left out");
    }
    // perdida_al_importar compares the library with what importing the text would give. The exact
    // format is suggested only when the chosen one is not already exact and the exact one loses
    // nothing.
    if (const std::optional<std::string> perdida = perdida_al_importar(lib, formato, texto)) {
        const formato_texto& exacto = formato_exacto();
        const bool copia_exacta =
            !formato.copia_exacta && !perdida_al_importar(lib, exacto, exportar_texto(exacto, lib));
        avisar(err,
               "warning: this " + std::string(formato.mostrado) + " is not an exact copy: " + *perdida +
                   (copia_exacta ? "; --format " + std::string(exacto.nombre) + " keeps everything" : ""));
    } else if (!formato.copia_exacta && lib.checkid != CHECKID_POR_OMISION) {
        avisar(err, "note: " + std::string(formato.mostrado) +
                        " does not hold the Check-ID; import with --checkid " + std::to_string(lib.checkid) +
                        " to keep it");
    }
    if (salida) {
        const auto escribir = [&](std::FILE* f) {
            // A short write is reported as an error from errno, and guardar decides what happens
            // to the output file.
            return std::fwrite(texto.data(), 1, texto.size(), f) == texto.size() ? std::error_code()
                                                                                 : error_de_sistema(errno);
        };
        return guardar(*salida, escribir, err) ? SALIDA_BIEN : SALIDA_ERROR;
    }
    out << texto;  // the program checks standard output once the command is done
    return SALIDA_BIEN;
}

namespace {

// "CSV (one row per question)", and then the question banks together.
std::vector<std::string> destinos() {
    // Formats that are not banks each get their own entry; all the banks share one entry at the
    // end.
    std::vector<std::string> lista = de_formatos(
        [](const formato_texto& f) { return std::string(f.mostrado) + " " + std::string(f.que_guarda); },
        no_es_banco);
    lista.push_back("a question bank for learning platforms (" +
                    enumeracion(formatos_mostrados(es_banco), ", ") + ")");
    return lista;
}

class orden_de_export : public orden {
public:
    CLI::App* declarar(CLI::App& app) override {
        CLI::App* exportar = orden_sobre_libreria(
            app, "export", "Write a whole library as UTF-8 " + enumeracion(destinos(), " or "), archivo_);
        // Because --format is required, parsing fails without it, so formato_ is not null by the
        // time ejecutar runs.
        opcion_formato(*exportar, formato_, enumeracion(nombres_de_formatos(todos), " or "))->required();
        exportar->add_option("-o,--output", salida_,
                             "Output file; standard output when left out; /dev/null for a dry run");
        return exportar;
    }
    int ejecutar(std::ostream& out, std::ostream& err) const override {
        return comando_export(archivo_, *formato_, salida_, out, err);
    }

private:
    std::string archivo_;
    const formato_texto* formato_ = nullptr;
    // Left empty when -o is not given, and the text then goes to standard output.
    std::optional<std::string> salida_;
};

}  // namespace

std::unique_ptr<orden> orden_export() { return std::make_unique<orden_de_export>(); }

}  // namespace quizena
