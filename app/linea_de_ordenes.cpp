/*
 * Reads the editor's command line into a linea_de_ordenes and acts on it in two stages.
 * leer_linea_de_ordenes walks the arguments once and stops at the first --help, --version or
 * refusal, filling estado_final and salida. Otherwise it records the file and --print-log, and
 * steps over Qt's options with their values so that the application object can take them later.
 * main calls terminar_sin_ventana before the window exists and atender_en_ventana once the window
 * is shown.
 */
#include "app/linea_de_ordenes.h"

#include <QFile>
#include <QString>
#include <array>
#include <cstdio>
#include <string_view>

#include "packaging/identidad.h"
#include "ui/TForm1.h"

namespace quizena {

namespace {

// The exit status for a refused command line, the 2 the help text promises.
constexpr int ESTADO_RECHAZO = 2;

// Qt's standard options, which the application object removes from the command line: those followed by a
// value, those that stand alone, and those whose value may also follow an "=". Any of them takes one dash
// or two.
constexpr std::array<std::string_view, 12> OPCIONES_QT_CON_VALOR = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "style",           "stylesheet",         "display",       "geometry"};
constexpr std::array<std::string_view, 4> OPCIONES_QT_SOLAS = {"reverse", "widgetcount", "nograb", "dograb"};
constexpr std::array<std::string_view, 3> OPCIONES_QT_CON_IGUAL = {"style", "stylesheet", "qmljsdebugger"};

constexpr std::string_view AYUDA =
    "Usage: quizena [OPTION]... [FILE]\n"
    "Create and edit the question libraries (.lib files) of a PSP quiz game.\n"
    "\n"
    "With FILE, the window opens that library once it is shown, as choosing \"Abrir libreria\n"
    "existente\" and pressing \"Cargar libreria\" would; a file that cannot be loaded is reported in the\n"
    "window's information log and the window stays open. At every start the editor leaves an empty\n"
    "file named temporal_lib in the working folder.\n"
    "\n"
    "Options:\n"
    "      --print-log  also print every line of the information log on standard output\n"
    "      --help       display this help and exit\n"
    "      --version    output version information and exit\n"
    "\n"
    "Qt's standard options (-platform NAME, -style NAME, -reverse, ...) are taken as in every\n"
    "Qt program.\n"
    "\n"
    "Exit status: 0 when the window is closed, 1 when no display can be opened, 2 for a command line\n"
    "that is refused.\n";

// Strips one leading dash, or two if there are two: "-style" and "--style" both give "style". A
// bare "-" or "--" gives an empty name, which matches no list and is refused as unknown.
std::string_view sin_guiones(std::string_view argumento) {
    const std::size_t guiones = argumento.starts_with("--") ? 2 : 1;
    return argumento.substr(guiones);
}

template <std::size_t N>
bool es_una_de(std::string_view nombre, const std::array<std::string_view, N>& opciones) {
    for (std::string_view opcion : opciones)
        if (nombre == opcion) return true;
    return false;
}

constexpr int FALTA_VALOR = -1;

// How many arguments the Qt option `argumento` takes up: 1, or 2 with its value; 0 when it is none of Qt's,
// FALTA_VALOR when its value is missing.
int ocupa_opcion_qt(std::string_view argumento, bool hay_valor_detras) {
    const std::string_view nombre = sin_guiones(argumento);
    if (es_una_de(nombre, OPCIONES_QT_SOLAS)) return 1;
    // A name with "=" counts only if the part before it is in OPCIONES_QT_CON_IGUAL:
    // "-style=fusion" takes 1 argument, while "-platform=xcb" gives 0 and is refused.
    const std::size_t igual = nombre.find('=');
    if (igual != std::string_view::npos)
        return es_una_de(nombre.substr(0, igual), OPCIONES_QT_CON_IGUAL) ? 1 : 0;
    if (!es_una_de(nombre, OPCIONES_QT_CON_VALOR)) return 0;
    // The next argument is taken as the value whatever it holds, so "-style --help" uses "--help"
    // as the style and never shows the help.
    return hay_valor_detras ? 2 : FALTA_VALOR;
}

linea_de_ordenes rechazo(const std::string& motivo) {
    linea_de_ordenes ordenes;
    ordenes.estado_final = ESTADO_RECHAZO;
    ordenes.salida = "quizena: " + motivo + "\nTry 'quizena --help' for more information.\n";
    return ordenes;
}

linea_de_ordenes final_con(std::string_view salida) {
    linea_de_ordenes ordenes;
    ordenes.estado_final = 0;
    ordenes.salida = salida;
    return ordenes;
}

}  // namespace

linea_de_ordenes leer_linea_de_ordenes(int argc, const char* const* argv) {
    linea_de_ordenes ordenes;
    // Arguments are checked in order, so whatever comes first wins: "a b --help" is refused at
    // "b", while "--help a b" prints the help.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argumento = argv[i];
        if (argumento == "--help") return final_con(AYUDA);
        if (argumento == "--version") return final_con(std::string("quizena ") + QUIZENA_VERSION + "\n");
        if (argumento == "--print-log") {
            ordenes.imprimir_registro = true;
        } else if (!argumento.starts_with('-')) {
            // Any argument not starting with '-' is a library, and a second one is refused rather
            // than replacing the first.
            if (ordenes.archivo) return rechazo("only one library can be opened at a time");
            ordenes.archivo = std::string(argumento);
        } else {
            const int ocupa = ocupa_opcion_qt(argumento, i + 1 < argc);
            if (ocupa == FALTA_VALOR) return rechazo("option '" + std::string(argumento) + "' needs a value");
            if (ocupa == 0) return rechazo("unknown option '" + std::string(argumento) + "'");
            // The loop's own ++i passes the option itself, so this skips only the value when the
            // option takes 2.
            i += ocupa - 1;
        }
    }
    return ordenes;
}

std::optional<int> terminar_sin_ventana(const linea_de_ordenes& ordenes) {
    // An empty estado_final means nothing ended the program early and the window is to start.
    if (!ordenes.estado_final) return std::nullopt;
    // Help and version end with status 0 and go to standard output; refusals go to standard error.
    std::fputs(ordenes.salida.c_str(), *ordenes.estado_final == 0 ? stdout : stderr);
    return ordenes.estado_final;
}

void atender_en_ventana(const linea_de_ordenes& ordenes, TForm1& ventana) {
    if (ordenes.imprimir_registro) {
        ventana.copiar_registro_en([](const QString& linea) {
            // Flushing after each line makes the copy appear as it is logged, even when standard
            // output is a pipe or a file.
            std::printf("%s\n", linea.toLocal8Bit().constData());
            std::fflush(stdout);
        });
    }
    if (ordenes.archivo)
        ventana.abrir_libreria(QFile::decodeName(QByteArray::fromStdString(*ordenes.archivo)));
}

}  // namespace quizena
