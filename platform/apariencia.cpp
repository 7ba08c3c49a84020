#include "apariencia.h"

#include <QApplication>
#include <QFontDatabase>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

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

}  // namespace

QFont fuente_ventana(int pixeles, bool negrita) {
    QFont fuente;
    fuente.setFamilies({QString::fromLatin1(FAMILIA_VENTANA), QString::fromLatin1(FAMILIA_SUSTITUTA)});
    fuente.setStyleHint(QFont::SansSerif);
    fuente.setPixelSize(pixeles);
    fuente.setBold(negrita);
    // Asked once: each question costs a font-configuration lookup, and every control asks.
    static const bool hay_original = QFontDatabase::hasFamily(QString::fromLatin1(FAMILIA_VENTANA));
    if (!hay_original) {
        fuente.setStretch(ESTRECHAMIENTO_SUSTITUTA);
    }
    return fuente;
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

void preparar_aplicacion() { QApplication::setStyle(new EstiloQuizena); }
