#include <QWidget>

#include "TForm1.h"
#include "paneles.h"

sumidero_lineas sumidero(TForm1& ventana) {
    return [&ventana](const std::string& linea) { ventana.anotar_info(linea); };
}

void deshabilitar(std::initializer_list<QWidget*> controles) {
    for (QWidget* control : controles) control->setEnabled(false);
}
