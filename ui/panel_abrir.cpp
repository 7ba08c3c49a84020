// Opening an existing library, writing it to a chosen file, and closing the window.

#include <QCloseEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "core/guardado_seguro.h"
#include "core/lectura_escritura.h"
#include "platform/mensajes.h"
#include "platform/texto_1252.h"
#include "ui/TForm1.h"
#include "ui/paneles.h"

namespace quizena {

void TForm1::mostrar_libreria_cargada() {
    for (int slot = 0; slot < lib.num_categorias; ++slot) {
        categorias->anadir(leer_texto(lib.nombres_categorias[slot]));
    }
    copiar_categorias();
    total->poner_texto(std::to_string(lib.num_categorias));
    mostrar_pregunta_actual();
    actualizar_contador();
    GroupBox1->setEnabled(true);
    GroupBox2->setEnabled(true);
    Button1->setEnabled(true);
    Button8->setEnabled(true);
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
    // A library without questions leaves the editor shut until the first one is added.
    const bool hay_preguntas = lib.pregunta_en(lib.pregunta_actual) != nullptr;
    if (hay_preguntas) GroupBox6->setEnabled(true);
    (hay_preguntas ? pregunta_edit : pregunta)->setFocus();
}

void TForm1::Button2Click() {
    OpenDialog1->ejecutar();
    filename_read->poner_texto_unicode(OpenDialog1->nombre_archivo());
}

void TForm1::Button5Click() {
    const QString nombre = filename_read->texto_unicode();
    lib.pregunta_actual = 0;
    // A folder, a device or a pipe is no file that can be opened as a library.
    archivo_libreria = nombre.isEmpty() ? archivo_abierto() : abrir_para_leer(ruta_local(nombre));
    if (!archivo_libreria) {
        resultado_read->poner_texto("ERROR: No se ha podido abrir el archivo en disco!");
        anotar_info(" > ERROR: no se ha podido abrir el archivo");
        return;
    }
    resultado_read->poner_texto("Se ha podido abrir el archivo del disco!");
    filename_read->setEnabled(false);
    Button5->setEnabled(false);
    Button2->setEnabled(false);
    anotar_info(" > Cargador archivo para leer: '" + a_1252(nombre) + "'");
    const resultado_libreria leida = leer_libreria(lib, archivo_libreria.flujo(), sumidero(*this));
    archivo_libreria.cerrar();
    if (!leida.aceptada()) {
        resultado_read->poner_texto("ERROR: El archivo es incorrecto!");
        RadioButton2->setFocus();  // the one control of this panel still usable
        return;
    }
    mostrar_libreria_cargada();
    cambios_sin_guardar = false;
}

void TForm1::abrir_libreria(const QString& ruta) {
    if (!RadioButton2->isEnabled()) {
        anotar_info(" > ERROR: ya hay una libreria en edicion, no se puede abrir otra");
        return;
    }
    RadioButton2->seleccionar();
    // Also when the mode was already chosen and an incorrect file left "Cargar libreria" disabled: the
    // user would choose the mode again, which enables it.
    elegir_modo(false);
    OpenDialog1->tomar_nombre(ruta);
    filename_read->poner_texto_unicode(OpenDialog1->nombre_archivo());
    Button5Click();
}

namespace {

// The one local file a drag carries; empty when it carries anything else.
QString archivo_arrastrado(const QMimeData* datos) {
    const QList<QUrl> urls = datos->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    return urls.front().toLocalFile();
}

}  // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* evento) {
    if (!archivo_arrastrado(evento->mimeData()).isEmpty()) evento->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* evento) {
    const QString archivo = archivo_arrastrado(evento->mimeData());
    if (archivo.isEmpty()) return;
    evento->acceptProposedAction();
    abrir_libreria(archivo);
}

// Saved through the safe save, so a failed save never destroys the file that was there, the loaded
// library itself included; another existing file is replaced only if the user says so.
void TForm1::Button8Click() {
    // A dismissed dialog still holds the last name chosen in it, in either mode, which the user did not
    // choose now: a cancel writes nothing.
    if (!SaveDialog1->ejecutar()) return;
    const QString nombre = SaveDialog1->nombre_archivo();
    if (nombre.isEmpty()) return;
    const QString ruta = nombre + ".lib";
    // The loaded file itself, under whatever name or link, is saved over without a question.
    if (hay_archivo_con_nombre(ruta_local(ruta)) &&
        !mismo_archivo(ruta_local(ruta), ruta_local(filename_read->texto_unicode())) &&
        !preguntar_si_no(this, windowTitle(), "El archivo '" + ruta + "' ya existe. Desea reemplazarlo?")) {
        return;
    }
    anotar_info(a_1252(ruta));
    guardado_seguro destino;
    if (const resultado_guardado abierto = destino.abrir(ruta_local(ruta)); !abierto.correcto()) {
        anotar_no_creado(*this, abierto.motivo());
        return;
    }
    anotar_info(" > Creado archivo para escribir: '" + a_1252(nombre) + "'");
    const resultado_libreria guardado =
        guardar_libreria(lib, destino, convertir_checkid(checkid->texto()), sumidero(*this));
    deshabilitar(
        {Button1, Button4, Button3, Button8, GroupBox6, Button9, Button10, Button11, Button12, Button13});
    categorias->setFocus();  // stays usable after the finish, unlike the button pressed
    if (guardado.correcto()) cambios_sin_guardar = false;
}

void TForm1::closeEvent(QCloseEvent* evento) {
    const bool trabajo_sin_guardar =
        cambios_sin_guardar || hay_texto_sin_anadir() || hay_cambios_sin_aplicar();
    const bool salir = !trabajo_sin_guardar ||
                       preguntar_si_no(this, windowTitle(),
                                       "Hay cambios sin guardar en la libreria. Desea salir sin guardar?");
    if (salir) {
        evento->accept();
    } else {
        evento->ignore();
    }
}

}  // namespace quizena
