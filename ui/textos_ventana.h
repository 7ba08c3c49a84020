#pragma once
// Fixed texts of the window that are not captions of a single control.

#include "packaging/identidad.h"

namespace quizena {

inline constexpr char TITULO_VENTANA[] =
    "Editor Librerias Quizena - Arbelio 2010 - version: " QUIZENA_VERSION " beta";

// Where users reach the project.
inline constexpr char DIRECCION_WEB[] = QUIZENA_WEB;
inline constexpr char DIRECCION_EMAIL[] = QUIZENA_EMAIL;

// What the two result labels show before any file operation.
inline constexpr char RESULTADO_INICIAL[] = "              ";

}  // namespace quizena
