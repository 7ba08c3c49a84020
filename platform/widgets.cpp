#include "widgets.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QValidator>
#include <QWheelEvent>
#include <algorithm>
#include <vector>

#include "apariencia.h"
#include "checkid.h"
#include "codigo_1252.h"
#include "mensajes.h"
#include "texto_1252.h"

bool habilitado_propio(const QWidget* control) { return !control->testAttribute(Qt::WA_ForceDisabled); }

// Handlers run from a copy, so that a handler may replace itself while it runs.
namespace {
void ejecutar_copia(std::function<void()> manejador) { despachar(manejador); }
}  // namespace

// ---- Boton ----

Boton::Boton(const QString& texto, QWidget* padre) : QPushButton(texto, padre) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { ejecutar_copia(manejador_); });
}

void Boton::al_pulsar(std::function<void()> manejador) { manejador_ = std::move(manejador); }

void Boton::keyPressEvent(QKeyEvent* evento) {
    // Qt presses only a default button on Return; the window's buttons are pressed as they are on the
    // system the window comes from, by the key that confirms.
    const bool confirma = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (confirma && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
    } else {
        QPushButton::keyPressEvent(evento);
    }
}

// ---- CampoTexto ----

namespace {

// How many of the refused characters a notice names before it trails off.
constexpr std::size_t RECHAZADOS_NOMBRADOS = 3;

// The notice for refused characters and for text cut at `capacidad` (0: nothing was cut).
QString aviso(const std::vector<char32_t>& rechazados, int capacidad) {
    QStringList lineas;
    if (!rechazados.empty()) {
        const std::size_t nombrados = std::min(rechazados.size(), RECHAZADOS_NOMBRADOS);
        QString linea = QStringLiteral("Caracteres no admitidos en la libreria: ") +
                        QString::fromUcs4(rechazados.data(), static_cast<qsizetype>(nombrados));
        if (rechazados.size() > nombrados) linea += QChar(0x2026);
        lineas << linea;
    }
    if (capacidad > 0) lineas << QStringLiteral("Maximo %1 caracteres").arg(capacidad);
    return lineas.join(QLatin1Char('\n'));
}

}  // namespace

// What the user types or pastes becomes what Windows-1252 can store: composed first (a letter followed by a
// combining accent becomes the one accented letter the code page holds), then without the characters the
// code page lacks, then cut to the field's capacity. Qt lets a validator rewrite the text of an edit, which
// is how a paste keeps what can be stored. Only the part that differs from the text before the edit is looked
// at, so a path the program showed stays whole. The field is told what was refused, so that it can say so.
class FiltroTexto1252 : public QValidator {
public:
    FiltroTexto1252(CampoTexto* campo, int capacidad)
        : QValidator(campo), campo_(campo), capacidad_(capacidad) {
        connect(campo, &QLineEdit::textChanged, this, [this](const QString& texto) { anterior_ = texto; });
    }

    State validate(QString& texto, int& cursor) const override {
        Tramo tramo = tramo_nuevo(texto, cursor);
        if (tramo.inicio == tramo.fin) return Acceptable;
        const qsizetype resto = texto.size() - tramo.fin;
        const Admision admision = admitir(compuesto(texto, tramo), tramo.inicio + resto);
        if (cursor >= tramo.fin) {
            cursor += static_cast<int>(admision.admitido.size() - (tramo.fin - tramo.inicio));
        } else if (cursor > tramo.inicio) {
            cursor =
                static_cast<int>(tramo.inicio + std::min(admision.admitido.size(), cursor - tramo.inicio));
        }
        texto = texto.left(tramo.inicio) + admision.admitido + texto.right(resto);
        if (!admision.rechazados.empty() || admision.recortado) {
            campo_->avisar_rechazo(aviso(admision.rechazados, admision.recortado ? capacidad_ : 0));
        }
        return Acceptable;
    }

private:
    // The span of the new text that differs from the text before the edit.
    struct Tramo {
        qsizetype inicio;
        qsizetype fin;
    };

    struct Admision {
        QString admitido;
        std::vector<char32_t> rechazados;  // each refused character once, in order
        bool recortado = false;            // something that could be stored did not fit
    };

    Tramo tramo_nuevo(const QString& texto, int cursor) const {
        // What was typed or pasted ends at the cursor: the unchanged tail is measured first, up to the
        // cursor, then the unchanged head.
        const qsizetype comun = std::min(texto.size(), anterior_.size());
        const qsizetype tope_final = std::min(comun, texto.size() - cursor);
        qsizetype final_igual = 0;
        while (final_igual < tope_final &&
               texto[texto.size() - 1 - final_igual] == anterior_[anterior_.size() - 1 - final_igual]) {
            ++final_igual;
        }
        qsizetype inicio = 0;
        while (inicio < comun - final_igual && texto[inicio] == anterior_[inicio]) ++inicio;
        return {inicio, texto.size() - final_igual};
    }

    // The new span in composed form. A combining mark at its start composes with the character before it,
    // when what they make can be stored; the span then takes that character in.
    static QString compuesto(const QString& texto, Tramo& tramo) {
        const QString nuevo = texto.mid(tramo.inicio, tramo.fin - tramo.inicio);
        if (tramo.inicio > 0 && nuevo.front().isMark()) {
            const QString con_anterior =
                (texto[tramo.inicio - 1] + nuevo).normalized(QString::NormalizationForm_C);
            if (cabe_en_1252(con_anterior.front())) {
                --tramo.inicio;
                return con_anterior;
            }
        }
        return nuevo.normalized(QString::NormalizationForm_C);
    }

    // What of `nuevo` the field keeps beside `ocupado` characters it already holds.
    Admision admitir(const QString& nuevo, qsizetype ocupado) const {
        Admision admision;
        for (char32_t caracter : nuevo.toUcs4()) {
            if (!cabe_en_1252(caracter)) {
                if (std::find(admision.rechazados.begin(), admision.rechazados.end(), caracter) ==
                    admision.rechazados.end()) {
                    admision.rechazados.push_back(caracter);
                }
            } else if (capacidad_ > 0 && ocupado + admision.admitido.size() >= capacidad_) {
                admision.recortado = true;
            } else {
                admision.admitido.append(QChar(static_cast<char16_t>(caracter)));
            }
        }
        return admision;
    }

    CampoTexto* campo_;
    int capacidad_;
    QString anterior_;
};

namespace {

// The characters a key press types, as Windows-1252 bytes; Enter is carriage return.
std::vector<char> caracteres_tecleados(const QKeyEvent& evento) {
    if (evento.key() == Qt::Key_Return || evento.key() == Qt::Key_Enter) return {'\r'};
    std::vector<char> codigos;
    for (char32_t caracter : evento.text().toUcs4()) {
        if (const unsigned char byte = windows1252::byte(caracter))
            codigos.push_back(static_cast<char>(byte));
    }
    return codigos;
}

}  // namespace

CampoTexto::CampoTexto(int capacidad, QWidget* padre)
    : QLineEdit(padre), filtro_(new FiltroTexto1252(this, capacidad)) {
    setValidator(filtro_);
}

std::string CampoTexto::texto() const { return a_1252(text()); }

void CampoTexto::poner_texto(std::string_view bytes1252) {
    // The user did not type it: a text longer than the field is cut without a notice.
    const QScopedValueRollback<bool> del_programa(texto_del_programa_, true);
    setText(desde_1252(bytes1252));
}

void CampoTexto::vaciar() { clear(); }

QString CampoTexto::texto_unicode() const { return text(); }

void CampoTexto::poner_texto_unicode(const QString& texto) {
    // A path is shown whole, also with characters a typed text could not hold.
    setValidator(nullptr);
    setText(texto);
    setValidator(filtro_);
}

void CampoTexto::poner_color_fondo(const QColor& color) { poner_color(this, QPalette::Base, color); }

QColor CampoTexto::color_fondo() const { return color_de(this, QPalette::Base); }

void CampoTexto::al_pulsar_tecla(std::function<void(char)> manejador) {
    manejador_tecla_ = std::move(manejador);
}

void CampoTexto::keyPressEvent(QKeyEvent* evento) {
    if (manejador_tecla_) {
        for (char codigo : caracteres_tecleados(*evento)) {
            const std::function<void(char)> manejador = manejador_tecla_;
            despachar([&manejador, codigo] { manejador(codigo); });
        }
    }
    QLineEdit::keyPressEvent(evento);
}

void CampoTexto::avisar_rechazo(const QString& aviso) {
    if (texto_del_programa_) return;
    QToolTip::showText(mapToGlobal(QPoint(0, height())), aviso, this);
}

// ---- CampoCheckid ----

CampoCheckid::CampoCheckid(QWidget* padre) : QLineEdit(padre) {
    // "0" is an optional digit in a Qt input mask; "_" marks the positions not filled.
    setInputMask(QString(CHECKID_DIGITOS, QLatin1Char('0')) + QStringLiteral(";_"));
    setText(QString::number(CHECKID_POR_OMISION));
}

std::string CampoCheckid::texto() const {
    std::string digitos;
    for (QChar caracter : text()) {
        if (caracter >= QLatin1Char('0') && caracter <= QLatin1Char('9'))
            digitos.push_back(caracter.toLatin1());
    }
    return std::string(CHECKID_DIGITOS - digitos.size(), ' ') + digitos;
}

// ---- Lista ----

Lista::Lista(QWidget* padre) : QListWidget(padre) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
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

void Lista::avisar_seleccion_del_usuario() { ejecutar_copia(manejador_); }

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

// ---- ListaDesplegable ----

namespace {

// The entries of an open drop-down list. An entry asks for no width of its own, so that each is as wide as
// the list: a long one is then drawn cut short with an ellipsis instead of being scrolled to. Its height is
// the fixed one, when there is one.
class DelegadoListaAbierta : public QStyledItemDelegate {
public:
    DelegadoListaAbierta(int altura, QObject* padre) : QStyledItemDelegate(padre), altura_(altura) {}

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

// ---- BotonRadio ----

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

QAccessibleInterface* accesible_de_radio(const QString& clase, QObject* objeto) {
    auto* boton = qobject_cast<BotonRadio*>(objeto);
    return clase == QLatin1String("BotonRadio") && boton != nullptr ? new AccesibleRadio(boton) : nullptr;
}

}  // namespace

BotonRadio::BotonRadio(const QString& texto, QWidget* padre) : QRadioButton(texto, padre) {
    static const bool fabrica_instalada = (QAccessible::installFactory(accesible_de_radio), true);
    Q_UNUSED(fabrica_instalada);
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
    if (marcado) ejecutar_copia(manejador_);
}

// ---- GrupoBox ----

namespace {
constexpr int MARGEN_TITULO = 8;
}  // namespace

GrupoBox::GrupoBox(const QString& titulo, QWidget* padre) : QGroupBox(titulo, padre) {
    setAutoFillBackground(true);
    // The caption's leading ">" is decoration; read out, it would come before every group's name.
    QString nombre = titulo.trimmed();
    while (nombre.startsWith(QLatin1Char('>'))) nombre = nombre.mid(1).trimmed();
    setAccessibleName(nombre);
}

QFont GrupoBox::fuente_titulo() const {
    QFont negrita = font();
    negrita.setBold(true);
    return negrita;
}

void GrupoBox::poner_color_fondo(const QColor& color) { poner_color(this, QPalette::Window, color); }

QColor GrupoBox::color_fondo() const { return color_de(this, QPalette::Window); }

void GrupoBox::paintEvent(QPaintEvent*) {
    // The style's own group frame is shaded; this one is a single line, with the caption cutting into it.
    QPainter pintor(this);
    pintor.setFont(fuente_titulo());
    const QFontMetrics medidas(pintor.font());
    const int mitad_titulo = medidas.height() / 2;
    // The frame keeps its colour when the group is disabled; only the caption greys.
    pintor.setPen(palette().color(QPalette::Active, QPalette::Shadow));
    pintor.drawRect(QRect(0, mitad_titulo, width() - 1, height() - mitad_titulo - 1));

    const QRect sitio_titulo(MARGEN_TITULO, 0, medidas.horizontalAdvance(title()), medidas.height());
    pintor.fillRect(sitio_titulo, palette().window());
    style()->drawItemText(&pintor, sitio_titulo, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                          title(), QPalette::WindowText);
}

// ---- Etiqueta ----

Etiqueta::Etiqueta(std::string_view bytes1252, QWidget* padre) : QLabel(padre) {
    setTextFormat(Qt::PlainText);
    setText(desde_1252(bytes1252));
}

void Etiqueta::poner_texto(std::string_view bytes1252) {
    setText(desde_1252(bytes1252));
    if (ajustar_ancho_) resize(sizeHint().width(), height());
}

std::string Etiqueta::texto() const { return a_1252(text()); }

void Etiqueta::rotular(QWidget* control) {
    setBuddy(control);
    QString nombre = text();
    if (nombre.endsWith(QLatin1Char(':'))) nombre.chop(1);
    control->setAccessibleName(nombre.trimmed());
}

// ---- Imagen ----

Imagen::Imagen(QWidget* padre) : QLabel(padre) { setAlignment(Qt::AlignLeft | Qt::AlignTop); }

void Imagen::poner_imagen(const QPixmap& imagen) { setPixmap(imagen); }
