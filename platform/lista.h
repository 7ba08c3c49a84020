#pragma once

#include <QListWidget>
#include <functional>
#include <string>
#include <string_view>

namespace quizena {

// A list of text lines with at most one selected.
class Lista : public QListWidget {
    Q_OBJECT
public:
    explicit Lista(QWidget* padre);

    void anadir(std::string_view texto);
    // An entry inserted above the selected one leaves the selection on the same entry.
    void insertar(int posicion, std::string_view texto);
    // Removing the selected entry leaves no entry selected.
    void quitar(int posicion);
    void vaciar();
    int cuenta() const;
    std::string texto_en(int posicion) const;
    // The selected position, or -1.
    int seleccion() const;

    // Runs when the user selects an entry, with the left mouse button or the keyboard (also a click on the
    // entry that is already selected); never for changes made by the program. A click on the empty area,
    // or with another button, changes nothing.
    void al_seleccionar(std::function<void()> manejador);

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& indice,
                                                         const QEvent* evento) const override;

private:
    bool sobre_una_entrada_con_el_izquierdo(const QMouseEvent& evento) const;
    void avisar_seleccion_del_usuario();

    std::function<void()> manejador_;
    int seleccion_al_pulsar_ = -1;
    bool pulsado_ = false;
};

}  // namespace quizena
