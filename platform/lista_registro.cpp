/*
 * Draws a scrolling log of text lines by hand on a QAbstractScrollArea, with one measured row
 * height and the vertical scroll bar's value as the index of the top row. Painting, hit testing
 * (fila_en) and row rectangles (rect_fila) are all derived from that value and alto_fila(). Keys
 * and the left mouse button move a single selection through seleccionar(), which scrolls it into
 * view and reports focus to assistive technology. AccesibleRegistro exposes the lines as list
 * items, made on first request and deleted with it.
 */
#include "platform/lista_registro.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <unordered_map>

#include "platform/interfaz_accesible.h"
#include "platform/texto_1252.h"
#include "platform/texto_a_la_vista.h"

namespace quizena {

namespace {

// One line of the log as assistive technology sees it: a list item named by the line's text.
class AccesibleLinea : public QAccessibleInterface {
public:
    AccesibleLinea(ListaRegistro* lista, int fila) : lista_(lista), fila_(fila) {}

    int fila() const { return fila_; }
    // Becomes invalid once the list is destroyed or the row is at or past its current count.
    bool isValid() const override { return !lista_.isNull() && fila_ < lista_->cuenta(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return lista_ ? lista_->window()->windowHandle() : nullptr; }
    // The list's interface, which is an AccesibleRegistro once the constructor has installed the
    // factory.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(lista_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QString text(QAccessible::Text que) const override {
        return que == QAccessible::Name && lista_ ? lista_->linea_en(fila_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!lista_) return {};
        // Empty when the row is scrolled out of view, so off-screen lines report no rectangle;
        // otherwise the viewport-relative rectangle is moved to screen coordinates.
        const QRect sitio = lista_->rect_fila(fila_);
        return sitio.isEmpty() ? QRect()
                               : QRect(lista_->viewport()->mapToGlobal(sitio.topLeft()), sitio.size());
    }

    QAccessible::State state() const override {
        QAccessible::State estado;
        estado.selectable = true;
        estado.selected = lista_ && lista_->seleccion() == fila_;
        // Focus is reported only for the selected line while the list has the keyboard focus; with
        // a null list, selected is false and hasFocus() is never reached.
        estado.focused = estado.selected && lista_->hasFocus();
        estado.invisible = estado.offscreen = !lista_ || lista_->rect_fila(fila_).isEmpty();
        return estado;
    }

private:
    QPointer<ListaRegistro> lista_;
    int fila_;
};

// The log as a list of its lines. The lines' interfaces are made when first asked for and live as long as
// the log's own.
class AccesibleRegistro : public QAccessibleWidget {
public:
    explicit AccesibleRegistro(ListaRegistro* lista) : QAccessibleWidget(lista, QAccessible::List) {}
    ~AccesibleRegistro() override {
        // Lines registered through child() belong to Qt's registry and are deleted here, together
        // with the log's interface.
        for (const auto& [fila, id] : lineas_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return lista()->cuenta(); }

    QAccessibleInterface* child(int fila) const override {
        if (fila < 0 || fila >= childCount()) return nullptr;
        const auto hecha = lineas_.find(fila);
        if (hecha != lineas_.end()) return QAccessible::accessibleInterface(hecha->second);
        auto* linea = new AccesibleLinea(lista(), fila);
        // Registering hands the line to Qt's registry; the Id is kept to find it again and to
        // delete it.
        lineas_.emplace(fila, QAccessible::registerAccessibleInterface(linea));
        return linea;
    }

    int indexOfChild(const QAccessibleInterface* hijo) const override {
        const auto* linea = dynamic_cast<const AccesibleLinea*>(hijo);
        // parent() is the list's interface, so a line of another log does not match and gets -1.
        return linea != nullptr && linea->parent() == this ? linea->fila() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        // Converts the screen point to viewport coordinates and then to a row; a point outside
        // every line gives -1, and child() then returns null.
        return child(lista()->fila_en(lista()->viewport()->mapFromGlobal(QPoint(x, y))));
    }

private:
    ListaRegistro* lista() const { return static_cast<ListaRegistro*>(widget()); }

    // Mutable because child() is const yet creates interfaces on first request.
    mutable std::unordered_map<int, QAccessible::Id> lineas_;
};

}  // namespace

ListaRegistro::ListaRegistro(QWidget* padre) : QAbstractScrollArea(padre) {
    usar_interfaz_accesible<ListaRegistro, AccesibleRegistro>();
    setFocusPolicy(Qt::StrongFocus);
    // A line wider than the list is cut with an ellipsis, as a list of uniform entries does.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ListaRegistro::anadir(std::string_view texto) {
    lineas_.append(desde_1252(texto));
    // The scroll range grows with the new line, but the bar's value is not moved to show it.
    ajustar_barras();
    // Only a row that lands in view needs drawing.
    const int fila = cuenta() - 1 - verticalScrollBar()->value();
    if (fila * alto_fila() < viewport()->height())
        viewport()->update(0, fila * alto_fila(), viewport()->width(), alto_fila());
    anunciar_linea_nueva();
}

void ListaRegistro::anunciar_linea_nueva() {
    // Asked first, so that a log nobody listens to makes no interface for its line.
    if (!QAccessible::isActive()) return;
    QAccessibleEvent creada(this, QAccessible::ObjectCreated);
    creada.setChild(cuenta() - 1);
    QAccessible::updateAccessibility(&creada);
}

int ListaRegistro::cuenta() const { return static_cast<int>(lineas_.size()); }

std::string ListaRegistro::texto_en(int posicion) const { return a_1252(linea_en(posicion)); }

QString ListaRegistro::linea_en(int posicion) const {
    return posicion >= 0 && posicion < cuenta() ? lineas_.at(posicion) : QString();
}

int ListaRegistro::seleccion() const { return seleccion_; }

int ListaRegistro::fila_en(QPoint punto) const {
    if (punto.y() < 0 || punto.y() >= viewport()->height()) return -1;
    // With the bar at 5 and rows 20 pixels high, y = 45 falls in row 5 + 2 = 7; a point below the
    // last line gives -1.
    const int fila = verticalScrollBar()->value() + punto.y() / alto_fila();
    return fila < cuenta() ? fila : -1;
}

QRect ListaRegistro::rect_fila(int fila) const {
    const int y = (fila - verticalScrollBar()->value()) * alto_fila();
    // Empty for a row not in the list or whose top lies outside the viewport; a partly visible
    // bottom row still gets its full height.
    if (fila < 0 || fila >= cuenta() || y < 0 || y >= viewport()->height()) return {};
    return {0, y, viewport()->width(), alto_fila()};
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
    // The widget's own focus and hover flags would otherwise mark every line; focus is added back
    // only for the selected line.
    opcion.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    // A line is drawn cut with an ellipsis at the list's width; what lies beyond is never laid out.
    if (fila >= 0 && fila < cuenta())
        opcion.text = principio_a_la_vista(lineas_.at(fila), opcion.fontMetrics, viewport()->width());
    if (fila >= 0 && fila == seleccion_) {
        opcion.state |= QStyle::State_Selected;
        if (hasFocus()) opcion.state |= QStyle::State_HasFocus;
    }
    return opcion;
}

void ListaRegistro::paintEvent(QPaintEvent* evento) {
    QPainter pintor(viewport());
    // Only rows crossing the dirty area are drawn: with the bar at 4, rows 20 high and an area
    // from y 30 to 69, rows 5 to 7.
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
        // A new font or style changes the row height; zero makes alto_fila() measure it again.
        alto_fila_ = 0;
        ajustar_barras();
        viewport()->update();
    }
}

void ListaRegistro::mousePressEvent(QMouseEvent* evento) {
    // The base handler runs first; only a left press on a line moves the selection, and a press
    // below the last line changes nothing.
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
            // With nothing selected (-1), Up and Down go to row 0, PageUp to 0 and PageDown to row
            // page, e.g. row 8 with 8 rows in view.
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
    // The target is clamped to the lines; an empty log ignores these keys, and a key that does not
    // move still reselects and announces the line.
    if (cuenta() > 0) seleccionar(std::clamp(destino, 0, cuenta() - 1));
}

// Rows are placed from the bar's value at paint time, so scrolling needs only a full repaint.
void ListaRegistro::scrollContentsBy(int, int) { viewport()->update(); }

// Integer division counts only whole rows: a 95-pixel viewport with 20-pixel rows holds 4.
int ListaRegistro::filas_enteras_a_la_vista() const { return viewport()->height() / alto_fila(); }

int ListaRegistro::alto_fila() const {
    // Measured when first needed, so that a list given its font right after it is made measures once.
    if (alto_fila_ == 0) {
        // Measured on a sample text with the list's font and options, at least 1 so that no
        // division by the row height is by zero.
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
    // The last value leaves the last line at the bottom: 30 lines with 8 whole rows in view give 0
    // to 22, and fewer lines than rows give 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, cuenta() - a_la_vista));
}

void ListaRegistro::seleccionar(int fila) {
    seleccion_ = fila;
    QScrollBar* barra = verticalScrollBar();
    // Scrolls the least needed, so the row becomes the top one or the last whole one: row 15 with
    // 8 in view puts the bar at 8.
    if (fila < barra->value()) barra->setValue(fila);
    const int a_la_vista = std::max(1, filas_enteras_a_la_vista());
    if (fila >= barra->value() + a_la_vista) barra->setValue(fila - a_la_vista + 1);
    viewport()->update();
    // A screen reader reads the line the user moved to.
    if (QAccessible::isActive()) {
        QAccessibleEvent foco(this, QAccessible::Focus);
        foco.setChild(fila);
        QAccessible::updateAccessibility(&foco);
    }
}

}  // namespace quizena
