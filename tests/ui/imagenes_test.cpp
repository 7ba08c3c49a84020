// The window's two pictures as they appear on it: the PNG files built into the program, pixel for pixel and
// unscaled, each filling its control.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

#include "tests/ui/ventana_en_pruebas.h"

namespace quizena {

namespace {

struct ImagenVista {
    const char* control;
    const char* archivo;
};

}  // namespace

TEST_F(VentanaEnPruebas, LasImagenesSeVenComoSusArchivos) {
    for (const ImagenVista& imagen :
         {ImagenVista{"Image1", ":/imagenes/titulo.png"}, ImagenVista{"Image2", ":/imagenes/inicio.png"}}) {
        SCOPED_TRACE(imagen.control);
        const QLabel* etiqueta = control<QLabel>(imagen.control);
        // Read by Qt's own PNG reader, apart from the way the window decodes it.
        const QImage archivo(QString::fromLatin1(imagen.archivo));
        ASSERT_FALSE(archivo.isNull());
        EXPECT_EQ(archivo.size(), etiqueta->size());
        const QImage visto =
            form_->grab(etiqueta->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(visto == archivo.convertToFormat(QImage::Format_RGB32));
    }
}

}  // namespace quizena
