#pragma once
// Running event handlers, and the two message boxes the window uses: the error box for a fault that escapes
// a handler, and the yes/no question.

#include <QString>
#include <functional>

class QWidget;

namespace quizena {

// Runs a handler. It runs from a copy, so that a handler may replace itself while it runs. An exception that
// escapes it is shown in an error box (its message and a full stop, the application's display name as
// caption, an error icon, an OK button); then the program goes on.
void despachar(std::function<void()> manejador);

// While set, the error box is not shown: the function receives its caption and text instead. An empty
// function shows the box again.
void mostrar_errores_en_pruebas(std::function<void(const QString& titulo, const QString& texto)> receptor);

// A question box with the buttons "Si" and "No"; true for "Si". "No" is the default button and the answer
// to Escape or to closing the box.
bool preguntar_si_no(QWidget* padre, const QString& titulo, const QString& texto);

// While set, no question box is shown: the function answers it. An empty function shows the box again.
void responder_preguntas_en_pruebas(std::function<bool(const QString& texto)> respuesta);

}  // namespace quizena
