#pragma once
// The user's steps of the open-existing mode: load a library file through "Cargar libreria" and write the
// library with "Finalizar archivo", the file dialogs answered as a user would.

#include <optional>
#include <string>

#include "tests/ui/ventana_de_prueba.h"

namespace quizena {

class CargaEnVentana : public VentanaDePrueba {
protected:
    // "Abrir libreria existente", "..." answered with `archivo`, then "Cargar libreria".
    void cargar_desde(const fs::path& archivo) {
        pulsar(control<BotonRadio>("RadioButton2"));
        respuestas_dialogo.push_back(QString::fromStdString(archivo.string()));
        pulsar(control<Boton>("Button2"));
        pulsar(control<Boton>("Button5"));
    }
    // "Finalizar archivo" with `nombre` chosen in the save dialog, inside the test's folder; with no name,
    // the user cancels the dialog.
    void finalizar_como(const std::optional<std::string>& nombre) {
        respuestas_dialogo.push_back(nombre ? std::optional(qruta(*nombre)) : std::nullopt);
        pulsar(control<Boton>("Button8"));
    }
    // The line "Cargar libreria" logs before the core's lines.
    static std::string linea_de_apertura(const fs::path& archivo) {
        return " > Cargador archivo para leer: '" + archivo.string() + "'";
    }
};

}  // namespace quizena
