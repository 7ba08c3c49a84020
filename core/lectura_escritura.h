#pragma once
// Moving a whole library between the model and an open binary file, reporting each step as one line.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "core/archivo_abierto.h"
#include "core/libreria.h"

namespace quizena {

// Receives each progress line, whole (Windows-1252 bytes).
using sumidero_lineas = std::function<void(const std::string&)>;

// What kept a library from moving whole between the model and a file.
enum class fallo_libreria {
    ninguno,
    cabecera_incompleta,     // the file ended, or failed, before the whole header was read
    cuentas_fuera_de_rango,  // the header counts more categories or questions than a library holds
    registros_incompletos,   // the file ended, or failed, before the last record its header counts
    cabecera_no_escrita,     // the header did not reach the stream
    registros_no_escritos,   // a record did not reach the stream
    no_volcado,              // the bytes did not reach the file or the disk
    no_puesto_en_su_sitio,   // written, but the new file could not replace the earlier one
};

// The outcome of reading or writing a library.
struct resultado_libreria {
    fallo_libreria fallo = fallo_libreria::ninguno;
    int error = 0;                 // the system's error number at the failure, when it gave one
    std::int32_t declaradas = 0;   // the questions the header counts, as read or as written
    std::int32_t registros = 0;    // records taken into the model, or handed to the stream
    std::int32_t sin_memoria = 0;  // whole records of the file that found no storage in the model

    bool correcto() const { return fallo == fallo_libreria::ninguno; }
    // Whether a read took the library in: its header was whole and in range, though records may lack.
    bool aceptada() const {
        return fallo != fallo_libreria::cabecera_incompleta &&
               fallo != fallo_libreria::cuentas_fuera_de_rango;
    }
    // Questions the header counts that the file did not hold whole.
    std::int32_t faltan() const { return declaradas - registros - sin_memoria; }
};

// The header values of the library as they go into a file.
cabecera_libreria cabecera_de(const libreria& lib);

// The line that ends a save, from its outcome: "TERMINADO" or "ERROR".
const std::string& linea_de_conclusion(const resultado_libreria& resultado);

// Writes the header and every record of the chain to `archivo`, stores `checkid` in the model and
// pushes the bytes to the disk; each step and the outcome are logged. Does not close the file.
resultado_libreria escribir_libreria(libreria& lib, std::FILE* archivo, std::int32_t checkid,
                                     const sumidero_lineas& sink);

// Opens a file for reading in byte mode. Empty when it cannot be opened or is no regular file (a folder,
// a device, a pipe, a socket): none of those holds a library, and a pipe is not waited on.
archivo_abierto abrir_para_leer(const std::string& ruta);

// Pushes the stream's buffered bytes to the file and, where the system offers it, down to the disk, so
// that a full device or an I/O error is seen here and not at closing. False when either step fails.
bool volcar_a_disco(std::FILE* archivo);

// Reads a library into `lib`, which holds no questions. A file that is refused (header not whole,
// counts out of range) leaves `lib` exactly as it was. A file with fewer whole records than its header
// counts keeps the records read and says how many are missing; records for which no storage could be had
// are counted apart. Does not close the file.
resultado_libreria leer_libreria(libreria& lib, std::FILE* archivo, const sumidero_lineas& sink);

// The Check-ID field's text as a number: leading blanks, an optional sign, then digits up to the first
// other character; no digits gives 0. Saturates at the limits of a 32-bit integer.
std::int32_t convertir_checkid(std::string_view texto);

}  // namespace quizena
