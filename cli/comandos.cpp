/*
 * Implements the quizena-lib command line. ejecutar screens the first word, declares the info,
 * check, export and import subcommands with CLI11, parses them into one linea_de_ordenes, and
 * ejecutar_orden dispatches to one comando_* function. Each command reads its input whole through
 * leer and returns one of the SALIDA_* statuses. Import and export convert between a library and
 * text formats through importar_texto and exportar_texto, and export checks its text by importing
 * it back and comparing byte images. Outputs go through guardar, which writes straight to devices
 * and FIFOs and otherwise replaces the file only once it is complete.
 */
#include "comandos.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "comprobacion.h"
#include "contenido.h"
#include "entrada.h"
#include "formato_aiken.h"
#include "formato_csv.h"
#include "formato_gift.h"
#include "formato_json.h"
#include "formato_moodlexml.h"
#include "guardado_seguro.h"
#include "identidad.h"
#include "informe.h"
#include "lectura_escritura.h"
#include "utf8.h"

namespace {

namespace fs = std::filesystem;

// Every message goes through here, so that nothing from a file or a name can drive the terminal.
void avisar(std::ostream& err, const std::string& mensaje) {
    err << "quizena-lib: " << utf8::visible(mensaje) << "\n";
}

// A file as messages name it.
std::string citado(const std::string& nombre) {
    // Standard input is named in words and any other name is quoted, e.g. a.lib becomes 'a.lib';
    // avisar makes the result visible, so nothing is escaped here.
    return nombre == ENTRADA_ESTANDAR ? "standard input" : "'" + nombre + "'";
}

// A file as it begins the lines that tell its problems.
std::string prefijo(const std::string& nombre) {
    // Unlike citado, this is printed straight to out or err by its callers, so it is made visible
    // here.
    return utf8::visible(nombre == ENTRADA_ESTANDAR ? "standard input" : nombre);
}

// The singular is used only for exactly one: (0, "problem", "problems") gives "0 problems", (1,
// ...) gives "1 problem".
std::string cuantos(std::size_t numero, const std::string& cosa, const std::string& plural) {
    return std::to_string(numero) + " " + (numero == 1 ? cosa : plural);
}

// An error of 0 adds nothing, so a failure with no system reason reads "cannot open 'a.lib'";
// otherwise ": " and strerror's text follow.
std::string causa(int error) { return error != 0 ? std::string(": ") + std::strerror(error) : std::string(); }

// Reads an input whole, reporting on `err` what kept it from being read. An input that is too large
// is left to the caller, which knows what the limit means.
int leer(const std::string& nombre, std::size_t limite, entrada_leida& leida, std::ostream& err) {
    // Only the two states that mean nothing usable was read are reported here; demasiado_grande
    // comes back as SALIDA_BIEN with leida.estado set, for the caller to judge.
    leida = leer_entrada(nombre, limite);
    if (leida.estado == estado_lectura::no_se_abre) {
        avisar(err, "cannot open " + citado(nombre) + causa(leida.error));
        return SALIDA_ERROR;
    }
    if (leida.estado == estado_lectura::fallida) {
        avisar(err, "cannot read " + citado(nombre) + causa(leida.error));
        return SALIDA_ERROR;
    }
    return SALIDA_BIEN;
}

// An output that is the input would destroy the input; it is refused before anything is read or written.
bool es_la_entrada(const std::string& entrada, const std::string& salida, std::ostream& err) {
    // Standard input is compared through the /dev/stdin path, so that the file it stands for can
    // be checked against the output too.
    const std::string ruta_entrada = entrada == ENTRADA_ESTANDAR ? "/dev/stdin" : entrada;
    if (!mismo_archivo(ruta_entrada, salida)) return false;
    avisar(err, "not writing " + citado(salida) + ": it is the same file as the input " + citado(entrada) +
                    "; choose another output");
    return true;
}

// Loads the bytes as the editor's "Cargar libreria" loads a file; false when no stream can be made of them.
bool cargar_bytes(std::string& bytes, libreria& lib, resultado_libreria& cargada, std::ostream& err,
                  const std::string& nombre) {
    // Set before anything is read so that empty bytes come back as an incomplete header, leaving
    // the refusal to the caller's aceptada() check; a real load overwrites it.
    cargada.fallo = fallo_libreria::cabecera_incompleta;
    if (bytes.empty()) return true;  // no header at all
    // A stream over the bytes in memory lets the same loader that reads files read them; if it
    // cannot be made, whatever reason errno holds is told.
    const archivo_abierto archivo = abrir_en_memoria(bytes);
    if (!archivo) {
        avisar(err, "cannot read " + citado(nombre) + causa(errno));
        return false;
    }
    // The loader's message callback drops everything; only the returned result is used.
    cargada = leer_libreria(lib, archivo.flujo(), [](const std::string&) {});
    return true;
}

// Loads the library as the editor's "Cargar libreria" would.
int cargar_libreria(const std::string& nombre, libreria& lib, std::ostream& err) {
    entrada_leida leida;
    if (const int estado = leer(nombre, LIMITE_LIBRERIA, leida, err); estado != SALIDA_BIEN) return estado;
    if (leida.estado == estado_lectura::demasiado_grande) {
        avisar(err, citado(nombre) + " is too large for a library, which is at most " +
                        std::to_string(LIMITE_LIBRERIA) + " bytes ('quizena-lib check' tells more)");
        return SALIDA_PROBLEMAS;
    }
    resultado_libreria cargada;
    if (!cargar_bytes(leida.bytes, lib, cargada, err, nombre)) return SALIDA_ERROR;
    if (!cargada.aceptada()) {
        avisar(err, citado(nombre) +
                        " is not a library: its header is incomplete or its counts are out of "
                        "range ('quizena-lib check' tells more)");
        return SALIDA_PROBLEMAS;
    }
    // A header that counts more questions than are held whole is still loaded and used: e.g. 8
    // whole records under a count of 10 warns "holds 8 whole questions of the 10 its header
    // counts" and the load still returns SALIDA_BIEN.
    if (cargada.registros < cargada.declaradas) {
        avisar(err,
               "warning: " + citado(nombre) + " holds " +
                   cuantos(static_cast<std::size_t>(cargada.registros), "whole question", "whole questions") +
                   " of the " + std::to_string(cargada.declaradas) + " its header counts");
    }
    return SALIDA_BIEN;
}

// Writes straight into a destination that is not a regular file (a device such as /dev/null, which
// makes a dry run, or a FIFO): there is no earlier content to keep whole.
bool escribir_directo(const std::string& nombre, const std::function<bool(std::FILE*)>& escribir,
                      std::ostream& err) {
    // Cleared first so that a failing fopen that sets no reason tells no stale one.
    errno = 0;
    archivo_abierto archivo(std::fopen(nombre.c_str(), "wb"));
    if (!archivo) {
        avisar(err, "cannot write " + citado(nombre) + causa(errno));
        return false;
    }
    // The flush counts as part of the write, so data still buffered that the destination refuses
    // makes it fail; errno is kept now because closing may change it.
    bool escrito = escribir(archivo.flujo()) && std::fflush(archivo.flujo()) == 0;
    int error = errno;
    // A failed close only counts when the writing went well, so the first error is the one told.
    if (!archivo.cerrar() && escrito) {
        escrito = false;
        error = errno;
    }
    if (!escrito) avisar(err, "cannot write " + citado(nombre) + causa(error));
    return escrito;
}

// Writes a file in one step: a temporary file that replaces `nombre` only once it is complete. Failures
// are told with the system's reason.
bool guardar(const std::string& nombre, const std::function<bool(std::FILE*)>& escribir, std::ostream& err) {
    std::error_code error;
    // A status error (such as a file that does not exist yet), a regular file and a directory all
    // go to the complete-then-replace path; only an existing path of another kind, such as
    // /dev/null or a FIFO, is written straight.
    const fs::file_status estado = fs::status(nombre, error);
    if (!error && fs::exists(estado) && !fs::is_regular_file(estado) && !fs::is_directory(estado))
        return escribir_directo(nombre, escribir, err);
    errno = 0;
    guardado_seguro guardado;
    if (!guardado.abrir(nombre)) {
        avisar(err, "cannot write " + citado(nombre) + causa(errno));
        return false;
    }
    // Cleared before and read right after the write so the reason belongs to it; when writing
    // succeeded but confirming failed, the reason left by confirming is told instead.
    errno = 0;
    const bool escrito = escribir(guardado.archivo());
    const int error_al_escribir = errno;
    if (!guardado.confirmar(escrito)) {
        avisar(err, "cannot write " + citado(nombre) + causa(escrito ? errno : error_al_escribir));
        return false;
    }
    return true;
}

// The formats import and export know: how each is read, written and named.
bool es_banco(formato_texto formato) {
    // CSV and JSON are read as rows by leer_texto_de; the other formats are question banks that go
    // through preparar_importacion.
    return formato != formato_texto::csv && formato != formato_texto::json;
}

std::vector<problema> leer_texto_de(formato_texto formato, std::string_view texto,
                                    libreria_entrada& entrada) {
    // Any format other than csv is read as JSON, so this is only meant for the two row formats.
    return formato == formato_texto::csv ? leer_csv(texto, entrada) : leer_json(texto, entrada);
}

banco_leido leer_banco(formato_texto formato, std::string_view texto, const opciones_banco& banco,
                       libreria_entrada& entrada) {
    // Only Aiken takes the category from the options; any format that is neither aiken nor gift is
    // read as Moodle XML.
    if (formato == formato_texto::aiken) return leer_aiken(texto, banco.categoria, entrada);
    if (formato == formato_texto::gift) return leer_gift(texto, entrada);
    return leer_moodlexml(texto, entrada);
}

std::string nombre_de(formato_texto formato) {
    // Indexed by the enum's value, so the names have to stay in the order of formato_texto.
    constexpr std::array<const char*, 5> NOMBRES = {"CSV", "JSON", "Aiken", "GIFT", "Moodle XML"};
    return NOMBRES[static_cast<std::size_t>(formato)];
}

std::optional<formato_texto> formato_por_extension(std::string nombre) {
    // Lowercased first so that names such as BANK.GIFT.TXT are recognized; q.gift.txt matches
    // .gift.txt, while a plain notes.txt matches nothing and gives nullopt.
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
    // Checked in this order, so a misplaced option is told before a bad category name.
    if (banco.omitir_no_aptas && !es_banco(formato))
        return "--skip-unfit is for aiken, gift and moodlexml; CSV and JSON are imported whole or not at all";
    if (!banco.categoria.empty() && formato != formato_texto::aiken)
        return "--category is for aiken; GIFT and Moodle XML name their own categories";
    if (utf8::primer_error(banco.categoria) != utf8::SIN_ERROR) return "--category: invalid UTF-8";
    // The category name is judged by building a library that holds only that category, so it meets
    // exactly the rules construir_libreria applies on import; the first problem found becomes the
    // message.
    libreria_entrada solo_nombre;
    solo_nombre.anadir_categoria({banco.categoria, 0});
    libreria prueba;
    const resultado_construccion nombre = construir_libreria(solo_nombre, prueba, std::nullopt);
    if (!nombre.problemas.empty()) return "--category: " + nombre.problemas.front().mensaje;
    return std::nullopt;
}

// The order of problems by their byte offset in the text, used both to sort them and to pick the
// first.
bool antes_en_el_texto(const problema& a, const problema& b) { return a.desplazamiento < b.desplazamiento; }

bool checkid_importable(std::int32_t checkid) { return checkid >= 0 && checkid <= CHECKID_MAXIMO; }

// Why importing the exported text would not give back the same file, if it would not. Only JSON holds
// the Check-ID, so for the others the library's own is passed as --checkid would, when --checkid can take
// it; Aiken is compared without categories, which it does not hold.
std::optional<std::string> perdida_al_importar(const libreria& lib, formato_texto formato,
                                               const std::string& texto) {
    // The text is stripped as comando_import strips it, so offsets and line numbers match what
    // import would report.
    const std::string_view sin_marca = utf8::sin_marca(texto);
    libreria copia;
    // JSON gets no Check-ID so that the one in its text decides; for the others the library's own
    // is passed only when it is in range, so an out-of-range one comes back different and is told
    // further down.
    const std::optional<std::int32_t> checkid =
        formato != formato_texto::json && checkid_importable(lib.checkid)
            ? std::optional<std::int32_t>(lib.checkid)
            : std::nullopt;
    const importacion importada = importar_texto(formato, sin_marca, copia, checkid);
    if (!importada.problemas.empty()) {
        // The problem earliest in the text is told, whatever order the readers reported them in.
        const auto primero =
            std::min_element(importada.problemas.begin(), importada.problemas.end(), antes_en_el_texto);
        return "import would refuse line " +
               std::to_string(posiciones_texto(sin_marca).de(primero->desplazamiento).linea) + ": " +
               primero->mensaje;
    }
    // The copy takes the Check-ID the build settled on, so that the images compare it too.
    copia.checkid = importada.construida.checkid;
    const bool con_categorias = formato != formato_texto::aiken;
    const std::string original = imagen_libreria(lib, con_categorias);
    const std::string vuelta = imagen_libreria(copia, con_categorias);
    if (vuelta == original) return std::nullopt;
    if (copia.checkid != lib.checkid) {
        return "import would give back Check-ID " + std::to_string(copia.checkid) + ", not " +
               std::to_string(lib.checkid) + ", which is outside the 0 to " + std::to_string(CHECKID_MAXIMO) +
               " that --checkid takes";
    }
    // The first differing byte places the loss: any difference in the header is told as
    // categories, and after it the question is (byte − TAM_CABECERA) / TAM_REGISTRO + 1; e.g. with
    // a 100-byte header and 50-byte records, byte 230 is question 3.
    const auto diferencia = std::mismatch(original.begin(), original.end(), vuelta.begin(), vuelta.end());
    const auto primer_byte = static_cast<std::size_t>(diferencia.first - original.begin());
    if (primer_byte < TAM_CABECERA) return std::string("import would give back different categories");
    return "import would give back question " +
           std::to_string((primer_byte - TAM_CABECERA) / TAM_REGISTRO + 1) + " differently";
}

// Tells the first `maximo` problems of an import file, in the order of the text, each at its line and
// column.
void mostrar_problemas(const std::string& nombre, std::string_view texto, std::vector<problema> problemas,
                       std::ostream& err, std::size_t maximo = PROBLEMAS_MAXIMOS) {
    // Stable, so problems at the same offset keep the order they were reported in.
    std::stable_sort(problemas.begin(), problemas.end(), antes_en_el_texto);
    const std::size_t mostrados = std::min(problemas.size(), maximo);
    // Built once for the whole loop rather than for each problem.
    posiciones_texto posiciones(texto);
    for (std::size_t i = 0; i < mostrados; ++i) {
        const linea_columna donde = posiciones.de(problemas[i].desplazamiento);
        err << prefijo(nombre) << ":" << donde.linea << ":" << donde.columna << ": "
            << utf8::visible(problemas[i].mensaje) << "\n";
    }
    // Only when some were left out is a count of the rest added, e.g. "... and 3 more problems".
    if (problemas.size() == mostrados) return;
    err << prefijo(nombre) << ": ... and "
        << cuantos(problemas.size() - mostrados, "more problem", "more problems") << "\n";
}

}  // namespace

importacion importar_texto(formato_texto formato, std::string_view texto, libreria& lib,
                           std::optional<std::int32_t> checkid, const opciones_banco& banco) {
    importacion resultado;
    // Invalid UTF-8 keeps the text from being read at all: its one problem sits at the first bad
    // byte, e.g. a lone 0xFF at offset 12 gives "invalid UTF-8 (byte 0xFF)" at offset 12.
    if (const std::size_t error = utf8::primer_error(texto); error != utf8::SIN_ERROR) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(texto[error]));
        resultado.problemas.push_back({error, std::string("invalid UTF-8 (byte ") + byte + ")"});
    }
    libreria_entrada filas;
    // Question banks go through preparar_importacion, which with omitir_no_aptas may leave out
    // unfit questions; its problems become those of the import.
    if (resultado.problemas.empty() && es_banco(formato)) {
        resultado.banco =
            preparar_importacion(leer_banco(formato, texto, banco, filas), filas, banco.omitir_no_aptas);
        resultado.problemas = resultado.banco.problemas;
    } else if (resultado.problemas.empty()) {
        resultado.problemas = leer_texto_de(formato, texto, filas);
    }
    // Any problem of the text itself keeps the library from being built, whatever the rows hold.
    if (!resultado.problemas.empty()) filas.completa = false;
    resultado.parada = filas.parada;
    // The build runs in every case, with completa cleared after problems in the text, and its own
    // problems are appended after those of the text.
    resultado.construida = construir_libreria(filas, lib, checkid);
    resultado.problemas.insert(resultado.problemas.end(), resultado.construida.problemas.begin(),
                               resultado.construida.problemas.end());
    return resultado;
}

std::string exportar_texto(formato_texto formato, const libreria& lib) {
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

std::string imagen_libreria(const libreria& lib, bool con_categorias) {
    // The bytes the library would have as a file, for comparison only; without categories the
    // header counts none and each question's category is 0, so a format that drops categories can
    // still compare equal.
    cabecera_libreria cabecera = cabecera_de(lib);
    if (!con_categorias) cabecera.num_categorias = 0;
    const imagen_cabecera inicio = codificar_cabecera(cabecera);
    std::string bytes(inicio.begin(), inicio.end());
    for (const registro_pregunta& r : lib.preguntas()) {
        registro_pregunta copia = r;
        if (!con_categorias) copia.categoria = 0;
        const imagen_registro registro = codificar_registro(copia, r.enlace != nullptr);
        bytes.append(registro.begin(), registro.end());
    }
    return bytes;
}

int comando_info(const std::string& archivo, std::ostream& out, std::ostream& err) {
    libreria lib;
    if (const int estado = cargar_libreria(archivo, lib, err); estado != SALIDA_BIEN) return estado;
    out << describir_libreria(lib, prefijo(archivo));
    return SALIDA_BIEN;
}

int comando_check(const std::string& archivo, std::ostream& out, std::ostream& err) {
    entrada_leida leida;
    // Reads up to LIMITE_COMPROBACION; whether the file went past it is passed on, so the size is
    // judged along with the bytes instead of stopping the command.
    if (const int estado = leer(archivo, LIMITE_COMPROBACION, leida, err); estado != SALIDA_BIEN)
        return estado;
    const std::vector<problema> problemas =
        comprobar_bytes(leida.bytes, leida.estado == estado_lectura::demasiado_grande);
    const std::string nombre = prefijo(archivo);
    // Only the first PROBLEMAS_MAXIMOS are listed with their byte offsets, then a count of the
    // rest.
    const std::size_t mostrados = std::min(problemas.size(), PROBLEMAS_MAXIMOS);
    for (std::size_t i = 0; i < mostrados; ++i)
        out << nombre << ": byte " << problemas[i].desplazamiento << ": " << problemas[i].mensaje << "\n";
    if (problemas.size() > mostrados)
        out << nombre << ": ... and "
            << cuantos(problemas.size() - mostrados, "more problem", "more problems") << "\n";
    if (problemas.empty()) out << nombre << ": no problems\n";
    return problemas.empty() ? SALIDA_BIEN : SALIDA_PROBLEMAS;
}

int comando_check_contenido(const std::string& archivo, std::ostream& out, std::ostream& err) {
    libreria lib;
    if (const int estado = cargar_libreria(archivo, lib, err); estado != SALIDA_BIEN) return estado;
    // Judges the quiz's content rather than its bytes, so it needs a library that loads; every
    // finding is listed, with no cap.
    const std::vector<std::string> hallazgos = revisar_contenido(lib);
    const std::string nombre = prefijo(archivo);
    for (const std::string& hallazgo : hallazgos) out << nombre << ": " << utf8::visible(hallazgo) << "\n";
    if (hallazgos.empty()) out << nombre << ": no problems\n";
    return hallazgos.empty() ? SALIDA_BIEN : SALIDA_PROBLEMAS;
}

int comando_export(const std::string& archivo, formato_texto formato,
                   const std::optional<std::string>& salida, std::ostream& out, std::ostream& err) {
    // Compared before the library is loaded, so nothing is read when the output would overwrite
    // the input.
    if (salida && es_la_entrada(archivo, *salida, err)) return SALIDA_ERROR;
    libreria lib;
    if (const int estado = cargar_libreria(archivo, lib, err); estado != SALIDA_BIEN) return estado;
    const std::string texto = exportar_texto(formato, lib);
    // Only more than one category is warned about, since a single one loses nothing that matters.
    if (formato == formato_texto::aiken && lib.num_categorias > 1) {
        avisar(err, "warning: Aiken holds no categories; the " + std::to_string(lib.num_categorias) +
                        " categories of " + citado(archivo) + " are left out");
    }
    // The text is imported back to see whether it gives the same file; when it does not but JSON
    // would, the warning points to --format json. When the copy is exact and the Check-ID is not
    // the default, a note tells how to keep it, since only JSON stores it.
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
        // A short fwrite is a failure; guardar then tells the reason errno holds.
        const auto escribir = [&](std::FILE* f) {
            return std::fwrite(texto.data(), 1, texto.size(), f) == texto.size();
        };
        return guardar(*salida, escribir, err) ? SALIDA_BIEN : SALIDA_ERROR;
    }
    out << texto;  // the program checks standard output once the command is done
    return SALIDA_BIEN;
}

int comando_import(const std::string& entrada, std::optional<formato_texto> formato,
                   const std::string& salida, std::optional<std::int32_t> checkid, std::ostream& out,
                   std::ostream& err, const opciones_banco& banco) {
    // An explicit --format wins; otherwise the name's extension decides, e.g. BANK.GIFT.TXT is
    // read as GIFT.
    if (!formato) formato = formato_por_extension(entrada);
    if (!formato) {
        avisar(err, "cannot tell the format of " + citado(entrada) +
                        "; name it .csv, .json, .aiken, .gift or .xml, or give --format");
        return SALIDA_ERROR;
    }
    // Options are judged before the input is read or the output touched.
    if (const std::optional<std::string> error = error_de_opciones(*formato, banco)) {
        avisar(err, *error);
        return SALIDA_ERROR;
    }
    if (es_la_entrada(entrada, salida, err)) return SALIDA_ERROR;
    entrada_leida leida;
    if (const int estado = leer(entrada, LIMITE_IMPORTACION, leida, err); estado != SALIDA_BIEN)
        return estado;
    // The limit is told in MiB by shifting out 20 bits: a limit of 16777216 bytes prints 16.
    if (leida.estado == estado_lectura::demasiado_grande) {
        avisar(err, citado(salida) + " not written: " + citado(entrada) +
                        " is too large; an import file may hold at most " +
                        std::to_string(LIMITE_IMPORTACION >> 20) + " MiB");
        return SALIDA_PROBLEMAS;
    }
    // Problem offsets and the stopping offset count from this stripped text, so it is also the
    // text mostrar_problemas and posiciones_texto are given.
    const std::string_view texto = utf8::sin_marca(leida.bytes);
    libreria lib;
    const importacion importada = importar_texto(*formato, texto, lib, checkid, banco);
    const std::vector<problema>& problemas = importada.problemas;
    // Every question a written library leaves out is named, however many there are.
    mostrar_problemas(entrada, texto, importada.banco.omitidas, err, importada.banco.omitidas.size());
    if (!problemas.empty()) {
        mostrar_problemas(entrada, texto, problemas, err);
        // The reader's stopping point is an offset into texto and is told as a line number.
        const std::string parada =
            importada.parada ? " (reading stopped at line " +
                                   std::to_string(posiciones_texto(texto).de(*importada.parada).linea) + ")"
                             : "";
        // The hint is only given when solo_no_aptas is set by preparar_importacion.
        const std::string consejo = importada.banco.solo_no_aptas ? "; --skip-unfit imports the others" : "";
        avisar(err, citado(salida) + " not written: " + cuantos(problemas.size(), "problem", "problems") +
                        " in " + citado(entrada) + parada + consejo);
        return SALIDA_PROBLEMAS;
    }
    const resultado_construccion& construida = importada.construida;
    // With no problems reported, a library that was not built is put down to memory.
    if (!construida.construida) {
        avisar(err, "not enough memory to build the library");
        return SALIDA_ERROR;
    }
    const auto escribir = [&](std::FILE* f) {
        const resultado_libreria escrita =
            escribir_libreria(lib, f, construida.checkid, [](const std::string&) {});
        // guardar reads errno right after this lambda returns, so the writer's own error becomes
        // the reason told.
        errno = escrita.error;  // the reason the caller tells
        return escrita.correcto();
    };
    if (!guardar(salida, escribir, err)) return SALIDA_ERROR;
    out << utf8::visible(salida) << ": ";
    // The summary reads e.g. "out.lib: 3 questions, 1 category, Check-ID 12349", or with
    // --skip-unfit "out.lib: 5 imported, 2 skipped; 2 categories, ...".
    if (banco.omitir_no_aptas)
        out << lib.num_preguntas << " imported, " << importada.banco.preguntas_omitidas << " skipped; ";
    else
        out << cuantos(lib.num_preguntas, "question", "questions") << ", ";
    out << cuantos(lib.num_categorias, "category", "categories") << ", Check-ID " << construida.checkid
        << "\n";
    // A written library that left any question out gets SALIDA_OMITIDAS, so scripts can tell it
    // from a complete import.
    return importada.banco.omitidas.empty() ? SALIDA_BIEN : SALIDA_OMITIDAS;
}

namespace {

// The command words, used to screen the first argument before CLI11 sees it.
const std::vector<std::string> ORDENES = {"info", "check", "export", "import"};

// One target for the options of every subcommand: archivo takes FILE or INPUT, import's required
// -o goes to salida and export's optional -o to salida_export; formato and checkid stay text until
// ejecutar_orden interprets them.
struct linea_de_ordenes {
    std::string archivo;
    std::string salida;
    std::optional<std::string> salida_export;
    std::optional<std::string> formato;
    std::optional<std::string> checkid;
    bool contenido = false;
    opciones_banco banco;
};

// In the order of formato_texto.
const std::vector<std::string> FORMATOS = {"csv", "json", "aiken", "gift", "moodlexml"};

// The lowercased name's index in FORMATOS becomes the formato_texto value; CLI11's IsMember check
// has already limited --format to these names, ignoring case.
std::optional<formato_texto> formato_elegido(const std::optional<std::string>& nombre) {
    if (!nombre) return std::nullopt;
    const auto elegido = std::find(FORMATOS.begin(), FORMATOS.end(), CLI::detail::to_lower(*nombre));
    return static_cast<formato_texto>(elegido - FORMATOS.begin());
}

// Only decimal digits, as the editor's Check-ID field takes them: "0x10" or "1e3" are not numbers here.
std::optional<std::int32_t> checkid_decimal(const std::string& texto) {
    // Digits only, with leading zeros allowed (007 gives 7); the running value is tested after
    // each digit, so a long string stops as soon as it passes CHECKID_MAXIMO.
    if (texto.empty() || texto.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    std::int32_t valor = 0;
    for (const char cifra : texto) {
        valor = valor * 10 + (cifra - '0');
        if (valor > CHECKID_MAXIMO) return std::nullopt;
    }
    return valor;
}

void definir_ordenes(CLI::App& app, linea_de_ordenes& ordenes) {
    // Exactly one subcommand, so ejecutar_orden always finds one of the four.
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("quizena-lib ") + QUIZENA_VERSION);
    app.footer(
        "A FILE or INPUT of - is standard input; a file name that starts with - goes after --. "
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
    // Switches check from the file's bytes to its content; the FILE argument is shared.
    check->add_flag("--content", ordenes.contenido,
                    "Check the quiz instead: repeated questions or answers, empty texts, blanks at the ends "
                    "of texts, categories with no questions");

    CLI::App* exportar = app.add_subcommand(
        "export",
        "Write a whole library as UTF-8 CSV (one row per question), JSON (an exact copy) or a question "
        "bank for learning platforms (Aiken, GIFT, Moodle XML)");
    exportar->add_option("FILE", ordenes.archivo, "Library file (.lib)")->required();
    // Required for export, so formato_elegido always has a name to look up there.
    exportar->add_option("--format", ordenes.formato, "csv, json, aiken, gift or moodlexml")
        ->required()
        ->check(CLI::IsMember(FORMATOS, CLI::ignore_case));
    exportar->add_option("-o,--output", ordenes.salida_export,
                         "Output file; standard output when left out; /dev/null for a dry run");

    CLI::App* importar = app.add_subcommand(
        "import",
        "Build a library file from CSV, JSON or a question bank (Aiken, GIFT, Moodle XML); nothing is "
        "written unless every row is good, or with --skip-unfit every question that fits");
    importar->add_option("INPUT", ordenes.archivo, "CSV, JSON, Aiken, GIFT or Moodle XML file (UTF-8)")
        ->required();
    importar
        ->add_option("-o,--output", ordenes.salida,
                     "Library file to write, used as given (no .lib added); /dev/null for a dry run")
        ->required();
    // Kept as text so that checkid_decimal, not CLI11's number parsing, decides what counts as a
    // number.
    importar->add_option("--checkid", ordenes.checkid,
                         "Check-ID to store, 0 to 99999; by default the JSON's \"checkid\", else 12349");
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
    // The first subcommand found decides; anything that is not info, check or export is import,
    // since require_subcommand(1) leaves no other.
    if (app.got_subcommand("info")) return comando_info(o.archivo, out, err);
    if (app.got_subcommand("check"))
        return o.contenido ? comando_check_contenido(o.archivo, out, err)
                           : comando_check(o.archivo, out, err);
    if (app.got_subcommand("export"))
        return comando_export(o.archivo, *formato_elegido(o.formato), o.salida_export, out, err);
    std::optional<std::int32_t> checkid;
    // --checkid is only checked for import, the one command that declares it.
    if (o.checkid) {
        checkid = checkid_decimal(*o.checkid);
        if (!checkid) {
            avisar(err, "--checkid: '" + *o.checkid + "' is not a whole number from 0 to " +
                            std::to_string(CHECKID_MAXIMO) + " written in decimal digits");
            return SALIDA_ERROR;
        }
    }
    return comando_import(o.archivo, formato_elegido(o.formato), o.salida, checkid, out, err, o.banco);
}

// A first word that is no command gets the list of commands, and the one it may be short for.
std::optional<std::string> orden_desconocida(int argc, const char* const* argv) {
    // An option first (such as --help or --version) is left to CLI11; an empty word gets the list
    // but no hint.
    if (argc < 2 || argv[1][0] == '-') return std::nullopt;
    const std::string palabra = argv[1];
    if (std::find(ORDENES.begin(), ORDENES.end(), palabra) != ORDENES.end()) return std::nullopt;
    std::string mensaje =
        "unknown command '" + palabra + "'; the commands are info, check, export and import";
    for (const std::string& orden : ORDENES) {
        // A hint is given for each command the word begins, e.g. "exp" gives 'export' while "i"
        // names both info and import.
        if (!palabra.empty() && orden.rfind(palabra, 0) == 0) mensaje += " (did you mean '" + orden + "'?)";
    }
    return mensaje;
}

// The argument a command does not know as an option, when it starts with "-": most likely a file name.
std::optional<std::string> opcion_desconocida(CLI::App& app, int argc, const char* const* argv) {
    // Only when the first word is a known command, so get_subcommand finds it.
    if (argc < 2 || std::find(ORDENES.begin(), ORDENES.end(), argv[1]) == ORDENES.end()) return std::nullopt;
    CLI::App* orden = app.get_subcommand(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const std::string argumento = argv[i];
        // After "--" every argument is a file name, so nothing past it is judged.
        if (argumento == "--") return std::nullopt;
        if (argumento.size() < 2 || argumento[0] != '-') continue;
        // A long option's name stops at '=', so --output=x.lib looks up --output; a short one
        // keeps two characters, so a file named -notes.csv looks up -n.
        const std::string nombre =
            argumento[1] == '-' ? argumento.substr(0, argumento.find('=')) : argumento.substr(0, 2);
        // The help flags are known to every command without being declared as its options.
        if (orden->get_option_no_throw(nombre) == nullptr && nombre != "-h" && nombre != "--help")
            return "unknown option '" + argumento +
                   "'; a file name that starts with '-' goes after '--', as in: quizena-lib " + argv[1] +
                   " -- " + argumento;
    }
    return std::nullopt;
}

}  // namespace

int ejecutar(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // Our own code throws nothing; this catches what the libraries may throw (CLI11 reports a wrong
    // command line that way, and any of them may run out of memory), so that the user gets one line.
    try {
        // Screened before CLI11 parses, so an unknown first word gets the list of commands rather
        // than CLI11's message.
        if (const std::optional<std::string> mensaje = orden_desconocida(argc, argv)) {
            avisar(err, *mensaje + " (see quizena-lib --help)");
            return SALIDA_ERROR;
        }
        CLI::App app("Reads, checks and converts Quizena question libraries (.lib files).", "quizena-lib");
        linea_de_ordenes ordenes;
        definir_ordenes(app, ordenes);
        try {
            // Help and version requests come as exceptions; app.exit prints them and gives the
            // status to return.
            app.parse(argc, argv);
        } catch (const CLI::CallForHelp& e) {
            return app.exit(e, out, err);
        } catch (const CLI::CallForAllHelp& e) {
            return app.exit(e, out, err);
        } catch (const CLI::CallForVersion& e) {
            return app.exit(e, out, err);
        } catch (const CLI::ParseError& e) {
            // For any other parse error, an unknown option that starts with '-' is told with the
            // advice about '--'; otherwise CLI11's own message is used.
            const std::optional<std::string> opcion = opcion_desconocida(app, argc, argv);
            avisar(err, opcion.value_or(e.what()) + " (see quizena-lib --help)");
            return SALIDA_ERROR;
        }
        return ejecutar_orden(app, ordenes, out, err);
    } catch (const std::exception& e) {
        avisar(err, std::string("unexpected failure: ") + e.what());
        return SALIDA_ERROR;
    }
}
