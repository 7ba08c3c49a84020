/*
 * Helpers the panel handlers share: forwarding library lines to the window's log, disabling
 * controls in bulk, logging a failed creation, and testing a save path.
 */
#include <QWidget>
#include <filesystem>

#include "ui/TForm1.h"
#include "ui/paneles.h"

namespace quizena {

sumidero_lineas sumidero(TForm1& ventana) {
    return [&ventana](const std::string& linea) { ventana.anotar_info(linea); };
}

void deshabilitar(std::initializer_list<QWidget*> controles) {
    for (QWidget* control : controles) control->setEnabled(false);
}

void anotar_no_creado(TForm1& ventana, const std::string& motivo) {
    ventana.anotar_info(LINEA_NO_CREADO);
    if (!motivo.empty()) ventana.anotar_info(" > ERROR: " + motivo);
}

bool hay_archivo_con_nombre(const std::string& ruta) {
    namespace fs = std::filesystem;
    std::error_code error;
    // symlink_status sees even a link that leads nowhere, while status follows links, so a link to
    // a folder counts as a folder.
    return fs::exists(fs::symlink_status(ruta, error)) && !fs::is_directory(fs::status(ruta, error));
}

}  // namespace quizena
