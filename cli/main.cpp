#include <unistd.h>

#include "comandos.h"
#include "salida_estandar.h"

int main(int argc, char** argv) {
    ocupar_descriptores_estandar();
    flujo_descriptor bufer_salida(STDOUT_FILENO), bufer_errores(STDERR_FILENO);
    std::ostream out(&bufer_salida), err(&bufer_errores);
    return concluir(ejecutar(argc, argv, out, err), bufer_salida, out, err);
}
