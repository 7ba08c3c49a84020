#pragma once
// The library's texts as UTF-8 and its questions in file order, for the commands that show or export it.

#include <string>
#include <vector>

#include "libreria.h"
#include "windows1252.h"

template <std::size_t N>
std::string texto_utf8(const campo_texto<N>& campo) {
    return windows1252::a_utf8(leer_texto(campo));
}

// The questions along the chain, which is the order of the file.
inline std::vector<const registro_pregunta*> preguntas_de(const libreria& lib) {
    std::vector<const registro_pregunta*> preguntas;
    for (const registro_pregunta* r = lib.primera_pregunta; r != nullptr; r = r->enlace)
        preguntas.push_back(r);
    return preguntas;
}

// Whether a question's category number names one of the categories in use.
inline bool categoria_definida(const libreria& lib, std::int32_t categoria) {
    return categoria >= 1 && categoria <= lib.num_categorias;
}

// Whether a format that names each question's category gives every category its slot back from the
// questions alone: each category is used, and first used in slot order.
inline bool categorias_salen_de_las_preguntas(const libreria& lib) {
    std::int32_t siguiente = 1;
    for (const registro_pregunta* r : preguntas_de(lib)) {
        if (r->categoria == siguiente)
            ++siguiente;
        else if (r->categoria > siguiente && categoria_definida(lib, r->categoria))
            return false;
    }
    return siguiente > lib.num_categorias;
}
