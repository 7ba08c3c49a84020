#pragma once
// The system's file dialog for choosing a library to open or a name to save under. It keeps the file name
// between uses and changes it only when the user confirms.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QFileDialog;
class QWidget;

namespace quizena {

class DialogoArchivo : public QObject {
    Q_OBJECT
public:
    // `filtro` in the system's form: each choice's name shown and its patterns, all separated by "|"
    // ("Libreria (*.lib)|*.lib|Todos los archivos|*.*"); the first choice is preselected. As in the system's
    // dialogs, "*.*" lists every file, also one without a dot in its name.
    DialogoArchivo(QWidget* padre, QString titulo, QString filtro, bool para_guardar);

    // Shows the dialog modally. A confirmation stores the chosen full path and gives true; a cancel (the
    // Cancel button, Escape or closing the dialog) keeps the name held and gives false.
    bool ejecutar();
    // The last path confirmed, empty until the first confirmation.
    QString nombre_archivo() const { return nombre_archivo_; }
    // A file the user chose outside the dialog (on the command line, by a drop) becomes the name the
    // dialog holds, as if confirmed in it, so that a later cancel brings back that name.
    void tomar_nombre(QString ruta) { nombre_archivo_ = std::move(ruta); }

    QString titulo() const { return titulo_; }
    QString filtro() const { return filtro_; }
    bool para_guardar() const { return para_guardar_; }

    // The dialog ejecutar() shows: starts at the current name; a save dialog asks nothing about an existing
    // file and adds no extension; nothing checks that the file or its folder exists.
    std::unique_ptr<QFileDialog> crear_dialogo() const;

    // While set, ejecutar() shows nothing and asks this function instead: a path means the user confirmed
    // it, nullopt that the user cancelled. An empty function shows the real dialog again.
    static void responder_en_pruebas(std::function<std::optional<QString>(const DialogoArchivo&)> respuesta);

private:
    std::optional<QString> preguntar_al_usuario() const;

    QWidget* padre_;
    QString titulo_;
    QString filtro_;
    bool para_guardar_;
    QString nombre_archivo_;
};

}  // namespace quizena
