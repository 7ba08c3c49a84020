#include "ui/imagenes.h"

#include <png.h>

#include <QDirIterator>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <cstddef>

namespace quizena {

namespace {

// One of the pictures built into the program, kept at 16 bits per pixel as the layout stores them. libpng
// decodes it itself: Qt's image reader would first load every image format plugin installed, to ask each
// whether it reads PNG, while the window is being made.
QPixmap desde_png(const QString& recurso) {
    const QByteArray bytes = QResource(recurso).uncompressedData();
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.constData(), std::size_t(bytes.size()))) return {};
    png.format = PNG_FORMAT_RGB;
    QImage imagen(int(png.width), int(png.height), QImage::Format_RGB888);
    if (!png_image_finish_read(&png, nullptr, imagen.bits(), imagen.bytesPerLine(), nullptr)) {
        png_image_free(&png);
        return {};
    }
    return QPixmap::fromImage(imagen.convertToFormat(QImage::Format_RGB16), Qt::NoFormatConversion);
}

// Every size of the installed icon, decoded.
QIcon icono_decodificado() {
    QIcon icono;
    for (QDirIterator png(QStringLiteral(":/icons"), {QStringLiteral("*.png")}); png.hasNext();)
        icono.addFile(png.next());
    return icono;
}

// The icon's pictures, six sizes up to 256 pixels, are decoded when a platform first asks for the icon: a
// desktop that shows it asks while the window is made, a platform that shows none never does and keeps
// the memory.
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

QPixmap imagen_titulo() { return desde_png(QStringLiteral(":/imagenes/titulo.png")); }

QPixmap imagen_inicio() { return desde_png(QStringLiteral(":/imagenes/inicio.png")); }

QIcon icono_programa() { return QIcon(new IconoAlPedirlo); }

}  // namespace quizena
