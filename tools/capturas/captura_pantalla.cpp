// Saves the whole screen of the current display as a PNG: quizena_captura FILE.png
// Run beside the editor under a virtual X server to picture the window as users see it.

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("uso: quizena_captura ARCHIVO.png\n", stderr);
        return 2;
    }
    QApplication aplicacion(argc, argv);
    QScreen* pantalla = QGuiApplication::primaryScreen();
    if (pantalla == nullptr || !pantalla->grabWindow(0).save(QString::fromLocal8Bit(argv[1]))) {
        std::fputs("quizena_captura: no se ha podido guardar la captura\n", stderr);
        return 1;
    }
    return 0;
}
