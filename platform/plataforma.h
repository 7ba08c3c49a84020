#pragma once
// Everything the editor window uses of the widget layer.

#include "platform/apariencia.h"
#include "platform/boton.h"
#include "platform/boton_radio.h"
#include "platform/campo_texto.h"
#include "platform/dialogo_archivo.h"
#include "platform/etiqueta.h"
#include "platform/grupo_box.h"
#include "platform/habilitado.h"
#include "platform/imagen.h"
#include "platform/lista.h"
#include "platform/lista_desplegable.h"
#include "platform/lista_registro.h"
#include "platform/mensajes.h"
#include "platform/texto_1252.h"

namespace quizena {}  // namespace quizena
