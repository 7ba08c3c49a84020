#include "comandos.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "comprobacion.h"
#include "contenido.h"
#include "formato_aiken.h"
#include "formato_csv.h"
#include "formato_gift.h"
#include "formato_json.h"
#include "formato_moodlexml.h"
#include "guardado_seguro.h"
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

// The bytes the editor writes for the library; without categories, as if it had none and no question
// named one (what Aiken keeps).
std::string imagen_libreria(const libreria& lib, bool con_categorias = true) {
    cabecera_libreria cabecera = cabecera_de(lib);
    if (!con_categorias) cabecera.num_categorias = 0;
    const imagen_cabecera inicio = codificar_cabecera(cabecera);
    std::string bytes(inicio.begin(), inicio.end());
    for (const registro_pregunta* r = lib.primera_pregunta; r != nullptr; r = r->enlace) {
        registro_pregunta copia = *r;
        if (!con_categorias) copia.categoria = 0;
        const imagen_registro registro = codificar_registro(copia, r->enlace != nullptr);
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

bool es_banco(formato_texto formato) {
    return formato != formato_texto::csv && formato != formato_texto::json;
}

banco_leido leer_banco(formato_texto formato, std::string_view texto, const opciones_banco& banco,
                       libreria_entrada& entrada) {
    if (formato == formato_texto::aiken) return leer_aiken(texto, banco.categoria, entrada);
    if (formato == formato_texto::gift) return leer_gift(texto, entrada);
    return leer_moodlexml(texto, entrada);
}

std::string escribir_en(formato_texto formato, const libreria& lib) {
    switch (formato) {
        case formato_texto::csv:
            return escribir_csv(lib);
        case formato_texto::json:
            return escribir_json(lib);
        case formato_texto::aiken:
            return escribir_aiken(lib);
        case formato_texto::gift:
            return escribir_gift(lib);
        case formato_texto::moodlexml:
            return escribir_moodlexml(lib);
    }
    return {};
}

std::string nombre_de(formato_texto formato) {
    constexpr std::array<const char*, 5> NOMBRES = {"CSV", "JSON", "Aiken", "GIFT", "Moodle XML"};
    return NOMBRES[static_cast<std::size_t>(formato)];
}

bool antes_en_el_texto(const problema& a, const problema& b) { return a.desplazamiento < b.desplazamiento; }

struct importacion {
    std::vector<problema> problemas;  // none when `lib` was built
    banco_a_importar banco;           // for a question bank: what is left out with --skip-unfit
    resultado_construccion construida;
};

// Reads an import text (without its byte-order mark) and builds `lib` from it, as "import" does.
importacion importar_texto(formato_texto formato, std::string_view texto, libreria& lib,
                           std::optional<std::int32_t> checkid, const opciones_banco& banco = {}) {
    importacion resultado;
    if (const std::size_t error = utf8::primer_error(texto); error != utf8::SIN_ERROR) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(texto[error]));
        resultado.problemas.push_back({error, std::string("invalid UTF-8 (byte ") + byte + ")"});
    }
    libreria_entrada filas;
    if (resultado.problemas.empty() && es_banco(formato)) {
        resultado.banco =
            preparar_importacion(leer_banco(formato, texto, banco, filas), filas, banco.omitir_no_aptas);
        resultado.problemas = resultado.banco.problemas;
    } else if (resultado.problemas.empty()) {
        resultado.problemas =
            formato == formato_texto::csv ? leer_csv(texto, filas) : leer_json(texto, filas);
    }
    resultado.construida = construir_libreria(filas, lib, checkid);
    resultado.problemas.insert(resultado.problemas.end(), resultado.construida.problemas.begin(),
                               resultado.construida.problemas.end());
    return resultado;
}

// Why importing the exported text would not give back the same file, if it would not. Only JSON holds
// the Check-ID, so for the others the library's own is passed as --checkid would; Aiken is compared
// without categories, which it does not hold.
std::optional<std::string> perdida_al_importar(const libreria& lib, formato_texto formato,
                                               const std::string& texto) {
    const std::string_view sin_marca = utf8::sin_marca(texto);
    libreria copia;
    const std::optional<std::int32_t> checkid =
        formato != formato_texto::json ? std::optional<std::int32_t>(lib.checkid) : std::nullopt;
    const importacion importada = importar_texto(formato, sin_marca, copia, checkid);
    if (!importada.problemas.empty()) {
        const auto primero =
            std::min_element(importada.problemas.begin(), importada.problemas.end(), antes_en_el_texto);
        return "import would refuse line " +
               std::to_string(posiciones_texto(sin_marca).de(primero->desplazamiento).linea) + ": " +
               primero->mensaje;
    }
    copia.checkid = importada.construida.checkid;
    const bool con_categorias = formato != formato_texto::aiken;
    const std::string original = imagen_libreria(lib, con_categorias);
    const std::string vuelta = imagen_libreria(copia, con_categorias);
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

std::optional<formato_texto> formato_por_extension(std::string nombre) {
    std::transform(nombre.begin(), nombre.end(), nombre.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::array<std::pair<std::string_view, formato_texto>, 7> EXTENSIONES = {{
        {".csv", formato_texto::csv},
        {".json", formato_texto::json},
        {".aiken.txt", formato_texto::aiken},
        {".aiken", formato_texto::aiken},
        {".gift.txt", formato_texto::gift},
        {".gift", formato_texto::gift},
        {".xml", formato_texto::moodlexml},
    }};
    for (const auto& [extension, formato] : EXTENSIONES) {
        if (nombre.ends_with(extension)) return formato;
    }
    return std::nullopt;
}

// The options of import that only some formats take.
std::optional<std::string> error_de_opciones(formato_texto formato, const opciones_banco& banco) {
    if (banco.omitir_no_aptas && !es_banco(formato))
        return "--skip-unfit is for aiken, gift and moodlexml; CSV and JSON are imported whole or not at all";
    if (!banco.categoria.empty() && formato != formato_texto::aiken)
        return "--category is for aiken; GIFT and Moodle XML name their own categories";
    if (utf8::primer_error(banco.categoria) != utf8::SIN_ERROR) return "--category: invalid UTF-8";
    libreria_entrada solo_nombre;
    solo_nombre.categorias.push_back({banco.categoria, 0});
    libreria prueba;
    const resultado_construccion nombre = construir_libreria(solo_nombre, prueba, std::nullopt);
    if (!nombre.problemas.empty()) return "--category: " + nombre.problemas.front().mensaje;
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

int comando_check_contenido(const std::string& archivo, std::ostream& out, std::ostream& err) {
    libreria lib;
    if (const int estado = cargar_libreria(archivo, lib, err); estado != SALIDA_BIEN) return estado;
    const std::vector<std::string> hallazgos = revisar_contenido(lib);
    for (const std::string& hallazgo : hallazgos) out << archivo << ": " << hallazgo << "\n";
    if (hallazgos.empty()) out << archivo << ": no problems\n";
    out << std::flush;
    return hallazgos.empty() ? SALIDA_BIEN : SALIDA_PROBLEMAS;
}

int comando_export(const std::string& archivo, formato_texto formato,
                   const std::optional<std::string>& salida, std::ostream& out, std::ostream& err) {
    libreria lib;
    if (const int estado = cargar_libreria(archivo, lib, err); estado != SALIDA_BIEN) return estado;
    const std::string texto = escribir_en(formato, lib);
    if (formato == formato_texto::aiken && lib.num_categorias > 1) {
        avisar(err, "warning: Aiken holds no categories; the " + std::to_string(lib.num_categorias) +
                        " categories of " + citado(archivo) + " are left out");
    }
    if (const std::optional<std::string> perdida = perdida_al_importar(lib, formato, texto)) {
        std::string consejo = formato != formato_texto::json ? "; --format json keeps everything" : "";
        avisar(err, "warning: this " + nombre_de(formato) + " is not an exact copy: " + *perdida + consejo);
    }
    if (formato != formato_texto::json && lib.checkid != CHECKID_POR_OMISION) {
        avisar(err, "note: " + nombre_de(formato) + " does not hold the Check-ID; import with --checkid " +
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
                   std::ostream& err, const opciones_banco& banco) {
    if (!formato) formato = formato_por_extension(entrada);
    if (!formato) {
        avisar(err, "cannot tell the format of " + citado(entrada) +
                        "; name it .csv, .json, .aiken, .gift or .xml, or give --format");
        return SALIDA_ERROR;
    }
    if (const std::optional<std::string> error = error_de_opciones(*formato, banco)) {
        avisar(err, *error);
        return SALIDA_ERROR;
    }
    std::string contenido;
    if (!leer_todo(entrada, contenido, err)) return SALIDA_ERROR;
    const std::string_view texto = utf8::sin_marca(contenido);
    libreria lib;
    const importacion importada = importar_texto(*formato, texto, lib, checkid, banco);
    const std::vector<problema>& problemas = importada.problemas;
    const resultado_construccion& construida = importada.construida;
    mostrar_problemas(entrada, texto, importada.banco.omitidas, err);
    if (!problemas.empty()) {
        mostrar_problemas(entrada, texto, problemas, err);
        const std::string consejo = importada.banco.solo_no_aptas ? "; --skip-unfit imports the others" : "";
        avisar(err, citado(salida) + " not written: " + cuantos(problemas.size(), "problem", "problems") +
                        " in " + citado(entrada) + consejo);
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
    out << salida << ": ";
    if (banco.omitir_no_aptas)
        out << lib.num_preguntas << " imported, " << importada.banco.preguntas_omitidas << " skipped; ";
    else
        out << cuantos(lib.num_preguntas, "question", "questions") << ", ";
    out << cuantos(lib.num_categorias, "category", "categories") << ", Check-ID " << construida.checkid
        << "\n"
        << std::flush;
    return importada.banco.omitidas.empty() ? SALIDA_BIEN : SALIDA_OMITIDAS;
}

namespace {

struct linea_de_ordenes {
    std::string archivo;
    std::string salida;
    std::optional<std::string> salida_export;
    std::optional<std::string> formato;
    std::optional<std::int32_t> checkid;
    bool contenido = false;
    opciones_banco banco;
};

const std::vector<std::string> FORMATOS = {"csv", "json", "aiken", "gift", "moodlexml"};

std::optional<formato_texto> formato_elegido(const std::optional<std::string>& nombre) {
    if (!nombre) return std::nullopt;
    const auto elegido = std::find(FORMATOS.begin(), FORMATOS.end(), CLI::detail::to_lower(*nombre));
    return static_cast<formato_texto>(elegido - FORMATOS.begin());
}

void definir_ordenes(CLI::App& app, linea_de_ordenes& ordenes) {
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("quizena-lib ") + QUIZENA_VERSION);
    app.footer(
        "Exit status: 0 success; 1 problems found (check) or input refused (import, info, export); "
        "2 a file cannot be read or written, or the command line is wrong; 3 import --skip-unfit wrote "
        "the library but left questions out.");

    CLI::App* info =
        app.add_subcommand("info", "Show a library's counts, Check-ID, categories and questions");
    info->add_option("FILE", ordenes.archivo, "Library file (.lib)")->required();

    CLI::App* check = app.add_subcommand(
        "check",
        "List every problem that keeps a library file from being exactly what the editor writes, "
        "with its byte offset; exit status 0 when there is none, 1 when there are, 2 when the file "
        "cannot be read");
    check->add_option("FILE", ordenes.archivo, "Library file (.lib)")->required();
    check->add_flag("--content", ordenes.contenido,
                    "Check the quiz instead: repeated questions or answers, empty texts, blanks at the ends "
                    "of texts, categories with no questions");

    CLI::App* exportar = app.add_subcommand(
        "export",
        "Write a whole library as UTF-8 CSV (one row per question), JSON (an exact copy) or a question "
        "bank for learning platforms (Aiken, GIFT, Moodle XML)");
    exportar->add_option("FILE", ordenes.archivo, "Library file (.lib)")->required();
    exportar->add_option("--format", ordenes.formato, "csv, json, aiken, gift or moodlexml")
        ->required()
        ->check(CLI::IsMember(FORMATOS, CLI::ignore_case));
    exportar->add_option("-o,--output", ordenes.salida_export, "Output file; standard output when left out");

    CLI::App* importar = app.add_subcommand(
        "import",
        "Build a library file from CSV, JSON or a question bank (Aiken, GIFT, Moodle XML); nothing is "
        "written unless every row is good, or with --skip-unfit every question that fits");
    importar->add_option("INPUT", ordenes.archivo, "CSV, JSON, Aiken, GIFT or Moodle XML file (UTF-8)")
        ->required();
    importar
        ->add_option("-o,--output", ordenes.salida, "Library file to write, used as given (no .lib added)")
        ->required();
    importar
        ->add_option("--checkid", ordenes.checkid,
                     "Check-ID to store, 0 to 99999; by default the JSON's \"checkid\", else 12349")
        ->check(CLI::Range(0, CHECKID_MAXIMO));
    importar
        ->add_option("--format", ordenes.formato,
                     "csv, json, aiken, gift or moodlexml; by default the input's extension decides (.csv, "
                     ".json, .aiken or .aiken.txt, .gift or .gift.txt, .xml)")
        ->check(CLI::IsMember(FORMATOS, CLI::ignore_case));
    importar->add_option("--category", ordenes.banco.categoria,
                         "Aiken only: the category of every question (Aiken has none)");
    importar->add_flag("--skip-unfit", ordenes.banco.omitir_no_aptas,
                       "Question banks only: write the questions that fit the game and list the others "
                       "(exit status 3 when any is left out) instead of refusing the file");
}

int ejecutar_orden(const CLI::App& app, const linea_de_ordenes& o, std::ostream& out, std::ostream& err) {
    if (app.got_subcommand("info")) return comando_info(o.archivo, out, err);
    if (app.got_subcommand("check"))
        return o.contenido ? comando_check_contenido(o.archivo, out, err)
                           : comando_check(o.archivo, out, err);
    if (app.got_subcommand("export"))
        return comando_export(o.archivo, *formato_elegido(o.formato), o.salida_export, out, err);
    return comando_import(o.archivo, formato_elegido(o.formato), o.salida, o.checkid, out, err, o.banco);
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
