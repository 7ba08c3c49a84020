#pragma once
// Moving a whole library between the model and an open binary file, reporting each step as one line.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "libreria.h"

// Receives each progress line, whole (Windows-1252 bytes).
using sumidero_lineas = std::function<void(const std::string&)>;

// The header values of the library as they go into a file.
cabecera_libreria cabecera_de(const libreria& lib);

// Writes the header and every record of the chain to `archivo`, stores `checkid` in the model and
// flushes the stream. Returns true when everything reached the file; the outcome is also logged.
// Does not close the file.
bool escribir_libreria(libreria& lib, std::FILE* archivo, std::int32_t checkid, const sumidero_lineas& sink);

// The two halves of escribir_libreria, for a caller with one more step before the file is in place: the
// first does everything but the final line, the second logs it once the outcome is known.
bool escribir_sin_concluir(libreria& lib, std::FILE* archivo, std::int32_t checkid,
                           const sumidero_lineas& sink);
void concluir_escritura(bool escrita, const sumidero_lineas& sink);

// Opens a file for reading in byte mode. Null when it cannot be opened or is no regular file (a folder, a
// device, a pipe, a socket): none of those holds a library, and a pipe is not waited on.
std::FILE* abrir_para_leer(const std::string& ruta);

// Pushes the stream's buffered bytes to the file and, where the system offers it, down to the disk, so
// that a full device or an I/O error is seen here and not at closing. False when either step fails.
bool volcar_a_disco(std::FILE* archivo);

// Reads a library into `lib`, which holds no questions. A file that is refused (header not whole,
// counts out of range) leaves `lib` exactly as it was and returns false. A file with fewer whole records
// than its header counts keeps the records read and says how many are missing; records for which no
// memory could be had are counted apart. Does not close the file.
bool leer_libreria(libreria& lib, std::FILE* archivo, const sumidero_lineas& sink);

// The Check-ID field's text as a number: leading blanks, an optional sign, then digits up to the first
// other character; no digits gives 0. Saturates at the limits of a 32-bit integer.
std::int32_t convertir_checkid(std::string_view texto);
