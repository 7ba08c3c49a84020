#pragma once
// Everything the editor window uses of the widget layer.

#include "apariencia.h"
#include "dialogo_archivo.h"
#include "lista_registro.h"
#include "mensajes.h"
#include "texto_1252.h"
#include "widgets.h"
