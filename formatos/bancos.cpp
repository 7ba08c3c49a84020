#include "formatos/bancos.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

namespace quizena {

const std::string& motivo_de_mas() {
    static const std::string motivo = "a library holds at most " + std::to_string(MAX_PREGUNTAS) +
                                      " questions, and as many come before this one";
    return motivo;
}

namespace {

// True when the question's texts are stored as written and its right answer is one of the four, so that
// comprobar_fila finds nothing wrong in them. False says nothing.
bool valores_tal_cual(const fila_entrada& fila) {
    const auto presente = [](const std::optional<texto_entrada>& texto) { return texto.has_value(); };
    if (!fila.pregunta || !std::all_of(fila.respuestas.begin(), fila.respuestas.end(), presente))
        return false;
    if (!fila.correcta || fila.correcta->valor < 1 || fila.correcta->valor > 4) return false;
    const auto& [a, b, c, d] = fila.respuestas;
    return textos_tal_cual(fila.pregunta->utf8, {a->utf8, b->utf8, c->utf8, d->utf8});
}

}  // namespace

std::string por_cuantas_respuestas(std::size_t respuestas, std::size_t correctas) {
    if (respuestas != 4) {
        return std::to_string(respuestas) + (respuestas == 1 ? " answer" : " answers") +
               ": the game takes exactly four";
    }
    if (correctas == 0) return "no right answer: the game takes exactly one";
    if (correctas > 1) return std::to_string(correctas) + " right answers: the game takes exactly one";
    return {};
}

numero_entrada numero_de_respuesta(std::size_t indice, std::size_t desplazamiento) {
    const auto numero = static_cast<std::int64_t>(indice + 1);
    return {numero, desplazamiento, std::to_string(numero)};
}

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

std::string ruta_de_nombre(std::string_view nombre) {
    std::string ruta;
    for (const char c : nombre) ruta += c == '/' ? std::string("//") : std::string(1, c);
    return ruta;
}

void recolector_banco::declarar(std::vector<std::string> elementos, std::size_t desplazamiento) {
    if (rutas_.size() == MAX_PREGUNTAS_BANCO) {
        return error(desplazamiento, "more than " + std::to_string(MAX_PREGUNTAS_BANCO) +
                                         " categories; a library holds at most " +
                                         std::to_string(MAX_CATEGORIAS));
    }
    actual_ = {elementos.back(), desplazamiento};
    actual_sobra_ = false;
    rutas_.push_back({std::move(elementos), desplazamiento});
    if (actual_.utf8.empty()) return;
    nombres_posibles_.insert(actual_.utf8);
    fila_entrada declaracion;
    declaracion.desplazamiento = desplazamiento;
    declaracion.categoria.nombre = actual_;
    declaracion.solo_categoria = true;
    entrada_.anadir_fila(std::move(declaracion));
}

void recolector_banco::anadir_pregunta(fila_entrada fila) {
    if (!contar(fila.desplazamiento)) return;
    fila.categoria.nombre = actual_;
    if (pasada_del_limite(fila)) return apartar(fila.desplazamiento);
    entrada_.anadir_fila(std::move(fila));
}

// A category name that cannot be stored never counts as having a row (see pasada_del_limite), so only the
// texts need the reader's word.
bool recolector_banco::apartar_si_sobra(std::size_t desplazamiento) {
    if (!sobra_en_la_actual()) return false;
    if (contar(desplazamiento)) apartar(desplazamiento);
    return true;
}

// Past the limit a large bank sets aside tens of thousands of questions, and this is all the collector does
// for each: room for as many as a bank may hold is taken at the first, out of this path. Only the pages
// written are ever touched, where a list that doubles as it grows would write every offset into fresh
// memory once more.
void recolector_banco::apartar(std::size_t desplazamiento) {
    if (pasadas_del_limite_.size() == pasadas_del_limite_.capacity())
        return apartar_la_primera(desplazamiento);
    pasadas_del_limite_.push_back(desplazamiento);
}

void recolector_banco::apartar_la_primera(std::size_t desplazamiento) {
    pasadas_del_limite_.reserve(MAX_PREGUNTAS_BANCO);
    pasadas_del_limite_.push_back(desplazamiento);
}

// A bank of many questions keeps the row of each question that can go into the library, and only the
// reason of those that cannot. A question cannot when 1,024 fitting questions before it are sure to go
// in: each of those has no category, or is among the first ten names that could count by then (declared
// or of a fitting question), so that no later choice of which categories count (folders, categories none
// of whose questions fit) can take one out. The row is kept all the same while no other fitting question
// of its category is in the rows, so that the category still counts as used and its name as seen. A
// question that does not fit keeps its row too: apartar_no_aptas gives its reasons.
bool recolector_banco::pasada_del_limite(const fila_entrada& fila) {
    // A fitting question's category has a good name, so past the limit only the question's own values
    // need a look: in most banks, texts stored as written.
    if (sobra_en_la_actual())
        return valores_tal_cual(fila) || comprobar_fila(fila, false).problemas().empty();
    if (!comprobar_fila(fila, false).problemas().empty()) return false;
    const std::string& nombre = fila.categoria.nombre.utf8;
    if (!nombre.empty()) nombres_posibles_.insert(nombre);
    if (nombre.empty() || nombres_posibles_.size() <= static_cast<std::size_t>(MAX_CATEGORIAS)) ++seguras_;
    nombres_con_fila_.insert(nombre);
    return false;
}

// Once true, the answer stays true until another category is declared: the sure questions and the names
// with a row only grow. Past the limit, a large bank asks for every question.
bool recolector_banco::sobra_en_la_actual() {
    if (!actual_sobra_) {
        actual_sobra_ =
            seguras_ >= static_cast<std::size_t>(MAX_PREGUNTAS) && nombres_con_fila_.count(actual_.utf8) != 0;
    }
    return actual_sobra_;
}

lectura recolector_banco::resultado() {
    quitar_carpetas();
    avisar_fusiones();
    // A bank that cannot be read says nothing of the questions that fit.
    if (sigue()) leido_.de_mas = std::move(pasadas_del_limite_);
    return std::move(leido_);
}

void recolector_banco::quitar_carpetas() {
    // The paths as a tree, each node numbered: a path is a folder when a path declared after it lies
    // below its node. Walking up from each declaration keeps this linear in the elements read.
    std::map<std::pair<std::size_t, std::string>, std::size_t> hijos;  // (parent, element) -> node
    std::vector<std::size_t> padres = {0};                             // node 0 is the root
    std::vector<std::size_t> nodos;                                    // of each declaration
    for (const ruta_declarada& ruta : rutas_) {
        std::size_t nodo = 0;
        for (const std::string& elemento : ruta.elementos) {
            const auto [hijo, nuevo] = hijos.try_emplace({nodo, elemento}, padres.size());
            if (nuevo) padres.push_back(nodo);
            nodo = hijo->second;
        }
        nodos.push_back(nodo);
    }
    // The last declaration strictly below each node, counted from 1 (0: none).
    std::vector<std::size_t> ultima_debajo(padres.size(), 0);
    for (std::size_t d = 0; d < nodos.size(); ++d) {
        for (std::size_t nodo = nodos[d]; nodo != 0; nodo = padres[nodo]) ultima_debajo[padres[nodo]] = d + 1;
    }
    std::set<std::size_t> carpetas;  // where each folder is declared
    for (std::size_t d = 0; d < nodos.size(); ++d) {
        if (!rutas_[d].con_preguntas && ultima_debajo[nodos[d]] > d + 1)
            carpetas.insert(rutas_[d].desplazamiento);
    }
    std::erase_if(rutas_, [&](const ruta_declarada& r) { return carpetas.count(r.desplazamiento) != 0; });
    std::erase_if(entrada_.filas, [&](const fila_entrada& fila) {
        return fila.solo_categoria && carpetas.count(fila.desplazamiento) != 0;
    });
}

void recolector_banco::avisar_fusiones() {
    const auto ruta_escrita = [](const std::vector<std::string>& elementos) {
        std::string ruta;
        for (const std::string& e : elementos) ruta += (ruta.empty() ? "" : "/") + ruta_de_nombre(e);
        return ruta;
    };
    // The first path of each name, and whether a second one has been told.
    std::map<std::string, std::pair<const ruta_declarada*, bool>, std::less<>> primeras;
    for (const ruta_declarada& ruta : rutas_) {
        const std::string& nombre = ruta.elementos.back();
        if (nombre.empty()) continue;
        auto& [primera, avisada] = primeras.try_emplace(nombre, &ruta, false).first->second;
        if (avisada || primera->elementos == ruta.elementos) continue;
        aviso(ruta.desplazamiento, "categories '" + ruta_escrita(primera->elementos) + "' and '" +
                                       ruta_escrita(ruta.elementos) + "' both become category '" + nombre +
                                       "'");
        avisada = true;
    }
}

void recolector_banco::aviso(std::size_t desplazamiento, std::string mensaje) {
    leido_.avisos.push_back({desplazamiento, std::move(mensaje)});
}

void recolector_banco::no_apta(std::size_t desplazamiento, std::string motivo) {
    if (contar(desplazamiento)) leido_.no_aptas.push_back({desplazamiento, std::move(motivo)});
}

void recolector_banco::error(std::size_t desplazamiento, std::string mensaje) {
    leido_.errores.push_back({desplazamiento, std::move(mensaje)});
}

bool recolector_banco::contar(std::size_t desplazamiento) {
    if (!rutas_.empty()) rutas_.back().con_preguntas = true;
    if (++leido_.preguntas <= MAX_PREGUNTAS_BANCO) return true;
    demasiadas(desplazamiento);
    return false;
}

void recolector_banco::demasiadas(std::size_t desplazamiento) {
    if (!sigue()) return;
    error(desplazamiento, "more than " + std::to_string(MAX_PREGUNTAS_BANCO) +
                              " questions; a library holds at most " + std::to_string(MAX_PREGUNTAS));
}

namespace {

// Takes out the rows `quitar` gives a reason for, each with its reasons, asking in file order. The rows
// kept move up in place: a bank of many questions is not copied into a second list.
template <typename Motivos>
void apartar_si(libreria_entrada& entrada, no_aptas_apartadas& apartadas, Motivos quitar) {
    auto aptas_hasta = entrada.filas.begin();
    for (auto fila = entrada.filas.begin(); fila != entrada.filas.end(); ++fila) {
        std::vector<problema> motivos = quitar(*fila);
        if (motivos.empty()) {
            if (fila != aptas_hasta) *aptas_hasta = std::move(*fila);
            ++aptas_hasta;
            continue;
        }
        apartadas.motivos.insert(apartadas.motivos.end(), std::make_move_iterator(motivos.begin()),
                                 std::make_move_iterator(motivos.end()));
        if (!fila->solo_categoria) ++apartadas.preguntas;
    }
    entrada.filas.erase(aptas_hasta, entrada.filas.end());
}

// Takes out the categories that no question left in `entrada` is in.
void apartar_categorias_vacias(libreria_entrada& entrada, no_aptas_apartadas& apartadas) {
    std::set<std::string, std::less<>> usadas;
    for (const fila_entrada& fila : entrada.filas) {
        if (!fila.solo_categoria) usadas.insert(fila.categoria.nombre.utf8);
    }
    apartar_si(entrada, apartadas, [&](const fila_entrada& fila) -> std::vector<problema> {
        const std::string& nombre = fila.categoria.nombre.utf8;
        if (!fila.solo_categoria || usadas.count(nombre) != 0) return {};
        return {{fila.desplazamiento, "category '" + nombre + "' left out: none of its questions fit"}};
    });
}

}  // namespace

no_aptas_apartadas apartar_no_aptas(libreria_entrada& entrada, bool solo_categorias_usadas) {
    no_aptas_apartadas apartadas;
    apartar_si(entrada, apartadas,
               [](const fila_entrada& fila) { return comprobar_fila(fila, false).problemas(); });
    if (solo_categorias_usadas) apartar_categorias_vacias(entrada, apartadas);
    std::vector<std::string> categorias;
    std::size_t preguntas = 0;
    apartar_si(entrada, apartadas, [&](const fila_entrada& fila) -> std::vector<problema> {
        if (!fila.solo_categoria && preguntas == static_cast<std::size_t>(MAX_PREGUNTAS))
            return {{fila.desplazamiento, motivo_de_mas()}};
        const std::string& nombre = fila.categoria.nombre.utf8;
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

namespace {

// Appends `no_aptas` to `problemas`, with each question of `de_mas` in its place among them and its
// reason written out: a refused bank lists them as any other problem.
void anadir_con_las_de_mas(std::vector<problema>& problemas, std::vector<problema> no_aptas,
                           const preguntas_de_mas& de_mas) {
    problemas.reserve(problemas.size() + no_aptas.size() + de_mas.desplazamientos.size());
    const auto corte = no_aptas.begin() + static_cast<std::ptrdiff_t>(de_mas.tras);
    problemas.insert(problemas.end(), std::make_move_iterator(no_aptas.begin()),
                     std::make_move_iterator(corte));
    for (const std::size_t desplazamiento : de_mas.desplazamientos)
        problemas.push_back({desplazamiento, motivo_de_mas()});
    problemas.insert(problemas.end(), std::make_move_iterator(corte),
                     std::make_move_iterator(no_aptas.end()));
}

}  // namespace

banco_a_importar preparar_importacion(lectura leido, libreria_entrada& filas, bool omitir_no_aptas) {
    banco_a_importar preparado;
    preparado.solo_no_aptas = leido.errores.empty();
    preparado.avisos = std::move(leido.avisos);
    preparado.preguntas_vistas = leido.preguntas;
    std::vector<problema> no_aptas = std::move(leido.no_aptas);
    preguntas_de_mas de_mas{std::move(leido.de_mas), no_aptas.size()};
    std::size_t preguntas_no_aptas = no_aptas.size() + de_mas.desplazamientos.size();
    if (preparado.solo_no_aptas) {
        no_aptas_apartadas apartadas = apartar_no_aptas(filas, omitir_no_aptas);
        no_aptas.insert(no_aptas.end(), std::make_move_iterator(apartadas.motivos.begin()),
                        std::make_move_iterator(apartadas.motivos.end()));
        preguntas_no_aptas += apartadas.preguntas;
    } else {
        filas.filas.clear();  // where the reading stopped, the rows say nothing more
        filas.completa = false;
    }
    preparado.problemas = std::move(leido.errores);
    if (omitir_no_aptas && preparado.solo_no_aptas) {
        preparado.omitidas = std::move(no_aptas);
        preparado.omitidas_de_mas = std::move(de_mas);
        preparado.preguntas_omitidas = preguntas_no_aptas;
    } else {
        anadir_con_las_de_mas(preparado.problemas, std::move(no_aptas), de_mas);
    }
    return preparado;
}

}  // namespace quizena
