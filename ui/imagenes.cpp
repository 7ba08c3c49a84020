#include "imagenes.h"

#include <QDirIterator>
#include <QIconEngine>
#include <QPainter>

namespace {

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

QPixmap imagen_titulo() { return QPixmap(QStringLiteral(":/imagenes/titulo.png")); }

QPixmap imagen_inicio() { return QPixmap(QStringLiteral(":/imagenes/inicio.png")); }

QIcon icono_programa() { return QIcon(new IconoAlPedirlo); }
