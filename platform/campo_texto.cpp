#include "platform/campo_texto.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QToolTip>
#include <QValidator>
#include <algorithm>
#include <vector>

#include "core/codigo_1252.h"
#include "platform/apariencia.h"
#include "platform/mensajes.h"
#include "platform/texto_1252.h"

namespace quizena {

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

}  // namespace quizena
