#pragma once
// The writer's steps up to its outcome, for the core's entry points that own a whole save
// (escribir_libreria, guardar_libreria) and log its last line once they know how the save ended.

#include "core/lectura_escritura.h"

namespace quizena {

// Logs each step but not the outcome; see escribir_libreria.
resultado_libreria escribir_sin_conclusion(libreria& lib, std::FILE* archivo, std::int32_t checkid,
                                           const sumidero_lineas& sink);

}  // namespace quizena
