/*
 * Lays out a library and the findings of a content check as UTF-8 text for a terminal. Every
 * stored text goes through para_terminal, which reads bytes as Windows-1252 and shows control
 * characters as \xNN escapes. describir_libreria prints the counts, the numbered categories and
 * then each question; describir_hallazgo turns one finding into one line.
 */
#include "cli/informe.h"

#include <cstdio>

#include "formatos/texto/unicode.h"
#include "formatos/texto/windows1252.h"
#include "formatos/vista_libreria.h"

namespace quizena {

namespace {

// A byte is escaped when its Windows-1252 character counts as a control under unicode::es_control.
bool se_escapa(unsigned char byte) { return unicode::es_control(windows1252::caracter(byte)); }

template <std::size_t N>
std::string texto(const campo_texto<N>& campo) {
    return para_terminal(leer_texto(campo));
}

// Category numbers start at 1 and 0 means none. An undefined number is printed with a note instead
// of being looked up, and a defined 3 named "History" gives "History (3)".
std::string nombre_de_categoria(const libreria& lib, std::int32_t categoria) {
    if (categoria == 0) return "none";
    const std::string numero = std::to_string(categoria);
    if (!categoria_definida(lib, categoria)) return numero + " (not defined)";
    return texto(lib.nombres_categorias[categoria - 1]) + " (" + numero + ")";
}

std::string describir_pregunta(const libreria& lib, const registro_pregunta& r, std::size_t numero) {
    std::string salida = "#" + std::to_string(numero) + "\n";
    salida += "    Category: " + nombre_de_categoria(lib, r.categoria) + "\n";
    salida += "    Question: " + texto(r.pregunta) + "\n";
    for (int n = 1; n <= 4; ++n) {
        salida += "    Answer " + std::to_string(n) + ": " + texto(r.respuesta(n));
        // The marker goes on the answer whose number equals correcta.
        salida += r.correcta == n ? "   <- correct\n" : "\n";
    }
    // A value outside 1 to 4 marks no answer, so it is printed on its own line.
    if (r.correcta < 1 || r.correcta > 4) {
        salida += "    Correct:  " + std::to_string(r.correcta) + " (no answer has this number)\n";
    }
    return salida;
}

}  // namespace

std::string para_terminal(std::string_view bytes) {
    std::string salida;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (se_escapa(byte)) {
            // Eight bytes hold the five characters of "\xNN" plus the terminator; byte 0x1B
            // becomes "\x1B".
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            salida += escape;
        } else {
            unicode::anadir(salida, windows1252::caracter(byte));
        }
    }
    return salida;
}

std::string describir_libreria(const libreria& lib, const std::string& nombre_archivo) {
    std::string salida = "File:       " + nombre_archivo + "\n";
    // The counts come from the stored fields, while the listings below walk the names and the
    // question list themselves.
    salida += "Questions:  " + std::to_string(lib.num_preguntas) + "\n";
    salida += "Categories: " + std::to_string(lib.num_categorias) + "\n";
    salida += "Check-ID:   " + std::to_string(lib.checkid) + "\n";
    if (lib.num_categorias > 0) salida += "\nCategories\n";
    for (std::int32_t c = 1; c <= lib.num_categorias; ++c) {
        salida += "  " + std::to_string(c) + ". " + texto(lib.nombres_categorias[c - 1]) + "\n";
    }
    // The heading is printed only when the list has a first question; questions are numbered from
    // 1 in list order.
    if (lib.primera_pregunta != nullptr) salida += "\nQuestions\n";
    std::size_t numero = 0;
    for (const registro_pregunta& r : lib.preguntas()) salida += describir_pregunta(lib, r, ++numero);
    return salida;
}

namespace {

std::string donde_esta(const libreria& lib, std::int32_t categoria) {
    if (categoria == 0) return "no category";
    if (!categoria_definida(lib, categoria)) return "category " + std::to_string(categoria) + ", not defined";
    return "category '" + para_terminal(leer_texto(lib.nombres_categorias[categoria - 1])) + "'";
}

// 0 stands for the question text and 1 to 4 for the answers.
std::string nombre_del_texto(int texto) {
    return texto == 0 ? "the question" : "answer " + std::to_string(texto);
}

std::string que_se_encontro(const hallazgo& encontrado) {
    const std::string otra = std::to_string(encontrado.otra);
    switch (encontrado.que) {
        case hallazgo::clase::texto_vacio:
            return nombre_del_texto(encontrado.texto) + " is empty";
        case hallazgo::clase::texto_con_blancos:
            return nombre_del_texto(encontrado.texto) + " has blanks at its start or end";
        case hallazgo::clase::pregunta_repetida:
            return "the same question as question " + otra;
        case hallazgo::clase::respuestas_iguales:
            return "answers " + std::to_string(encontrado.texto) + " and " + otra + " are the same";
        case hallazgo::clase::correcta_repetida:
            return "the correct answer " + std::to_string(encontrado.texto) + " is also wrong answer " + otra;
        case hallazgo::clase::nombre_con_blancos:
            return "its name has blanks at its start or end";
        case hallazgo::clase::categoria_sin_preguntas:
            return "no question is in it";
    }
    // Reached only by a value outside the enumerators, which gives an empty description.
    return {};
}

}  // namespace

std::string describir_hallazgo(const hallazgo& encontrado, const libreria& lib) {
    // A category finding names the category by number and name; a question finding names the
    // question by number and where it sits.
    if (encontrado.sobre_categoria()) {
        const std::string nombre = leer_texto(lib.nombres_categorias[encontrado.categoria - 1]);
        return "category " + std::to_string(encontrado.categoria) + " '" + para_terminal(nombre) +
               "': " + que_se_encontro(encontrado);
    }
    return "question " + std::to_string(encontrado.pregunta) + " (" + donde_esta(lib, encontrado.categoria) +
           "): " + que_se_encontro(encontrado);
}

}  // namespace quizena
