#pragma once

#include <QRadioButton>
#include <functional>
#include <vector>

namespace quizena {

// A radio button. The radio buttons with the same parent widget form a group: selecting one clears the
// others. A group may also show none selected. Tab enters and leaves a group at its selected button.
// Assistive technology hears it as a radio button with its checked state.
class BotonRadio : public QRadioButton {
    Q_OBJECT
public:
    BotonRadio(const QString& texto, QWidget* padre);

    // Runs whenever the button goes from not selected to selected, by the user or by the program.
    void al_seleccionar(std::function<void()> manejador);
    // Selects it, clearing the others of its group; the handler runs if it was not selected.
    void seleccionar();
    // Clears it without selecting another one.
    void deseleccionar();
    bool seleccionado() const;

protected:
    // A click selects; a click on the selected button changes nothing.
    void nextCheckState() override;
    // An arrow selects the next or the previous button of the group, going round at its ends.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void al_cambiar(bool marcado);
    std::vector<BotonRadio*> grupo();
    // The group's enabled and disabled buttons in tab order, starting with this one.
    std::vector<BotonRadio*> grupo_en_orden_tab_desde_este();
    void fijar_paradas_tab();

    std::function<void()> manejador_;
};

}  // namespace quizena
