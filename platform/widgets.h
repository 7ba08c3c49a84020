#pragma once
// The controls the editor window is built from: Qt widgets made to behave the way the window relies on.
// Texts cross this interface as Windows-1252 bytes; see texto_1252.h.

#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class FiltroTexto1252;

// The control's own enabled state, whatever its parents' state; `isEnabled()` tells whether it takes input.
bool habilitado_propio(const QWidget* control);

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

// A one-line edit that takes only characters Windows-1252 can store, at most `capacidad` of them
// (0: no limit). What is typed or pasted is composed first (a letter and a combining accent become one
// character); characters the code page cannot hold are then dropped and what does not fit is cut, and a
// tooltip at the field says what was refused. Nothing is logged and no dialog opens.
class CampoTexto : public QLineEdit {
    Q_OBJECT
public:
    CampoTexto(int capacidad, QWidget* padre);

    std::string texto() const;
    void poner_texto(std::string_view bytes1252);
    void vaciar();

    // For the fields that show file paths, which may hold any character.
    QString texto_unicode() const;
    void poner_texto_unicode(const QString& texto);

    void poner_color_fondo(const QColor& color);
    QColor color_fondo() const;

    // Runs for every character typed (Enter gives 13), before the edit handles the key; the key reaches the
    // edit afterwards whatever the handler did. Characters the code page cannot hold are not reported.
    void al_pulsar_tecla(std::function<void(char codigo)> manejador);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    friend class FiltroTexto1252;
    // Tells the user, at the field, what the last edit could not keep; texts set by the program go
    // unremarked.
    void avisar_rechazo(const QString& aviso);

    FiltroTexto1252* filtro_;
    std::function<void(char)> manejador_tecla_;
    bool texto_del_programa_ = false;
};

// The Check-ID edit: up to CHECKID_DIGITOS digits, every position optional, starting with
// CHECKID_POR_OMISION. Unfilled positions show "_" while editing.
class CampoCheckid : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoCheckid(QWidget* padre);
    // Always CHECKID_DIGITOS characters: the digits entered, right-aligned after leading blanks ("  123").
    std::string texto() const;
};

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
    // The wheel changes the pick only while the list has the focus.
    void wheelEvent(QWheelEvent* evento) override;

private:
    int altura_elementos_ = 0;  // 0: the style's height
};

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

// A picture drawn by the program, shown unscaled.
class Imagen : public QLabel {
    Q_OBJECT
public:
    explicit Imagen(QWidget* padre);
    void poner_imagen(const QPixmap& imagen);
};
