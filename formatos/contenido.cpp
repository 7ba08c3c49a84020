/*
 * Reviews a library's content for what makes a poor quiz rather than a bad file. A revision goes
 * once through the questions in file order, holding each one's number and category in numero_ and
 * categoria_, and anotar stamps every finding with them. It remembers the first question with each
 * trimmed text. It then reuses those two fields to walk the categories, with numero_ at 0 marking
 * a finding about a category. Texts are compared after recortado strips spaces, tabs and 0xA0 from
 * both ends.
 */
#include "formatos/contenido.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "formatos/vista_libreria.h"

namespace quizena {

namespace {

// Without the blanks at either end; in Windows-1252 a no-break space (0xA0) is one of them.
std::string_view recortado(std::string_view texto) {
    constexpr std::string_view BLANCOS = " \t\xA0";
    const std::size_t primero = texto.find_first_not_of(BLANCOS);
    if (primero == std::string_view::npos) return {};
    // For "\xA0 Cine\t" the first kept byte is at 2 and the last at 5, giving a length of 4:
    // "Cine".
    return texto.substr(primero, texto.find_last_not_of(BLANCOS) - primero + 1);
}

bool con_blancos_sobrantes(std::string_view texto) {
    // An all-blank text does not count here; revisar_texto reports it as empty instead, so each
    // text gets one finding at most.
    return !texto.empty() && recortado(texto).size() != texto.size();
}

class revision {
public:
    explicit revision(const libreria& lib) : lib_(lib) {}

    std::vector<hallazgo> revisar() {
        // Sized so that category numbers index it directly. Only numbers that categoria_definida
        // accepts are marked.
        std::vector<bool> usada(static_cast<std::size_t>(lib_.num_categorias) + 1, false);
        for (const registro_pregunta& r : lib_.preguntas()) {
            ++numero_;
            categoria_ = r.categoria;
            if (categoria_definida(lib_, r.categoria)) usada[static_cast<std::size_t>(r.categoria)] = true;
            revisar_pregunta(r);
            revisar_respuestas(r);
        }
        // Category findings need pregunta at 0, since sobre_categoria relies on it.
        numero_ = 0;
        for (categoria_ = 1; categoria_ <= lib_.num_categorias; ++categoria_) {
            if (con_blancos_sobrantes(leer_texto(lib_.nombres_categorias[categoria_ - 1])))
                anotar(hallazgo::clase::nombre_con_blancos);
            if (!usada[static_cast<std::size_t>(categoria_)])
                anotar(hallazgo::clase::categoria_sin_preguntas);
        }
        return std::move(hallazgos_);
    }

private:
    void anotar(hallazgo::clase que, int texto = 0, std::size_t otra = 0) {
        hallazgos_.push_back({que, numero_, categoria_, texto, otra});
    }

    // Empty, or blanks at its ends.
    void revisar_texto(const std::string& texto, int cual) {
        if (recortado(texto).empty())
            anotar(hallazgo::clase::texto_vacio, cual);
        else if (con_blancos_sobrantes(texto))
            anotar(hallazgo::clase::texto_con_blancos, cual);
    }

    void revisar_pregunta(const registro_pregunta& r) {
        const std::string pregunta = leer_texto(r.pregunta);
        revisar_texto(pregunta, 0);
        // The key is the trimmed text, so "Capital?" and " Capital? " are repeated. Empty
        // questions are not compared, so several empty ones are not reported as repeats.
        const std::string clave(recortado(pregunta));
        if (clave.empty()) return;
        // emplace keeps the first number, so every later copy points to the first. If questions 2,
        // 5 and 9 match, 5 and 9 both get `otra` 2.
        const auto [primera, nueva] = primera_con_texto_.emplace(clave, numero_);
        if (!nueva) anotar(hallazgo::clase::pregunta_repetida, 0, primera->second);
    }

    void revisar_respuestas(const registro_pregunta& r) {
        std::array<std::string, 5> respuestas;  // from 1
        for (int n = 1; n <= 4; ++n) {
            respuestas[n] = leer_texto(r.respuesta(n));
            revisar_texto(respuestas[n], n);
        }
        // Each of the six unordered pairs is seen once. Empty answers already had their finding
        // and are not compared.
        for (int a = 1; a <= 4; ++a) {
            for (int b = a + 1; b <= 4; ++b) {
                const std::string_view texto = recortado(respuestas[a]);
                if (texto.empty() || texto != recortado(respuestas[b])) continue;
                if (r.correcta == a || r.correcta == b) {
                    // The other answer of the pair is a + b − correcta: with a=1, b=3 and correct
                    // answer 3, texto is 3 and otra is 1. Three equal answers that include the
                    // correct one give two correcta_repetida and one respuestas_iguales.
                    const int correcta = r.correcta == a ? a : b;
                    anotar(hallazgo::clase::correcta_repetida, correcta,
                           static_cast<std::size_t>(a + b - correcta));
                } else {
                    anotar(hallazgo::clase::respuestas_iguales, a, static_cast<std::size_t>(b));
                }
            }
        }
    }

    const libreria& lib_;
    std::vector<hallazgo> hallazgos_;
    std::map<std::string, std::size_t, std::less<>> primera_con_texto_;
    std::size_t numero_ = 0;  // of the question under review; 0 while reviewing categories
    std::int32_t categoria_ = 0;
};

}  // namespace

std::vector<hallazgo> revisar_contenido(const libreria& lib) { return revision(lib).revisar(); }

}  // namespace quizena
