#pragma once
// Driving the real modal dialogs from a test: the action runs inside the dialog's own event loop once the
// dialog is shown.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace quizena {

template <class Dialogo>
void al_aparecer(std::function<void(Dialogo*)> accion) {
    auto* temporizador = new QTimer;
    auto intentos = std::make_shared<int>(0);
    QObject::connect(temporizador, &QTimer::timeout, [temporizador, intentos, accion] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialogo = qobject_cast<Dialogo*>(modal)) {
            temporizador->stop();
            temporizador->deleteLater();
            accion(dialogo);
        } else if (++*intentos > 300) {
            // Not the dialog expected: close whatever is open so the test fails instead of hanging.
            temporizador->stop();
            temporizador->deleteLater();
            if (modal != nullptr) modal->close();
        }
    });
    temporizador->start(10);
}

}  // namespace quizena
