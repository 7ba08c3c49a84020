/*
 * Shared helpers for the commands. Every message goes through avisar, and names inside messages
 * come from citado. leer turns a failed read into an error on err and SALIDA_ERROR, but leaves an
 * oversized input to the caller. cargar_libreria uses leer with LIMITE_LIBRERIA, loads the bytes
 * through an in-memory stream and leer_libreria, then maps the outcome to an exit status. guardar
 * writes straight to an existing target that is neither a regular file nor a directory; every
 * other target goes through guardado_seguro's open, write and confirm steps.
 */
#include "cli/comun.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/orden.h"
#include "core/guardado_seguro.h"
#include "core/lectura_escritura.h"
#include "formatos/texto/unicode.h"

namespace quizena {

namespace {

namespace fs = std::filesystem;

// Loads the bytes as the editor's "Cargar libreria" loads a file; false when no stream can be made of them.
bool cargar_bytes(std::string& bytes, libreria& lib, resultado_libreria& cargada, std::ostream& err,
                  const std::string& nombre) {
    // Set first, so empty bytes, which return at once without loading, leave the result marked as
    // an incomplete header.
    cargada.fallo = fallo_libreria::cabecera_incompleta;
    if (bytes.empty()) return true;  // no header at all
    const archivo_abierto archivo = abrir_en_memoria(bytes);
    if (!archivo) {
        avisar(err, "cannot read " + citado(nombre) + causa(errno));
        return false;
    }
    // The callback drops each string leer_libreria hands it; the only warning the caller gives is
    // its own count check.
    cargada = leer_libreria(lib, archivo.flujo(), [](const std::string&) {});
    return true;
}

// Writes straight into a destination that is not a regular file (a device such as /dev/null, which
// makes a dry run, or a FIFO): there is no earlier content to keep whole.
bool escribir_directo(const std::string& nombre, const std::function<std::error_code(std::FILE*)>& escribir,
                      std::ostream& err) {
    // Cleared so that, if fopen fails without setting errno, causa(0) adds no stale reason.
    errno = 0;
    archivo_abierto archivo(std::fopen(nombre.c_str(), "wb"));
    if (!archivo) {
        avisar(err, "cannot write " + citado(nombre) + causa(errno));
        return false;
    }
    std::error_code error = escribir(archivo.flujo());
    // Flushing before closing surfaces a buffered write failure; only the first failure is kept.
    if (!error && std::fflush(archivo.flujo()) != 0) error = error_de_sistema(errno);
    // A close failure is recorded only when nothing failed earlier, so the message names the first
    // cause.
    if (!archivo.cerrar() && !error) error = error_de_sistema(errno);
    if (error) avisar(err, "cannot write " + citado(nombre) + causa(error));
    return !error;
}

}  // namespace

void avisar(std::ostream& err, const std::string& mensaje) {
    err << "quizena-lib: " << unicode::visible(mensaje) << "\n";
}

std::string citado(const std::string& nombre) {
    return nombre == ENTRADA_ESTANDAR ? "standard input" : "'" + nombre + "'";
}

// Unlike citado, this adds no quotes and runs the name through unicode::visible itself.
std::string prefijo(const std::string& nombre) {
    return unicode::visible(nombre == ENTRADA_ESTANDAR ? "standard input" : nombre);
}

std::string cuantos(std::size_t numero, const std::string& cosa, const std::string& plural) {
    return std::to_string(numero) + " " + (numero == 1 ? cosa : plural);
}

// An error number of 0 gives an empty string, so callers can append the result without testing it
// first.
std::string causa(int error) { return error != 0 ? std::string(": ") + std::strerror(error) : std::string(); }

std::string causa(std::error_code error) {
    // The error's default condition supplies an errno-style number for strerror.
    return error ? causa(error.default_error_condition().value()) : "";
}

int leer(const std::string& nombre, std::size_t limite, entrada_leida& leida, std::ostream& err) {
    leida = leer_entrada(nombre, limite);
    // The demasiado_grande state falls through to SALIDA_BIEN, leaving the bytes and the state for
    // the caller to judge.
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

bool es_la_entrada(const std::string& entrada, const std::string& salida, std::ostream& err) {
    // Standard input is checked through /dev/stdin, so an output naming the file redirected into
    // standard input is also caught.
    const std::string ruta_entrada = entrada == ENTRADA_ESTANDAR ? "/dev/stdin" : entrada;
    if (!mismo_archivo(ruta_entrada, salida)) return false;
    avisar(err, "not writing " + citado(salida) + ": it is the same file as the input " + citado(entrada) +
                    "; choose another output");
    return true;
}

int cargar_libreria(const std::string& nombre, libreria& lib, std::ostream& err) {
    entrada_leida leida;
    if (const int estado = leer(nombre, LIMITE_LIBRERIA, leida, err); estado != SALIDA_BIEN) return estado;
    if (leida.estado == estado_lectura::demasiado_grande) {
        avisar(err, citado(nombre) + " is too large for a library, which is at most " +
                        std::to_string(LIMITE_LIBRERIA) + " bytes ('quizena-lib check' tells more)");
        // Too large is a problem with the file, not a failure to read it, so it gets
        // SALIDA_PROBLEMAS rather than SALIDA_ERROR.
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
    // For a header counting 10 with 7 records read, this warns "holds 7 whole questions of the 10
    // its header counts", and the status stays SALIDA_BIEN.
    if (cargada.registros < cargada.declaradas) {
        avisar(err,
               "warning: " + citado(nombre) + " holds " +
                   cuantos(static_cast<std::size_t>(cargada.registros), "whole question", "whole questions") +
                   " of the " + std::to_string(cargada.declaradas) + " its header counts");
    }
    return SALIDA_BIEN;
}

bool guardar(const std::string& nombre, const std::function<std::error_code(std::FILE*)>& escribir,
             std::ostream& err) {
    std::error_code error;
    const fs::file_status estado = fs::status(nombre, error);
    // When status fails, for example because the target does not exist, the temporary-file path is
    // used; a directory also goes that way, and guardado_seguro reports that failure.
    if (!error && fs::exists(estado) && !fs::is_regular_file(estado) && !fs::is_directory(estado))
        return escribir_directo(nombre, escribir, err);
    guardado_seguro guardado;
    if (const resultado_guardado abierto = guardado.abrir(nombre); !abierto.correcto()) {
        avisar(err, "cannot write " + citado(nombre) + causa(abierto.error));
        return false;
    }
    // The write's outcome is handed to confirmar, so a single check reports a failed write or a
    // failed replacement.
    const std::error_code al_escribir = escribir(guardado.archivo());
    if (const resultado_guardado puesto = guardado.confirmar(al_escribir); !puesto.correcto()) {
        avisar(err, "cannot write " + citado(nombre) + causa(puesto.error));
        return false;
    }
    return true;
}

}  // namespace quizena
