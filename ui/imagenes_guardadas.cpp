// The pictures as the window shows them: the pixels the build kept (see imagenes.h).

#include <QDirIterator>
#include <cstddef>

#include "imagenes.h"
#include "imagenes_grabadas.h"

static_assert(sizeof(TITULO_PIXELES) == std::size_t(TITULO_BYTES_POR_FILA) * TAMANO_TITULO.height());
static_assert(sizeof(INICIO_PIXELES) == std::size_t(INICIO_BYTES_POR_FILA) * TAMANO_INICIO.height());

namespace {

QPixmap desde_pixeles(const unsigned char* pixeles, QSize tamano, int bytes_por_fila) {
    // The image only reads the kept pixels; the pixmap makes its own copy.
    return QPixmap::fromImage(
        QImage(pixeles, tamano.width(), tamano.height(), bytes_por_fila, QImage::Format_RGB16));
}

}  // namespace

QPixmap imagen_titulo() { return desde_pixeles(TITULO_PIXELES, TAMANO_TITULO, TITULO_BYTES_POR_FILA); }

QPixmap imagen_inicio() { return desde_pixeles(INICIO_PIXELES, TAMANO_INICIO, INICIO_BYTES_POR_FILA); }

QIcon icono_programa() {
    QIcon icono;
    for (QDirIterator png(QStringLiteral(":/icons"), {QStringLiteral("*.png")}); png.hasNext();)
        icono.addFile(png.next());
    return icono;
}
