/*
 * Owns one FILE*: moving hands it over and leaves the source empty, and every way of letting it go
 * ends in cerrar.
 */
#include "core/archivo_abierto.h"

#include <cerrno>
#include <utility>

namespace quizena {

archivo_abierto::archivo_abierto(archivo_abierto&& otro) noexcept
    : flujo_(std::exchange(otro.flujo_, nullptr)) {}

archivo_abierto& archivo_abierto::operator=(archivo_abierto&& otro) noexcept {
    // Without this test a self-move would close the stream and then take back the null left
    // behind.
    if (this != &otro) {
        cerrar_sin_mirar();
        flujo_ = std::exchange(otro.flujo_, nullptr);
    }
    return *this;
}

archivo_abierto::~archivo_abierto() { cerrar_sin_mirar(); }

bool archivo_abierto::cerrar() {
    std::FILE* flujo = std::exchange(flujo_, nullptr);
    return flujo == nullptr || std::fclose(flujo) == 0;
}

void archivo_abierto::cerrar_sin_mirar() noexcept {
    const int error = errno;
    cerrar();
    errno = error;
}

}  // namespace quizena
