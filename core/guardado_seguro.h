#pragma once
// Saving a file so that a failure never destroys what was there, and so that a replaced file stays the
// same file to the user: a symbolic link stays a link and the file it leads to gets the new bytes, the
// mode and (where the process may set it) the owner are kept, and every hard link sees the new content.
//
// The bytes go into a temporary file in the folder of the file they replace, which takes its place in one
// rename only once it is complete and synchronised; the folder is then synchronised too. Where the system
// offers it the temporary file has no name until then, so a killed process leaves nothing behind;
// elsewhere it has a short name derived from the destination's, which the next save of that destination
// removes. A file with more than one hard link, or one in a folder where no file can be created, is
// written in place instead once the whole new content is ready, and gets its earlier bytes back if that
// write fails.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "archivo_abierto.h"
#include "lectura_escritura.h"

// The folder that holds a destination, held open where the system allows it, so that the temporary file
// is linked, renamed or removed in that folder even if the folder is moved meanwhile. The system calls
// are here, each with a standard C++ fallback.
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

class guardado_seguro {
public:
    guardado_seguro() = default;
    guardado_seguro(const guardado_seguro&) = delete;
    guardado_seguro& operator=(const guardado_seguro&) = delete;
    // Removes a temporary file that was never committed.
    ~guardado_seguro();

    // Gets ready to replace `destino` (following symbolic links) and opens the stream the new bytes go
    // to. False, with the reason in motivo(), when the destination cannot be replaced: a dangling link,
    // something that is not a regular file, a file that cannot be written, or a folder where the new
    // file can be neither created nor written in place.
    bool abrir(const std::string& destino);
    // The stream for the new bytes, while open.
    std::FILE* archivo() const { return archivo_.flujo(); }
    // When `completo`, puts the new bytes in place and synchronises them; otherwise, or when that
    // fails, leaves the destination as it was and removes the temporary file. True when the destination
    // now holds the new bytes. Called with `completo` false, the reason kept is the system's error at the
    // call, which is the caller's failed write.
    bool confirmar(bool completo);
    // Why the last abrir or confirmar failed, in Spanish; errno also holds the system's error then.
    const std::string& motivo() const { return motivo_; }

private:
    bool abrir_temporal();
    bool escribir_en_su_sitio();
    bool poner_temporal_en_su_sitio();
    void descartar();
    // Keeps the reason (the system's, unless `motivo` is given) and sets errno; returns false.
    bool fallar(std::error_code error, const std::string& motivo = {});

    carpeta_destino carpeta_;
    std::filesystem::path ruta_final_;  // the file the links lead to
    std::string nombre_destino_;        // within the folder
    std::string nombre_temporal_;       // within the folder
    bool temporal_con_nombre_ = false;  // a named temporary file exists, to remove unless committed
    bool existia_ = false;
    bool en_su_sitio_ = false;  // the bytes are gathered here and written over the destination
    std::filesystem::perms permisos_ = std::filesystem::perms::none;
    dueno_archivo dueno_;
    archivo_abierto archivo_;
    std::string motivo_;
};

// The reason for a system error, in Spanish without accents where it is a common one, else the
// system's own message.
std::string motivo_en_espanol(std::error_code error);

// True when both paths lead, through any symbolic links, to the same file (same device and same file
// number), however differently they are spelled; false when either cannot be examined.
bool mismo_archivo(const std::string& a, const std::string& b);

// Writes the library into the open stream of `destino` and puts it in place, logging as
// escribir_libreria does; the final line says "TERMINADO" only once the file is in place. A failure is
// followed by one line with its reason.
resultado_libreria guardar_libreria(libreria& lib, guardado_seguro& destino, std::int32_t checkid,
                                    const sumidero_lineas& sink);
