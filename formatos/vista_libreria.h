#pragma once
// The library's texts as UTF-8 and the order in which question banks walk it, for the commands that show
// or export it.

#include <string>

#include "core/libreria.h"
#include "formatos/texto/windows1252.h"

namespace quizena {

template <std::size_t N>
std::string texto_utf8(const campo_texto<N>& campo) {
    return windows1252::a_utf8(leer_texto(campo));
}

// Whether a question's category number names one of the categories in use.
inline bool categoria_definida(const libreria& lib, std::int32_t categoria) {
    return categoria >= 1 && categoria <= lib.num_categorias;
}

// Whether a format that names each question's category gives every category its slot back from the
// questions alone: each category is used, and first used in slot order.
inline bool categorias_salen_de_las_preguntas(const libreria& lib) {
    std::int32_t siguiente = 1;
    for (const registro_pregunta& r : lib.preguntas()) {
        if (r.categoria == siguiente)
            ++siguiente;
        else if (r.categoria > siguiente && categoria_definida(lib, r.categoria))
            return false;
    }
    return siguiente > lib.num_categorias;
}

// The order of a question bank that declares a category before the questions under it: every category
// first when the questions alone would not give each its slot back, then each question, after its
// category (0: none, also for a number no slot holds) whenever that changes.
template <typename Categoria, typename Pregunta>
void recorrer_como_banco(const libreria& lib, Categoria&& declarar_categoria, Pregunta&& escribir_pregunta) {
    std::int32_t actual = 0;
    if (!categorias_salen_de_las_preguntas(lib)) {
        for (std::int32_t c = 1; c <= lib.num_categorias; ++c) declarar_categoria(c);
        actual = lib.num_categorias;
    }
    for (const registro_pregunta& r : lib.preguntas()) {
        const std::int32_t categoria = categoria_definida(lib, r.categoria) ? r.categoria : 0;
        if (categoria != actual) declarar_categoria(categoria);
        actual = categoria;
        escribir_pregunta(r);
    }
}

}  // namespace quizena
