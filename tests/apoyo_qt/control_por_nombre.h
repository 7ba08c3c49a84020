#pragma once
// A control of the editor window found by its objectName, the way the window tests, the window's fuzz target
// and its benchmarks reach it. The window keeps its controls to itself; each is named after its member.

#include <QWidget>
#include <stdexcept>
#include <string>

namespace quizena {

// The control named `nombre`, of the kind asked for. A missing control, or one of another kind, throws: a
// test reports the exception as its failure, and anything else stops instead of using a null control.
template <class Control>
Control* control_de(const QWidget& ventana, const char* nombre) {
    Control* control = ventana.findChild<Control*>(QLatin1String(nombre));
    if (control == nullptr) {
        throw std::logic_error(std::string("the window has no ") + Control::staticMetaObject.className() +
                               " named " + nombre);
    }
    return control;
}

}  // namespace quizena
