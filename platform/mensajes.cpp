/*
 * Runs event handlers so that an exception thrown out of one becomes an error box and the program
 * goes on, and asks yes/no questions. Each of the two boxes can be replaced by a function kept in
 * a function-local static. Such a static exists from its first use, whatever order other statics
 * start in. Once set, the function takes every later box until an empty function is set.
 */
#include "platform/mensajes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <exception>
#include <utility>

namespace quizena {

namespace {

std::function<void(const QString&, const QString&)>& receptor_errores() {
    static std::function<void(const QString&, const QString&)> receptor;
    return receptor;
}

std::function<bool(const QString&)>& respuesta_preguntas() {
    static std::function<bool(const QString&)> respuesta;
    return respuesta;
}

void mostrar_error(const QString& mensaje) {
    const QString titulo = QApplication::applicationDisplayName();
    const QString texto = mensaje + QLatin1Char('.');
    // Checked on each error, so a receiver set or cleared while the program runs applies from the
    // next error on.
    if (receptor_errores()) {
        receptor_errores()(titulo, texto);
        return;
    }
    QMessageBox caja(QMessageBox::Critical, titulo, texto, QMessageBox::Ok, QApplication::activeWindow());
    caja.exec();
}

}  // namespace

void despachar(std::function<void()> manejador) {
    if (!manejador) return;
    try {
        manejador();
    } catch (const std::exception& fallo) {
        // what() gives bytes, which are read in the system's local 8-bit encoding.
        mostrar_error(QString::fromLocal8Bit(fallo.what()));
    } catch (...) {
        // A thrown value that is no std::exception carries no message, so a fixed text stands in
        // for it.
        mostrar_error(QStringLiteral("Error inesperado"));
    }
}

void mostrar_errores_en_pruebas(std::function<void(const QString&, const QString&)> receptor) {
    receptor_errores() = std::move(receptor);
}

bool preguntar_si_no(QWidget* padre, const QString& titulo, const QString& texto) {
    // The answering function receives only the text; the caption and parent are not passed to it.
    if (respuesta_preguntas()) return respuesta_preguntas()(texto);
    QMessageBox caja(QMessageBox::Question, titulo, texto, QMessageBox::NoButton, padre);
    QPushButton* si = caja.addButton(QStringLiteral("Si"), QMessageBox::YesRole);
    QPushButton* no = caja.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    // Every question asks before something is replaced or lost: Enter and Escape keep it.
    caja.setDefaultButton(no);
    caja.setEscapeButton(no);
    caja.exec();
    // Any outcome other than a click on "Si" gives false.
    return caja.clickedButton() == si;
}

void responder_preguntas_en_pruebas(std::function<bool(const QString&)> respuesta) {
    respuesta_preguntas() = std::move(respuesta);
}

}  // namespace quizena
