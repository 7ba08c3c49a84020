// Saves a picture of the window with a sample library loaded: quizena_captura_cargada FILE.png
// Used for the README; runs on the offscreen platform, so it needs no display.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "core/guardado_seguro.h"
#include "platform/plataforma.h"
#include "tests/apoyo_qt/control_por_nombre.h"
#include "ui/TForm1.h"

using namespace quizena;

namespace {

void muestra(libreria& lib) {
    for (const char* nombre : {"Cine", "Ciencia", "Deporte"}) lib.anadir_categoria(nombre);
    lib.anadir_pregunta(2,
                        "\xbf"
                        "De qu\xe9 color es el cielo?",
                        {"Azul", "Rojo", "Verde", "Gris"}, 1);
    lib.anadir_pregunta(1, "\xbfQui\xe9n dirigi\xf3 Psicosis?", {"Kubrick", "Hitchcock", "Welles", "Ford"},
                        2);
    lib.anadir_pregunta(3,
                        "\xbf"
                        "Cu\xe1ntos jugadores tiene un equipo de f\xfatbol?",
                        {"9", "10", "11", "12"}, 3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("uso: quizena_captura_cargada ARCHIVO.png\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    preparar_aplicacion();
    const QString captura = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    QTemporaryDir carpeta;
    QDir::setCurrent(carpeta.path());  // the window leaves "temporal_lib" there
    const QString ruta = carpeta.filePath("quiz.lib");

    libreria origen;
    muestra(origen);
    guardado_seguro destino;
    if (!destino.abrir(ruta_local(ruta)).correcto() ||
        !guardar_libreria(origen, destino, 12349, [](const std::string&) {}).correcto()) {
        std::fputs("quizena_captura_cargada: no se ha podido escribir la libreria de muestra\n", stderr);
        return 1;
    }

    libreria lib;
    TForm1 ventana(lib);
    ventana.show();
    if (!QTest::qWaitForWindowExposed(&ventana)) {
        std::fputs("quizena_captura_cargada: la ventana no se ha mostrado\n", stderr);
        return 1;
    }
    DialogoArchivo::responder_en_pruebas([&](const DialogoArchivo&) { return std::optional<QString>(ruta); });
    // "Abrir libreria existente", "..." answered with the sample, "Cargar libreria", then ">".
    for (const char* boton : {"RadioButton2", "Button2", "Button5", "Button10"}) {
        QTest::mouseClick(control_de<QWidget>(ventana, boton), Qt::LeftButton);
    }
    QApplication::processEvents();
    if (!ventana.grab().save(captura)) {
        std::fputs("quizena_captura_cargada: no se ha podido guardar la captura\n", stderr);
        return 1;
    }
    return 0;
}
