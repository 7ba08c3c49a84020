#include "lista_registro.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>

#include "texto_1252.h"

ListaRegistro::ListaRegistro(QWidget* padre) : QAbstractScrollArea(padre) {
    setFocusPolicy(Qt::StrongFocus);
    // A line wider than the list is cut with an ellipsis, as a list of uniform entries does.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ListaRegistro::anadir(std::string_view texto) {
    lineas_.append(desde_1252(texto));
    ajustar_barras();
    // Only a row that lands in view needs drawing.
    const int fila = cuenta() - 1 - verticalScrollBar()->value();
    if (fila * alto_fila() < viewport()->height())
        viewport()->update(0, fila * alto_fila(), viewport()->width(), alto_fila());
}

int ListaRegistro::cuenta() const { return static_cast<int>(lineas_.size()); }

std::string ListaRegistro::texto_en(int posicion) const { return a_1252(linea_en(posicion)); }

QString ListaRegistro::linea_en(int posicion) const {
    return posicion >= 0 && posicion < cuenta() ? lineas_.at(posicion) : QString();
}

int ListaRegistro::seleccion() const { return seleccion_; }

int ListaRegistro::fila_en(QPoint punto) const {
    if (punto.y() < 0 || punto.y() >= viewport()->height()) return -1;
    const int fila = verticalScrollBar()->value() + punto.y() / alto_fila();
    return fila < cuenta() ? fila : -1;
}

QStyleOptionViewItem ListaRegistro::opcion_fila(int fila) const {
    QStyleOptionViewItem opcion;
    opcion.initFrom(this);
    opcion.font = font();
    opcion.fontMetrics = fontMetrics();
    opcion.features = QStyleOptionViewItem::HasDisplay;
    opcion.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    opcion.textElideMode = Qt::ElideRight;
    opcion.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    opcion.showDecorationSelected = true;  // a selected line is highlighted across the list
    opcion.widget = this;
    opcion.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    if (fila >= 0 && fila < cuenta()) opcion.text = lineas_.at(fila);
    if (fila >= 0 && fila == seleccion_) {
        opcion.state |= QStyle::State_Selected;
        if (hasFocus()) opcion.state |= QStyle::State_HasFocus;
    }
    return opcion;
}

void ListaRegistro::paintEvent(QPaintEvent* evento) {
    QPainter pintor(viewport());
    const int primera = verticalScrollBar()->value() + evento->rect().top() / alto_fila();
    const int ultima =
        std::min(cuenta() - 1, verticalScrollBar()->value() + evento->rect().bottom() / alto_fila());
    for (int fila = primera; fila <= ultima; ++fila) {
        QStyleOptionViewItem opcion = opcion_fila(fila);
        const int y = (fila - verticalScrollBar()->value()) * alto_fila();
        opcion.rect = QRect(0, y, viewport()->width(), alto_fila());
        style()->drawControl(QStyle::CE_ItemViewItem, &opcion, &pintor, this);
    }
}

void ListaRegistro::resizeEvent(QResizeEvent* evento) {
    QAbstractScrollArea::resizeEvent(evento);
    ajustar_barras();
}

void ListaRegistro::changeEvent(QEvent* evento) {
    QAbstractScrollArea::changeEvent(evento);
    if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange) {
        alto_fila_ = 0;
        ajustar_barras();
        viewport()->update();
    }
}

void ListaRegistro::mousePressEvent(QMouseEvent* evento) {
    QAbstractScrollArea::mousePressEvent(evento);
    if (evento->button() != Qt::LeftButton) return;
    const int fila = fila_en(evento->position().toPoint());
    if (fila >= 0) seleccionar(fila);
}

void ListaRegistro::keyPressEvent(QKeyEvent* evento) {
    const int pagina = std::max(1, filas_enteras_a_la_vista());
    int destino = seleccion_;
    switch (evento->key()) {
        case Qt::Key_Up:
            destino = seleccion_ < 0 ? 0 : seleccion_ - 1;
            break;
        case Qt::Key_Down:
            destino = seleccion_ + 1;
            break;
        case Qt::Key_PageUp:
            destino = seleccion_ - pagina;
            break;
        case Qt::Key_PageDown:
            destino = std::max(seleccion_, 0) + pagina;
            break;
        case Qt::Key_Home:
            destino = 0;
            break;
        case Qt::Key_End:
            destino = cuenta() - 1;
            break;
        default:
            QAbstractScrollArea::keyPressEvent(evento);
            return;
    }
    if (cuenta() > 0) seleccionar(std::clamp(destino, 0, cuenta() - 1));
}

void ListaRegistro::scrollContentsBy(int, int) { viewport()->update(); }

int ListaRegistro::filas_enteras_a_la_vista() const { return viewport()->height() / alto_fila(); }

int ListaRegistro::alto_fila() const {
    // Measured when first needed, so that a list given its font right after it is made measures once.
    if (alto_fila_ == 0) {
        QStyleOptionViewItem opcion = opcion_fila(-1);
        opcion.text = QStringLiteral("Mg");
        alto_fila_ =
            std::max(1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &opcion, QSize(), this).height());
    }
    return alto_fila_;
}

void ListaRegistro::ajustar_barras() {
    const int a_la_vista = filas_enteras_a_la_vista();
    verticalScrollBar()->setPageStep(std::max(1, a_la_vista));
    verticalScrollBar()->setRange(0, std::max(0, cuenta() - a_la_vista));
}

void ListaRegistro::seleccionar(int fila) {
    seleccion_ = fila;
    QScrollBar* barra = verticalScrollBar();
    if (fila < barra->value()) barra->setValue(fila);
    const int a_la_vista = std::max(1, filas_enteras_a_la_vista());
    if (fila >= barra->value() + a_la_vista) barra->setValue(fila - a_la_vista + 1);
    viewport()->update();
}
