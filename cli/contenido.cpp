/*
 * Walks the questions in file order, numbering them from 1. For each one it gathers findings on
 * the question text, on repeats of an earlier question and on the answers. Each finding is
 * prefixed with the question's number and category. Defined categories are marked as used along
 * the way, and a final pass over the categories reports padded names and unused categories.
 */
#include "contenido.h"

#include <array>
#include <map>

#include "informe.h"
#include "vista_libreria.h"

namespace {

// Without the blanks at either end; in Windows-1252 a no-break space (0xA0) is one of them.
std::string_view recortado(std::string_view texto) {
    constexpr std::string_view BLANCOS = " \t\xA0";
    const std::size_t primero = texto.find_first_not_of(BLANCOS);
    // A text made only of blanks becomes empty here, before find_last_not_of could return npos.
    if (primero == std::string_view::npos) return {};
    // For "  ab\xA0", primero is 2 and the last non-blank is at 3, so the length is 3 - 2 + 1 = 2,
    // giving "ab".
    return texto.substr(primero, texto.find_last_not_of(BLANCOS) - primero + 1);
}

bool con_blancos_sobrantes(std::string_view texto) {
    // An all-blank text also returns true here, but revisar_texto reports it as empty first.
    return !texto.empty() && recortado(texto).size() != texto.size();
}

std::string donde_esta(const libreria& lib, std::int32_t categoria) {
    // Category 0 means none; a number beyond the defined ones is shown by its number alone.
    if (categoria == 0) return "no category";
    if (!categoria_definida(lib, categoria)) return "category " + std::to_string(categoria) + ", not defined";
    // Categories count from 1 while nombres_categorias is indexed from 0.
    return "category '" + para_terminal(leer_texto(lib.nombres_categorias[categoria - 1])) + "'";
}

// Findings about one text: empty, or blanks at its ends.
void revisar_texto(const std::string& texto, const std::string& que, std::vector<std::string>& hallazgos) {
    if (recortado(texto).empty())
        hallazgos.push_back(que + " is empty");
    else if (con_blancos_sobrantes(texto))
        hallazgos.push_back(que + " has blanks at its start or end");
}

std::vector<std::string> revisar_respuestas(const registro_pregunta& r) {
    std::vector<std::string> hallazgos;
    std::array<std::string, 5> respuestas;  // from 1
    for (int n = 1; n <= 4; ++n) {
        respuestas[n] = leer_texto(r.respuesta(n));
        revisar_texto(respuestas[n], "answer " + std::to_string(n), hallazgos);
    }
    for (int a = 1; a <= 4; ++a) {
        for (int b = a + 1; b <= 4; ++b) {
            const std::string_view texto = recortado(respuestas[a]);
            // Empty answers are skipped because each one was already reported as empty; answers
            // are compared without their end blanks.
            if (texto.empty() || texto != recortado(respuestas[b])) continue;
            const bool una_correcta = r.correcta == a || r.correcta == b;
            // With correcta 3 and the pair (1, 3), correcta is 3 and the other is 1 + 3 - 3 = 1,
            // so the line is "the correct answer 3 is also wrong answer 1"; when neither answer is
            // correct, this value goes unused.
            const int correcta = r.correcta == a ? a : b;
            hallazgos.push_back(una_correcta ? "the correct answer " + std::to_string(correcta) +
                                                   " is also wrong answer " + std::to_string(a + b - correcta)
                                             : "answers " + std::to_string(a) + " and " + std::to_string(b) +
                                                   " are the same");
        }
    }
    return hallazgos;
}

}  // namespace

std::vector<std::string> revisar_contenido(const libreria& lib) {
    std::vector<std::string> hallazgos;
    // Maps trimmed question text to the first question number that has it, so with three alike,
    // questions 2 and 3 both point to question 1.
    std::map<std::string, std::size_t, std::less<>> primera_con_texto;
    // Index 0 is left unused so each category number indexes its own slot.
    std::vector<bool> usada(static_cast<std::size_t>(lib.num_categorias) + 1, false);
    std::size_t numero = 0;
    for (const registro_pregunta& r : lib.preguntas()) {
        ++numero;
        // Only defined categories are marked; an undefined number could fall outside the vector.
        if (categoria_definida(lib, r.categoria)) usada[static_cast<std::size_t>(r.categoria)] = true;
        std::vector<std::string> propios;
        const std::string pregunta = leer_texto(r.pregunta);
        revisar_texto(pregunta, "the question", propios);
        const std::string clave(recortado(pregunta));
        if (!clave.empty()) {
            const auto [primera, nueva] = primera_con_texto.emplace(clave, numero);
            if (!nueva) propios.push_back("the same question as question " + std::to_string(primera->second));
        }
        const std::vector<std::string> de_respuestas = revisar_respuestas(r);
        propios.insert(propios.end(), de_respuestas.begin(), de_respuestas.end());
        const std::string donde =
            "question " + std::to_string(numero) + " (" + donde_esta(lib, r.categoria) + "): ";
        for (const std::string& propio : propios) hallazgos.push_back(donde + propio);
    }
    for (std::int32_t c = 1; c <= lib.num_categorias; ++c) {
        const std::string nombre = leer_texto(lib.nombres_categorias[c - 1]);
        const std::string donde = "category " + std::to_string(c) + " '" + para_terminal(nombre) + "': ";
        if (con_blancos_sobrantes(nombre))
            hallazgos.push_back(donde + "its name has blanks at its start or end");
        // A category can get two lines, one for a padded name and one for having no question.
        if (!usada[static_cast<std::size_t>(c)]) hallazgos.push_back(donde + "no question is in it");
    }
    return hallazgos;
}
