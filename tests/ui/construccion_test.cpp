// The window shows its pictures from the pixels the build kept, so that it opens without drawing them:
// they must be exactly what the drawing code draws.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "colores.h"
#include "imagenes.h"

namespace {

// Compared as the pixmaps the window shows, so that both are in the same format.
bool mismos_pixeles(const QPixmap& guardada, const QImage& dibujada) {
    return guardada.toImage() == QPixmap::fromImage(dibujada).toImage();
}

}  // namespace

TEST(ImagenesGuardadas, SonLasQueDibujaElPrograma) {
    EXPECT_TRUE(mismos_pixeles(imagen_titulo(), dibujar_titulo(TAMANO_TITULO)));
    EXPECT_TRUE(mismos_pixeles(imagen_inicio(), dibujar_inicio(TAMANO_INICIO, COLOR_VENTANA)));
}
