#include "platform/grupo_box.h"

#include <QPainter>
#include <QStyle>

#include "platform/apariencia.h"

namespace quizena {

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

}  // namespace quizena
