/*
 * Builds, from the table returned by formatos_texto(), the lists of format names that help texts
 * and messages use. A predicate picks the rows and a field extractor picks the text, and
 * enumeracion joins the result into prose.
 */
#include "cli/formatos_nombrados.h"

namespace quizena {

// `y` carries its own spaces: {"a","b","c"} with " or " gives "a, b or c", one part gives itself,
// and no parts give "".
std::string enumeracion(const std::vector<std::string>& partes, const std::string& y) {
    std::string texto;
    for (std::size_t i = 0; i < partes.size(); ++i)
        texto += (i == 0 ? "" : i + 1 == partes.size() ? y : ", ") + partes[i];
    return texto;
}

std::vector<std::string> de_formatos(const std::function<std::string(const formato_texto&)>& campo,
                                     const std::function<bool(const formato_texto&)>& cual) {
    std::vector<std::string> lista;
    for (const formato_texto& formato : formatos_texto()) {
        if (cual(formato)) lista.push_back(campo(formato));
    }
    return lista;
}

std::vector<std::string> nombres_de_formatos(const std::function<bool(const formato_texto&)>& cual) {
    return de_formatos([](const formato_texto& f) { return std::string(f.nombre); }, cual);
}

std::vector<std::string> formatos_mostrados(const std::function<bool(const formato_texto&)>& cual) {
    return de_formatos([](const formato_texto& f) { return std::string(f.mostrado); }, cual);
}

// Row filters to pass as `cual`.
bool todos(const formato_texto&) { return true; }
bool es_banco(const formato_texto& formato) { return formato.banco; }
bool no_es_banco(const formato_texto& formato) { return !formato.banco; }
bool sin_categorias(const formato_texto& formato) { return !formato.con_categorias; }
bool banco_con_categorias(const formato_texto& formato) { return formato.banco && formato.con_categorias; }

}  // namespace quizena
