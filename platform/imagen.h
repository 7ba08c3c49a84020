#pragma once

#include <QLabel>
#include <QPixmap>

namespace quizena {

// A picture drawn by the program, shown unscaled.
class Imagen : public QLabel {
    Q_OBJECT
public:
    explicit Imagen(QWidget* padre);
    void poner_imagen(const QPixmap& imagen);
};

}  // namespace quizena
