// The smallest Qt Widgets program that shows a window like the editor's: one empty window of the same
// size, shown the same way and ended the same way once exposed. The editor's start-up is measured
// against it. With --etiqueta the window shows one line of text in a label, so that the table tells how
// much of the editor's start-up is the toolkit drawing text at all (loading fonts, shaping, glyphs).

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "bench/salir_al_exponer.h"

using namespace quizena;

namespace {
// The editor window's client area; kept apart from the window's headers so this program links Qt alone.
constexpr int ANCHO_VENTANA = 777;
constexpr int ALTO_VENTANA = 634;
}  // namespace

int main(int argc, char** argv) {
    QApplication aplicacion(argc, argv);
    QWidget ventana;
    ventana.setFixedSize(ANCHO_VENTANA, ALTO_VENTANA);
    if (argc > 1 && std::strcmp(argv[1], "--etiqueta") == 0) {
        auto* etiqueta = new QLabel(QStringLiteral("Cargar libreria"), &ventana);
        etiqueta->move(10, 10);
    }
    ventana.show();
    salir_al_exponer(ventana);
    return QApplication::exec();
}
