#include "informe.h"

#include <cstdio>

#include "utf8.h"
#include "vista_libreria.h"
#include "windows1252.h"

namespace {

bool se_escapa(unsigned char byte) { return utf8::es_control(windows1252::caracter(byte)); }

template <std::size_t N>
std::string texto(const campo_texto<N>& campo) {
    return para_terminal(leer_texto(campo));
}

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
        salida += r.correcta == n ? "   <- correct\n" : "\n";
    }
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
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            salida += escape;
        } else {
            utf8::anadir(salida, windows1252::caracter(byte));
        }
    }
    return salida;
}

std::string describir_libreria(const libreria& lib, const std::string& nombre_archivo) {
    std::string salida = "File:       " + nombre_archivo + "\n";
    salida += "Questions:  " + std::to_string(lib.num_preguntas) + "\n";
    salida += "Categories: " + std::to_string(lib.num_categorias) + "\n";
    salida += "Check-ID:   " + std::to_string(lib.checkid) + "\n";
    if (lib.num_categorias > 0) salida += "\nCategories\n";
    for (std::int32_t c = 1; c <= lib.num_categorias; ++c) {
        salida += "  " + std::to_string(c) + ". " + texto(lib.nombres_categorias[c - 1]) + "\n";
    }
    if (lib.primera_pregunta != nullptr) salida += "\nQuestions\n";
    std::size_t numero = 0;
    for (const registro_pregunta& r : lib.preguntas()) salida += describir_pregunta(lib, r, ++numero);
    return salida;
}
