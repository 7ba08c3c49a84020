#include "ui/campo_checkid.h"

#include "core/checkid.h"

namespace quizena {

CampoCheckid::CampoCheckid(QWidget* padre) : QLineEdit(padre) {
    // "0" is an optional digit in a Qt input mask; "_" marks the positions not filled.
    setInputMask(QString(CHECKID_DIGITOS, QLatin1Char('0')) + QStringLiteral(";_"));
    setText(QString::number(CHECKID_POR_OMISION));
}

std::string CampoCheckid::texto() const {
    std::string digitos;
    for (QChar caracter : text()) {
        if (caracter >= QLatin1Char('0') && caracter <= QLatin1Char('9'))
            digitos.push_back(caracter.toLatin1());
    }
    return std::string(CHECKID_DIGITOS - digitos.size(), ' ') + digitos;
}

}  // namespace quizena
