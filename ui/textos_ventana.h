#pragma once
// Fixed texts of the window that are not captions of a single control.

inline constexpr char TITULO_VENTANA[] = "Editor Librerias Quizena - Arbelio 2010 - version: 0.21 beta";

// Where users reach the project; neutral values until the project has its own.
inline constexpr char DIRECCION_WEB[] = "www.example.org/quizena";
inline constexpr char DIRECCION_EMAIL[] = "quizena@example.org";

// What the two result labels show before any file operation.
inline constexpr char RESULTADO_INICIAL[] = "              ";
