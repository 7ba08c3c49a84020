#pragma once

#include <QPushButton>
#include <functional>

namespace quizena {

// A push button whose handler runs on every click. Space, Return and Enter press it while it has the focus;
// it is never a default button, so Return in another control presses nothing.
class Boton : public QPushButton {
    Q_OBJECT
public:
    Boton(const QString& texto, QWidget* padre);
    void al_pulsar(std::function<void()> manejador);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    std::function<void()> manejador_;
};

}  // namespace quizena
