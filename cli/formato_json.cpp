/*
 * Reads a question library from JSON text into a libreria_entrada, with every problem tied to a
 * byte offset in the text, and writes a library back out as JSON. leer_json runs the nlohmann SAX
 * parser over iterador_contado, which advances a counter shared with lector_posiciones. That
 * reader builds the tree and records where each value and key starts, keyed by JSON pointer. Only
 * when parsing ends without error does lector_documento walk the tree, check its shape, fill the
 * checkid, categories and rows, and place each problem through those offset maps. A syntax error,
 * a duplicate key or too deep nesting gives exactly one problem.
 */
#include "formato_json.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "vista_libreria.h"

namespace {

using json = nlohmann::json;

// abrir refuses a container when pila_ already holds this many open levels, so the 65th nested
// array or object stops the parse.
constexpr std::size_t PROFUNDIDAD_MAXIMA = 64;

// Hands the text to the parser byte by byte and counts what it has taken, so that the reader knows how
// far the parser has got when it reports a value.
class iterador_contado {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // Every copy shares the one counter through `tomados`, so the count survives the parser
    // copying its iterators. It counts advances, not the position: it is the number of bytes the
    // parser has consumed.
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
    // Only the position is compared, so the shared counter has no bearing on reaching the end.
    bool operator==(const iterador_contado& otro) const { return posicion_ == otro.posicion_; }
    bool operator!=(const iterador_contado& otro) const { return posicion_ != otro.posicion_; }

private:
    const char* posicion_;
    std::size_t* tomados_;
};

// JSON pointer escaping, one character at a time so nothing is escaped twice: "a/b~" becomes
// "a~1b~0".
std::string escapar_clave(const std::string& clave) {
    std::string escapada;
    for (const char c : clave) escapada += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return escapada;
}

// Builds the document and notes where each value and each key starts, by JSON pointer. The parser
// reports a value once it has read it (a number, one character more), and between two values there is
// nothing but blanks, commas and colons: a value starts at the first other character after the end of
// what came before it.
class lector_posiciones : public nlohmann::json_sax<json> {
public:
    // Holds a reference to the counter that the iterators advance, so `tomados` must outlive this
    // reader.
    lector_posiciones(std::string_view texto, const std::size_t& tomados)
        : texto_(texto), tomados_(tomados) {}

    // The document as built; it is complete only when the parse finished with no error set.
    json raiz;
    // JSON pointer to byte offset of the value's first character; the root is stored under "".
    std::map<std::string, std::size_t> inicio_valor;
    // Pointer of an object member to the offset of its key's opening quote, used to place
    // unknown-key problems.
    std::map<std::string, std::size_t> inicio_clave;
    // Set by any callback that returns false, which stops the parse.
    std::optional<problema> error;

    bool null() override { return valor(nullptr); }
    bool boolean(bool v) override { return valor(v); }
    bool number_integer(number_integer_t v) override { return valor(v); }
    bool number_unsigned(number_unsigned_t v) override { return valor(v); }
    bool number_float(number_float_t v, const string_t&) override { return valor(v); }
    bool string(string_t& v) override { return valor(std::move(v)); }
    bool binary(binary_t& v) override { return valor(json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return abrir(json::object()); }
    bool start_array(std::size_t) override { return abrir(json::array()); }
    bool end_object() override { return cerrar(); }
    bool end_array() override { return cerrar(); }

    // The start is taken before fin_anterior_ moves forward. clave_ is kept so that the next
    // colocar puts the value under this key.
    bool key(string_t& clave) override {
        const std::size_t inicio = inicio_siguiente();
        fin_anterior_ = tomados_;
        // A repeated key is refused, not overwritten, so the first value is never silently
        // replaced.
        if (pila_.back().contenedor->contains(clave)) {
            error = problema{inicio, "the key \"" + clave + "\" appears twice in this object"};
            return false;
        }
        clave_ = clave;
        inicio_clave[pila_.back().puntero + "/" + escapar_clave(clave)] = inicio;
        return true;
    }

    bool parse_error(std::size_t posicion, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        // The library's message reads "[json.exception...] parse error at line L, column C: what; last
        // read: 'text'"; the place is given as ours, from the start of the token that failed.
        std::string mensaje = ex.what();
        // If "column " is missing, ": " is searched from the start, but the message is cut only
        // when both are found; otherwise it is kept whole.
        const std::size_t columna = mensaje.find("column ");
        const std::size_t dos_puntos = mensaje.find(": ", columna == std::string::npos ? 0 : columna);
        if (columna != std::string::npos && dos_puntos != std::string::npos)
            mensaje = mensaje.substr(dos_puntos + 2);
        mensaje = mensaje.substr(0, mensaje.find("; last read"));
        // The earlier of two places: the first byte after the previous token, or the byte before
        // the parser's position. A position of 0 maps to 0 rather than wrapping around.
        error = problema{std::min(inicio_siguiente(), posicion > 0 ? posicion - 1 : 0), mensaje};
        return false;
    }

private:
    // contenedor points into raiz. Only the innermost open container ever grows, so the pointers
    // of the outer levels stay valid until they are popped.
    struct nivel {
        json* contenedor;
        std::string puntero;
    };

    // Skips blanks, commas and colons after the last token. In `[10, 20]`, fin_anterior_ after 10
    // lands on the comma or just past it; either way the skip reaches offset 5, where 20 starts.
    // The value is clamped to the text's length.
    std::size_t inicio_siguiente() const {
        std::size_t pos = std::min(fin_anterior_, texto_.size());
        while (pos < texto_.size() &&
               std::string_view(" \t\r\n,:").find(texto_[pos]) != std::string_view::npos) {
            ++pos;
        }
        return pos;
    }

    // Puts a value in its place and returns it with its pointer.
    std::pair<json*, std::string> colocar(json v) {
        const std::size_t inicio = inicio_siguiente();
        // Moved only after the start is taken, so the next value's search begins where this one
        // ended.
        fin_anterior_ = tomados_;
        json* colocado = &raiz;
        std::string puntero;
        // An empty stack means this value is the root, whose pointer stays "".
        if (pila_.empty()) {
            raiz = std::move(v);
        } else if (json& padre = *pila_.back().contenedor; padre.is_array()) {
            // The index is the size before the push, so the first element of "/questions" gets
            // "/questions/0".
            puntero = pila_.back().puntero + "/" + std::to_string(padre.size());
            padre.push_back(std::move(v));
            colocado = &padre.back();
        } else {
            puntero = pila_.back().puntero + "/" + escapar_clave(clave_);
            // clave_ is the key given by the key() call just before this value.
            colocado = &(padre[clave_] = std::move(v));
        }
        inicio_valor[puntero] = inicio;
        return {colocado, puntero};
    }

    bool valor(json v) {
        colocar(std::move(v));
        return true;
    }

    // The container is placed first so that it has a pointer and a recorded start, even when the
    // depth check then refuses it.
    bool abrir(json vacio) {
        auto [contenedor, puntero] = colocar(std::move(vacio));
        if (pila_.size() == PROFUNDIDAD_MAXIMA) {
            error = problema{inicio_valor[puntero],
                             "nested deeper than " + std::to_string(PROFUNDIDAD_MAXIMA) + " levels"};
            return false;
        }
        pila_.push_back({contenedor, puntero});
        return true;
    }

    bool cerrar() {
        // Moves past the closing bracket, so the next value's start is found after it.
        fin_anterior_ = tomados_;
        pila_.pop_back();
        return true;
    }

    std::string_view texto_;
    const std::size_t& tomados_;
    std::size_t fin_anterior_ = 0;
    std::vector<nivel> pila_;
    // Key of the member whose value the parser reports next.
    std::string clave_;
};

// An unsigned value above the int64 range saturates: 18446744073709551615 becomes
// 9223372036854775807, rather than wrapping to a negative number. Floats never get here, because
// callers first test is_number_integer.
std::int64_t entero(const json& valor) {
    if (valor.is_number_unsigned()) {
        return static_cast<std::int64_t>(
            std::min<std::uint64_t>(valor.get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
    }
    return valor.get<std::int64_t>();
}

// Checks the document's shape and moves its values into the library's rows.
class lector_documento {
public:
    lector_documento(const lector_posiciones& documento, libreria_entrada& entrada)
        : documento_(documento), entrada_(entrada) {}

    // Collects every problem instead of stopping at the first one: unknown top-level keys, then
    // checkid, categories and questions. A root that is not an object gives only one problem.
    std::vector<problema> leer() {
        const json& raiz = documento_.raiz;
        if (!raiz.is_object()) {
            anotar(valor_en(""),
                   "the document must be an object with \"questions\" (and \"checkid\", \"categories\")");
            return problemas_;
        }
        claves_conocidas("", raiz, {"checkid", "categories", "questions"});
        if (const auto checkid = raiz.find("checkid"); checkid != raiz.end()) leer_checkid(*checkid);
        if (const auto categorias = raiz.find("categories"); categorias != raiz.end())
            leer_categorias(*categorias);
        const auto preguntas = raiz.find("questions");
        if (preguntas == raiz.end()) {
            anotar(valor_en(""), "the document has no \"questions\" list");
        } else if (!preguntas->is_array()) {
            anotar(valor_en("/questions"), "\"questions\" must be a list of question objects");
        } else {
            for (std::size_t i = 0; i < preguntas->size(); ++i) {
                leer_pregunta((*preguntas)[i], "/questions/" + std::to_string(i));
            }
        }
        return problemas_;
    }

private:
    std::size_t valor_en(const std::string& puntero) const {
        return buscar(documento_.inicio_valor, puntero);
    }
    std::size_t clave_en(const std::string& puntero) const {
        return buscar(documento_.inicio_clave, puntero);
    }

    // A pointer with no recorded start falls back to offset 0.
    static std::size_t buscar(const std::map<std::string, std::size_t>& mapa, const std::string& puntero) {
        const auto encontrado = mapa.find(puntero);
        return encontrado == mapa.end() ? 0 : encontrado->second;
    }

    // Any problem marks the entry as incomplete.
    void anotar(std::size_t desplazamiento, std::string mensaje) {
        problemas_.push_back({desplazamiento, std::move(mensaje)});
        entrada_.completa = false;
    }

    // Each unknown key is reported at its key's offset, and the message lists the allowed keys, as
    // in "expected "checkid", "categories", "questions"".
    void claves_conocidas(const std::string& puntero, const json& objeto,
                          std::vector<std::string> conocidas) {
        for (const auto& [clave, valor] : objeto.items()) {
            if (std::find(conocidas.begin(), conocidas.end(), clave) != conocidas.end()) continue;
            std::string lista;
            for (const std::string& conocida : conocidas)
                lista += (lista.empty() ? "\"" : ", \"") + conocida + "\"";
            anotar(clave_en(puntero + "/" + escapar_clave(clave)),
                   "unknown key \"" + clave + "\"; expected " + lista);
        }
    }

    void leer_checkid(const json& checkid) {
        // A float such as 3.0 fails this test; the range is not checked here, only the value and
        // its offset are stored.
        if (!checkid.is_number_integer()) {
            anotar(valor_en("/checkid"),
                   "\"checkid\" must be a whole number from 0 to " + std::to_string(CHECKID_MAXIMO));
            return;
        }
        entrada_.checkid = numero_entrada{entero(checkid), valor_en("/checkid")};
    }

    void leer_categorias(const json& categorias) {
        if (!categorias.is_array()) {
            anotar(valor_en("/categories"), "\"categories\" must be a list of names");
            return;
        }
        for (std::size_t i = 0; i < categorias.size(); ++i) {
            std::optional<texto_entrada> nombre = texto(categorias[i], "/categories/" + std::to_string(i),
                                                        "each category must be a name in quotes");
            // A category that is not text still gets an empty entry, so the names after it keep
            // their positions.
            entrada_.categorias.push_back(nombre.value_or(texto_entrada{}));
        }
    }

    std::optional<texto_entrada> texto(const json& valor, const std::string& puntero,
                                       const std::string& mensaje) {
        if (!valor.is_string()) {
            anotar(valor_en(puntero), mensaje);
            return std::nullopt;
        }
        return texto_entrada{valor.get<std::string>(), valor_en(puntero)};
    }

    // The member `clave` of a question, or a problem at the question when it is missing.
    const json* miembro(const json& pregunta, const std::string& puntero, const std::string& clave) {
        const auto encontrado = pregunta.find(clave);
        if (encontrado != pregunta.end()) return &*encontrado;
        anotar(valor_en(puntero), "this question has no \"" + clave + "\"");
        return nullptr;
    }

    // A row is pushed even when parts are missing or wrong, so rows match the questions list one
    // for one. The row's offset is the start of the question object.
    void leer_pregunta(const json& pregunta, const std::string& puntero) {
        if (!pregunta.is_object()) {
            anotar(valor_en(puntero),
                   "each question must be an object with \"question\", \"answers\" and "
                   "\"correct\"");
            return;
        }
        claves_conocidas(puntero, pregunta, {"category", "question", "answers", "correct"});
        fila_entrada fila;
        fila.desplazamiento = valor_en(puntero);
        // A missing "category" leaves the row's category unset and raises no problem.
        leer_categoria(pregunta, puntero, fila.categoria);
        if (const json* texto_pregunta = miembro(pregunta, puntero, "question")) {
            fila.pregunta =
                texto(*texto_pregunta, puntero + "/question", "\"question\" must be a text in quotes");
        }
        if (const json* respuestas = miembro(pregunta, puntero, "answers"))
            leer_respuestas(*respuestas, puntero, fila);
        if (const json* correcta = miembro(pregunta, puntero, "correct")) {
            // Only a whole number is accepted, so 2.0 is refused; the range 1 to 4 is not checked
            // here.
            if (correcta->is_number_integer()) {
                fila.correcta = numero_entrada{entero(*correcta), valor_en(puntero + "/correct")};
            } else {
                anotar(valor_en(puntero + "/correct"), "\"correct\" must be a whole number from 1 to 4");
            }
        }
        entrada_.filas.push_back(std::move(fila));
    }

    void leer_categoria(const json& pregunta, const std::string& puntero, categoria_entrada& categoria) {
        const auto encontrada = pregunta.find("category");
        if (encontrada == pregunta.end()) return;
        const std::size_t inicio = valor_en(puntero + "/category");
        if (encontrada->is_number_integer()) {
            categoria.numero = numero_entrada{entero(*encontrada), inicio};
        } else if (encontrada->is_string()) {
            categoria.nombre = texto_entrada{encontrada->get<std::string>(), inicio};
        } else {
            anotar(inicio, "\"category\" must be a category number (0 for none) or a name");
        }
    }

    void leer_respuestas(const json& respuestas, const std::string& puntero, fila_entrada& fila) {
        const std::string lista = puntero + "/answers";
        // A wrong shape leaves all four answers unset and gives one problem for the whole list.
        if (!respuestas.is_array() || respuestas.size() != 4) {
            anotar(valor_en(lista), "\"answers\" must be a list of 4 texts");
            return;
        }
        // Each answer that is not text is reported on its own, and the valid ones are still kept.
        for (std::size_t n = 0; n < 4; ++n) {
            fila.respuestas[n] =
                texto(respuestas[n], lista + "/" + std::to_string(n), "each answer must be a text in quotes");
        }
    }

    const lector_posiciones& documento_;
    libreria_entrada& entrada_;
    std::vector<problema> problemas_;
};

}  // namespace

std::vector<problema> leer_json(std::string_view texto, libreria_entrada& entrada) {
    entrada.textos_vacios_permitidos = true;
    // Declared before the reader and the iterators that refer to it, so it outlives both.
    std::size_t tomados = 0;
    lector_posiciones documento(texto, tomados);
    const iterador_contado inicio(texto.data(), &tomados);
    const iterador_contado fin(texto.data() + texto.size(), &tomados);
    // The parse can fail through its return value or through a callback's error. An error the
    // reader did not record falls back to a generic problem at offset 0.
    if (!json::sax_parse(inicio, fin, &documento) || documento.error) {
        return {documento.error.value_or(problema{0, "the text is not JSON"})};
    }
    return lector_documento(documento, entrada).leer();
}

std::string escribir_json(const libreria& lib) {
    // ordered_json keeps insertion order, so keys come out as checkid, categories, questions, and
    // within each question as category, question, answers, correct.
    nlohmann::ordered_json documento;
    documento["checkid"] = lib.checkid;
    documento["categories"] = nlohmann::ordered_json::array();
    // Clamping keeps a negative or too large num_categorias from reading outside
    // nombres_categorias; a count of -1 writes an empty list.
    for (std::int32_t slot = 0; slot < std::clamp(lib.num_categorias, 0, MAX_CATEGORIAS); ++slot) {
        documento["categories"].push_back(texto_utf8(lib.nombres_categorias[slot]));
    }
    documento["questions"] = nlohmann::ordered_json::array();
    for (const registro_pregunta* r : preguntas_de(lib)) {
        documento["questions"].push_back({{"category", r->categoria},
                                          {"question", texto_utf8(r->pregunta)},
                                          {"answers",
                                           {texto_utf8(r->respuesta1), texto_utf8(r->respuesta2),
                                            texto_utf8(r->respuesta3), texto_utf8(r->respuesta4)}},
                                          {"correct", r->correcta}});
    }
    // Two-space indentation, ending with a newline.
    return documento.dump(2) + "\n";
}
