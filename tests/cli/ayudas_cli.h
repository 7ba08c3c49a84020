#pragma once
// Shared by the command-line tests: a fresh folder per test, files in and out, and libraries built
// with the core exactly as the editor builds them.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <sstream>
#include <string>

#include "cli/comandos.h"
#include "core/libreria.h"
#include "formatos/importacion.h"
#include "tests/fixtures/archivos.h"
#include "tests/fixtures/flujos_en_memoria.h"

namespace quizena {

// A folder of its own for each test, removed when the test ends.
class CarpetaTemporal : public testing::Test {
protected:
    std::string ruta(const std::string& nombre) const { return (carpeta_ / nombre).string(); }

    carpeta_de_prueba temporal_;
    const fs::path carpeta_ = temporal_.ruta();
};

// Makes the file at `ruta` hold the library as the editor's writer lays it out, and returns its bytes.
inline std::string crear_archivo_libreria(libreria& lib, std::int32_t checkid, const std::string& ruta) {
    const auto escrita = flujos_en_memoria::bytes_de_libreria(lib, checkid);
    EXPECT_TRUE(escrita.correcto);
    EXPECT_TRUE(escribir_archivo(ruta, escrita.datos));
    return texto_del_archivo(ruta);
}

inline bool anadir_pregunta_a(libreria& lib, std::int32_t categoria, const std::string& pregunta,
                              const std::array<std::string, 4>& respuestas, std::int32_t correcta) {
    return lib.anadir_pregunta(categoria, pregunta,
                               {respuestas[0], respuestas[1], respuestas[2], respuestas[3]}, correcta);
}

// The outcome of one command: exit status and what it wrote.
struct salida_comando {
    int estado = -1;
    std::string out;
    std::string err;
};

template <typename Comando>
salida_comando correr(Comando&& comando) {
    std::ostringstream out, err;
    salida_comando salida;
    salida.estado = comando(out, err);
    salida.out = out.str();
    salida.err = err.str();
    return salida;
}

// Runs the program's command line in this process.
inline salida_comando ordenes(std::vector<std::string> argumentos) {
    argumentos.insert(argumentos.begin(), "quizena-lib");
    std::vector<const char*> argv;
    for (const std::string& a : argumentos) argv.push_back(a.c_str());
    return correr([&](std::ostream& out, std::ostream& err) {
        return ejecutar(static_cast<int>(argv.size()), argv.data(), out, err);
    });
}

}  // namespace quizena
