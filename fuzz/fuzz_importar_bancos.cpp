// Any bytes after the first, read as a question bank: the first byte picks Aiken, GIFT or Moodle XML.
// What import accepts (the questions that fit the game), exported in the same format and imported
// again, must give the same questions, every one of them fitting, and for GIFT and Moodle XML the same
// categories. Every question the reader saw is either imported or skipped and named. A Moodle XML bank
// that the reader can take one question at a time must read exactly as its whole tree reads, and a GIFT
// bank exactly as it reads with no block taken in one walk. Any difference aborts, so libFuzzer reports
// it.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formatos/conversion.h"
#include "formatos/formato_gift.h"
#include "formatos/formato_moodlexml.h"
#include "formatos/texto/unicode.h"
#include "tests/fixtures/volcado_lectura.h"

using namespace quizena;

namespace {

void exigir(bool cumplido, const char* que) {
    if (cumplido) return;
    std::fprintf(stderr, "fuzz_importar_bancos: %s\n", que);
    std::abort();
}

const std::array<const formato_texto*, 3> FORMATOS = {formato_llamado("aiken"), formato_llamado("gift"),
                                                      formato_llamado("moodlexml")};

// Imports as "import --skip-unfit" does; false when the text cannot be read at all. `no_aptas` counts
// what was left out.
bool importar(const formato_texto& formato, std::string_view texto, libreria& lib, std::size_t& no_aptas) {
    const importacion importada = importar_texto(formato, texto, lib, std::nullopt, {"", true});
    if (!importada.banco.solo_no_aptas) return false;
    exigir(importada.problemas.empty() && importada.construida.construida,
           "the questions that fit did not build");
    const banco_a_importar& banco = importada.banco;
    exigir(static_cast<std::size_t>(lib.num_preguntas) + banco.preguntas_omitidas == banco.preguntas_vistas,
           "a question the reader saw is neither imported nor skipped");
    // Each skipped question is named at least once (a category left out is named too, on its own line).
    const std::vector<std::size_t>& de_mas = banco.omitidas_de_mas.desplazamientos;
    exigir(banco.omitidas.size() + de_mas.size() >= banco.preguntas_omitidas,
           "a skipped question is not named");
    exigir(banco.omitidas_de_mas.tras <= banco.omitidas.size(),
           "questions past the limit are out of the list");
    for (const problema& p : banco.omitidas)
        exigir(p.desplazamiento <= texto.size(), "a skipped question is named outside the text");
    for (const std::size_t d : de_mas)
        exigir(d <= texto.size(), "a skipped question is named outside the text");
    no_aptas = banco.omitidas.size() + de_mas.size();
    return true;
}

// The library's questions, and its categories when the format holds them, as one text to compare.
std::string contenido(const libreria& lib, bool con_categorias) {
    std::string visto = std::to_string(lib.num_preguntas) + "\n";
    if (con_categorias) {
        for (std::int32_t c = 0; c < lib.num_categorias; ++c)
            visto += leer_texto(lib.nombres_categorias[c]) + "\n";
    }
    for (const registro_pregunta& r : lib.preguntas()) {
        visto += std::to_string(con_categorias ? r.categoria : 0) + "|" + leer_texto(r.pregunta);
        for (int n = 1; n <= 4; ++n) visto += "|" + leer_texto(r.respuesta(n));
        visto += "|" + std::to_string(r.correcta) + "\n";
    }
    return visto;
}

// A GIFT bank whose plain questions are each read in one walk reads as it does the general way.
void comparar_lecturas_gift(std::string_view texto) {
    libreria_entrada de_una_pasada, general;
    exigir(volcado(leer_gift(texto, {}, de_una_pasada), de_una_pasada) ==
               volcado(leer_gift_sin_atajo(texto, general), general),
           "GIFT read in one walk differs from the general way");
}

// The reading by questions either gives up or gives what the whole tree gives, places and all.
void comparar_lecturas_moodlexml(std::string_view texto) {
    libreria_entrada por_preguntas, entera;
    const std::optional<lectura> en_trozos = leer_moodlexml_por_preguntas(texto, por_preguntas);
    if (!en_trozos) return;
    exigir(volcado(*en_trozos, por_preguntas) == volcado(leer_moodlexml_entero(texto, entera), entera),
           "Moodle XML read by questions differs from its whole tree");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    if (largo == 0) return 0;
    const formato_texto& formato = *FORMATOS[datos[0] % FORMATOS.size()];
    const bool con_categorias = formato.con_categorias;
    const std::string_view texto =
        unicode::sin_marca(std::string_view(reinterpret_cast<const char*>(datos) + 1, largo - 1));
    if (unicode::primer_error(texto) != unicode::SIN_ERROR) return 0;  // import refuses it before any reader
    if (&formato == formato_llamado("moodlexml")) comparar_lecturas_moodlexml(texto);
    if (&formato == formato_llamado("gift")) comparar_lecturas_gift(texto);

    libreria importada;
    std::size_t no_aptas = 0;
    if (!importar(formato, texto, importada, no_aptas)) return 0;
    const std::string exportado = exportar_texto(formato, importada);
    exigir(unicode::primer_error(exportado) == unicode::SIN_ERROR, "the export is not UTF-8");

    libreria vuelta;
    exigir(importar(formato, exportado, vuelta, no_aptas), "the export cannot be read");
    exigir(no_aptas == 0, "the export holds questions that do not fit");
    exigir(contenido(vuelta, con_categorias) == contenido(importada, con_categorias),
           "the questions changed on the way back");
    return 0;
}
