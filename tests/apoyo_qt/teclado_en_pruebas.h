#pragma once
// Typing any character into a widget. QTest::keyClicks passes each character through Latin-1, which would
// turn the characters these tests are about into '?'.

#include <QString>
#include <QTest>
#include <QWidget>

namespace quizena {

inline void teclear(QWidget* control, const QString& texto) {
    for (char32_t caracter : texto.toUcs4()) {
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString::fromUcs4(&caracter, 1),
                            Qt::NoModifier);
    }
}

}  // namespace quizena
