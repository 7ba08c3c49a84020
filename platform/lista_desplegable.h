#pragma once

#include <QComboBox>
#include <string>
#include <string_view>

namespace quizena {

// A drop-down list the user picks from and cannot type into. Filling it never picks an entry by itself,
// and a wheel passing over it without the focus changes nothing.
class ListaDesplegable : public QComboBox {
    Q_OBJECT
public:
    explicit ListaDesplegable(QWidget* padre);

    void vaciar();
    void anadir(std::string_view texto);
    int cuenta() const;
    std::string texto_en(int posicion) const;
    // The picked position, or -1.
    int seleccion() const;
    // A position outside the list picks nothing.
    void seleccionar(int posicion);
    // The picked entry's text, or "" when nothing is picked.
    std::string texto_mostrado() const;

    // Every entry of the open list this many pixels high.
    void fijar_altura_elementos(int pixeles);
    // The open list is never wider than the window and stays within it; an entry too long for it is cut
    // short with an ellipsis, and its tooltip shows it whole.
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    // The wheel changes the pick only while the list has the focus.
    void wheelEvent(QWheelEvent* evento) override;

private:
    int altura_elementos_ = 0;  // 0: the style's height
};

}  // namespace quizena
