#include "platform/lista.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/mensajes.h"
#include "platform/texto_1252.h"
#include "platform/texto_a_la_vista.h"

namespace quizena {

Lista::Lista(QWidget* padre) : QListWidget(padre) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new DelegadoALaVista(this));
}

void Lista::anadir(std::string_view texto) { addItem(desde_1252(texto)); }

void Lista::insertar(int posicion, std::string_view texto) { insertItem(posicion, desde_1252(texto)); }

void Lista::quitar(int posicion) {
    if (posicion < 0 || posicion >= count()) return;
    // Qt moves the current entry of a removed row to a neighbour and selects it; with no current entry
    // there is nothing to move.
    if (currentRow() == posicion)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    delete takeItem(posicion);
}

void Lista::vaciar() { clear(); }

int Lista::cuenta() const { return count(); }

std::string Lista::texto_en(int posicion) const {
    const QListWidgetItem* entrada = item(posicion);
    return entrada != nullptr ? a_1252(entrada->text()) : std::string();
}

int Lista::seleccion() const {
    const QModelIndexList seleccionadas = selectionModel()->selectedIndexes();
    return seleccionadas.isEmpty() ? -1 : seleccionadas.first().row();
}

void Lista::al_seleccionar(std::function<void()> manejador) { manejador_ = std::move(manejador); }

void Lista::avisar_seleccion_del_usuario() { despachar(manejador_); }

bool Lista::sobre_una_entrada_con_el_izquierdo(const QMouseEvent& evento) const {
    return evento.button() == Qt::LeftButton && itemAt(evento.position().toPoint()) != nullptr;
}

// Only the left button on an entry selects: a press on the empty area, or with another button, changes
// nothing, and the moves and the release that follow it are not seen by the list either.
void Lista::mousePressEvent(QMouseEvent* evento) {
    pulsado_ = sobre_una_entrada_con_el_izquierdo(*evento);
    if (!pulsado_) return;
    seleccion_al_pulsar_ = seleccion();
    QListWidget::mousePressEvent(evento);
}

void Lista::mouseDoubleClickEvent(QMouseEvent* evento) {
    if (sobre_una_entrada_con_el_izquierdo(*evento)) QListWidget::mouseDoubleClickEvent(evento);
}

void Lista::mouseMoveEvent(QMouseEvent* evento) {
    if (evento->buttons() == Qt::NoButton || pulsado_) QListWidget::mouseMoveEvent(evento);
}

void Lista::mouseReleaseEvent(QMouseEvent* evento) {
    if (!pulsado_) return;
    QListWidget::mouseReleaseEvent(evento);
    pulsado_ = false;
    const int seleccionada = seleccion();
    if (seleccionada < 0) return;
    // A click on the entry already selected also counts, as in the system's own lists.
    const bool sobre_seleccionada = indexAt(evento->position().toPoint()).row() == seleccionada;
    if (seleccionada != seleccion_al_pulsar_ || sobre_seleccionada) avisar_seleccion_del_usuario();
}

// The user never clears the selection (Qt would on Ctrl and a click or Space): as in the system's lists,
// only another entry takes its place.
QItemSelectionModel::SelectionFlags Lista::selectionCommand(const QModelIndex& indice,
                                                            const QEvent* evento) const {
    const QItemSelectionModel::SelectionFlags orden = QListWidget::selectionCommand(indice, evento);
    return orden.testFlag(QItemSelectionModel::Deselect) ? QItemSelectionModel::NoUpdate : orden;
}

void Lista::keyPressEvent(QKeyEvent* evento) {
    const int antes = seleccion();
    QListWidget::keyPressEvent(evento);
    const int despues = seleccion();
    if (despues >= 0 && despues != antes) avisar_seleccion_del_usuario();
}

}  // namespace quizena
