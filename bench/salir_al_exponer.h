#pragma once
// For the start-up measurements: ends the application's message loop once a shown window has been exposed
// and the exposure handled (painted), with exit status 0.

class QWidget;

namespace quizena {

// Call right after show(). A window that is not exposed within ten seconds ends the program with status 1.
void salir_al_exponer(QWidget& ventana);

}  // namespace quizena
