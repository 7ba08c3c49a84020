#include "lineas.h"

std::vector<linea_texto> partir_lineas(std::string_view texto) {
    std::vector<linea_texto> lineas;
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '\r' && texto[i] != '\n') continue;
        lineas.push_back({texto.substr(inicio, i - inicio), inicio});
        if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        inicio = i + 1;
    }
    if (inicio < texto.size()) lineas.push_back({texto.substr(inicio), inicio});
    return lineas;
}

std::string_view sin_blancos(std::string_view texto) {
    const std::size_t primero = texto.find_first_not_of(" \t");
    // An empty result still points into `texto`, so that its place in the text can be told.
    if (primero == std::string_view::npos) return texto.substr(texto.size());
    return texto.substr(primero, texto.find_last_not_of(" \t") - primero + 1);
}
