#pragma once
// What the question editor and the category controls show, read from the window's controls, and what they
// must show for a library held as plain values. The window tests and the fuzz target that drives the window
// judge the window through these same few functions.

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "tests/apoyo_qt/control_por_nombre.h"
#include "tests/fixtures/referencia.h"
#include "ui/TForm1.h"
#include "ui/colores.h"

namespace quizena {

// One question as the editor shows it.
struct vista_editor {
    std::string pregunta;
    int categoria_elegida = -1;  // position picked in categoria_edit, -1 when nothing is
    std::array<std::string, 4> respuestas;
    int correcta_marcada = 0;        // the selected correctaN_edit, 0 when none is
    std::array<bool, 4> en_verde{};  // which answer fields are in COLOR_CORRECTA
    bool operator==(const vista_editor&) const = default;

    friend std::ostream& operator<<(std::ostream& os, const vista_editor& v) {
        os << "{pregunta '" << v.pregunta << "', categoria " << v.categoria_elegida << ", respuestas";
        for (const std::string& respuesta : v.respuestas) os << " '" << respuesta << "'";
        os << ", correcta " << v.correcta_marcada << ", en verde";
        for (bool verde : v.en_verde) os << ' ' << verde;
        return os << '}';
    }
};

inline vista_editor vista_de(const TForm1& f) {
    vista_editor vista;
    vista.pregunta = control_de<CampoTexto>(f, "pregunta_edit")->texto();
    vista.categoria_elegida = control_de<ListaDesplegable>(f, "categoria_edit")->seleccion();
    for (int n = 0; n < 4; ++n) {
        const std::string numero = std::to_string(n + 1);
        const CampoTexto* campo = control_de<CampoTexto>(f, ("respuesta" + numero + "_edit").c_str());
        vista.respuestas[n] = campo->texto();
        if (control_de<BotonRadio>(f, ("correcta" + numero + "_edit").c_str())->seleccionado()) {
            vista.correcta_marcada = n + 1;
        }
        vista.en_verde[n] = campo->color_fondo() == COLOR_CORRECTA;
    }
    return vista;
}

// The editor's fields hold one character less than the file's fields, room for the terminator; a text
// that fills its file field shows without its last byte.
inline constexpr std::size_t CABE_EN_PREGUNTA = referencia::ANCHO_PREGUNTA - 1;
inline constexpr std::size_t CABE_EN_RESPUESTA = referencia::ANCHO_RESPUESTA - 1;

// A stored question as the editor must show it, in a window that lists `categorias` categories: a category
// number that is not in the list picks nothing, a correct answer outside 1 to 4 selects no radio button
// and leaves every answer light red.
inline vista_editor vista_esperada(const referencia::pregunta& p, int categorias) {
    vista_editor vista;
    vista.pregunta = p.texto.substr(0, CABE_EN_PREGUNTA);
    vista.categoria_elegida = p.categoria >= 1 && p.categoria <= categorias ? p.categoria - 1 : -1;
    const bool correcta_valida = p.correcta >= 1 && p.correcta <= 4;
    for (int n = 0; n < 4; ++n) {
        vista.respuestas[n] = p.respuestas[n].substr(0, CABE_EN_RESPUESTA);
        vista.en_verde[n] = correcta_valida && p.correcta == n + 1;
    }
    vista.correcta_marcada = correcta_valida ? p.correcta : 0;
    return vista;
}

// What "Aplicar" stores from an editor left as it showed `p`: every text as it was, byte for byte (also
// one that fills its field and shows one character short), the category picked (0 for none), and the
// stored correct answer kept when no radio button is selected.
inline referencia::pregunta aplicada(const referencia::pregunta& p, int categorias) {
    referencia::pregunta guardada = p;
    guardada.categoria = vista_esperada(p, categorias).categoria_elegida + 1;
    return guardada;
}

template <class ListaDeTextos>
std::vector<std::string> entradas_de(const ListaDeTextos& lista) {
    std::vector<std::string> entradas;
    for (int i = 0; i < lista.cuenta(); ++i) entradas.push_back(lista.texto_en(i));
    return entradas;
}

// The counter for the question at `posicion` (from 0) of `total`.
inline std::string contador(int posicion, std::size_t total) {
    return " > Editando pregunta " + std::to_string(posicion + 1) + " de " + std::to_string(total);
}

}  // namespace quizena
