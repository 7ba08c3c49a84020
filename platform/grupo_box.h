#pragma once

#include <QColor>
#include <QFont>
#include <QGroupBox>

namespace quizena {

// A framed group with a bold caption, drawn flat: one plain line around it and its background in one
// colour. Assistive technology hears the caption without its leading ">". Disabled, it blocks input to its
// controls and leaves their own enabled state as it was. The group's own font stays the one it inherits, so
// that its controls take their regular font from it.
class GrupoBox : public QGroupBox {
    Q_OBJECT
public:
    GrupoBox(const QString& titulo, QWidget* padre);
    QFont fuente_titulo() const;
    void poner_color_fondo(const QColor& color);
    QColor color_fondo() const;

protected:
    void paintEvent(QPaintEvent* evento) override;
};

}  // namespace quizena
