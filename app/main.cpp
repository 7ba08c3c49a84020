// Start-up of the editor: the application object, the one window over the one library, the message loop.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "TForm1.h"
#include "libreria.h"
#include "plataforma.h"
#include "textos_ventana.h"

namespace {

bool hay_variable(const char* nombre) {
    const char* valor = std::getenv(nombre);
    return valor != nullptr && *valor != '\0';
}

// Qt aborts when it finds no display; with no display named anywhere, say so in one line instead.
bool hay_pantalla() {
    return hay_variable("QT_QPA_PLATFORM") || hay_variable("DISPLAY") || hay_variable("WAYLAND_DISPLAY");
}

// While the application object connects to the display, Qt's complaints are held back; a fatal one (the
// display named cannot be reached) becomes one line and an exit status instead of an abort.
void al_no_conectar(QtMsgType tipo, const QMessageLogContext&, const QString& mensaje) {
    if (tipo != QtFatalMsg) return;
    const QString primera_linea = mensaje.section('\n', 0, 0);
    std::fprintf(stderr, "quizena: no se puede abrir la pantalla: %s\n",
                 primera_linea.toLocal8Bit().constData());
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

int main(int argc, char** argv) {
    if (!hay_pantalla()) {
        std::fputs(
            "quizena: no se puede abrir la pantalla: no hay DISPLAY, WAYLAND_DISPLAY ni QT_QPA_PLATFORM\n",
            stderr);
        return EXIT_FAILURE;
    }
    qInstallMessageHandler(al_no_conectar);
    QApplication aplicacion(argc, argv);
    qInstallMessageHandler(nullptr);
    // With the caption as display name, the title bar shows the caption alone.
    QApplication::setApplicationDisplayName(QString::fromLatin1(TITULO_VENTANA));
    preparar_aplicacion();

    // A fault that escapes the start-up is shown like one that escapes a handler; the exit status stays 0.
    despachar([] {
        libreria modelo;
        TForm1 Form1(modelo);
        Form1.show();
        QApplication::exec();
    });
    return 0;
}
