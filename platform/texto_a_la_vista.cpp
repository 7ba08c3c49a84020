#include "platform/texto_a_la_vista.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QStyle>
#include <algorithm>

namespace quizena {

namespace {

// Kerning and ligatures draw characters closer than their own advances, but never by half: characters whose
// own advances add up to twice the width are wider than it once laid out. A few more keep the last one that
// can be seen shaped with the same neighbours as in the whole text.
constexpr int FACTOR_HOLGURA = 2;
constexpr qsizetype CARACTERES_DE_MAS = 4;

// Sizes kept by a delegate before it forgets them all; far more than a view of the window shows.
constexpr qsizetype MEDIDAS_GUARDADAS = 256;

bool es_salto_de_linea(QChar caracter) {
    return caracter == QLatin1Char('\n') || caracter == QLatin1Char('\r') ||
           caracter == QChar::LineSeparator || caracter == QChar::ParagraphSeparator;
}

// A cut there would split a character or part an accent from its letter.
bool parte_un_caracter(const QString& texto, qsizetype posicion) {
    return posicion < texto.size() && (texto[posicion].isLowSurrogate() || texto[posicion].isMark());
}

}  // namespace

QString principio_a_la_vista(const QString& texto, const QFontMetrics& medidas, int ancho) {
    // A later line starts again at the left edge; such a text is left as it is.
    if (std::any_of(texto.begin(), texto.end(), es_salto_de_linea)) return texto;
    const int tope = FACTOR_HOLGURA * std::max(ancho, 0);
    int cubierto = 0;
    qsizetype posicion = 0;
    while (posicion < texto.size() && cubierto <= tope) {
        // A control or format character may draw nothing at all, whatever advance its glyph has.
        if (texto[posicion].isPrint()) cubierto += medidas.horizontalAdvance(texto[posicion]);
        ++posicion;
    }
    posicion += CARACTERES_DE_MAS;
    while (parte_un_caracter(texto, posicion)) ++posicion;
    return posicion >= texto.size() ? texto : texto.left(posicion);
}

void DelegadoALaVista::paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
                             const QModelIndex& indice) const {
    QStyleOptionViewItem dibujada = opcion;
    initStyleOption(&dibujada, indice);
    const auto* vista = qobject_cast<const QAbstractItemView*>(opcion.widget);
    const int derecha = vista != nullptr ? vista->viewport()->width() : opcion.rect.right() + 1;
    const int ancho = std::min(opcion.rect.right() + 1, derecha) - opcion.rect.left();
    dibujada.text = principio_a_la_vista(dibujada.text, dibujada.fontMetrics, ancho);
    QStyle* estilo = opcion.widget != nullptr ? opcion.widget->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &dibujada, pintor, opcion.widget);
}

QSize DelegadoALaVista::sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const {
    // A size the entry was given is no measure and may change at any time.
    if (indice.data(Qt::SizeHintRole).isValid()) return QStyledItemDelegate::sizeHint(opcion, indice);
    const QStyle* estilo = opcion.widget != nullptr ? opcion.widget->style() : QApplication::style();
    const QString clave = indice.data(Qt::DisplayRole).toString() + QChar(0) + opcion.font.key() + QChar(0) +
                          QString::number(reinterpret_cast<quintptr>(estilo));
    const auto guardada = medidas_.constFind(clave);
    if (guardada != medidas_.cend()) return *guardada;
    if (medidas_.size() >= MEDIDAS_GUARDADAS) medidas_.clear();
    return *medidas_.insert(clave, QStyledItemDelegate::sizeHint(opcion, indice));
}

}  // namespace quizena
