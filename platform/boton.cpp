#include "platform/boton.h"

#include <QKeyEvent>

#include "platform/mensajes.h"

namespace quizena {

Boton::Boton(const QString& texto, QWidget* padre) : QPushButton(texto, padre) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { despachar(manejador_); });
}

void Boton::al_pulsar(std::function<void()> manejador) { manejador_ = std::move(manejador); }

void Boton::keyPressEvent(QKeyEvent* evento) {
    // Qt presses only a default button on Return; the window's buttons are pressed as they are on the
    // system the window comes from, by the key that confirms.
    const bool confirma = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (confirma && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
    } else {
        QPushButton::keyPressEvent(evento);
    }
}

}  // namespace quizena
