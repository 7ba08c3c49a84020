#pragma once
// Turning the mouse wheel over a widget. QTest has no wheel; the event goes through the application as the
// system's own would, so the application's focus rules for the wheel apply.

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

namespace quizena {

// One notch down, over the middle of `control`.
inline void girar_rueda_hacia_abajo(QWidget* control) {
    const QPointF centro = QRectF(control->rect()).center();
    QWheelEvent rueda(centro, control->mapToGlobal(centro), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &rueda);
}

}  // namespace quizena
