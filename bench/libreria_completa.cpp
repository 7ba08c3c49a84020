/*
 * Builds the libraries the benchmarks use. Every category slot and the requested number of
 * questions are filled with texts one short of their field limits, written through the in-memory
 * writer, and saved to a file inside a temporary folder that is removed on destruction.
 */
#include "bench/libreria_completa.h"

#include <stdlib.h>

#include <array>
#include <string_view>

#include "tests/fixtures/archivos.h"
#include "tests/fixtures/flujos_en_memoria.h"

namespace quizena {

namespace {

// A text of exactly `largo` letters that differs from one question to the next.
std::string texto_lleno(int largo, int pregunta, char primera) {
    std::string texto(static_cast<std::size_t>(largo), primera);
    // Letters cycle from `primera` by (pregunta + i) % 26, so largo 3, pregunta 1, 'a' gives
    // "bcd". Neighbouring questions never share a text.
    for (int i = 0; i < largo; ++i) texto[i] = static_cast<char>(primera + (pregunta + i) % 26);
    return texto;
}

}  // namespace

void llenar_libreria(libreria& lib, int preguntas) {
    for (int slot = 0; slot < MAX_CATEGORIAS; ++slot) {
        lib.anadir_categoria(texto_lleno(LARGO_NOMBRE - 1, slot, 'a'));
    }
    for (int n = 0; n < preguntas; ++n) {
        const std::string pregunta = texto_lleno(LARGO_PREGUNTA - 1, n, 'A');
        std::array<std::string, 4> respuestas;
        for (int r = 0; r < 4; ++r) respuestas[r] = texto_lleno(LARGO_RESPUESTA - 1, n + r, 'a');
        // Questions are spread over the categories in turn, counting from 1, and the correct
        // answer cycles 1 to 4. Question 12 with ten categories goes to category 3 with answer 1.
        lib.anadir_pregunta(n % MAX_CATEGORIAS + 1, pregunta,
                            {respuestas[0], respuestas[1], respuestas[2], respuestas[3]}, n % 4 + 1);
    }
}

bool escribir_archivo_libreria(const std::filesystem::path& ruta, int preguntas) {
    libreria lib;
    llenar_libreria(lib, preguntas);
    const auto escrita = flujos_en_memoria::bytes_de_libreria(lib, CHECKID_DE_PRUEBA);
    return escrita.correcto && escribir_archivo(ruta, escrita.datos);
}

CarpetaTemporal::CarpetaTemporal() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "quizena-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place. If it fails, ruta_ stays empty and valida() reports
    // false.
    if (mkdtemp(plantilla.data()) != nullptr) ruta_ = plantilla;
}

CarpetaTemporal::~CarpetaTemporal() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignorado;
    if (valida()) std::filesystem::remove_all(ruta_, ignorado);
}

}  // namespace quizena
