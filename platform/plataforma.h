#pragma once
// Everything the editor window uses of the widget layer.

#include "apariencia.h"
#include "boton.h"
#include "boton_radio.h"
#include "campo_texto.h"
#include "dialogo_archivo.h"
#include "etiqueta.h"
#include "grupo_box.h"
#include "habilitado.h"
#include "imagen.h"
#include "lista.h"
#include "lista_desplegable.h"
#include "lista_registro.h"
#include "mensajes.h"
#include "texto_1252.h"
