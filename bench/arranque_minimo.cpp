// The smallest Qt Widgets program that shows a window like the editor's: one empty window of the same
// size, shown the same way and ended the same way once exposed. The editor's start-up is measured
// against it.

#include <QApplication>
#include <QWidget>

#include "salir_al_exponer.h"

namespace {
// The editor window's client area; kept apart from the window's headers so this program links Qt alone.
constexpr int ANCHO_VENTANA = 777;
constexpr int ALTO_VENTANA = 634;
}  // namespace

int main(int argc, char** argv) {
    QApplication aplicacion(argc, argv);
    QWidget ventana;
    ventana.setFixedSize(ANCHO_VENTANA, ALTO_VENTANA);
    ventana.show();
    salir_al_exponer(ventana);
    return QApplication::exec();
}
