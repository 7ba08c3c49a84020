#include "guardado_seguro.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

// An existing destination that could not be overwritten is refused before anything is written.
bool destino_escribible(const std::string& destino) {
    std::error_code error;
    if (!std::filesystem::exists(destino, error)) return !destino.empty();
    std::FILE* prueba = std::fopen(destino.c_str(), "r+b");  // opens for writing without truncating
    if (prueba == nullptr) return false;
    std::fclose(prueba);
    return std::filesystem::is_regular_file(destino, error);
}

}  // namespace

guardado_seguro::~guardado_seguro() { descartar(); }

bool guardado_seguro::abrir(const std::string& destino) {
    descartar();
    if (!destino_escribible(destino)) return false;
    destino_ = destino;
    for (int intento = 0; intento < 100 && archivo_ == nullptr; ++intento) {
        temporal_ = destino + ".tmp" + std::to_string(intento);
        archivo_ = std::fopen(temporal_.c_str(), "wbx");  // "x": never reuse a file that exists
        if (archivo_ == nullptr && errno != EEXIST) break;
    }
    if (archivo_ == nullptr) temporal_.clear();
    return archivo_ != nullptr;
}

bool guardado_seguro::confirmar(bool completo) {
    if (archivo_ == nullptr) return false;
    const bool cerrado = std::fclose(archivo_) == 0;
    archivo_ = nullptr;
    if (completo && cerrado && reemplazar_archivo(temporal_, destino_)) {
        temporal_.clear();
        return true;
    }
    descartar();
    return false;
}

void guardado_seguro::descartar() {
    if (archivo_ != nullptr) std::fclose(archivo_);
    archivo_ = nullptr;
    if (!temporal_.empty()) std::remove(temporal_.c_str());
    temporal_.clear();
}

bool reemplazar_archivo(const std::string& origen, const std::string& destino) {
    std::error_code error;
    std::filesystem::rename(origen, destino, error);
    return !error;
}
