// The baseline of the import benchmark: reads a file whole into memory, as quizena-lib's import reads
// its input, and does nothing else with it.
//   quizena_leer_entrada FILE

#include <cstdio>

#include "formatos/entrada.h"

using namespace quizena;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quizena_leer_entrada FILE\n");
        return 2;
    }
    const entrada_leida leida = leer_entrada(argv[1], LIMITE_IMPORTACION);
    std::printf("%zu\n", leida.bytes.size());
    return leida.estado == estado_lectura::leida ? 0 : 1;
}
