// Draws the window's two pictures at the size of their controls and writes them as the PNG files the
// editor shows (ui/imagenes/). tools/render-pictures builds and runs it. Lettering comes out a little
// different with each version of the font and of its renderer, so the pictures are drawn once and the PNGs
// committed, and every build of the editor shows the same pixels.
//   quizena_dibujar_imagenes FOLDER

#include <png.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include "ui/colores.h"
#include "ui/imagenes.h"

using namespace quizena;

namespace {

// The pictures are drawn at 16 bits per pixel, as the layout stores them.
QImage lienzo(QSize tamano) { return QImage(tamano, QImage::Format_RGB16); }

QFont fuente_dibujo(int pixeles, bool cursiva) {
    QFont fuente(QStringLiteral("DejaVu Sans"));
    fuente.setPixelSize(pixeles);
    fuente.setBold(true);
    fuente.setItalic(cursiva);
    return fuente;
}

// Text as a path, so it can be outlined and filled like a drawing.
QPainterPath trazo_texto(const QString& texto, const QFont& fuente, QPointF linea_base) {
    QPainterPath trazo;
    trazo.addText(linea_base, fuente, texto);
    return trazo;
}

// The title banner: the product's name in large lettering on a gradient.
QImage dibujar_titulo(QSize tamano) {
    QImage imagen = lienzo(tamano);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);

    QLinearGradient degradado(0, 0, tamano.width(), tamano.height());
    degradado.setColorAt(0.0, QColor(12, 44, 92));
    degradado.setColorAt(0.55, QColor(40, 120, 150));
    degradado.setColorAt(1.0, QColor(156, 182, 181));
    pintor.fillRect(imagen.rect(), degradado);

    const QPainterPath nombre = trazo_texto(QStringLiteral("Quizena"), fuente_dibujo(36, true), {14, 40});
    pintor.fillPath(nombre.translated(3, 3), QColor(0, 0, 0, 110));  // shadow
    QLinearGradient relleno(0, 8, 0, 42);
    relleno.setColorAt(0.0, QColor(255, 246, 160));
    relleno.setColorAt(1.0, QColor(240, 160, 20));
    pintor.setPen(QPen(QColor(90, 40, 0), 1.5));
    pintor.setBrush(relleno);
    pintor.drawPath(nombre);

    pintor.setPen(QColor(230, 240, 240));
    pintor.setFont(fuente_dibujo(11, false));
    pintor.drawText(QRect(180, 26, tamano.width() - 188, 18), Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("librerias de preguntas PSP"));
    pintor.end();
    return imagen;
}

// The word START beside a yellow-green arrow pointing right, on the given background.
QImage dibujar_inicio(QSize tamano, const QColor& fondo) {
    QImage imagen = lienzo(tamano);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.fillRect(imagen.rect(), fondo);

    const qreal medio = tamano.height() / 2.0;
    pintor.setPen(QColor(20, 40, 40));
    pintor.setFont(fuente_dibujo(17, false));
    pintor.drawText(QRectF(2, 0, 68, tamano.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("START"));

    // Shaft and head of the arrow, pointing at the mode choice on its right.
    const qreal izquierda = 74;
    const qreal derecha = tamano.width() - 3.0;
    const qreal punta = derecha - 22;
    const QPolygonF flecha({{izquierda, medio - 7},
                            {punta, medio - 7},
                            {punta, medio - 17},
                            {derecha, medio},
                            {punta, medio + 17},
                            {punta, medio + 7},
                            {izquierda, medio + 7}});
    pintor.setPen(QPen(QColor(60, 90, 0), 1.5));
    pintor.setBrush(QColor(170, 215, 30));
    pintor.drawPolygon(flecha);
    pintor.end();
    return imagen;
}

// Rows of 8-bit red, green and blue as a PNG, without row filters and at the strongest compression: the
// pictures' flat colours and gradients come out smallest so, and the editor unpacks them fastest.
// libpng reports an error by jumping back to setjmp, so nothing here has a destructor to skip.
bool escribir_png(std::FILE* salida, int ancho, int alto, png_bytepp filas) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, salida);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(ancho), png_uint_32(alto), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_rows(png, info, filas);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Written aside and then moved into place, so that a failed run leaves the earlier picture as it was.
bool guardar(const QImage& dibujo, const QDir& carpeta, const QString& nombre) {
    const QImage imagen = dibujo.convertToFormat(QImage::Format_RGB888);
    std::vector<png_bytep> filas;
    for (int y = 0; y < imagen.height(); ++y) filas.push_back(const_cast<png_bytep>(imagen.constScanLine(y)));
    const QByteArray ruta = QFile::encodeName(carpeta.filePath(nombre));
    const QByteArray provisional = ruta + ".provisional";
    std::FILE* salida = std::fopen(provisional.constData(), "wb");
    bool escrito = salida != nullptr && escribir_png(salida, imagen.width(), imagen.height(), filas.data());
    if (salida != nullptr) escrito = std::fclose(salida) == 0 && escrito;
    escrito = escrito && std::rename(provisional.constData(), ruta.constData()) == 0;
    if (!escrito) {
        std::remove(provisional.constData());
        std::fprintf(stderr, "quizena_dibujar_imagenes: could not write %s\n", ruta.constData());
    }
    return escrito;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: quizena_dibujar_imagenes FOLDER\n", stderr);
        return 2;
    }
    // Fonts need an application object, and drawing into an image needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacion(argc, argv);
    const QDir carpeta(QString::fromLocal8Bit(argv[1]));
    const bool titulo = guardar(dibujar_titulo(TAMANO_TITULO), carpeta, QStringLiteral("titulo.png"));
    const bool inicio =
        guardar(dibujar_inicio(TAMANO_INICIO, COLOR_VENTANA), carpeta, QStringLiteral("inicio.png"));
    return titulo && inicio ? 0 : 1;
}
