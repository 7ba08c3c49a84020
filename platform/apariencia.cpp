#include "platform/apariencia.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

namespace quizena {

namespace {

// Horizontal size, in percent, that brings the substitute's captions to the widths of the original font.
constexpr int ESTRECHAMIENTO_SUSTITUTA = 82;

class EstiloQuizena : public QProxyStyle {
public:
    EstiloQuizena() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metrica, const QStyleOption* opcion, const QWidget* control) const override {
        // The layout leaves about four pixels between a radio button's circle and its caption.
        if (metrica == PM_RadioButtonLabelSpacing) return 3;
        return QProxyStyle::pixelMetric(metrica, opcion, control);
    }
};

// Draws the focus mark over the control that has the keyboard focus, after the control has drawn itself.
// The style's own focus cue is a one-pixel change of colour, too faint to find; this one is the same for
// every kind of control. A scroll area's rows are drawn on its viewport, so that is where its mark goes.
class MarcaFoco : public QObject {
public:
    explicit MarcaFoco(QApplication* aplicacion) : QObject(aplicacion) {
        connect(aplicacion, &QApplication::focusChanged, this, [](QWidget* antes, QWidget* ahora) {
            for (QWidget* control : {antes, ahora}) {
                if (control != nullptr) lienzo_de(control)->update();
            }
        });
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Paint) return false;
        QWidget* foco = QApplication::focusWidget();
        if (foco == nullptr || objeto != lienzo_de(foco)) return false;
        // The control paints first, as it would unfiltered; the mark goes over its edge.
        objeto->event(evento);
        auto* lienzo = static_cast<QWidget*>(objeto);
        const QRect borde = lienzo->rect();
        constexpr int ANCHO = ANCHO_MARCA_FOCO;
        QPainter pintor(lienzo);
        for (const QRect& lado : {QRect(borde.left(), borde.top(), borde.width(), ANCHO),
                                  QRect(borde.left(), borde.bottom() - ANCHO + 1, borde.width(), ANCHO),
                                  QRect(borde.left(), borde.top(), ANCHO, borde.height()),
                                  QRect(borde.right() - ANCHO + 1, borde.top(), ANCHO, borde.height())}) {
            pintor.fillRect(lado, COLOR_MARCA_FOCO);
        }
        return true;
    }

private:
    static QWidget* lienzo_de(QWidget* control) {
        auto* area = qobject_cast<QAbstractScrollArea*>(control);
        return area != nullptr ? area->viewport() : control;
    }
};

}  // namespace

QFont fuente_ventana(int pixeles, bool negrita) {
    QFont fuente;
    fuente.setFamilies({QString::fromLatin1(FAMILIA_VENTANA), QString::fromLatin1(FAMILIA_SUSTITUTA)});
    fuente.setStyleHint(QFont::SansSerif);
    fuente.setPixelSize(pixeles);
    fuente.setBold(negrita);
    QFont estrechada = fuente;
    estrechada.setStretch(ESTRECHAMIENTO_SUSTITUTA);
    // Asked once, of the family the narrowed font resolves to: where the original is missing, that is the
    // font the captions are drawn in, so the lookup is the one the first caption needs anyway. Asking the
    // font database whether the family exists would first resolve the name through fontconfig's aliases
    // and list every family installed.
    static const bool hay_original = QFontInfo(estrechada).family() == QString::fromLatin1(FAMILIA_VENTANA);
    return hay_original ? fuente : estrechada;
}

void cambiar_color(QPalette& paleta, QPalette::ColorRole papel, const QColor& color) {
    const bool es_texto =
        papel == QPalette::Text || papel == QPalette::WindowText || papel == QPalette::ButtonText;
    if (es_texto) {
        // A disabled control keeps the system's greyed text, so it still looks disabled.
        paleta.setColor(QPalette::Active, papel, color);
        paleta.setColor(QPalette::Inactive, papel, color);
    } else {
        paleta.setColor(papel, color);
    }
}

void poner_color(QWidget* control, QPalette::ColorRole papel, const QColor& color) {
    QPalette paleta = control->palette();
    cambiar_color(paleta, papel, color);
    control->setPalette(paleta);
}

QColor color_de(const QWidget* control, QPalette::ColorRole papel) { return control->palette().color(papel); }

void preparar_aplicacion() {
    QApplication::setStyle(new EstiloQuizena);
    auto* aplicacion = qobject_cast<QApplication*>(QCoreApplication::instance());
    aplicacion->installEventFilter(new MarcaFoco(aplicacion));
}

}  // namespace quizena
