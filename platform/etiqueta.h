#pragma once

#include <QLabel>
#include <string>
#include <string_view>

namespace quizena {

// Static text. A change of its text is announced to assistive technology as a change of its name.
class Etiqueta : public QLabel {
    Q_OBJECT
public:
    Etiqueta(std::string_view bytes1252, QWidget* padre);

    void poner_texto(std::string_view bytes1252);
    std::string texto() const;

    // Makes this label the visible label of `control`: assistive technology hears the control named by the
    // label's text, without a closing colon, and finds the label through a labelled-by relation.
    void rotular(QWidget* control);

    // When set, every later text change makes the width follow the text, keeping position and height.
    void ajustar_ancho_al_texto(bool ajustar) { ajustar_ancho_ = ajustar; }

private:
    bool ajustar_ancho_ = false;
};

}  // namespace quizena
