// Any bytes, imported as quizena-lib's import takes them: the first byte picks the format (odd: CSV, even:
// JSON; "c" and "j" in the initial inputs), the rest is the text. Import must never crash, and whatever it
// accepts must come back as the very same library bytes when exported and imported again, in its own
// format and in JSON, the exact copy. Any difference aborts, so libFuzzer reports it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/lectura_escritura.h"
#include "formatos/conversion.h"
#include "formatos/texto/unicode.h"

using namespace quizena;

namespace {

void exigir(bool cumplido, const char* que) {
    if (cumplido) return;
    std::fprintf(stderr, "fuzz_importar: %s\n", que);
    std::abort();
}

// The library bytes of an import of `texto`, or nothing when import refuses it.
std::optional<std::string> importar(const formato_texto& formato, std::string_view texto) {
    libreria lib;
    const importacion importada = importar_texto(formato, unicode::sin_marca(texto), lib, std::nullopt);
    exigir(importada.problemas.empty() == importada.construida.construida, "refused without a problem");
    if (!importada.construida.construida) {
        // Every problem has a place in the text, found in one walk.
        posiciones_texto posiciones(texto);
        for (const problema& p : importada.problemas) posiciones.de(p.desplazamiento);
        return std::nullopt;
    }
    lib.checkid = importada.construida.checkid;
    return imagen_libreria(lib);
}

void comprobar_vuelta(const std::string& bytes, const formato_texto& formato) {
    libreria lib;
    const archivo_abierto archivo(fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb"));
    exigir(archivo && leer_libreria(lib, archivo.flujo(), [](const std::string&) {}).correcto(),
           "reading it back");
    const std::optional<std::string> vuelta = importar(formato, exportar_texto(formato, lib));
    exigir(vuelta.has_value(), "the export of an accepted import was refused");
    exigir(*vuelta == bytes, "export then import gave other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    if (largo == 0) return 0;
    const formato_texto& csv = *formato_llamado("csv");
    const formato_texto& formato = (datos[0] & 1) != 0 ? csv : formato_exacto();
    const std::string_view texto(reinterpret_cast<const char*>(datos) + 1, largo - 1);
    const std::optional<std::string> bytes = importar(formato, texto);
    if (!bytes) return 0;
    comprobar_vuelta(*bytes, formato);
    if (formato == csv) comprobar_vuelta(*bytes, formato_exacto());
    return 0;
}
