#pragma once
// Drawing a long text cheaply where only its start can be seen.

#include <QFontMetrics>
#include <QHash>
#include <QString>
#include <QStyledItemDelegate>

namespace quizena {

// The start of `texto` that, laid out in the font of `medidas`, covers more than `ancho` pixels, or the whole
// text when it is shorter or holds line breaks. Drawn in a place `ancho` pixels wide, cut there or elided,
// it gives the same pixels as the whole text: the style lays out and shapes every character it is given, and
// that work then stays within what can be shown. Only for drawing: the text itself stays whole.
QString principio_a_la_vista(const QString& texto, const QFontMetrics& medidas, int ancho);

// The entries of a list view drawn by the style as ever, each given only the start of its text that reaches
// the view's right edge (a list scrolled sideways still gets everything up to what is in view). An entry's
// size is the style's, measured once for its text: a list view asks for it again on every repaint of the
// entry, and the style lays out the whole text each time.
class DelegadoALaVista : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
               const QModelIndex& indice) const override;
    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;

private:
    mutable QHash<QString, QSize> medidas_;  // by text, font and style
};

}  // namespace quizena
