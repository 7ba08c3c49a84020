/*
 * Gathers a question bank as it is read and turns it into the rows and messages of an import.
 * recolector_banco receives category paths through declarar and questions through anadir_pregunta
 * or no_apta, and counts every question against the bank limit. Call resultado only after the last
 * row: it drops folder-only paths, warns about paths that end in the same category name, and moves
 * its results out. apartar_no_aptas and preparar_importacion then remove the rows that cannot go
 * into a library, and sort the reasons into problems or skipped questions.
 */
#include "bancos.h"

#include <algorithm>

namespace {

// Strict prefix by element. For example, {"a"} is a parent of {"a","b"}, but not of {"a"} itself
// or of {"ab"}.
bool es_padre(const std::vector<std::string>& padre, const std::vector<std::string>& hija) {
    return padre.size() < hija.size() && std::equal(padre.begin(), padre.end(), hija.begin());
}

// The problems a row has on its own: what construir_libreria finds in it alone.
std::vector<problema> problemas_propios(const fila_entrada& fila) {
    // A library of this one row, built and then discarded, so the problems reported come from the
    // row alone and not from its neighbours.
    libreria_entrada sola;
    sola.anadir_fila(fila);
    libreria prueba;
    return construir_libreria(sola, prueba, CHECKID_POR_OMISION).problemas;
}

}  // namespace

// The count of answers is checked before the count of right ones. For example, (3, 1) gives "3
// answers: the game takes exactly four", and (4, 1) gives the empty string.
std::string por_cuantas_respuestas(std::size_t respuestas, std::size_t correctas) {
    if (respuestas != 4) {
        return std::to_string(respuestas) + (respuestas == 1 ? " answer" : " answers") +
               ": the game takes exactly four";
    }
    if (correctas == 0) return "no right answer: the game takes exactly one";
    if (correctas > 1) return std::to_string(correctas) + " right answers: the game takes exactly one";
    return {};
}

// Answers are numbered from 1: index 0 gives number 1 with text "1".
numero_entrada numero_de_respuesta(std::size_t indice, std::size_t desplazamiento) {
    const auto numero = static_cast<std::int64_t>(indice + 1);
    return {numero, desplazamiento, std::to_string(numero)};
}

// A single '/' separates elements and "//" stands for a slash inside a name. For example, "a//b/c"
// gives {"a/b", "c"}. An empty path gives one empty element, and a leading '/' gives an empty
// first element.
std::vector<std::string> elementos_ruta(std::string_view ruta) {
    std::vector<std::string> elementos(1);
    for (std::size_t i = 0; i < ruta.size(); ++i) {
        if (ruta[i] != '/') {
            elementos.back() += ruta[i];
        } else if (i + 1 < ruta.size() && ruta[i + 1] == '/') {
            elementos.back() += '/';
            ++i;
        } else {
            elementos.emplace_back();
        }
    }
    return elementos;
}

// Doubles every slash so that elementos_ruta reads the name back as one element.
std::string ruta_de_nombre(std::string_view nombre) {
    std::string ruta;
    for (const char c : nombre) ruta += c == '/' ? std::string("//") : std::string(1, c);
    return ruta;
}

// Questions that follow go into actual_. A path whose last name is empty is still recorded, but it
// adds no category row.
void recolector_banco::declarar(std::vector<std::string> elementos, std::size_t desplazamiento) {
    actual_ = {elementos.back(), desplazamiento};
    rutas_.push_back({std::move(elementos), desplazamiento});
    if (actual_.utf8.empty()) return;
    fila_entrada declaracion;
    declaracion.desplazamiento = desplazamiento;
    declaracion.categoria.nombre = actual_;
    declaracion.solo_categoria = true;
    entrada_.anadir_fila(std::move(declaracion));
}

void recolector_banco::anadir_pregunta(fila_entrada fila) {
    // contar runs first: it marks the latest path as holding questions, and past the bank limit
    // the row is dropped.
    if (!contar(fila.desplazamiento)) return;
    fila.categoria.nombre = actual_;
    entrada_.anadir_fila(std::move(fila));
}

banco_leido recolector_banco::resultado() {
    // Folders must go before the merge check, or a folder and its subcategory could be reported as
    // merging.
    quitar_carpetas();
    avisar_fusiones();
    return std::move(leido_);
}

void recolector_banco::quitar_carpetas() {
    std::vector<std::size_t> carpetas;  // where each folder is declared
    // A path counts as a folder only when a path declared after it extends it and no question was
    // counted while it was the latest path. Both the path and its category row are then removed,
    // matched by offset.
    for (auto ruta = rutas_.begin(); ruta != rutas_.end(); ++ruta) {
        const bool padre = std::any_of(ruta + 1, rutas_.end(), [&](const ruta_declarada& otra) {
            return es_padre(ruta->elementos, otra.elementos);
        });
        if (padre && !ruta->con_preguntas) carpetas.push_back(ruta->desplazamiento);
    }
    std::erase_if(rutas_, [&](const ruta_declarada& r) {
        return std::find(carpetas.begin(), carpetas.end(), r.desplazamiento) != carpetas.end();
    });
    std::erase_if(entrada_.filas, [&](const fila_entrada& fila) {
        return fila.solo_categoria &&
               std::find(carpetas.begin(), carpetas.end(), fila.desplazamiento) != carpetas.end();
    });
}

void recolector_banco::avisar_fusiones() {
    // Writes the elements back with doubled slashes, so the warning shows each path as it would be
    // written.
    const auto ruta_escrita = [](const std::vector<std::string>& elementos) {
        std::string ruta;
        for (const std::string& e : elementos) ruta += (ruta.empty() ? "" : "/") + ruta_de_nombre(e);
        return ruta;
    };
    std::vector<const ruta_declarada*> primeras;  // the first path of each name
    std::vector<std::string> avisadas;
    for (const ruta_declarada& ruta : rutas_) {
        const std::string& nombre = ruta.elementos.back();
        // Each name is warned about at most once, at the offset of the first path that differs
        // from the name's first path. Empty names are skipped.
        if (nombre.empty() || std::find(avisadas.begin(), avisadas.end(), nombre) != avisadas.end()) continue;
        const auto primera = std::find_if(primeras.begin(), primeras.end(), [&](const ruta_declarada* p) {
            return p->elementos.back() == nombre;
        });
        if (primera == primeras.end()) {
            primeras.push_back(&ruta);
        } else if ((*primera)->elementos != ruta.elementos) {
            aviso(ruta.desplazamiento, "categories '" + ruta_escrita((*primera)->elementos) + "' and '" +
                                           ruta_escrita(ruta.elementos) + "' both become category '" +
                                           nombre + "'");
            avisadas.push_back(nombre);
        }
    }
}

void recolector_banco::aviso(std::size_t desplazamiento, std::string mensaje) {
    leido_.avisos.push_back({desplazamiento, std::move(mensaje)});
}

void recolector_banco::no_apta(std::size_t desplazamiento, std::string motivo) {
    // Unfit questions go through contar too, so they count toward the bank total, and those past
    // the limit are not listed.
    if (contar(desplazamiento)) leido_.no_aptas.push_back({desplazamiento, std::move(motivo)});
}

void recolector_banco::error(std::size_t desplazamiento, std::string mensaje) {
    leido_.errores.push_back({desplazamiento, std::move(mensaje)});
}

bool recolector_banco::contar(std::size_t desplazamiento) {
    if (!rutas_.empty()) rutas_.back().con_preguntas = true;
    // Every question is counted whether it fits or not. Past MAX_PREGUNTAS_BANCO the row is
    // refused, and the error is added only while sigue() holds.
    if (++leido_.preguntas <= MAX_PREGUNTAS_BANCO) return true;
    if (sigue()) {
        error(desplazamiento, "more than " + std::to_string(MAX_PREGUNTAS_BANCO) +
                                  " questions; a library holds at most " + std::to_string(MAX_PREGUNTAS));
    }
    return false;
}

namespace {

// Takes out the rows `quitar` gives a reason for, each with its reasons.
template <typename Motivos>
void apartar_si(libreria_entrada& entrada, no_aptas_apartadas& apartadas, Motivos quitar) {
    // Kept rows stay in file order. A removed question adds one to preguntas however many reasons
    // it has, and a removed category-only row adds its reasons but no question.
    std::vector<fila_entrada> aptas;
    for (fila_entrada& fila : entrada.filas) {
        std::vector<problema> motivos = quitar(fila);
        if (motivos.empty()) {
            aptas.push_back(std::move(fila));
            continue;
        }
        apartadas.motivos.insert(apartadas.motivos.end(), motivos.begin(), motivos.end());
        if (!fila.solo_categoria) ++apartadas.preguntas;
    }
    entrada.filas = std::move(aptas);
}

// Takes out the categories that no question left in `entrada` is in.
void apartar_categorias_vacias(libreria_entrada& entrada, no_aptas_apartadas& apartadas) {
    std::vector<std::string> usadas;
    for (const fila_entrada& fila : entrada.filas) {
        if (!fila.solo_categoria) usadas.push_back(fila.categoria.nombre.utf8);
    }
    apartar_si(entrada, apartadas, [&](const fila_entrada& fila) -> std::vector<problema> {
        const std::string& nombre = fila.categoria.nombre.utf8;
        if (!fila.solo_categoria || std::find(usadas.begin(), usadas.end(), nombre) != usadas.end())
            return {};
        return {{fila.desplazamiento, "category '" + nombre + "' left out: none of its questions fit"}};
    });
}

}  // namespace

// The passes run in this order so that rows unfit on their own use no question or category slot.
// Unused categories are removed before the limits are applied so they take no category slot, and
// the limits are then applied in file order.
no_aptas_apartadas apartar_no_aptas(libreria_entrada& entrada, bool solo_categorias_usadas) {
    no_aptas_apartadas apartadas;
    apartar_si(entrada, apartadas, [](const fila_entrada& fila) { return problemas_propios(fila); });
    if (solo_categorias_usadas) apartar_categorias_vacias(entrada, apartadas);
    std::vector<std::string> categorias;
    std::size_t preguntas = 0;
    apartar_si(entrada, apartadas, [&](const fila_entrada& fila) -> std::vector<problema> {
        // Once MAX_PREGUNTAS questions have been kept, every later question gets a reason.
        // Category-only rows still go through the category check.
        if (!fila.solo_categoria && preguntas == static_cast<std::size_t>(MAX_PREGUNTAS)) {
            return {{fila.desplazamiento, "a library holds at most " + std::to_string(MAX_PREGUNTAS) +
                                              " questions, and as many come before this one"}};
        }
        const std::string& nombre = fila.categoria.nombre.utf8;
        // An empty name never counts as a new category.
        const bool nueva =
            !nombre.empty() && std::find(categorias.begin(), categorias.end(), nombre) == categorias.end();
        if (nueva && categorias.size() == static_cast<std::size_t>(MAX_CATEGORIAS)) {
            return {{fila.desplazamiento, "category '" + nombre + "' does not fit: a library holds at most " +
                                              std::to_string(MAX_CATEGORIAS) + " categories"}};
        }
        if (nueva) categorias.push_back(nombre);
        if (!fila.solo_categoria) ++preguntas;
        return {};
    });
    // Questions past the 1,024th may have left a category empty.
    if (solo_categorias_usadas) apartar_categorias_vacias(entrada, apartadas);
    return apartadas;
}

// If reading left errors, the rows are cleared and marked incomplete, and unfit reasons are listed
// as problems even with omitir_no_aptas. Only an error-free read lets unfit questions become
// skipped questions.
banco_a_importar preparar_importacion(banco_leido leido, libreria_entrada& filas, bool omitir_no_aptas) {
    banco_a_importar preparado;
    preparado.solo_no_aptas = leido.errores.empty();
    preparado.avisos = std::move(leido.avisos);
    preparado.preguntas_vistas = leido.preguntas;
    std::vector<problema> no_aptas = std::move(leido.no_aptas);
    // Starts from one reason per unfit question seen while reading.
    std::size_t preguntas_no_aptas = no_aptas.size();
    if (preparado.solo_no_aptas) {
        const no_aptas_apartadas apartadas = apartar_no_aptas(filas, omitir_no_aptas);
        no_aptas.insert(no_aptas.end(), apartadas.motivos.begin(), apartadas.motivos.end());
        preguntas_no_aptas += apartadas.preguntas;
    } else {
        filas.filas.clear();  // where the reading stopped, the rows say nothing more
        filas.completa = false;
    }
    preparado.problemas = std::move(leido.errores);
    if (omitir_no_aptas && preparado.solo_no_aptas) {
        preparado.omitidas = std::move(no_aptas);
        preparado.preguntas_omitidas = preguntas_no_aptas;
    } else {
        preparado.problemas.insert(preparado.problemas.end(), no_aptas.begin(), no_aptas.end());
    }
    return preparado;
}
