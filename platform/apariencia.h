#pragma once
// Look shared by every control: the application style, the window's fonts and colours.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <cstdint>

class QWidget;

namespace quizena {

// A colour given as a 32-bit value with red in the lowest byte, then green, then blue.
constexpr QColor color_desde_tcolor(std::uint32_t tcolor) {
    return QColor(static_cast<int>(tcolor & 0xFF), static_cast<int>((tcolor >> 8) & 0xFF),
                  static_cast<int>((tcolor >> 16) & 0xFF));
}

// The family the window's texts are written in; others stand in where it is missing.
inline constexpr char FAMILIA_VENTANA[] = "MS Sans Serif";
inline constexpr char FAMILIA_SUSTITUTA[] = "DejaVu Sans";

// The window's font at a height in pixels. Where "MS Sans Serif" is missing, the substitute is drawn
// narrower, so that captions take about the width the layout gives them.
QFont fuente_ventana(int pixeles, bool negrita = false);

// Sets one colour role of a widget. Backgrounds are set for every state; text colours only for the enabled
// states, so that disabled text stays greyed.
void poner_color(QWidget* control, QPalette::ColorRole papel, const QColor& color);
// The same change made on a palette, so that a control can take several colours in one palette change.
void cambiar_color(QPalette& paleta, QPalette::ColorRole papel, const QColor& color);
QColor color_de(const QWidget* control, QPalette::ColorRole papel);

// The mark drawn around the control that has the keyboard focus, inside its edge: wide enough to see, and
// dark enough to stand out from every colour the window's controls and groups have.
inline constexpr int ANCHO_MARCA_FOCO = 2;
inline constexpr QColor COLOR_MARCA_FOCO(0, 0, 0);

// One style for every desktop (Fusion, with the radio buttons' captions close to their circles), so the
// window looks the same whatever theme the system uses, and the focus mark above on whatever control has
// the focus. Call once after creating the application object.
void preparar_aplicacion();

}  // namespace quizena
