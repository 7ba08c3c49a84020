#pragma once
// Import and export in memory, as the commands take them: a text in one of the five formats to a
// library and back, and the check that export runs on its own output.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/libreria.h"
#include "formatos/bancos.h"
#include "formatos/importacion.h"
#include "formatos/tabla_formatos.h"

namespace quizena {

struct importacion {
    std::vector<problema> problemas;  // none when `lib` was built
    banco_a_importar banco;           // for a question bank: what is left out with --skip-unfit
    resultado_construccion construida;
    std::optional<std::size_t> parada;  // where reading stopped before the end of the text
};

// Reads an import text (without its byte-order mark) and builds `lib` from it, as "import" does.
importacion importar_texto(const formato_texto& formato, std::string_view texto, libreria& lib,
                           std::optional<std::int32_t> checkid, const opciones_banco& banco = {});
// The library as "export" writes it.
std::string exportar_texto(const formato_texto& formato, const libreria& lib);
// The bytes the editor writes for the library; without categories, as if it had none and no question
// named one (what Aiken keeps).
std::string imagen_libreria(const libreria& lib, bool con_categorias = true);
// Why importing `texto`, the library exported in `formato`, would not give back the same file; nothing
// when it would.
std::optional<std::string> perdida_al_importar(const libreria& lib, const formato_texto& formato,
                                               const std::string& texto);

}  // namespace quizena
