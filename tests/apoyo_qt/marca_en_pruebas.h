#pragma once
// Reading the focus mark off a control's picture.

#include <QAbstractScrollArea>
#include <QImage>
#include <QWidget>

#include "platform/apariencia.h"

namespace quizena {

// Where the control draws what it shows: a scroll area's viewport, any other control itself.
inline QWidget* lienzo_de(QWidget* control) {
    auto* area = qobject_cast<QAbstractScrollArea*>(control);
    return area != nullptr ? area->viewport() : control;
}

// How many pixels of the band ANCHO_MARCA_FOCO wide along the control's edge are not the mark's colour.
inline int fuera_de_la_marca(QWidget* control) {
    const QImage imagen = lienzo_de(control)->grab().toImage();
    int distintos = 0;
    for (int y = 0; y < imagen.height(); ++y) {
        for (int x = 0; x < imagen.width(); ++x) {
            const bool en_el_borde = x < ANCHO_MARCA_FOCO || y < ANCHO_MARCA_FOCO ||
                                     x >= imagen.width() - ANCHO_MARCA_FOCO ||
                                     y >= imagen.height() - ANCHO_MARCA_FOCO;
            if (en_el_borde && imagen.pixelColor(x, y) != COLOR_MARCA_FOCO) ++distintos;
        }
    }
    return distintos;
}

}  // namespace quizena
