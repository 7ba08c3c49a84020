// export: a library as CSV, JSON or a question bank, with a warning when importing it would not give the
// same file back.

#include <CLI/CLI.hpp>
#include <cerrno>

#include "comandos.h"
#include "comun.h"
#include "guardado_seguro.h"

int comando_export(const std::string& archivo, formato_texto formato,
                   const std::optional<std::string>& salida, std::ostream& out, std::ostream& err) {
    if (salida && es_la_entrada(archivo, *salida, err)) return SALIDA_ERROR;
    libreria lib;
    if (const int estado = cargar_libreria(archivo, lib, err); estado != SALIDA_BIEN) return estado;
    const std::string texto = exportar_texto(formato, lib);
    if (formato == formato_texto::aiken && lib.num_categorias > 1) {
        avisar(err, "warning: Aiken holds no categories; the " + std::to_string(lib.num_categorias) +
                        " categories of " + citado(archivo) + " are left out");
    }
    if (const std::optional<std::string> perdida = perdida_al_importar(lib, formato, texto)) {
        const bool json_exacto =
            formato != formato_texto::json &&
            !perdida_al_importar(lib, formato_texto::json, exportar_texto(formato_texto::json, lib));
        avisar(err, "warning: this " + nombre_de(formato) + " is not an exact copy: " + *perdida +
                        (json_exacto ? "; --format json keeps everything" : ""));
    } else if (formato != formato_texto::json && lib.checkid != CHECKID_POR_OMISION) {
        avisar(err, "note: " + nombre_de(formato) + " does not hold the Check-ID; import with --checkid " +
                        std::to_string(lib.checkid) + " to keep it");
    }
    if (salida) {
        const auto escribir = [&](std::FILE* f) {
            return std::fwrite(texto.data(), 1, texto.size(), f) == texto.size() ? std::error_code()
                                                                                 : error_de_sistema(errno);
        };
        return guardar(*salida, escribir, err) ? SALIDA_BIEN : SALIDA_ERROR;
    }
    out << texto;  // the program checks standard output once the command is done
    return SALIDA_BIEN;
}

namespace {

class orden_de_export : public orden {
public:
    CLI::App* declarar(CLI::App& app) override {
        CLI::App* exportar = orden_sobre_libreria(
            app, "export",
            "Write a whole library as UTF-8 CSV (one row per question), JSON (an exact copy) or a question "
            "bank for learning platforms (Aiken, GIFT, Moodle XML)",
            archivo_);
        opcion_formato(*exportar, formato_, "csv, json, aiken, gift or moodlexml")->required();
        exportar->add_option("-o,--output", salida_,
                             "Output file; standard output when left out; /dev/null for a dry run");
        return exportar;
    }
    int ejecutar(std::ostream& out, std::ostream& err) const override {
        return comando_export(archivo_, *formato_, salida_, out, err);
    }

private:
    std::string archivo_;
    std::optional<formato_texto> formato_;
    std::optional<std::string> salida_;
};

}  // namespace

std::unique_ptr<orden> orden_export() { return std::make_unique<orden_de_export>(); }
