#pragma once
// The one library held in memory: the header values, the questions as a chain of records in file
// order, and a position index over the chain for the editor.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string_view>
#include <type_traits>

#include "core/formato.h"

namespace quizena {

// The records of a chain in order, from its first record along each `enlace`, for a range-for.
template <typename Registro>
class recorrido_cadena {
public:
    class iterador {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<Registro>;
        using difference_type = std::ptrdiff_t;
        using pointer = Registro*;
        using reference = Registro&;

        iterador() = default;
        explicit iterador(Registro* registro) : actual_(registro) {}
        Registro& operator*() const { return *actual_; }
        Registro* operator->() const { return actual_; }
        iterador& operator++() {
            actual_ = actual_->enlace;
            return *this;
        }
        iterador operator++(int) {
            iterador antes = *this;
            ++*this;
            return antes;
        }
        bool operator==(const iterador&) const = default;

    private:
        Registro* actual_ = nullptr;
    };

    explicit recorrido_cadena(Registro* primero) : primero_(primero) {}
    iterador begin() const { return iterador(primero_); }
    iterador end() const { return iterador(); }

private:
    Registro* primero_;
};

class libreria {
public:
    // Where the records' storage comes from: `bytes` of memory suitably aligned for records, or null
    // when none can be had. It is asked once, for room for MAX_PREGUNTAS records, when the first record
    // is wanted, and again at the next record after it failed.
    using reservador_registros = std::function<std::unique_ptr<std::byte[]>(std::size_t bytes)>;
    static std::unique_ptr<std::byte[]> reservar_del_sistema(std::size_t bytes);

    libreria() = default;
    libreria(const libreria&) = delete;
    libreria& operator=(const libreria&) = delete;

    std::int32_t num_preguntas = 0;
    std::int32_t num_categorias = 0;
    std::int32_t checkid = 0;
    std::array<nombre_categoria, MAX_CATEGORIAS> nombres_categorias{};
    registro_pregunta* primera_pregunta = nullptr;
    registro_pregunta* ultima_pregunta = nullptr;
    std::array<registro_pregunta*, MAX_PREGUNTAS> indice_preguntas{};
    std::int32_t pregunta_actual = 0;

    // Empties the library; the records it held are no longer part of it, and their storage serves the
    // next ones.
    void reiniciar();

    // False, and nothing changes, when MAX_CATEGORIAS names are stored already.
    bool anadir_categoria(std::string_view nombre);
    // Does nothing for a slot outside 0 to num_categorias - 1. A name the slot already shows leaves it
    // byte for byte as it is, also a name that fills the slot without a terminator.
    void renombrar_categoria(std::int32_t slot, std::string_view nombre);

    // Appends a question and brings the index up to date. False, and nothing changes, when no storage can
    // be had or MAX_PREGUNTAS questions are stored. Texts longer than their fields are cut to fit.
    bool anadir_pregunta(std::int32_t categoria, std::string_view pregunta,
                         const std::array<std::string_view, 4>& respuestas, std::int32_t correcta);
    // The record the next question goes into, empty, or null when no storage can be had or the storage
    // is full. It stays the same record until enlazar_pregunta appends it to the chain.
    registro_pregunta* reservar_registro();
    // The same record as it lies in the storage, not cleared: for a decoder that overwrites every field.
    registro_pregunta* reservar_registro_sin_limpiar();
    // Appends the record reservar_registro gave at the end of the chain; any other record is left out.
    void enlazar_pregunta(registro_pregunta* registro);
    void reconstruir_indice();

    // The questions in chain order, which is the order of the file.
    recorrido_cadena<registro_pregunta> preguntas() { return recorrido_cadena(primera_pregunta); }
    recorrido_cadena<const registro_pregunta> preguntas() const {
        return recorrido_cadena<const registro_pregunta>(primera_pregunta);
    }

    // The record at a position, or null when there is none.
    const registro_pregunta* pregunta_en(std::int32_t posicion) const;
    // Changes the record at pregunta_actual; correcta 0 keeps the stored answer, and a text the record
    // already shows keeps its field byte for byte (as renombrar_categoria). Does nothing when there is
    // no record there.
    void aplicar_cambios(std::int32_t categoria, std::string_view pregunta,
                         const std::array<std::string_view, 4>& respuestas, std::int32_t correcta);

    bool avanzar();
    bool retroceder();

    void usar_reservador(reservador_registros reservador);

private:
    registro_pregunta* registro_en(std::int32_t posicion) const;
    void poner_al_dia_el_indice();
    // Where the next record goes in the block.
    std::byte* siguiente_libre() const;
    // False when the block is missing and cannot be had.
    bool tomar_bloque();

    // Every record lives in one block with room for MAX_PREGUNTAS, taken when the first is wanted, so
    // that no record moves or is released while the library lives; records are made in it in chain
    // order, and `en_uso_` of them belong to the chain.
    reservador_registros reservador_ = reservar_del_sistema;
    std::unique_ptr<std::byte[]> bloque_;
    std::int32_t en_uso_ = 0;
};

}  // namespace quizena
