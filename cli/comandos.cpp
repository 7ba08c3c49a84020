#include "comandos.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "comprobacion.h"
#include "formato_csv.h"
#include "formato_json.h"
#include "guardado_seguro.h"
#include "identidad.h"
#include "importacion.h"
#include "informe.h"
#include "lectura_escritura.h"
#include "utf8.h"

namespace {

constexpr std::size_t ENTRADA_MAXIMA = 64 * 1024 * 1024;  // far above any import file of 1,024 questions

void avisar(std::ostream& err, const std::string& mensaje) { err << "quizena-lib: " << mensaje << "\n"; }

std::string citado(const std::string& nombre) { return "'" + nombre + "'"; }

std::string cuantos(std::size_t numero, const std::string& cosa, const std::string& plural) {
    return std::to_string(numero) + " " + (numero == 1 ? cosa : plural);
}

std::string causa() { return errno != 0 ? std::string(": ") + std::strerror(errno) : std::string(); }

// A file opened for reading, whose stream is closed when it goes out of scope. A file that cannot be
// opened is reported on `err`, with the system's reason, and leaves `archivo` null.
struct archivo_abierto {
    archivo_abierto(const std::string& nombre, std::ostream& err) {
        errno = 0;
        archivo = std::fopen(nombre.c_str(), "rb");
        if (archivo == nullptr) avisar(err, "cannot open " + citado(nombre) + causa());
    }
    ~archivo_abierto() {
        if (archivo != nullptr) std::fclose(archivo);
    }
    archivo_abierto(const archivo_abierto&) = delete;
    archivo_abierto& operator=(const archivo_abierto&) = delete;
    std::FILE* archivo = nullptr;
};

bool leer_todo(const std::string& nombre, std::string& contenido, std::ostream& err) {
    archivo_abierto abierto(nombre, err);
    if (abierto.archivo == nullptr) return false;
    char bloque[65536];
    for (std::size_t leidos; (leidos = std::fread(bloque, 1, sizeof bloque, abierto.archivo)) > 0;) {
        contenido.append(bloque, leidos);
        if (contenido.size() > ENTRADA_MAXIMA) {
            avisar(err, citado(nombre) + " is larger than " + std::to_string(ENTRADA_MAXIMA >> 20) + " MiB");
            return false;
        }
    }
    if (std::ferror(abierto.archivo)) {
        avisar(err, "cannot read " + citado(nombre) + causa());
        return false;
    }
    return true;
}

// Loads the library as the editor's "Cargar libreria" would.
int cargar_libreria(const std::string& nombre, libreria& lib, std::ostream& err) {
    archivo_abierto abierto(nombre, err);
    if (abierto.archivo == nullptr) return SALIDA_ERROR;
    // The header's own count, which the core lowers to the records it finds whole.
    imagen_cabecera imagen{};
    const bool cabecera_entera =
        std::fread(imagen.data(), 1, imagen.size(), abierto.archivo) == imagen.size();
    const std::int32_t declaradas = decodificar_cabecera(imagen).num_preguntas;
    bool leida = false;
    if (!std::ferror(abierto.archivo)) {
        std::rewind(abierto.archivo);
        leida = cabecera_entera && leer_libreria(lib, abierto.archivo, [](const std::string&) {});
    }
    if (std::ferror(abierto.archivo)) {
        avisar(err, "cannot read " + citado(nombre) + causa());
        return SALIDA_ERROR;
    }
    if (!leida) {
        avisar(err, citado(nombre) +
                        " is not a library: its header is incomplete or its counts are out of "
                        "range ('quizena-lib check' tells more)");
        return SALIDA_PROBLEMAS;
    }
    if (lib.num_preguntas < declaradas) {
        avisar(err,
               "warning: " + citado(nombre) + " holds " +
                   cuantos(static_cast<std::size_t>(lib.num_preguntas), "whole question", "whole questions") +
                   " of the " + std::to_string(declaradas) + " its header counts");
    }
    return SALIDA_BIEN;
}

// The bytes the editor writes for the library.
std::string imagen_libreria(const libreria& lib) {
    const imagen_cabecera inicio = codificar_cabecera(cabecera_de(lib));
    std::string bytes(inicio.begin(), inicio.end());
    for (const registro_pregunta* r = lib.primera_pregunta; r != nullptr; r = r->enlace) {
        const imagen_registro registro = codificar_registro(*r, r->enlace != nullptr);
        bytes.append(registro.begin(), registro.end());
    }
    return bytes;
}

// Writes a file in one step: a temporary file that replaces `nombre` only once it is complete.
bool guardar(const std::string& nombre, const std::function<bool(std::FILE*)>& escribir, std::ostream& err) {
    errno = 0;
    guardado_seguro guardado;
    if (!guardado.abrir(nombre)) {
        avisar(err, "cannot write " + citado(nombre) + causa());
        return false;
    }
    const bool escrito = escribir(guardado.archivo());
    if (!guardado.confirmar(escrito)) {
        avisar(err, "cannot write " + citado(nombre) + causa());
        return false;
    }
    return true;
}

std::vector<problema> leer_texto_de(formato_texto formato, std::string_view texto,
                                    libreria_entrada& entrada) {
    return formato == formato_texto::csv ? leer_csv(texto, entrada) : leer_json(texto, entrada);
}

std::string nombre_de(formato_texto formato) { return formato == formato_texto::csv ? "CSV" : "JSON"; }

bool antes_en_el_texto(const problema& a, const problema& b) { return a.desplazamiento < b.desplazamiento; }

struct importacion {
    std::vector<problema> problemas;  // none when `lib` was built
    resultado_construccion construida;
};

// Reads an import text (without its byte-order mark) and builds `lib` from it, as "import" does.
importacion importar_texto(formato_texto formato, std::string_view texto, libreria& lib,
                           std::optional<std::int32_t> checkid) {
    importacion resultado;
    if (const std::size_t error = utf8::primer_error(texto); error != utf8::SIN_ERROR) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(texto[error]));
        resultado.problemas.push_back({error, std::string("invalid UTF-8 (byte ") + byte + ")"});
    }
    libreria_entrada filas;
    if (resultado.problemas.empty()) resultado.problemas = leer_texto_de(formato, texto, filas);
    resultado.construida = construir_libreria(filas, lib, checkid);
    resultado.problemas.insert(resultado.problemas.end(), resultado.construida.problemas.begin(),
                               resultado.construida.problemas.end());
    return resultado;
}

// Why importing the exported text would not give back the same file, if it would not. CSV holds no
// Check-ID, so the library's own is passed as --checkid would.
std::optional<std::string> perdida_al_importar(const libreria& lib, formato_texto formato,
                                               const std::string& texto) {
    const std::string_view sin_marca = utf8::sin_marca(texto);
    libreria copia;
    const std::optional<std::int32_t> checkid =
        formato == formato_texto::csv ? std::optional<std::int32_t>(lib.checkid) : std::nullopt;
    const importacion importada = importar_texto(formato, sin_marca, copia, checkid);
    if (!importada.problemas.empty()) {
        const auto primero =
            std::min_element(importada.problemas.begin(), importada.problemas.end(), antes_en_el_texto);
        return "import would refuse line " +
               std::to_string(posiciones_texto(sin_marca).de(primero->desplazamiento).linea) + ": " +
               primero->mensaje;
    }
    copia.checkid = importada.construida.checkid;
    const std::string original = imagen_libreria(lib);
    const std::string vuelta = imagen_libreria(copia);
    if (vuelta == original) return std::nullopt;
    const auto diferencia = std::mismatch(original.begin(), original.end(), vuelta.begin(), vuelta.end());
    const auto primer_byte = static_cast<std::size_t>(diferencia.first - original.begin());
    if (primer_byte < TAM_CABECERA) return std::string("import would give back different categories");
    return "import would give back question " +
           std::to_string((primer_byte - TAM_CABECERA) / TAM_REGISTRO + 1) + " differently";
}

void mostrar_problemas(const std::string& nombre, std::string_view texto, std::vector<problema> problemas,
                       std::ostream& err) {
    std::stable_sort(problemas.begin(), problemas.end(), antes_en_el_texto);
    const posiciones_texto posiciones(texto);
    for (const problema& p : problemas) {
        const linea_columna donde = posiciones.de(p.desplazamiento);
        err << nombre << ":" << donde.linea << ":" << donde.columna << ": " << p.mensaje << "\n";
    }
}

std::optional<formato_texto> formato_por_extension(const std::string& nombre) {
    const std::size_t punto = nombre.find_last_of('.');
    if (punto == std::string::npos) return std::nullopt;
    std::string extension = nombre.substr(punto + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "csv") return formato_texto::csv;
    if (extension == "json") return formato_texto::json;
    return std::nullopt;
}

}  // namespace

int comando_info(const std::string& archivo, std::ostream& out, std::ostream& err) {
    libreria lib;
    if (const int estado = cargar_libreria(archivo, lib, err); estado != SALIDA_BIEN) return estado;
    out << describir_libreria(lib, archivo) << std::flush;
    return SALIDA_BIEN;
}

int comando_check(const std::string& archivo, std::ostream& out, std::ostream& err) {
    archivo_abierto abierto(archivo, err);
    if (abierto.archivo == nullptr) return SALIDA_ERROR;
    const resultado_comprobacion resultado = comprobar_archivo(abierto.archivo);
    for (const problema& p : resultado.problemas)
        out << archivo << ": byte " << p.desplazamiento << ": " << p.mensaje << "\n";
    if (!resultado.legible) {
        avisar(err, "cannot read " + citado(archivo) + causa());
        return SALIDA_ERROR;
    }
    if (resultado.problemas.empty()) out << archivo << ": no problems\n";
    out << std::flush;
    return resultado.problemas.empty() ? SALIDA_BIEN : SALIDA_PROBLEMAS;
}

int comando_export(const std::string& archivo, formato_texto formato,
                   const std::optional<std::string>& salida, std::ostream& out, std::ostream& err) {
    libreria lib;
    if (const int estado = cargar_libreria(archivo, lib, err); estado != SALIDA_BIEN) return estado;
    const std::string texto = formato == formato_texto::csv ? escribir_csv(lib) : escribir_json(lib);
    if (const std::optional<std::string> perdida = perdida_al_importar(lib, formato, texto)) {
        std::string consejo = formato == formato_texto::csv ? "; --format json keeps everything" : "";
        avisar(err, "warning: this " + nombre_de(formato) + " is not an exact copy: " + *perdida + consejo);
    }
    if (formato == formato_texto::csv && lib.checkid != CHECKID_POR_OMISION) {
        avisar(err, "note: CSV does not hold the Check-ID; import with --checkid " +
                        std::to_string(lib.checkid) + " to keep it");
    }
    if (salida) {
        const auto escribir = [&](std::FILE* f) {
            return std::fwrite(texto.data(), 1, texto.size(), f) == texto.size();
        };
        return guardar(*salida, escribir, err) ? SALIDA_BIEN : SALIDA_ERROR;
    }
    out << texto << std::flush;
    if (!out) {
        avisar(err, "cannot write to standard output");
        return SALIDA_ERROR;
    }
    return SALIDA_BIEN;
}

int comando_import(const std::string& entrada, std::optional<formato_texto> formato,
                   const std::string& salida, std::optional<std::int32_t> checkid, std::ostream& out,
                   std::ostream& err) {
    if (!formato) formato = formato_por_extension(entrada);
    if (!formato) {
        avisar(err,
               "cannot tell the format of " + citado(entrada) + "; name it .csv or .json, or give --format");
        return SALIDA_ERROR;
    }
    std::string contenido;
    if (!leer_todo(entrada, contenido, err)) return SALIDA_ERROR;
    const std::string_view texto = utf8::sin_marca(contenido);
    libreria lib;
    const importacion importada = importar_texto(*formato, texto, lib, checkid);
    const std::vector<problema>& problemas = importada.problemas;
    const resultado_construccion& construida = importada.construida;
    if (!problemas.empty()) {
        mostrar_problemas(entrada, texto, problemas, err);
        avisar(err, citado(salida) + " not written: " + cuantos(problemas.size(), "problem", "problems") +
                        " in " + citado(entrada));
        return SALIDA_PROBLEMAS;
    }
    if (!construida.construida) {
        avisar(err, "not enough memory to build the library");
        return SALIDA_ERROR;
    }
    const auto escribir = [&](std::FILE* f) {
        return escribir_libreria(lib, f, construida.checkid, [](const std::string&) {});
    };
    if (!guardar(salida, escribir, err)) return SALIDA_ERROR;
    out << salida << ": " << cuantos(lib.num_preguntas, "question", "questions") << ", "
        << cuantos(lib.num_categorias, "category", "categories") << ", Check-ID " << construida.checkid
        << "\n"
        << std::flush;
    return SALIDA_BIEN;
}

namespace {

struct linea_de_ordenes {
    std::string archivo;
    std::string salida;
    std::optional<std::string> salida_export;
    std::optional<std::string> formato;
    std::optional<std::int32_t> checkid;
};

std::optional<formato_texto> formato_elegido(const std::optional<std::string>& nombre) {
    if (!nombre) return std::nullopt;
    return CLI::detail::to_lower(*nombre) == "csv" ? formato_texto::csv : formato_texto::json;
}

void definir_ordenes(CLI::App& app, linea_de_ordenes& ordenes) {
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("quizena-lib ") + QUIZENA_VERSION);
    app.footer(
        "Exit status: 0 success; 1 problems found (check) or input refused (import, info, export); "
        "2 a file cannot be read or written, or the command line is wrong.");

    CLI::App* info =
        app.add_subcommand("info", "Show a library's counts, Check-ID, categories and questions");
    info->add_option("FILE", ordenes.archivo, "Library file (.lib)")->required();

    CLI::App* check = app.add_subcommand(
        "check",
        "List every problem that keeps a library file from being exactly what the editor writes, "
        "with its byte offset; exit status 0 when there is none, 1 when there are, 2 when the file "
        "cannot be read");
    check->add_option("FILE", ordenes.archivo, "Library file (.lib)")->required();

    CLI::App* exportar = app.add_subcommand(
        "export", "Write a whole library as UTF-8 CSV (one row per question) or JSON (an exact copy)");
    exportar->add_option("FILE", ordenes.archivo, "Library file (.lib)")->required();
    exportar->add_option("--format", ordenes.formato, "csv or json")
        ->required()
        ->check(CLI::IsMember({"csv", "json"}, CLI::ignore_case));
    exportar->add_option("-o,--output", ordenes.salida_export, "Output file; standard output when left out");

    CLI::App* importar = app.add_subcommand(
        "import", "Build a library file from CSV or JSON; nothing is written unless every row is good");
    importar->add_option("INPUT", ordenes.archivo, "CSV or JSON file (UTF-8)")->required();
    importar
        ->add_option("-o,--output", ordenes.salida, "Library file to write, used as given (no .lib added)")
        ->required();
    importar
        ->add_option("--checkid", ordenes.checkid,
                     "Check-ID to store, 0 to 99999; by default the JSON's \"checkid\", else 12349")
        ->check(CLI::Range(0, CHECKID_MAXIMO));
    importar->add_option("--format", ordenes.formato, "csv or json; by default the input's extension decides")
        ->check(CLI::IsMember({"csv", "json"}, CLI::ignore_case));
}

int ejecutar_orden(const CLI::App& app, const linea_de_ordenes& o, std::ostream& out, std::ostream& err) {
    if (app.got_subcommand("info")) return comando_info(o.archivo, out, err);
    if (app.got_subcommand("check")) return comando_check(o.archivo, out, err);
    if (app.got_subcommand("export"))
        return comando_export(o.archivo, *formato_elegido(o.formato), o.salida_export, out, err);
    return comando_import(o.archivo, formato_elegido(o.formato), o.salida, o.checkid, out, err);
}

}  // namespace

int ejecutar(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // Our own code throws nothing; this catches what the libraries may throw (CLI11 reports a wrong
    // command line that way, and any of them may run out of memory), so that the user gets one line.
    try {
        CLI::App app("Reads, checks and converts Quizena question libraries (.lib files).", "quizena-lib");
        linea_de_ordenes ordenes;
        definir_ordenes(app, ordenes);
        try {
            app.parse(argc, argv);
        } catch (const CLI::CallForHelp& e) {
            return app.exit(e, out, err);
        } catch (const CLI::CallForAllHelp& e) {
            return app.exit(e, out, err);
        } catch (const CLI::CallForVersion& e) {
            return app.exit(e, out, err);
        } catch (const CLI::ParseError& e) {
            avisar(err, std::string(e.what()) + " (see quizena-lib --help)");
            return SALIDA_ERROR;
        }
        return ejecutar_orden(app, ordenes, out, err);
    } catch (const std::exception& e) {
        avisar(err, std::string("unexpected failure: ") + e.what());
        return SALIDA_ERROR;
    }
}
