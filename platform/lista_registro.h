#pragma once
// A list for a log that only grows and may hold many thousands of lines.

#include <QAbstractScrollArea>
#include <QStringList>
#include <string>
#include <string_view>

class QStyleOptionViewItem;

namespace quizena {

// Lines of text, one selectable at a time with the mouse or the keyboard, drawn by the style as any list's
// entries are. Adding a line costs the same however many there are: only the rows in view are laid out
// and drawn, every row being one line of the list's font high. Adding neither selects nor scrolls.
// Assistive technology sees a list whose items are the lines, and is told of each line added, so that a
// screen reader can read it out.
class ListaRegistro : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ListaRegistro(QWidget* padre);

    void anadir(std::string_view texto);
    int cuenta() const;
    std::string texto_en(int posicion) const;
    QString linea_en(int posicion) const;
    // The selected position, or -1.
    int seleccion() const;
    // The row at a point of the viewport, or -1 where there is none.
    int fila_en(QPoint punto) const;
    // Where a row is drawn in the viewport; an empty rectangle when it is out of view.
    QRect rect_fila(int fila) const;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QStyleOptionViewItem opcion_fila(int fila) const;
    int alto_fila() const;
    int filas_enteras_a_la_vista() const;
    void ajustar_barras();
    void seleccionar(int fila);
    void anunciar_linea_nueva();

    QStringList lineas_;
    int seleccion_ = -1;
    mutable int alto_fila_ = 0;  // 0 until measured in the current font and style
};

}  // namespace quizena
