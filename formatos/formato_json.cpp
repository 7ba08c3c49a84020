#include "formatos/formato_json.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "formatos/vista_libreria.h"

namespace quizena {

namespace {

using json = nlohmann::json;

constexpr std::size_t PROFUNDIDAD_MAXIMA = 64;
// The id nlohmann/json gives an error in the syntax of a JSON text.
constexpr int ERROR_DE_SINTAXIS = 101;

// Hands the text to the parser byte by byte and counts what it has taken, so that the reader knows how
// far the parser has got when it reports a value.
class iterador_contado {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    iterador_contado(const char* posicion, std::size_t* tomados) : posicion_(posicion), tomados_(tomados) {}
    reference operator*() const { return *posicion_; }
    iterador_contado& operator++() {
        ++posicion_;
        ++*tomados_;
        return *this;
    }
    iterador_contado operator++(int) {
        iterador_contado antes = *this;
        ++*this;
        return antes;
    }
    bool operator==(const iterador_contado& otro) const { return posicion_ == otro.posicion_; }
    bool operator!=(const iterador_contado& otro) const { return posicion_ != otro.posicion_; }

private:
    const char* posicion_;
    std::size_t* tomados_;
};

// A whole number as the reader keeps it: its value within the limits of 64 bits, and its text.
numero_entrada numero(std::int64_t valor, std::size_t inicio) {
    return {valor, inicio, std::to_string(valor)};
}

numero_entrada numero(std::uint64_t valor, std::size_t inicio) {
    const auto tope = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return {static_cast<std::int64_t>(std::min(valor, tope)), inicio, std::to_string(valor)};
}

// The parser gives whole numbers beyond 64 bits as floating point, with their text.
std::optional<numero_entrada> numero_largo(const std::string& escrito, std::size_t inicio) {
    const bool negativo = !escrito.empty() && escrito.front() == '-';
    const std::string_view cifras = std::string_view(escrito).substr(negativo ? 1 : 0);
    if (cifras.empty() || cifras.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const std::int64_t valor =
        negativo ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return numero_entrada{valor, inicio, escrito};
}

// Where a value sits in the document, which tells what it must be.
enum class lugar { raiz, categorias, preguntas, pregunta, respuestas, ignorado };

// The keys a place knows, in the order their problems are told.
const std::vector<std::string> CLAVES_RAIZ = {"checkid", "categories", "questions"};
const std::vector<std::string> CLAVES_PREGUNTA = {"category", "question", "answers", "correct"};

std::string lista_de_claves(const std::vector<std::string>& claves) {
    std::string lista;
    for (const std::string& clave : claves) lista += (lista.empty() ? "\"" : ", \"") + clave + "\"";
    return lista;
}

// Reads the document as the parser walks it, without building it: each value goes straight into the
// library's rows, or is noted as a problem where it starts. A value starts at the first character after
// the end of what came before it that is not a blank, a comma or a colon; the parser reports a value
// once it has read it (a number, one character more).
class lector_json : public nlohmann::json_sax<json> {
public:
    lector_json(std::string_view texto, const std::size_t& tomados, libreria_entrada& entrada)
        : texto_(texto), tomados_(tomados), entrada_(entrada) {}

    std::vector<problema> problemas;

    bool null() override { return escalar(tipo_valor::otro, nullptr); }
    bool boolean(bool) override { return escalar(tipo_valor::otro, nullptr); }
    bool number_integer(number_integer_t v) override {
        const numero_entrada n = numero(static_cast<std::int64_t>(v), inicio_siguiente());
        return escalar(tipo_valor::entero, &n);
    }
    bool number_unsigned(number_unsigned_t v) override {
        const numero_entrada n = numero(static_cast<std::uint64_t>(v), inicio_siguiente());
        return escalar(tipo_valor::entero, &n);
    }
    bool number_float(number_float_t, const string_t& escrito) override {
        const std::optional<numero_entrada> n = numero_largo(escrito, inicio_siguiente());
        return escalar(n ? tipo_valor::entero : tipo_valor::otro, n ? &*n : nullptr);
    }
    bool string(string_t& v) override {
        cadena_ = &v;
        return escalar(tipo_valor::cadena, nullptr);
    }
    bool binary(binary_t&) override { return escalar(tipo_valor::otro, nullptr); }
    bool start_object(std::size_t) override { return abrir(true); }
    bool start_array(std::size_t) override { return abrir(false); }
    bool end_object() override { return cerrar(); }
    bool end_array() override { return cerrar(); }

    bool key(string_t& clave) override {
        const std::size_t inicio = inicio_siguiente();
        fin_anterior_ = tomados_;
        clave_ = clave;
        marco& m = pila_.back();
        const std::vector<std::string>* conocidas = claves_de(m.donde);
        if (conocidas == nullptr) return true;
        const auto encontrada = std::find(conocidas->begin(), conocidas->end(), clave);
        if (encontrada == conocidas->end()) {
            return anotar(inicio, "unknown key \"" + clave + "\"; expected " + lista_de_claves(*conocidas));
        }
        const unsigned bit = 1u << (encontrada - conocidas->begin());
        if (m.claves & bit) {
            anotar(inicio, "the key \"" + clave + "\" appears twice in this object");
            return false;
        }
        m.claves |= bit;
        return true;
    }

    // `posicion` is the parser's byte offset, counted from 1, of the last byte it read; the problem is
    // placed at the start of the token that failed.
    bool parse_error(std::size_t posicion, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        const bool al_final = posicion > texto_.size();
        const std::string mensaje = al_final ? "the text ends before the JSON document does"
                                    : ex.id == ERROR_DE_SINTAXIS
                                        ? "syntax error"
                                        : "not valid JSON (parse error " + std::to_string(ex.id) + ")";
        anotar(std::min(inicio_siguiente(), posicion > 0 ? posicion - 1 : 0), mensaje);
        return false;
    }

private:
    enum class tipo_valor { entero, cadena, objeto, lista, otro };

    struct marco {
        lugar donde;
        std::size_t inicio;
        std::size_t elementos = 0;
        unsigned claves = 0;  // the known keys seen, one bit each
    };

    static const std::vector<std::string>* claves_de(lugar donde) {
        if (donde == lugar::raiz) return &CLAVES_RAIZ;
        if (donde == lugar::pregunta) return &CLAVES_PREGUNTA;
        return nullptr;
    }

    std::size_t inicio_siguiente() const {
        std::size_t pos = std::min(fin_anterior_, texto_.size());
        while (pos < texto_.size() &&
               std::string_view(" \t\r\n,:").find(texto_[pos]) != std::string_view::npos) {
            ++pos;
        }
        return pos;
    }

    // Notes a problem; false once the reading must stop.
    bool anotar(std::size_t desplazamiento, std::string mensaje) {
        problemas.push_back({desplazamiento, std::move(mensaje)});
        entrada_.completa = false;
        return seguir();
    }

    bool seguir() {
        if (!entrada_.hay_que_parar(problemas)) return true;
        entrada_.parar_en(tomados_ - 1);  // the last character read
        return false;
    }

    bool escalar(tipo_valor tipo, const numero_entrada* n) {
        const std::size_t inicio = inicio_siguiente();
        fin_anterior_ = tomados_;
        return colocar(tipo, inicio, n);
    }

    bool abrir(bool objeto) {
        const std::size_t inicio = inicio_siguiente();
        fin_anterior_ = tomados_;
        if (pila_.size() == PROFUNDIDAD_MAXIMA) {
            anotar(inicio, "nested deeper than " + std::to_string(PROFUNDIDAD_MAXIMA) + " levels");
            return false;
        }
        // A container whose place does not name it is only walked through.
        lugar_nuevo_ = lugar::ignorado;
        const bool sigue = colocar(objeto ? tipo_valor::objeto : tipo_valor::lista, inicio, nullptr);
        pila_.push_back({lugar_nuevo_, inicio});
        return sigue;
    }

    bool cerrar() {
        fin_anterior_ = tomados_;
        const marco m = pila_.back();
        pila_.pop_back();
        if (m.donde == lugar::raiz && !(m.claves & 4u))
            return anotar(m.inicio, "the document has no \"questions\" list");
        if (m.donde == lugar::pregunta) return cerrar_pregunta(m);
        if (m.donde == lugar::respuestas) return cerrar_respuestas(m);
        return true;
    }

    // Puts a value in its place; containers of a known kind get their own level.
    bool colocar(tipo_valor tipo, std::size_t inicio, const numero_entrada* n) {
        if (pila_.empty()) {
            if (tipo == tipo_valor::objeto) return entrar(lugar::raiz);
            anotar(inicio,
                   "the document must be an object with \"questions\" (and \"checkid\", \"categories\")");
            return false;
        }
        marco& m = pila_.back();
        const std::size_t posicion = m.elementos++;
        switch (m.donde) {
            case lugar::raiz:
                return en_raiz(tipo, inicio, n);
            case lugar::categorias:
                return en_categorias(tipo, inicio);
            case lugar::preguntas:
                return en_preguntas(tipo, inicio);
            case lugar::pregunta:
                return en_pregunta(tipo, inicio, n);
            case lugar::respuestas:
                return en_respuestas(tipo, inicio, posicion);
            case lugar::ignorado:
                return true;
        }
        return true;
    }

    bool en_raiz(tipo_valor tipo, std::size_t inicio, const numero_entrada* n) {
        if (clave_ == "checkid") {
            if (tipo == tipo_valor::entero) {
                entrada_.checkid = *n;
                return true;
            }
            return anotar(inicio,
                          "\"checkid\" must be a whole number from 0 to " + std::to_string(CHECKID_MAXIMO));
        }
        if (clave_ == "categories") {
            if (tipo == tipo_valor::lista) return entrar(lugar::categorias);
            return anotar(inicio, "\"categories\" must be a list of names");
        }
        if (clave_ == "questions") {
            if (tipo == tipo_valor::lista) return entrar(lugar::preguntas);
            return anotar(inicio, "\"questions\" must be a list of question objects");
        }
        return true;  // an unknown key, already reported
    }

    bool en_categorias(tipo_valor tipo, std::size_t inicio) {
        texto_entrada nombre{"", inicio};
        const bool bueno = tipo == tipo_valor::cadena;
        if (bueno) nombre.utf8 = std::move(*cadena_);
        entrada_.anadir_categoria(std::move(nombre));
        if (!bueno) return anotar(inicio, "each category must be a name in quotes");
        return seguir();
    }

    bool en_preguntas(tipo_valor tipo, std::size_t inicio) {
        if (tipo != tipo_valor::objeto) {
            return anotar(inicio,
                          "each question must be an object with \"question\", \"answers\" and \"correct\"");
        }
        fila_ = fila_entrada{};
        fila_.desplazamiento = inicio;
        return entrar(lugar::pregunta);
    }

    bool en_pregunta(tipo_valor tipo, std::size_t inicio, const numero_entrada* n) {
        if (clave_ == "category") {
            if (tipo == tipo_valor::entero) {
                fila_.categoria.numero = *n;
            } else if (tipo == tipo_valor::cadena) {
                fila_.categoria.nombre = texto_entrada{std::move(*cadena_), inicio};
            } else {
                return anotar(inicio, "\"category\" must be a category number (0 for none) or a name");
            }
        } else if (clave_ == "question") {
            if (tipo != tipo_valor::cadena) return anotar(inicio, "\"question\" must be a text in quotes");
            fila_.pregunta = texto_entrada{std::move(*cadena_), inicio};
        } else if (clave_ == "answers") {
            respuestas_malas_.clear();
            if (tipo == tipo_valor::lista) return entrar(lugar::respuestas);
            return anotar(inicio, "\"answers\" must be a list of 4 texts");
        } else if (clave_ == "correct") {
            if (tipo != tipo_valor::entero)
                return anotar(inicio, "\"correct\" must be a whole number from 1 to 4");
            fila_.correcta = *n;
        }
        return true;
    }

    // The problems of single answers wait for the end of the list: a list of the wrong length is one
    // problem, whatever it holds.
    bool en_respuestas(tipo_valor tipo, std::size_t inicio, std::size_t posicion) {
        if (tipo != tipo_valor::cadena) {
            if (respuestas_malas_.size() < 4)
                respuestas_malas_.push_back({inicio, "each answer must be a text in quotes"});
        } else if (posicion < 4) {
            fila_.respuestas[posicion] = texto_entrada{std::move(*cadena_), inicio};
        }
        return true;
    }

    bool cerrar_respuestas(const marco& m) {
        if (m.elementos != 4) {
            fila_.respuestas = {};
            return anotar(m.inicio, "\"answers\" must be a list of 4 texts");
        }
        for (problema& p : respuestas_malas_) {
            if (!anotar(p.desplazamiento, std::move(p.mensaje))) return false;
        }
        return true;
    }

    bool cerrar_pregunta(const marco& m) {
        for (std::size_t i = 1; i < CLAVES_PREGUNTA.size(); ++i) {
            if (!(m.claves & (1u << i)) &&
                !anotar(m.inicio, "this question has no \"" + CLAVES_PREGUNTA[i] + "\""))
                return false;
        }
        entrada_.anadir_fila(std::move(fila_));
        return seguir();
    }

    // The container being opened is read as `donde`.
    bool entrar(lugar donde) {
        lugar_nuevo_ = donde;
        return true;
    }

    std::string_view texto_;
    const std::size_t& tomados_;
    libreria_entrada& entrada_;
    std::size_t fin_anterior_ = 0;
    std::vector<marco> pila_;
    std::string clave_;           // the key of the value that comes next
    string_t* cadena_ = nullptr;  // the text the parser has just read
    fila_entrada fila_;           // the question being read
    lugar lugar_nuevo_ = lugar::ignorado;
    std::vector<problema> respuestas_malas_;
};

}  // namespace

lectura leer_json(std::string_view texto, const opciones_banco&, libreria_entrada& entrada) {
    entrada.textos_vacios_permitidos = true;
    std::size_t tomados = 0;
    lector_json lector(texto, tomados, entrada);
    const iterador_contado inicio(texto.data(), &tomados);
    const iterador_contado fin(texto.data() + texto.size(), &tomados);
    if (!json::sax_parse(inicio, fin, &lector) && lector.problemas.empty() && !entrada.parada) {
        lector.problemas.push_back({0, "the text is not JSON"});
        entrada.completa = false;
    }
    lectura leida;
    leida.errores = std::move(lector.problemas);
    return leida;
}

std::string escribir_json(const libreria& lib) {
    nlohmann::ordered_json documento;
    documento["checkid"] = lib.checkid;
    documento["categories"] = nlohmann::ordered_json::array();
    for (std::int32_t slot = 0; slot < std::clamp(lib.num_categorias, 0, MAX_CATEGORIAS); ++slot) {
        documento["categories"].push_back(texto_utf8(lib.nombres_categorias[slot]));
    }
    documento["questions"] = nlohmann::ordered_json::array();
    for (const registro_pregunta& r : lib.preguntas()) {
        documento["questions"].push_back({{"category", r.categoria},
                                          {"question", texto_utf8(r.pregunta)},
                                          {"answers",
                                           {texto_utf8(r.respuesta1), texto_utf8(r.respuesta2),
                                            texto_utf8(r.respuesta3), texto_utf8(r.respuesta4)}},
                                          {"correct", r.correcta}});
    }
    return documento.dump(2) + "\n";
}

}  // namespace quizena
