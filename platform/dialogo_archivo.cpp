/*
 * Turns a system-style filter string into Qt name filters and shows a QFileDialog built from the
 * held title, filter, mode and file name. If a test response function is set, ejecutar() asks that
 * function and shows nothing. Either way, only a confirmed path replaces the held file name.
 */
#include "platform/dialogo_archivo.h"

#include <QFileDialog>
#include <QStringList>
#include <utility>

namespace quizena {

namespace {

// A function-local static, so one hook is shared by every DialogoArchivo and exists before the
// first dialog is made.
std::function<std::optional<QString>(const DialogoArchivo&)>& respuesta_de_pruebas() {
    static std::function<std::optional<QString>(const DialogoArchivo&)> respuesta;
    return respuesta;
}

// A choice "name|patterns" as Qt writes it, "name (patterns)"; the dialog is told to show only the name.
// The system's patterns are separated by ";", Qt's by blanks.
QString filtro_qt(const QString& nombre, const QString& patrones) {
    QStringList para_qt;
    for (const QString& patron : patrones.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Qt matches "*" against every name, including one without a dot, which "*.*" would not,
        // so "*.lib;*.*" becomes "*.lib *".
        para_qt << (patron == QLatin1String("*.*") ? QStringLiteral("*") : patron);
    }
    return nombre + QLatin1String(" (") + para_qt.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QStringList filtros_qt(const QString& filtro) {
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList filtros;
    // Names and patterns alternate, and a trailing name without patterns is dropped: "A|*.a|B"
    // gives only "A (*.a)".
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) filtros << filtro_qt(partes[i], partes[i + 1]);
    return filtros;
}

}  // namespace

DialogoArchivo::DialogoArchivo(QWidget* padre, QString titulo, QString filtro, bool para_guardar)
    : QObject(padre),
      padre_(padre),
      titulo_(std::move(titulo)),
      filtro_(std::move(filtro)),
      para_guardar_(para_guardar) {}

bool DialogoArchivo::ejecutar() {
    const std::optional<QString> elegido =
        respuesta_de_pruebas() ? respuesta_de_pruebas()(*this) : preguntar_al_usuario();
    if (elegido) nombre_archivo_ = *elegido;
    return elegido.has_value();
}

std::unique_ptr<QFileDialog> DialogoArchivo::crear_dialogo() const {
    auto dialogo = std::make_unique<QFileDialog>(padre_, titulo_);
    dialogo->setOption(QFileDialog::HideNameFilterDetails, true);
    dialogo->setNameFilters(filtros_qt(filtro_));
    dialogo->setAcceptMode(para_guardar_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Any name is taken as typed: the file need not exist, and an existing one is not asked about.
    dialogo->setFileMode(QFileDialog::AnyFile);
    dialogo->setOption(QFileDialog::DontConfirmOverwrite, true);
    dialogo->setDefaultSuffix(QString());
    const QStringList filtros = dialogo->nameFilters();
    // The first choice is shown on opening; an empty filter leaves nothing to select.
    if (!filtros.isEmpty()) dialogo->selectNameFilter(filtros.first());
    // Reopens at the last confirmed or taken name.
    if (!nombre_archivo_.isEmpty()) dialogo->selectFile(nombre_archivo_);
    return dialogo;
}

std::optional<QString> DialogoArchivo::preguntar_al_usuario() const {
    const std::unique_ptr<QFileDialog> dialogo = crear_dialogo();
    if (dialogo->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList elegidos = dialogo->selectedFiles();
    // An accepted dialog with no file in its selection counts as a cancel.
    if (elegidos.isEmpty()) return std::nullopt;
    return elegidos.first();
}

void DialogoArchivo::responder_en_pruebas(
    std::function<std::optional<QString>(const DialogoArchivo&)> respuesta) {
    respuesta_de_pruebas() = std::move(respuesta);
}

}  // namespace quizena
