#include "core/libreria.h"

#include <new>
#include <type_traits>

namespace quizena {

namespace {

constexpr std::size_t TAM_BLOQUE = sizeof(registro_pregunta) * MAX_PREGUNTAS;
static_assert(alignof(registro_pregunta) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
// The block holds the records as they are, and gives them up without running anything.
static_assert(std::is_trivially_destructible_v<registro_pregunta>);
// Records are made of the block's bytes as they lie there (reservar_registro_sin_limpiar).
static_assert(std::is_aggregate_v<registro_pregunta> && std::is_trivially_copyable_v<registro_pregunta>);

void rellenar(registro_pregunta& registro, std::int32_t categoria, std::string_view pregunta,
              const std::array<std::string_view, 4>& respuestas) {
    registro.categoria = categoria;
    escribir_texto(registro.pregunta, pregunta);
    for (int n = 1; n <= 4; ++n) escribir_texto(registro.respuesta(n), respuestas[n - 1]);
}

// Stores a text unless the field holds it already: wholly, or as far as a text given to a field can reach
// (N - 1 bytes, when another program filled the field to its end without a terminator). A field given
// back the text it shows keeps every byte: the last one of a full field and any after a terminator.
template <std::size_t N>
void cambiar_texto(campo_texto<N>& campo, std::string_view texto) {
    if (!muestra_el_campo(campo, texto)) escribir_texto(campo, texto);
}

}  // namespace

std::unique_ptr<std::byte[]> libreria::reservar_del_sistema(std::size_t bytes) {
    return std::unique_ptr<std::byte[]>(new (std::nothrow) std::byte[bytes]);
}

void libreria::reiniciar() {
    num_preguntas = 0;
    num_categorias = 0;
    primera_pregunta = nullptr;
    ultima_pregunta = nullptr;
    en_uso_ = 0;
}

bool libreria::anadir_categoria(std::string_view nombre) {
    if (num_categorias >= MAX_CATEGORIAS) return false;
    escribir_texto(nombres_categorias[num_categorias], nombre);
    ++num_categorias;
    return true;
}

void libreria::renombrar_categoria(std::int32_t slot, std::string_view nombre) {
    if (slot < 0 || slot >= num_categorias) return;
    cambiar_texto(nombres_categorias[slot], nombre);
}

bool libreria::anadir_pregunta(std::int32_t categoria, std::string_view pregunta,
                               const std::array<std::string_view, 4>& respuestas, std::int32_t correcta) {
    if (num_preguntas >= MAX_PREGUNTAS) return false;
    registro_pregunta* registro = reservar_registro();
    if (registro == nullptr) return false;
    rellenar(*registro, categoria, pregunta, respuestas);
    registro->correcta = correcta;
    enlazar_pregunta(registro);
    ++num_preguntas;
    poner_al_dia_el_indice();
    return true;
}

// After an append: the records before the new one keep their positions, so only its entry changes, where
// a walk of the whole chain after every add made filling a library cost the square of its size. A chain
// that does not hold `num_preguntas` records (a damaged file's count) still gets the whole walk.
void libreria::poner_al_dia_el_indice() {
    if (en_uso_ == num_preguntas && num_preguntas <= MAX_PREGUNTAS) {
        indice_preguntas[num_preguntas - 1] = ultima_pregunta;
    } else {
        reconstruir_indice();
    }
}

std::byte* libreria::siguiente_libre() const { return bloque_.get() + sizeof(registro_pregunta) * en_uso_; }

bool libreria::tomar_bloque() {
    if (!bloque_) bloque_ = reservador_(TAM_BLOQUE);
    return bloque_ != nullptr;
}

registro_pregunta* libreria::reservar_registro() {
    registro_pregunta* registro = reservar_registro_sin_limpiar();
    return registro != nullptr ? new (registro) registro_pregunta() : nullptr;
}

registro_pregunta* libreria::reservar_registro_sin_limpiar() {
    if (!tomar_bloque() || en_uso_ >= MAX_PREGUNTAS) return nullptr;
    // A record is a plain aggregate: the block's bytes make one of themselves, with no constructor run.
    return std::launder(reinterpret_cast<registro_pregunta*>(siguiente_libre()));
}

void libreria::enlazar_pregunta(registro_pregunta* registro) {
    if (!bloque_ || en_uso_ >= MAX_PREGUNTAS || static_cast<void*>(registro) != siguiente_libre()) return;
    ++en_uso_;
    registro->enlace = nullptr;
    if (primera_pregunta == nullptr) {
        primera_pregunta = registro;
    } else {
        ultima_pregunta->enlace = registro;
    }
    ultima_pregunta = registro;
}

void libreria::reconstruir_indice() {
    registro_pregunta* registro = primera_pregunta;
    for (std::int32_t i = 0; i < num_preguntas && i < MAX_PREGUNTAS; ++i) {
        indice_preguntas[i] = registro;
        if (registro != nullptr) registro = registro->enlace;
    }
}

registro_pregunta* libreria::registro_en(std::int32_t posicion) const {
    if (posicion < 0 || posicion >= num_preguntas || posicion >= MAX_PREGUNTAS) return nullptr;
    return indice_preguntas[posicion];
}

const registro_pregunta* libreria::pregunta_en(std::int32_t posicion) const { return registro_en(posicion); }

void libreria::aplicar_cambios(std::int32_t categoria, std::string_view pregunta,
                               const std::array<std::string_view, 4>& respuestas, std::int32_t correcta) {
    registro_pregunta* registro = registro_en(pregunta_actual);
    if (registro == nullptr) return;
    registro->categoria = categoria;
    cambiar_texto(registro->pregunta, pregunta);
    for (int n = 1; n <= 4; ++n) cambiar_texto(registro->respuesta(n), respuestas[n - 1]);
    if (correcta >= 1 && correcta <= 4) registro->correcta = correcta;
}

bool libreria::avanzar() {
    if (pregunta_actual >= num_preguntas - 1) return false;
    ++pregunta_actual;
    return true;
}

bool libreria::retroceder() {
    if (pregunta_actual <= 0) return false;
    --pregunta_actual;
    return true;
}

void libreria::usar_reservador(reservador_registros reservador) { reservador_ = std::move(reservador); }

}  // namespace quizena
