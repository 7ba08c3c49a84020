#include "formatos/entrada.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace quizena {

namespace {

// Regular files tell their size: the text gets its memory once instead of growing while it is read.
void reservar_para(std::FILE* archivo, std::size_t limite, std::string& bytes) {
    struct stat datos {};
    if (fstat(fileno(archivo), &datos) == 0 && S_ISREG(datos.st_mode) && datos.st_size > 0)
        bytes.reserve(std::min(static_cast<std::size_t>(datos.st_size), limite) + 1);
}

}  // namespace

entrada_leida leer_entrada(const std::string& nombre, std::size_t limite) {
    entrada_leida leida;
    const bool estandar = nombre == ENTRADA_ESTANDAR;
    errno = 0;
    // Standard input belongs to the process and stays open; a named file is closed with its handle.
    const archivo_abierto propio(estandar ? nullptr : std::fopen(nombre.c_str(), "rb"));
    std::FILE* archivo = estandar ? stdin : propio.flujo();
    if (archivo == nullptr) {
        leida.estado = estado_lectura::no_se_abre;
        leida.error = errno;
        return leida;
    }
    reservar_para(archivo, limite, leida.bytes);
    char bloque[65536];
    std::size_t leidos = 0;
    while (leida.bytes.size() <= limite && (leidos = std::fread(bloque, 1, sizeof bloque, archivo)) > 0)
        leida.bytes.append(bloque, leidos);
    if (std::ferror(archivo)) {
        leida.estado = estado_lectura::fallida;
        leida.error = errno;
    } else if (leida.bytes.size() > limite) {
        leida.estado = estado_lectura::demasiado_grande;
        leida.bytes.resize(limite);
    }
    return leida;
}

archivo_abierto abrir_en_memoria(std::string& bytes) {
    return archivo_abierto(fmemopen(bytes.data(), bytes.size(), "rb"));
}

}  // namespace quizena
