#pragma once
// Small helpers shared by the core tests: files in memory, and the bytes of a library file (its own
// writing comes from flujos_en_memoria.h).

#include <cstdio>
#include <string>
#include <vector>

#include "core/lectura_escritura.h"
#include "core/libreria.h"
#include "tests/fixtures/flujos_en_memoria.h"

namespace quizena {

using bytes = std::vector<unsigned char>;

// A temporary binary file holding `contenido`, positioned at its start. Closed by the caller.
inline std::FILE* archivo_con(const bytes& contenido) {
    std::FILE* archivo = std::tmpfile();
    if (!contenido.empty()) std::fwrite(contenido.data(), 1, contenido.size(), archivo);
    std::rewind(archivo);
    return archivo;
}

struct registro_lineas {
    std::vector<std::string> lineas;
    sumidero_lineas sink() {
        return [this](const std::string& linea) { lineas.push_back(linea); };
    }
};

inline resultado_libreria leer_de_memoria(libreria& lib, const bytes& contenido, registro_lineas& log) {
    const archivo_abierto archivo(archivo_con(contenido));
    return leer_libreria(lib, archivo.flujo(), log.sink());
}

inline std::int32_t entero_en(const bytes& contenido, std::size_t desplazamiento) {
    std::uint32_t valor = 0;
    for (int i = 0; i < 4; ++i) valor |= std::uint32_t{contenido.at(desplazamiento + i)} << (8 * i);
    return static_cast<std::int32_t>(valor);
}

inline std::string texto_en(const bytes& contenido, std::size_t desplazamiento) {
    std::string texto;
    while (contenido.at(desplazamiento) != 0) texto.push_back(static_cast<char>(contenido[desplazamiento++]));
    return texto;
}

}  // namespace quizena
