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
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>

#include "core/lectura_escritura.h"

namespace quizena {

// The refusals of the safe save that no system call gives. Each is equivalent to the system's error that
// says the same (a dangling link to "no such file", anything else to "invalid argument"), so that a caller
// that words the system's errors its own way still finds a reason.
enum class fallo_guardado {
    enlace_colgante = 1,   // a symbolic link that leads to no file
    no_es_archivo_normal,  // neither a regular file nor a folder: a device, a pipe, a socket
};
std::error_code make_error_code(fallo_guardado fallo);

}  // namespace quizena

template <>
struct std::is_error_code_enum<quizena::fallo_guardado> : std::true_type {};

namespace quizena {

// The system's error number as a value; 0, a failure the system gave no reason for, is an input/output
// error.
std::error_code error_de_sistema(int numero);

// How writing a library failed, as confirmar takes it: none when it was written.
std::error_code fallo_al_escribir(const resultado_libreria& escrita);

// The reason for an error in Spanish without accents: the safe save's own refusals and the common system
// errors in words of their own, any other by the system's own message.
std::string motivo_en_espanol(std::error_code error);

// How a step of the safe save ended.
struct resultado_guardado {
    std::error_code error;  // none when the step succeeded

    bool correcto() const { return !error; }
    // Why the step failed, in Spanish.
    std::string motivo() const { return motivo_en_espanol(error); }
};

class guardado_seguro {
public:
    guardado_seguro();
    guardado_seguro(const guardado_seguro&) = delete;
    guardado_seguro& operator=(const guardado_seguro&) = delete;
    // Removes a temporary file that was never committed.
    ~guardado_seguro();

    // Gets ready to replace `destino` (following symbolic links) and opens the stream the new bytes go
    // to. Fails when the destination cannot be replaced: a dangling link, something that is not a regular
    // file, a file that cannot be written, or a folder where the new file can be neither created nor
    // written in place.
    resultado_guardado abrir(const std::string& destino);
    // The stream for the new bytes, while open; null otherwise.
    std::FILE* archivo() const;
    // Puts the new bytes in place and synchronises them, unless writing them failed: the caller tells
    // that failure as `al_escribir`, and it is the step's outcome then. When the write failed, or putting
    // the bytes in place does, the destination stays as it was and the temporary file is removed. Fails
    // too when nothing is open: abrir failed, or the save was confirmed already.
    resultado_guardado confirmar(std::error_code al_escribir = {});

private:
    struct en_curso;  // everything a save holds from abrir to confirmar
    std::unique_ptr<en_curso> en_curso_;
};

// True when both paths lead, through any symbolic links, to the same file (same device and same file
// number), however differently they are spelled; false when either cannot be examined.
bool mismo_archivo(const std::string& a, const std::string& b);

// Writes the library into the open stream of `destino` and puts it in place, logging as
// escribir_libreria does; the final line says "TERMINADO" only once the file is in place. A failure is
// followed by one line with its reason.
resultado_libreria guardar_libreria(libreria& lib, guardado_seguro& destino, std::int32_t checkid,
                                    const sumidero_lineas& sink);

}  // namespace quizena
