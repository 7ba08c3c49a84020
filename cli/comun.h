#pragma once
// What the commands share: how they word their messages, read their inputs and write their outputs.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <system_error>

#include "core/libreria.h"
#include "formatos/entrada.h"

namespace quizena {

// Every message goes through here, so that nothing from a file or a name can drive the terminal.
void avisar(std::ostream& err, const std::string& mensaje);
// A file as messages name it: 'a.lib', or standard input.
std::string citado(const std::string& nombre);
// A file as it begins the lines that tell its problems.
std::string prefijo(const std::string& nombre);
// "1 question", "2 questions".
std::string cuantos(std::size_t numero, const std::string& cosa, const std::string& plural);
// ": " and the system's reason for `error`, or nothing when there is no error number.
std::string causa(int error);
// The same for an error as a value.
std::string causa(std::error_code error);

// Reads an input whole, reporting on `err` what kept it from being read. An input that is too large
// is left to the caller, which knows what the limit means.
int leer(const std::string& nombre, std::size_t limite, entrada_leida& leida, std::ostream& err);
// Loads the library as the editor's "Cargar libreria" would, warning when it holds fewer whole questions
// than its header counts.
int cargar_libreria(const std::string& nombre, libreria& lib, std::ostream& err);

// An output that is the input would destroy the input; it is refused before anything is read or written.
bool es_la_entrada(const std::string& entrada, const std::string& salida, std::ostream& err);
// Writes a file in one step: a temporary file that replaces `nombre` only once it is complete; an output
// that is not a regular file is written straight. `escribir` returns its write's failure, none when the
// bytes went out. Failures are told with the system's reason.
bool guardar(const std::string& nombre, const std::function<std::error_code(std::FILE*)>& escribir,
             std::ostream& err);

}  // namespace quizena
