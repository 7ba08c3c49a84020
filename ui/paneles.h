#pragma once
// Pieces the panels' handlers share.

#include <initializer_list>
#include <string>

#include "core/lectura_escritura.h"

class QWidget;

namespace quizena {

class TForm1;

inline const std::string LINEA_NO_CREADO = " > ERROR: no se ha podido crear el archivo";

// The information log as the line sink of the library's reading and writing.
sumidero_lineas sumidero(TForm1& ventana);

void deshabilitar(std::initializer_list<QWidget*> controles);

// Logs that a file could not be created and, when it is known, why.
void anotar_no_creado(TForm1& ventana, const std::string& motivo);

// True when saving under `ruta` would replace something the user has: a file, or a link (even one that
// leads nowhere). A folder is not replaced by any save, so it is not asked about.
bool hay_archivo_con_nombre(const std::string& ruta);

}  // namespace quizena
