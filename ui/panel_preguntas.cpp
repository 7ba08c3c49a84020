// The question composer and the question editor.

#include <array>
#include <string>

#include "platform/boton_radio.h"
#include "platform/campo_texto.h"
#include "platform/habilitado.h"
#include "platform/lista_desplegable.h"
#include "ui/TForm1.h"
#include "ui/colores.h"

namespace quizena {

namespace {

using campos_respuesta = std::array<CampoTexto*, 4>;
using botones_correcta = std::array<BotonRadio*, 4>;

// The answer field of the correct answer light green, the other three light red.
void colorear(const campos_respuesta& campos, int correcta) {
    for (int n = 1; n <= 4; ++n)
        campos[n - 1]->poner_color_fondo(n == correcta ? COLOR_CORRECTA : COLOR_INCORRECTA);
}

// The number of the selected answer, 0 when none is.
int correcta_marcada(const botones_correcta& botones) {
    for (int n = 1; n <= 4; ++n) {
        if (botones[n - 1]->seleccionado()) return n;
    }
    return 0;
}

// The texts of the answer fields, kept alive for the model's call.
struct textos_respuesta {
    std::array<std::string, 4> textos;
    explicit textos_respuesta(const campos_respuesta& campos) {
        for (int n = 0; n < 4; ++n) textos[n] = campos[n]->texto();
    }
    std::array<std::string_view, 4> vistas() const { return {textos[0], textos[1], textos[2], textos[3]}; }
    bool alguna_vacia() const {
        for (const auto& texto : textos) {
            if (texto.empty()) return true;
        }
        return false;
    }
};

// A picker position as a category number: position + 1, 0 when nothing is picked.
std::int32_t categoria_de(const ListaDesplegable& selector) { return selector.seleccion() + 1; }

// The picker position of a stored category number; out-of-range numbers pick nothing.
int posicion_de(std::int32_t categoria) { return categoria >= 1 ? static_cast<int>(categoria - 1) : -1; }

}  // namespace

std::array<CampoTexto*, 4> TForm1::respuestas_composicion() const {
    return {respuesta1, respuesta2, respuesta3, respuesta4};
}
std::array<CampoTexto*, 4> TForm1::respuestas_edicion() const {
    return {respuesta1_edit, respuesta2_edit, respuesta3_edit, respuesta4_edit};
}
std::array<BotonRadio*, 4> TForm1::correctas_composicion() const {
    return {correcta1, correcta2, correcta3, correcta4};
}
std::array<BotonRadio*, 4> TForm1::correctas_edicion() const {
    return {correcta1_edit, correcta2_edit, correcta3_edit, correcta4_edit};
}

void TForm1::correcta1Click() { colorear(respuestas_composicion(), 1); }
void TForm1::correcta2Click() { colorear(respuestas_composicion(), 2); }
void TForm1::correcta3Click() { colorear(respuestas_composicion(), 3); }
void TForm1::correcta4Click() { colorear(respuestas_composicion(), 4); }
void TForm1::correcta1_editClick() { colorear(respuestas_edicion(), 1); }
void TForm1::correcta2_editClick() { colorear(respuestas_edicion(), 2); }
void TForm1::correcta3_editClick() { colorear(respuestas_edicion(), 3); }
void TForm1::correcta4_editClick() { colorear(respuestas_edicion(), 4); }

void TForm1::Button1Click() {
    const std::string texto_pregunta = pregunta->texto();
    const textos_respuesta respuestas(respuestas_composicion());
    if (texto_pregunta.empty() || respuestas.alguna_vacia()) return;
    if (lib.num_preguntas >= MAX_PREGUNTAS) {
        anotar_info(" > ERROR: no se ha podido anadir la pregunta - LIBRERIA LLENA");
        return;
    }
    if (lib.anadir_pregunta(categoria_de(*categoria_seleccionada), texto_pregunta, respuestas.vistas(),
                            correcta_marcada(correctas_composicion()))) {
        anotar_info(" > Anadida pregunta a la categoria de: '" + categoria_seleccionada->texto_mostrado());
        Button8->setEnabled(true);
        Button3->setEnabled(true);
        cambios_sin_guardar = true;
    } else {
        anotar_info(" > ERROR: no se ha podido anadir la pregunta - DENEGADA MEMORIA");
    }
    pregunta->vaciar();
    for (CampoTexto* campo : respuestas_composicion()) campo->vaciar();
    pregunta->setFocus();  // the next question is typed from its start
    // The editor opens with the first question there is; with none (a failed first add) it stays shut.
    if (!habilitado_propio(GroupBox6) && lib.pregunta_en(lib.pregunta_actual) != nullptr) {
        GroupBox6->setEnabled(true);
        mostrar_pregunta_actual();
    }
    actualizar_contador();
}

// Shows nothing while there is no question at the current position: no record is read that is not there.
void TForm1::mostrar_pregunta_actual() {
    const registro_pregunta* registro = lib.pregunta_en(lib.pregunta_actual);
    if (registro == nullptr) return;
    pregunta_edit->poner_texto(leer_texto(registro->pregunta));
    categoria_edit->seleccionar(posicion_de(registro->categoria));
    const campos_respuesta campos = respuestas_edicion();
    for (int n = 1; n <= 4; ++n) campos[n - 1]->poner_texto(leer_texto(registro->respuesta(n)));
    const botones_correcta botones = correctas_edicion();
    for (int n = 1; n <= 4; ++n) {
        if (registro->correcta == n) {
            botones[n - 1]->seleccionar();
        } else {
            botones[n - 1]->deseleccionar();
        }
    }
    colorear(campos, registro->correcta);
}

void TForm1::actualizar_contador() {
    if (lib.pregunta_en(lib.pregunta_actual) == nullptr) return;
    num_pregunta->poner_texto(" > Editando pregunta " + std::to_string(lib.pregunta_actual + 1) + " de " +
                              std::to_string(lib.num_preguntas));
    num_pregunta->show();
}

void TForm1::Button9Click() {
    if (!lib.retroceder()) return;
    mostrar_pregunta_actual();
    actualizar_contador();
}

void TForm1::Button10Click() {
    if (!lib.avanzar()) return;
    mostrar_pregunta_actual();
    actualizar_contador();
}

void TForm1::Button11Click() {
    const textos_respuesta respuestas(respuestas_edicion());
    lib.aplicar_cambios(categoria_de(*categoria_edit), pregunta_edit->texto(), respuestas.vistas(),
                        correcta_marcada(correctas_edicion()));
    anotar_info(" > INFO: Aplicados los cambios a la pregunta");
    cambios_sin_guardar = true;
}

void TForm1::Button12Click() { mostrar_pregunta_actual(); }

bool TForm1::hay_texto_sin_anadir() const {
    if (!pregunta->text().isEmpty()) return true;
    for (const CampoTexto* campo : respuestas_composicion()) {
        if (!campo->text().isEmpty()) return true;
    }
    return false;
}

// The editor's values against the question it shows, as showing it set them; what the user typed and then
// took back again is no change.
bool TForm1::hay_cambios_sin_aplicar() const {
    const registro_pregunta* registro = lib.pregunta_en(lib.pregunta_actual);
    if (registro == nullptr || !Button11->isEnabled()) return false;
    const int categoria_mostrada =
        posicion_de(registro->categoria) < categoria_edit->cuenta() ? posicion_de(registro->categoria) : -1;
    const int correcta_mostrada = registro->correcta >= 1 && registro->correcta <= 4 ? registro->correcta : 0;
    if (!muestra_el_campo(registro->pregunta, pregunta_edit->texto()) ||
        categoria_edit->seleccion() != categoria_mostrada ||
        correcta_marcada(correctas_edicion()) != correcta_mostrada) {
        return true;
    }
    const campos_respuesta campos = respuestas_edicion();
    for (int n = 1; n <= 4; ++n) {
        if (!muestra_el_campo(registro->respuesta(n), campos[n - 1]->texto())) return true;
    }
    return false;
}

}  // namespace quizena
