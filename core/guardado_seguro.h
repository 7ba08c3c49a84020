#pragma once
// Saving a file so that a failure never destroys what was there: the bytes go into a temporary file in
// the destination's folder, which replaces the destination in one rename only once it is complete.

#include <cstdint>
#include <cstdio>
#include <string>

#include "lectura_escritura.h"

// The folder that holds a destination, held open where the system allows it, so that the temporary file
// is renamed or removed in that folder even if the folder is moved meanwhile. The system calls are here.
class carpeta_destino {
public:
    carpeta_destino() = default;
    carpeta_destino(const carpeta_destino&) = delete;
    carpeta_destino& operator=(const carpeta_destino&) = delete;
    ~carpeta_destino() { cerrar(); }

    bool abrir(const std::string& ruta);
    void cerrar();
    std::string ruta_de(const std::string& nombre) const;
    // Replaces `destino` by `origen` in one step.
    bool reemplazar(const std::string& origen, const std::string& destino) const;
    void borrar(const std::string& nombre) const;

private:
    std::string ruta_;
    int descriptor_ = -1;
};

class guardado_seguro {
public:
    guardado_seguro() = default;
    guardado_seguro(const guardado_seguro&) = delete;
    guardado_seguro& operator=(const guardado_seguro&) = delete;
    // Removes a temporary file that was never committed.
    ~guardado_seguro();

    // Creates the temporary file. False when it cannot be created, or when the destination exists
    // and cannot be written.
    bool abrir(const std::string& destino);
    // The temporary file's stream, while open.
    std::FILE* archivo() const { return archivo_; }
    // Closes the temporary file; when `completo` and the close succeeded, renames it over the
    // destination. Otherwise removes it and leaves the destination as it was. True when the
    // destination now holds the new bytes.
    bool confirmar(bool completo);

private:
    void descartar();

    carpeta_destino carpeta_;
    std::string nombre_destino_;   // within the folder
    std::string nombre_temporal_;  // within the folder; empty when there is no temporary file
    std::FILE* archivo_ = nullptr;
};

// True when both paths lead, through any symbolic links, to the same file (same device and same file
// number), however differently they are spelled; false when either cannot be examined.
bool mismo_archivo(const std::string& a, const std::string& b);

// Writes the library into the open temporary file of `destino` and puts it in place, logging as
// escribir_libreria does; the final line says "TERMINADO" only once the file is in place.
bool guardar_libreria(libreria& lib, guardado_seguro& destino, std::int32_t checkid,
                      const sumidero_lineas& sink);
