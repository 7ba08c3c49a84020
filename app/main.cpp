// Start-up of the editor: the application object, the one window over the one library, the message loop.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "app/linea_de_ordenes.h"
#include "core/libreria.h"
#include "packaging/identidad.h"
#include "platform/plataforma.h"
#include "ui/TForm1.h"
#include "ui/textos_ventana.h"

using namespace quizena;

namespace {

bool hay_variable(const char* nombre) {
    const char* valor = std::getenv(nombre);
    return valor != nullptr && *valor != '\0';
}

// The platform Qt is asked for: "-platform" on the command line wins over QT_QPA_PLATFORM, as in Qt.
// Empty when neither names one.
std::string_view plataforma_pedida(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view opcion = argv[i];
        if (opcion == "-platform" || opcion == "--platform") return argv[i + 1];
    }
    const char* variable = std::getenv("QT_QPA_PLATFORM");
    return variable != nullptr ? variable : "";
}

// Whether the platform is a display server's (X11 or Wayland), the only ones whose display can be
// missing: then Qt aborts with a long message, which start-up turns into one line. Qt's own reporting
// stands for every other platform. A list ("wayland;xcb") is judged by its first entry, options
// ("xcb:option") are left out. With none named, Qt picks X11 or Wayland on the systems that have them.
bool plataforma_de_pantalla(std::string_view plataforma) {
    if (plataforma.empty()) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
        return true;
#else
        return false;
#endif
    }
    const std::string_view nombre = plataforma.substr(0, plataforma.find_first_of(";:"));
    return nombre == "xcb" || nombre.starts_with("wayland");
}

// With no display named anywhere, say so in one line instead of letting Qt abort.
bool hay_pantalla() { return hay_variable("DISPLAY") || hay_variable("WAYLAND_DISPLAY"); }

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
    const linea_de_ordenes ordenes = leer_linea_de_ordenes(argc, argv);
    if (const std::optional<int> estado = terminar_sin_ventana(ordenes)) return *estado;
    const std::string_view plataforma = plataforma_pedida(argc, argv);
    const bool con_pantalla = plataforma_de_pantalla(plataforma);
    if (con_pantalla && plataforma.empty() && !hay_pantalla()) {
        std::fputs(
            "quizena: no se puede abrir la pantalla: no hay DISPLAY, WAYLAND_DISPLAY ni QT_QPA_PLATFORM\n",
            stderr);
        return EXIT_FAILURE;
    }
    if (con_pantalla) qInstallMessageHandler(al_no_conectar);
    QApplication aplicacion(argc, argv);
    qInstallMessageHandler(nullptr);
    // Lets the desktop match the running window with the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUIZENA_ID));
    // With the caption as display name, the title bar shows the caption alone.
    QApplication::setApplicationDisplayName(QString::fromLatin1(TITULO_VENTANA));
    preparar_aplicacion();

    // A fault that escapes the start-up is shown like one that escapes a handler; the exit status stays 0.
    despachar([&ordenes] {
        libreria modelo;
        TForm1 Form1(modelo);
        Form1.show();
        atender_en_ventana(ordenes, Form1);
        QApplication::exec();
    });
    return 0;
}
