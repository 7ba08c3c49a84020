#pragma once

#include <QWidget>

namespace quizena {

// The control's own enabled state, whatever its parents' state; `isEnabled()` tells whether it takes input.
inline bool habilitado_propio(const QWidget* control) {
    return !control->testAttribute(Qt::WA_ForceDisabled);
}

}  // namespace quizena
