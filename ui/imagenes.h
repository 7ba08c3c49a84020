#pragma once
// The window's two pictures and the program's icon, shown from the PNG files built into the program
// (ui/imagenes/ and packaging/icons/). tools/render-pictures draws the two pictures.

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace quizena {

// The sizes of their controls; the pictures are drawn at exactly these sizes and shown unscaled.
inline constexpr QSize TAMANO_TITULO(394, 50);
inline constexpr QSize TAMANO_INICIO(137, 41);

// The title banner: the product's name in large lettering on a gradient.
QPixmap imagen_titulo();
// The word START beside a yellow-green arrow pointing right, on the window's colour.
QPixmap imagen_inicio();

// The program's icon at every size the desktop's icon theme has, the same pictures as installed.
QIcon icono_programa();

}  // namespace quizena
