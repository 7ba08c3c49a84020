#pragma once
// Comparing what two controls draw, pixel by pixel.

#include <QImage>
#include <QRect>
#include <QWidget>
#include <ostream>

namespace quizena {

// Differences are reported as a box of pixels.
inline void PrintTo(const QRect& caja, std::ostream* salida) {
    *salida << caja.width() << "x" << caja.height() << " at " << caja.x() << "," << caja.y();
}

inline QImage captura(QWidget& control) {
    return control.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where two pictures of the same size differ: the bounding box of the differing pixels, empty when none.
inline QRect diferencias(const QImage& una, const QImage& otra) {
    if (una.size() != otra.size()) return una.rect().united(otra.rect());
    QRect caja;
    for (int y = 0; y < una.height(); ++y)
        for (int x = 0; x < una.width(); ++x)
            if (una.pixel(x, y) != otra.pixel(x, y)) caja |= QRect(x, y, 1, 1);
    return caja;
}

}  // namespace quizena
