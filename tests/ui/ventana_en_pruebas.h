#pragma once
// A window over an empty library, built with a fresh temporary folder as working directory (the window
// creates "temporal_lib" there), shown and exposed. Every test answer set for dialogs and message boxes is
// undone afterwards.

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/libreria.h"
#include "tests/apoyo_qt/control_por_nombre.h"
#include "tests/fixtures/archivos.h"
#include "ui/TForm1.h"

namespace quizena {

// What the log shows of a save that succeeded, from its first line to its last.
inline const std::vector<std::string> LINEAS_GUARDADO_CORRECTO = {
    " > Guardando archivo ...", " > Escrita la cabecera del archivo correctamente",
    " > TERMINADO: El archivo se ha creado correctamente"};

class VentanaEnPruebas : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta_anterior_ = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(carpeta_.ruta().string()));
        form_ = std::make_unique<TForm1>(modelo_);
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }

    void TearDown() override {
        form_.reset();
        QDir::setCurrent(carpeta_anterior_);
        DialogoArchivo::responder_en_pruebas(nullptr);
        mostrar_errores_en_pruebas(nullptr);
        responder_preguntas_en_pruebas(nullptr);
    }

    // The window's control named `nombre`; the test fails when the window has none of that kind.
    template <class Control>
    Control* control(const char* nombre) const {
        return control_de<Control>(*form_, nombre);
    }

    // A path inside the test's own folder.
    QString ruta(const QString& nombre) const {
        return QString::fromStdString((carpeta_.ruta() / nombre.toStdString()).string());
    }

    carpeta_de_prueba carpeta_;
    libreria modelo_;
    std::unique_ptr<TForm1> form_;

private:
    QString carpeta_anterior_;
};

}  // namespace quizena
