#include "platform/lista_desplegable.h"

#include <QAbstractItemView>
#include <QStylePainter>
#include <QWheelEvent>
#include <algorithm>

#include "platform/texto_1252.h"
#include "platform/texto_a_la_vista.h"

namespace quizena {

namespace {

// The entries of an open drop-down list. An entry asks for no width of its own, so that each is as wide as
// the list: a long one is then drawn cut short with an ellipsis instead of being scrolled to. Its height is
// the fixed one, when there is one.
class DelegadoListaAbierta : public DelegadoALaVista {
public:
    DelegadoListaAbierta(int altura, QObject* padre) : DelegadoALaVista(padre), altura_(altura) {}

    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
        return {0, altura_ > 0 ? altura_ : QStyledItemDelegate::sizeHint(opcion, indice).height()};
    }

private:
    int altura_;  // 0: the style's height
};

}  // namespace

ListaDesplegable::ListaDesplegable(QWidget* padre) : QComboBox(padre) {
    // A Qt combo box takes the focus from the wheel, and would then change its pick under a wheel that
    // was only passing over it.
    setFocusPolicy(Qt::StrongFocus);
}

void ListaDesplegable::wheelEvent(QWheelEvent* evento) {
    if (hasFocus()) {
        QComboBox::wheelEvent(evento);
    } else {
        evento->ignore();
    }
}

void ListaDesplegable::paintEvent(QPaintEvent*) {
    // As the combo box draws itself, but with only as much of the picked entry as its label can show: the
    // style would lay out the whole entry to draw what fits.
    QStylePainter pintor(this);
    pintor.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opcion;
    initStyleOption(&opcion);
    pintor.drawComplexControl(QStyle::CC_ComboBox, opcion);
    const QRect etiqueta =
        style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, this);
    opcion.currentText = principio_a_la_vista(opcion.currentText, fontMetrics(), etiqueta.width());
    pintor.drawControl(QStyle::CE_ComboBoxLabel, opcion);
}

void ListaDesplegable::vaciar() { clear(); }

void ListaDesplegable::anadir(std::string_view texto) {
    // A Qt combo box picks its first entry by itself when it gets one; keep "nothing picked".
    const bool nada_elegido = currentIndex() < 0;
    const QString entrada = desde_1252(texto);
    addItem(entrada);
    // The open list may cut a long entry short; its tooltip shows it whole.
    setItemData(count() - 1, entrada, Qt::ToolTipRole);
    if (nada_elegido) setCurrentIndex(-1);
}

int ListaDesplegable::cuenta() const { return count(); }

std::string ListaDesplegable::texto_en(int posicion) const {
    if (posicion < 0 || posicion >= count()) return {};
    return a_1252(itemText(posicion));
}

int ListaDesplegable::seleccion() const { return currentIndex(); }

void ListaDesplegable::seleccionar(int posicion) {
    setCurrentIndex(posicion >= 0 && posicion < count() ? posicion : -1);
}

std::string ListaDesplegable::texto_mostrado() const {
    return currentIndex() < 0 ? std::string() : a_1252(currentText());
}

void ListaDesplegable::fijar_altura_elementos(int pixeles) { altura_elementos_ = pixeles; }

void ListaDesplegable::showPopup() {
    // Asking for the open list builds it; left until it is first opened, that work stays out of start-up.
    if (dynamic_cast<DelegadoListaAbierta*>(view()->itemDelegate()) == nullptr) {
        view()->setItemDelegate(new DelegadoListaAbierta(altura_elementos_, view()));
    }
    // Qt widens the open list to its longest entry, up to the screen's width; it is kept within the
    // window, and entries too long for it are shown cut short with an ellipsis.
    QWidget* lista_abierta = view()->parentWidget();
    const QRect ventana(window()->mapToGlobal(QPoint(0, 0)), window()->size());
    lista_abierta->setMaximumWidth(ventana.width());
    QComboBox::showPopup();
    const int sobrante = lista_abierta->geometry().right() - ventana.right();
    if (sobrante > 0)
        lista_abierta->move(std::max(ventana.left(), lista_abierta->x() - sobrante), lista_abierta->y());
}

}  // namespace quizena
