#pragma once
// Small helpers shared by the core tests: files in memory and libraries built in one call.

#include <cstdio>
#include <string>
#include <vector>

#include "lectura_escritura.h"
#include "libreria.h"

using bytes = std::vector<unsigned char>;

// A temporary binary file holding `contenido`, positioned at its start. Closed by the caller.
inline std::FILE* archivo_con(const bytes& contenido) {
    std::FILE* archivo = std::tmpfile();
    if (!contenido.empty()) std::fwrite(contenido.data(), 1, contenido.size(), archivo);
    std::rewind(archivo);
    return archivo;
}

// Everything the stream holds from its start.
inline bytes contenido_de(std::FILE* archivo) {
    std::fflush(archivo);
    std::rewind(archivo);
    bytes contenido;
    for (int c; (c = std::fgetc(archivo)) != EOF;) contenido.push_back(static_cast<unsigned char>(c));
    return contenido;
}

struct registro_lineas {
    std::vector<std::string> lineas;
    sumidero_lineas sink() {
        return [this](const std::string& linea) { lineas.push_back(linea); };
    }
};

// The bytes escribir_libreria produces for `lib`, and its log.
inline bytes escribir_en_memoria(libreria& lib, std::int32_t checkid, registro_lineas* log = nullptr) {
    registro_lineas propio;
    const archivo_abierto archivo(std::tmpfile());
    escribir_libreria(lib, archivo.flujo(), checkid, (log ? log : &propio)->sink());
    return contenido_de(archivo.flujo());
}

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
