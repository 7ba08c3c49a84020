#pragma once
// Pieces the panels' handlers share.

#include <initializer_list>
#include <string>

#include "lectura_escritura.h"

class QWidget;
class TForm1;

inline const std::string LINEA_NO_CREADO = " > ERROR: no se ha podido crear el archivo";

// The information log as the line sink of the library's reading and writing.
sumidero_lineas sumidero(TForm1& ventana);

void deshabilitar(std::initializer_list<QWidget*> controles);
