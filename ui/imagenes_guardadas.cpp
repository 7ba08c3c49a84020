// The pictures as the window shows them: the pixels the build kept (see imagenes.h).

#include <QDirIterator>
#include <QIconEngine>
#include <QPainter>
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

// Every size of the installed icon, decoded.
QIcon icono_decodificado() {
    QIcon icono;
    for (QDirIterator png(QStringLiteral(":/icons"), {QStringLiteral("*.png")}); png.hasNext();)
        icono.addFile(png.next());
    return icono;
}

// Decoding the icon's pictures costs the editor about a megabyte at start-up (the image reader and the
// pixels), so they are decoded when a platform first asks for the icon: a desktop that shows it asks
// while the window is made, a platform that shows none never does.
class IconoAlPedirlo final : public QIconEngine {
public:
    void paint(QPainter* pintor, const QRect& area, QIcon::Mode modo, QIcon::State estado) override {
        icono().paint(pintor, area, Qt::AlignCenter, modo, estado);
    }
    QPixmap pixmap(const QSize& tamano, QIcon::Mode modo, QIcon::State estado) override {
        return icono().pixmap(tamano, modo, estado);
    }
    QSize actualSize(const QSize& tamano, QIcon::Mode modo, QIcon::State estado) override {
        return icono().actualSize(tamano, modo, estado);
    }
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State estado) override {
        return icono().availableSizes(modo, estado);
    }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new IconoAlPedirlo(*this); }

private:
    QIcon& icono() {
        if (decodificado_.isNull()) decodificado_ = icono_decodificado();
        return decodificado_;
    }

    QIcon decodificado_;
};

}  // namespace

QPixmap imagen_titulo() { return desde_pixeles(TITULO_PIXELES, TAMANO_TITULO, TITULO_BYTES_POR_FILA); }

QPixmap imagen_inicio() { return desde_pixeles(INICIO_PIXELES, TAMANO_INICIO, INICIO_BYTES_POR_FILA); }

QIcon icono_programa() { return QIcon(new IconoAlPedirlo); }
