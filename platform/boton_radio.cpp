#include "platform/boton_radio.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <algorithm>

#include "platform/interfaz_accesible.h"
#include "platform/mensajes.h"

namespace quizena {

namespace {

// Qt tells assistive technology that a radio button is one only while it is auto-exclusive, and reports
// this class's buttons, which keep their group themselves, as check boxes; this says what they are.
class AccesibleRadio : public QAccessibleWidget {
public:
    explicit AccesibleRadio(BotonRadio* boton) : QAccessibleWidget(boton, QAccessible::RadioButton) {}

    QString text(QAccessible::Text que) const override {
        if (que == QAccessible::Name && boton()->accessibleName().isEmpty()) {
            return QString(boton()->text()).remove(QLatin1Char('&'));
        }
        return QAccessibleWidget::text(que);
    }

    QAccessible::State state() const override {
        QAccessible::State estado = QAccessibleWidget::state();
        estado.checkable = true;
        estado.checked = boton()->isChecked();
        return estado;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} << QAccessibleWidget::actionNames();
    }

    void doAction(const QString& accion) override {
        if (accion == pressAction()) {
            boton()->click();
        } else {
            QAccessibleWidget::doAction(accion);
        }
    }

private:
    BotonRadio* boton() const { return static_cast<BotonRadio*>(widget()); }
};

}  // namespace

BotonRadio::BotonRadio(const QString& texto, QWidget* padre) : QRadioButton(texto, padre) {
    usar_interfaz_accesible<BotonRadio, AccesibleRadio>();
    // Qt's own exclusivity cannot show a group with none selected; the group is kept here instead.
    setAutoExclusive(false);
    connect(this, &QAbstractButton::toggled, this, &BotonRadio::al_cambiar);
    fijar_paradas_tab();
}

void BotonRadio::al_seleccionar(std::function<void()> manejador) { manejador_ = std::move(manejador); }

void BotonRadio::seleccionar() { setChecked(true); }

void BotonRadio::deseleccionar() { setChecked(false); }

bool BotonRadio::seleccionado() const { return isChecked(); }

void BotonRadio::nextCheckState() {
    if (!isChecked()) setChecked(true);
}

std::vector<BotonRadio*> BotonRadio::grupo() {
    if (parentWidget() == nullptr) return {this};
    const QList<BotonRadio*> botones = parentWidget()->findChildren<BotonRadio*>(Qt::FindDirectChildrenOnly);
    return {botones.begin(), botones.end()};
}

std::vector<BotonRadio*> BotonRadio::grupo_en_orden_tab_desde_este() {
    std::vector<BotonRadio*> en_orden = {this};
    for (QWidget* otro = nextInFocusChain(); otro != this; otro = otro->nextInFocusChain()) {
        auto* boton = qobject_cast<BotonRadio*>(otro);
        if (boton != nullptr && boton->parentWidget() == parentWidget()) en_orden.push_back(boton);
    }
    return en_orden;
}

// The selected button is the group's one tab stop, so Tab enters and leaves the group there; the others
// still take the focus by a click or an arrow. A group with none selected keeps every button a tab stop.
void BotonRadio::fijar_paradas_tab() {
    const std::vector<BotonRadio*> botones = grupo();
    const bool alguno =
        std::any_of(botones.begin(), botones.end(), [](BotonRadio* b) { return b->isChecked(); });
    for (BotonRadio* boton : botones) {
        boton->setFocusPolicy(boton->isChecked() || !alguno ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

// The arrows move the selection round the group in tab order, as a click on the next button would, and
// never leave the group.
void BotonRadio::keyPressEvent(QKeyEvent* evento) {
    const int tecla = evento->key();
    const bool adelante = tecla == Qt::Key_Down || tecla == Qt::Key_Right;
    if (!adelante && tecla != Qt::Key_Up && tecla != Qt::Key_Left) {
        QRadioButton::keyPressEvent(evento);
        return;
    }
    std::vector<BotonRadio*> en_orden = grupo_en_orden_tab_desde_este();
    if (!adelante) std::reverse(en_orden.begin() + 1, en_orden.end());
    const auto destino = std::find_if(en_orden.begin() + 1, en_orden.end(),
                                      [](BotonRadio* b) { return b->isEnabled() && !b->isHidden(); });
    if (destino == en_orden.end()) return;
    (*destino)->setFocus(Qt::OtherFocusReason);
    (*destino)->seleccionar();
}

void BotonRadio::al_cambiar(bool marcado) {
    if (marcado) {
        for (BotonRadio* otro : grupo()) {
            if (otro != this) otro->setChecked(false);
        }
    }
    fijar_paradas_tab();
    if (marcado) despachar(manejador_);
}

}  // namespace quizena
