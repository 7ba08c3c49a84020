#pragma once
// The window's two pictures, drawn by the program at the size of their controls.

#include <QColor>
#include <QPixmap>
#include <QSize>

// The title banner: the product's name in large lettering on a gradient.
QPixmap dibujar_titulo(QSize tamano);

// The word START beside a yellow-green arrow pointing right, on the given background.
QPixmap dibujar_inicio(QSize tamano, const QColor& fondo);
