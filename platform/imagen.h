#pragma once

#include <QLabel>
#include <QPixmap>

// A picture drawn by the program, shown unscaled.
class Imagen : public QLabel {
    Q_OBJECT
public:
    explicit Imagen(QWidget* padre);
    void poner_imagen(const QPixmap& imagen);
};
