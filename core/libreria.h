#pragma once
// The one library held in memory: the header values, the questions as a chain of records in file
// order, and a position index over the chain for the editor.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "formato.h"

class libreria {
public:
    // Where a new record's storage comes from; returns null when none can be had. Tests replace it
    // to make an allocation fail.
    using reservador_registros = std::function<std::unique_ptr<registro_pregunta>()>;

    libreria();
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

    // Empties the library; the records it held stay owned but are no longer part of it.
    void reiniciar();

    // False, and nothing changes, when MAX_CATEGORIAS names are stored already.
    bool anadir_categoria(std::string_view nombre);
    // Does nothing for a slot outside 0 to num_categorias - 1. A name the slot already shows leaves it
    // byte for byte as it is, also a name that fills the slot without a terminator.
    void renombrar_categoria(std::int32_t slot, std::string_view nombre);

    // False, and nothing changes, when no storage can be had or MAX_PREGUNTAS questions are stored.
    // Texts longer than their fields are cut to fit.
    bool anadir_pregunta(std::int32_t categoria, std::string_view pregunta,
                         const std::array<std::string_view, 4>& respuestas, std::int32_t correcta);
    // Takes ownership and appends the record at the end of the chain.
    void enlazar_pregunta(std::unique_ptr<registro_pregunta> registro);
    void reconstruir_indice();

    // The record at a position, or null when there is none.
    const registro_pregunta* pregunta_en(std::int32_t posicion) const;
    // Changes the record at pregunta_actual; correcta 0 keeps the stored answer, and a text the record
    // already shows keeps its field byte for byte (as renombrar_categoria). Does nothing when there is
    // no record there.
    void aplicar_cambios(std::int32_t categoria, std::string_view pregunta,
                         const std::array<std::string_view, 4>& respuestas, std::int32_t correcta);

    bool avanzar();
    bool retroceder();

    // A new, empty record from the current source of storage, or null.
    std::unique_ptr<registro_pregunta> reservar_registro() const;
    void usar_reservador(reservador_registros reservador);

private:
    registro_pregunta* registro_en(std::int32_t posicion) const;

    // Every record ever created; only grows, so no record is released while the library lives.
    std::vector<std::unique_ptr<registro_pregunta>> registros_;
    reservador_registros reservador_;
};
