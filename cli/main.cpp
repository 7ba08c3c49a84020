/*
 * Runs the command line over buffered streams on the standard descriptors, then lets concluir
 * settle the exit status.
 */
#include <unistd.h>

#include "cli/comandos.h"
#include "cli/salida_estandar.h"

using namespace quizena;

int main(int argc, char** argv) {
    ocupar_descriptores_estandar();
    flujo_descriptor bufer_salida(STDOUT_FILENO), bufer_errores(STDERR_FILENO);
    std::ostream out(&bufer_salida), err(&bufer_errores);
    return concluir(ejecutar(argc, argv, out, err), bufer_salida, out, err);
}
