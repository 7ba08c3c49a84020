#pragma once
// The safe save's own helpers, private to the core: the folder it writes in and the owner it keeps.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/archivo_abierto.h"

namespace quizena {

// The folder that holds a destination, held open where the system allows it, so that the temporary file
// is linked, renamed or removed in that folder even if the folder is moved meanwhile. The system calls
// are here, each with a standard C++ fallback; a failure leaves its reason in errno.
class carpeta_destino {
public:
    carpeta_destino() = default;
    carpeta_destino(const carpeta_destino&) = delete;
    carpeta_destino& operator=(const carpeta_destino&) = delete;
    ~carpeta_destino() { cerrar(); }

    bool abrir(const std::filesystem::path& ruta);
    void cerrar();
    std::filesystem::path ruta_de(const std::string& nombre) const;
    // A new file without a name, for writing; empty where the system or the file system has none.
    archivo_abierto crear_sin_nombre() const;
    // A new file `nombre` for writing; empty when a file of that name exists already.
    archivo_abierto crear(const std::string& nombre) const;
    // Gives a file made by crear_sin_nombre the name `nombre`.
    bool dar_nombre(std::FILE* archivo, const std::string& nombre) const;
    // Replaces `destino` by `origen` in one step.
    bool reemplazar(const std::string& origen, const std::string& destino) const;
    void borrar(const std::string& nombre) const;
    // Makes the folder's entries (a rename, a new name) durable.
    bool sincronizar() const;

private:
    std::filesystem::path ruta_;
    int descriptor_ = -1;
};

// The owner and group of a file, where the system has them.
struct dueno_archivo {
    bool conocido = false;
    std::uint32_t usuario = 0;
    std::uint32_t grupo = 0;
};

}  // namespace quizena
