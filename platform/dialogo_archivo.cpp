#include "dialogo_archivo.h"

#include <QFileDialog>
#include <QStringList>
#include <utility>

namespace {

std::function<std::optional<QString>(const DialogoArchivo&)>& respuesta_de_pruebas() {
    static std::function<std::optional<QString>(const DialogoArchivo&)> respuesta;
    return respuesta;
}

}  // namespace

DialogoArchivo::DialogoArchivo(QWidget* padre, QString titulo, QString filtro, bool para_guardar)
    : QObject(padre),
      padre_(padre),
      titulo_(std::move(titulo)),
      filtro_(std::move(filtro)),
      para_guardar_(para_guardar) {}

void DialogoArchivo::ejecutar() {
    const std::optional<QString> elegido =
        respuesta_de_pruebas() ? respuesta_de_pruebas()(*this) : preguntar_al_usuario();
    if (elegido) nombre_archivo_ = *elegido;
}

std::unique_ptr<QFileDialog> DialogoArchivo::crear_dialogo() const {
    auto dialogo = std::make_unique<QFileDialog>(padre_, titulo_, QString(), filtro_);
    dialogo->setAcceptMode(para_guardar_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Any name is taken as typed: the file need not exist, and an existing one is not asked about.
    dialogo->setFileMode(QFileDialog::AnyFile);
    dialogo->setOption(QFileDialog::DontConfirmOverwrite, true);
    dialogo->setDefaultSuffix(QString());
    const QStringList filtros = dialogo->nameFilters();
    if (!filtros.isEmpty()) dialogo->selectNameFilter(filtros.first());
    if (!nombre_archivo_.isEmpty()) dialogo->selectFile(nombre_archivo_);
    return dialogo;
}

std::optional<QString> DialogoArchivo::preguntar_al_usuario() const {
    const std::unique_ptr<QFileDialog> dialogo = crear_dialogo();
    if (dialogo->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList elegidos = dialogo->selectedFiles();
    if (elegidos.isEmpty()) return std::nullopt;
    return elegidos.first();
}

void DialogoArchivo::responder_en_pruebas(
    std::function<std::optional<QString>(const DialogoArchivo&)> respuesta) {
    respuesta_de_pruebas() = std::move(respuesta);
}
