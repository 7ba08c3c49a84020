#include "guardado_seguro.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <unistd.h>
#define QUIZENA_POSIX 1
#endif

namespace fs = std::filesystem;

namespace {

// An existing destination that could not be overwritten is refused before anything is written.
bool destino_escribible(const std::string& destino) {
    std::error_code error;
    if (!fs::exists(destino, error)) return !destino.empty();
    std::FILE* prueba = std::fopen(destino.c_str(), "r+b");  // opens for writing without truncating
    if (prueba == nullptr) return false;
    std::fclose(prueba);
    return fs::is_regular_file(destino, error);
}

}  // namespace

bool carpeta_destino::abrir(const std::string& ruta) {
    cerrar();
    ruta_ = ruta.empty() ? std::string(".") : ruta;
#ifdef QUIZENA_POSIX
    descriptor_ = ::open(ruta_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return descriptor_ >= 0;
#else
    std::error_code error;
    return fs::is_directory(ruta_, error);
#endif
}

void carpeta_destino::cerrar() {
#ifdef QUIZENA_POSIX
    if (descriptor_ >= 0) ::close(descriptor_);
#endif
    descriptor_ = -1;
}

std::string carpeta_destino::ruta_de(const std::string& nombre) const {
    return (fs::path(ruta_) / nombre).string();
}

bool carpeta_destino::reemplazar(const std::string& origen, const std::string& destino) const {
#ifdef QUIZENA_POSIX
    return ::renameat(descriptor_, origen.c_str(), descriptor_, destino.c_str()) == 0;
#else
    std::error_code error;
    fs::rename(ruta_de(origen), ruta_de(destino), error);
    return !error;
#endif
}

void carpeta_destino::borrar(const std::string& nombre) const {
#ifdef QUIZENA_POSIX
    ::unlinkat(descriptor_, nombre.c_str(), 0);
#else
    std::remove(ruta_de(nombre).c_str());
#endif
}

guardado_seguro::~guardado_seguro() { descartar(); }

bool guardado_seguro::abrir(const std::string& destino) {
    descartar();
    const fs::path ruta(destino);
    if (!destino_escribible(destino) || !carpeta_.abrir(ruta.parent_path().string())) return false;
    nombre_destino_ = ruta.filename().string();
    for (int intento = 0; intento < 100 && archivo_ == nullptr; ++intento) {
        nombre_temporal_ = nombre_destino_ + ".tmp" + std::to_string(intento);
        // "x": never reuse a file that exists
        archivo_ = std::fopen(carpeta_.ruta_de(nombre_temporal_).c_str(), "wbx");
        if (archivo_ == nullptr && errno != EEXIST) break;
    }
    if (archivo_ == nullptr) nombre_temporal_.clear();
    return archivo_ != nullptr;
}

bool guardado_seguro::confirmar(bool completo) {
    if (archivo_ == nullptr) return false;
    const bool cerrado = std::fclose(archivo_) == 0;
    archivo_ = nullptr;
    if (completo && cerrado && carpeta_.reemplazar(nombre_temporal_, nombre_destino_)) {
        nombre_temporal_.clear();
        return true;
    }
    descartar();
    return false;
}

void guardado_seguro::descartar() {
    if (archivo_ != nullptr) std::fclose(archivo_);
    archivo_ = nullptr;
    if (!nombre_temporal_.empty()) carpeta_.borrar(nombre_temporal_);
    nombre_temporal_.clear();
}

bool mismo_archivo(const std::string& a, const std::string& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

bool guardar_libreria(libreria& lib, guardado_seguro& destino, std::int32_t checkid,
                      const sumidero_lineas& sink) {
    const bool escrita = escribir_sin_concluir(lib, destino.archivo(), checkid, sink);
    const bool en_su_sitio = destino.confirmar(escrita);
    concluir_escritura(en_su_sitio, sink);
    return en_su_sitio;
}
