/*
 * Ends the application's message loop with status 0 once the widget's native window is exposed,
 * deferring the exit through a zero-delay timer so the exposure is handled first. If the window is
 * not yet exposed, an event filter waits for it, and a ten-second timer ends the loop with status
 * 1 in any case.
 */
#include "bench/salir_al_exponer.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace quizena {

namespace {

constexpr int ESPERA_MAXIMA_MS = 10000;

// Queued rather than immediate, so that the exposure that triggers it is painted first.
void salir_tras_este_evento() {
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

class AlExponer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // The cast holds because this filter is only installed on a QWindow. An Expose event for a
        // window that is being hidden reports isExposed() false and is let through.
        if (evento->type() == QEvent::Expose && static_cast<QWindow*>(objeto)->isExposed()) {
            salir_tras_este_evento();
            objeto->removeEventFilter(this);
        }
        return false;
    }
};

}  // namespace

void salir_al_exponer(QWidget& ventana) {
    QTimer::singleShot(ESPERA_MAXIMA_MS, qApp, [] {
        std::fputs("the window was not exposed in time\n", stderr);
        QCoreApplication::exit(1);
    });
    QWindow* nativa = ventana.windowHandle();
    // With no native window there is nothing to watch, so only the ten-second timer can end the
    // loop, with status 1.
    if (nativa == nullptr) return;
    if (nativa->isExposed()) {
        salir_tras_este_evento();
    } else {
        nativa->installEventFilter(new AlExponer(nativa));
    }
}

}  // namespace quizena
