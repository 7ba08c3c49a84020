#include "bancos.h"

#include <algorithm>

namespace {

bool es_padre(const std::vector<std::string>& padre, const std::vector<std::string>& hija) {
    return padre.size() < hija.size() && std::equal(padre.begin(), padre.end(), hija.begin());
}

// The problems a row has on its own: what construir_libreria finds in it alone.
std::vector<problema> problemas_propios(const fila_entrada& fila) {
    libreria_entrada sola;
    sola.anadir_fila(fila);
    libreria prueba;
    return construir_libreria(sola, prueba, CHECKID_POR_OMISION).problemas;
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
    if (declaracion_ && es_padre(ruta_anterior_, elementos)) declaracion_.reset();
    soltar_declaracion();
    actual_ = {elementos.back(), desplazamiento};
    if (!actual_.utf8.empty()) {
        declaracion_.emplace();
        declaracion_->desplazamiento = desplazamiento;
        declaracion_->categoria.nombre = actual_;
        declaracion_->solo_categoria = true;
    }
    ruta_anterior_ = std::move(elementos);
}

void recolector_banco::anadir_pregunta(fila_entrada fila) {
    if (!contar(fila.desplazamiento)) return;
    soltar_declaracion();
    fila.categoria.nombre = actual_;
    entrada_.anadir_fila(std::move(fila));
}

banco_leido recolector_banco::resultado() {
    soltar_declaracion();
    return std::move(leido_);
}

void recolector_banco::soltar_declaracion() {
    if (declaracion_) entrada_.anadir_fila(std::move(*declaracion_));
    declaracion_.reset();
}

void recolector_banco::no_apta(std::size_t desplazamiento, std::string motivo) {
    if (contar(desplazamiento)) leido_.no_aptas.push_back({desplazamiento, std::move(motivo)});
}

void recolector_banco::error(std::size_t desplazamiento, std::string mensaje) {
    leido_.errores.push_back({desplazamiento, std::move(mensaje)});
}

bool recolector_banco::contar(std::size_t desplazamiento) {
    if (++preguntas_ <= MAX_PREGUNTAS_BANCO) return true;
    if (sigue()) {
        error(desplazamiento, "more than " + std::to_string(MAX_PREGUNTAS_BANCO) +
                                  " questions; a library holds at most " + std::to_string(MAX_PREGUNTAS));
    }
    return false;
}

no_aptas_apartadas apartar_no_aptas(libreria_entrada& entrada) {
    no_aptas_apartadas apartadas;
    std::vector<fila_entrada> aptas;
    std::vector<std::string> categorias;
    std::size_t preguntas = 0;
    const auto apartar = [&](const fila_entrada& fila, std::vector<problema> motivos) {
        apartadas.motivos.insert(apartadas.motivos.end(), motivos.begin(), motivos.end());
        if (!fila.solo_categoria) ++apartadas.preguntas;
    };
    for (fila_entrada& fila : entrada.filas) {
        if (!fila.solo_categoria && preguntas == static_cast<std::size_t>(MAX_PREGUNTAS)) {
            apartar(fila, {{fila.desplazamiento, "a library holds at most " + std::to_string(MAX_PREGUNTAS) +
                                                     " questions, and as many come before this one"}});
            continue;
        }
        if (std::vector<problema> propios = problemas_propios(fila); !propios.empty()) {
            apartar(fila, std::move(propios));
            continue;
        }
        const std::string& nombre = fila.categoria.nombre.utf8;
        const bool nueva =
            !nombre.empty() && std::find(categorias.begin(), categorias.end(), nombre) == categorias.end();
        if (nueva && categorias.size() == static_cast<std::size_t>(MAX_CATEGORIAS)) {
            apartar(fila, {{fila.desplazamiento, "category '" + nombre +
                                                     "' does not fit: a library holds at most " +
                                                     std::to_string(MAX_CATEGORIAS) + " categories"}});
            continue;
        }
        if (nueva) categorias.push_back(nombre);
        if (!fila.solo_categoria) ++preguntas;
        aptas.push_back(std::move(fila));
    }
    entrada.filas = std::move(aptas);
    return apartadas;
}

banco_a_importar preparar_importacion(banco_leido leido, libreria_entrada& filas, bool omitir_no_aptas) {
    banco_a_importar preparado;
    preparado.solo_no_aptas = leido.errores.empty();
    std::vector<problema> no_aptas = std::move(leido.no_aptas);
    std::size_t preguntas_no_aptas = no_aptas.size();
    if (preparado.solo_no_aptas) {
        const no_aptas_apartadas apartadas = apartar_no_aptas(filas);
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
