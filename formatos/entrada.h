#pragma once
// Every input is read once, whole, into memory, with a bound: pipes, FIFOs and standard input ("-") give
// the same answers as plain files, and no input (an endless device, a huge file) makes a command read
// without end or fill the memory. Every command and every format takes its input from here.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/archivo_abierto.h"
#include "core/formato.h"

namespace quizena {

// The largest library file: a header and 1,024 records.
inline constexpr std::size_t LIMITE_LIBRERIA = TAM_CABECERA + std::size_t{MAX_PREGUNTAS} * TAM_REGISTRO;
// check reads a little further, so that it can count the bytes after the last question.
inline constexpr std::size_t LIMITE_COMPROBACION = LIMITE_LIBRERIA + 64 * 1024;
// Far above any import file of 1,024 questions, whatever its layout.
inline constexpr std::size_t LIMITE_IMPORTACION = 64 * 1024 * 1024;

// The name that stands for standard input.
inline constexpr std::string_view ENTRADA_ESTANDAR = "-";

enum class estado_lectura { leida, no_se_abre, fallida, demasiado_grande };

struct entrada_leida {
    estado_lectura estado = estado_lectura::leida;
    std::string bytes;  // when too large, the first `limite` bytes
    int error = 0;      // the system's error number when it could not be opened or read
};

// Reads the whole input, at most `limite` bytes.
entrada_leida leer_entrada(const std::string& nombre, std::size_t limite);

// A stream that reads `bytes` (not empty, and outliving the stream), for code that reads from a file;
// empty when the system cannot make one.
archivo_abierto abrir_en_memoria(std::string& bytes);

}  // namespace quizena
