/*
 * Converts Windows-1252 bytes to and from the label's plain text, and gives a labelled control the
 * label's text as its accessible name.
 */
#include "platform/etiqueta.h"

#include "platform/texto_1252.h"

namespace quizena {

Etiqueta::Etiqueta(std::string_view bytes1252, QWidget* padre) : QLabel(padre) {
    setTextFormat(Qt::PlainText);
    setText(desde_1252(bytes1252));
}

void Etiqueta::poner_texto(std::string_view bytes1252) {
    setText(desde_1252(bytes1252));
    // Only the width follows the new text; height and position stay.
    if (ajustar_ancho_) resize(sizeHint().width(), height());
}

std::string Etiqueta::texto() const { return a_1252(text()); }

void Etiqueta::rotular(QWidget* control) {
    setBuddy(control);
    QString nombre = text();
    if (nombre.endsWith(QLatin1Char(':'))) nombre.chop(1);
    control->setAccessibleName(nombre.trimmed());
}

}  // namespace quizena
