/*
 * Shows a pixmap in a label, anchored at its top left corner.
 */
#include "platform/imagen.h"

namespace quizena {

Imagen::Imagen(QWidget* padre) : QLabel(padre) { setAlignment(Qt::AlignLeft | Qt::AlignTop); }

void Imagen::poner_imagen(const QPixmap& imagen) { setPixmap(imagen); }

}  // namespace quizena
