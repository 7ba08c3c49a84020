// Mode choice, creating a new library's file and finishing it.

#include <cerrno>
#include <cstdio>

#include "core/guardado_seguro.h"
#include "core/lectura_escritura.h"
#include "platform/mensajes.h"
#include "platform/texto_1252.h"
#include "ui/TForm1.h"
#include "ui/colores.h"
#include "ui/paneles.h"

namespace quizena {

// Makes one mode's group usable and coloured as active, the other's not, and shows that mode's
// "Finalizar archivo".
void TForm1::elegir_modo(bool crear) {
    Button2->setEnabled(!crear);
    Button5->setEnabled(!crear);
    GroupBox5->poner_color_fondo(crear ? COLOR_VENTANA : COLOR_GRUPO_ACTIVO);
    Button7->setEnabled(crear);
    Button6->setEnabled(crear);
    GroupBox3->poner_color_fondo(crear ? COLOR_GRUPO_ACTIVO : COLOR_VENTANA);
    (crear ? Button3 : Button8)->show();
    (crear ? Button8 : Button3)->hide();
}

void TForm1::RadioButton1Click() { elegir_modo(true); }

void TForm1::RadioButton2Click() { elegir_modo(false); }

void TForm1::Button6Click() {
    SaveDialog1->ejecutar();
    filename->poner_texto_unicode(SaveDialog1->nombre_archivo());
}

// An existing file is not touched here: it is replaced only when the library is finished, through the
// safe save, and only if the user says so now.
void TForm1::Button7Click() {
    const QString nombre = filename->texto_unicode();
    // The extension is always appended, also to a name that ends in ".lib" already.
    const std::string ruta = nombre.isEmpty() ? std::string() : ruta_local(nombre + ".lib");
    const bool existe = !ruta.empty() && hay_archivo_con_nombre(ruta);
    if (existe &&
        !preguntar_si_no(this, windowTitle(),
                         "El archivo '" + nombre + ".lib' ya existe. Desea reemplazarlo al finalizar?")) {
        return;
    }
    std::string motivo;
    if (existe) {
        guardado_seguro prueba;  // refuses now what the finish could not replace
        if (const resultado_guardado abierto = prueba.abrir(ruta); !abierto.correcto())
            motivo = abierto.motivo();
    } else if (!ruta.empty()) {
        // "x": a file that appeared since the check is never emptied
        archivo_libreria = archivo_abierto(std::fopen(ruta.c_str(), "wbx"));
        if (!archivo_libreria) motivo = motivo_en_espanol({errno, std::generic_category()});
    }
    if (ruta.empty() || !motivo.empty()) {
        resultado->poner_texto("ERROR: No se ha podido crear el archivo en disco!");
        anotar_no_creado(*this, motivo);
        return;
    }
    ruta_nueva_libreria = ruta;
    resultado->poner_texto("Se ha podido crear el archivo en disco!");
    filename->setEnabled(false);
    Button6->setEnabled(false);
    Button7->setEnabled(false);
    lib.reiniciar();
    anotar_info(" > Creado archivo para escribir: '" + a_1252(nombre) + "'");
    anotar_info(" > INFO: Ya se pueden anadir categorias y preguntas'");
    GroupBox1->setEnabled(true);
    GroupBox2->setEnabled(true);
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
    // The button pressed is disabled now; the work goes on with the categories.
    nueva_categoria->setFocus();
}

// The file kept open since "Crear archivo" is closed and replaced through the safe save like any other, so
// that the first finish has a later one's guarantees: "TERMINADO" only once the file and its folder are on
// the disk, and the library lands under its name even if that file was removed or replaced meanwhile.
void TForm1::Button3Click() {
    archivo_libreria.cerrar();  // nothing was written to it: the save below makes the file anew
    guardado_seguro destino;
    if (const resultado_guardado abierto = destino.abrir(ruta_nueva_libreria); !abierto.correcto()) {
        anotar_no_creado(*this, abierto.motivo());
        return;
    }
    const resultado_libreria guardado =
        guardar_libreria(lib, destino, convertir_checkid(checkid->texto()), sumidero(*this));
    deshabilitar({Button1, Button4, Button3, Button9, GroupBox6, Button10, Button11, Button12, Button13});
    categorias->setFocus();  // stays usable after the finish, unlike the button pressed
    if (guardado.correcto()) cambios_sin_guardar = false;
}

}  // namespace quizena
