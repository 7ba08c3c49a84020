#pragma once

#include <QAccessible>
#include <QLatin1String>
#include <QObject>
#include <QString>

namespace quizena {

// Qt's accessibility factory for Interfaz: the controls of class Control itself, not of classes derived
// from it; nothing for any other object, which then gets Qt's own interface.
template <class Control, class Interfaz>
QAccessibleInterface* interfaz_para(const QString& clase, QObject* objeto) {
    auto* control = qobject_cast<Control*>(objeto);
    if (control == nullptr || clase != QLatin1String(Control::staticMetaObject.className())) return nullptr;
    return new Interfaz(control);
}

// Makes assistive technology see every control of class Control through Interfaz (a QAccessibleWidget made
// from a Control*) instead of Qt's own interface for its base class. Called from Control's constructor;
// the factory is installed once, by the first control made.
template <class Control, class Interfaz>
void usar_interfaz_accesible() {
    static const bool instalada = (QAccessible::installFactory(interfaz_para<Control, Interfaz>), true);
    Q_UNUSED(instalada);
}

}  // namespace quizena
