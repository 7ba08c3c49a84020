// The editor's start-up as the program does it (application object, style, the window over an empty
// library, show), ending once the window is first exposed: what a user waits for before the window
// appears. Only for the start-up measurement; the editor itself reads no options and has no such exit.

#include <QApplication>

#include "bench/salir_al_exponer.h"
#include "core/libreria.h"
#include "platform/plataforma.h"
#include "ui/TForm1.h"
#include "ui/textos_ventana.h"

using namespace quizena;

int main(int argc, char** argv) {
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationDisplayName(QString::fromLatin1(TITULO_VENTANA));
    preparar_aplicacion();
    int estado = 1;
    despachar([&estado] {
        libreria modelo;
        TForm1 Form1(modelo);
        Form1.show();
        salir_al_exponer(Form1);
        estado = QApplication::exec();
    });
    return estado;
}
