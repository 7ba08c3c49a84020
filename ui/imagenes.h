#pragma once
// The window's two pictures. The build draws them (grabar/grabar_imagenes.cpp) and the window shows the
// pixels kept then: drawing them at start-up took about as long as building all the controls, and loaded
// two fonts that nothing else uses.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>

// The sizes of their controls, which they are drawn at.
inline constexpr QSize TAMANO_TITULO(394, 50);
inline constexpr QSize TAMANO_INICIO(137, 41);

// The title banner: the product's name in large lettering on a gradient.
QImage dibujar_titulo(QSize tamano);

// The word START beside a yellow-green arrow pointing right, on the given background.
QImage dibujar_inicio(QSize tamano, const QColor& fondo);

// The pictures as the window shows them: the title, and the start picture on the window's colour.
QPixmap imagen_titulo();
QPixmap imagen_inicio();

// The program's icon at every size the desktop's icon theme has, the same pictures as installed.
QIcon icono_programa();
