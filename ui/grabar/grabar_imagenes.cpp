// Draws the window's two pictures and writes their pixels as a C++ header, which the editor includes so
// that it shows them without drawing them at start-up. The build runs it on Qt's offscreen platform:
//   quizena_grabar_imagenes CABECERA.h

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "colores.h"
#include "imagenes.h"

namespace {

constexpr int BYTES_POR_LINEA_ESCRITA = 24;

// One picture as NOMBRE_BYTES_POR_FILA and the array NOMBRE_PIXELES, 16 bits per pixel, row after row.
// Only the pixels are written: the image pads its rows with bytes nothing draws, which would make the
// header differ from one build to the next.
void escribir_imagen(std::FILE* salida, const char* nombre, const QImage& dibujo) {
    const QImage imagen = dibujo.convertToFormat(QImage::Format_RGB16);
    const int bytes_por_fila = imagen.width() * imagen.depth() / 8;
    std::fprintf(salida, "inline constexpr int %s_BYTES_POR_FILA = %d;\n", nombre, bytes_por_fila);
    std::fprintf(salida, "alignas(4) inline constexpr unsigned char %s_PIXELES[] = {", nombre);
    int escritos = 0;
    for (int y = 0; y < imagen.height(); ++y) {
        const uchar* fila = imagen.constScanLine(y);
        for (int x = 0; x < bytes_por_fila; ++x, ++escritos) {
            std::fprintf(salida, "%s%u,", escritos % BYTES_POR_LINEA_ESCRITA == 0 ? "\n    " : "",
                         static_cast<unsigned>(fila[x]));
        }
    }
    std::fputs("\n};\n\n", salida);
}

bool escribir_cabecera(const char* ruta) {
    std::FILE* salida = std::fopen(ruta, "w");
    if (salida == nullptr) return false;
    std::fputs(
        "// Written by quizena_grabar_imagenes while the editor was built: the pixels of the window's\n"
        "// pictures as imagenes.cpp draws them. Not to be edited.\n#pragma once\n\n",
        salida);
    escribir_imagen(salida, "TITULO", dibujar_titulo(TAMANO_TITULO));
    escribir_imagen(salida, "INICIO", dibujar_inicio(TAMANO_INICIO, COLOR_VENTANA));
    const bool sin_errores = std::ferror(salida) == 0;
    return std::fclose(salida) == 0 && sin_errores;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: quizena_grabar_imagenes HEADER.h\n", stderr);
        return 2;
    }
    QGuiApplication aplicacion(argc, argv);
    // Written aside and then moved into place, so that a failed run leaves no header the build would take
    // as up to date.
    const QByteArray provisional = QByteArray(argv[1]) + ".provisional";
    if (!escribir_cabecera(provisional.constData()) || std::rename(provisional.constData(), argv[1]) != 0) {
        std::fprintf(stderr, "quizena_grabar_imagenes: could not write %s\n", argv[1]);
        std::remove(provisional.constData());
        return 1;
    }
    return 0;
}
