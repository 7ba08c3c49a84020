#pragma once
// The formats as the companion's help and messages name them, all taken from the table of formats, so
// that a new row shows up everywhere.

#include <functional>
#include <string>
#include <vector>

#include "formatos/tabla_formatos.h"

namespace quizena {

// "a, b or c": the parts joined by commas, `y` before the last one.
std::string enumeracion(const std::vector<std::string>& partes, const std::string& y);

// What `campo` gives for each format `cual` picks, in the table's order.
std::vector<std::string> de_formatos(const std::function<std::string(const formato_texto&)>& campo,
                                     const std::function<bool(const formato_texto&)>& cual);
std::vector<std::string> nombres_de_formatos(const std::function<bool(const formato_texto&)>& cual);
std::vector<std::string> formatos_mostrados(const std::function<bool(const formato_texto&)>& cual);

bool todos(const formato_texto&);
bool es_banco(const formato_texto& formato);
bool no_es_banco(const formato_texto& formato);
bool sin_categorias(const formato_texto& formato);        // takes --category
bool banco_con_categorias(const formato_texto& formato);  // names its own categories

}  // namespace quizena
