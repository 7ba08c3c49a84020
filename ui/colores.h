#pragma once
// The window's colours, given as 32-bit values with red in the lowest byte.

#include <QColor>

#include "platform/apariencia.h"

namespace quizena {

inline constexpr QColor COLOR_VENTANA = color_desde_tcolor(11908764);       // 156, 182, 181
inline constexpr QColor COLOR_GRUPO_ACTIVO = color_desde_tcolor(10214302);  // 158, 219, 155
inline constexpr QColor COLOR_CAMPO = color_desde_tcolor(14145486);         // 206, 215, 215
inline constexpr QColor COLOR_TEXTO_CAMPO = color_desde_tcolor(10485760);   // 0, 0, 160
inline constexpr QColor COLOR_CORRECTA = color_desde_tcolor(7864183);       // 119, 255, 119
inline constexpr QColor COLOR_INCORRECTA = color_desde_tcolor(10461183);    // 255, 159, 159
inline constexpr QColor COLOR_TEXTO_INFO = color_desde_tcolor(5917953);     // 1, 77, 90
inline constexpr QColor COLOR_BLANCO = color_desde_tcolor(0xFFFFFF);
// Text of disabled controls, readable on COLOR_VENTANA.
inline constexpr QColor COLOR_TEXTO_DESHABILITADO = color_desde_tcolor(0x6E6E6E);

}  // namespace quizena
