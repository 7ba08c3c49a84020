#include "formatos/moodlexml_llana.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "formatos/texto/ocho_bytes.h"
#include "formatos/texto/texto_html.h"

namespace quizena {

namespace {

// Deeper than a question's answer, its feedback and the feedback's text: pugixml reads the rest.
constexpr int MAX_HONDURA = 6;
// Attributes kept of one tag; a tag with more is left to pugixml.
constexpr std::size_t MAX_ATRIBUTOS = 4;

// What each byte can be in markup. Names are taken in ASCII only: every such name is one to pugixml too,
// which also takes other bytes. FUERA_DE_VALOR: what pugixml would change in an attribute's value (a
// reference, a blank other than the space), '<', and the other control characters, which no bank writes
// there.
enum : unsigned char { INICIO_DE_NOMBRE = 1, EN_NOMBRE = 2, BLANCO = 4, FUERA_DE_VALOR = 8 };
constexpr std::array<unsigned char, 256> CLASES = [] {
    std::array<unsigned char, 256> clases{};
    const auto marcar = [&](char c, unsigned char clase) { clases[static_cast<unsigned char>(c)] |= clase; };
    for (char c = 'a'; c <= 'z'; ++c) marcar(c, INICIO_DE_NOMBRE | EN_NOMBRE);
    for (char c = 'A'; c <= 'Z'; ++c) marcar(c, INICIO_DE_NOMBRE | EN_NOMBRE);
    for (const char c : {'_', ':'}) marcar(c, INICIO_DE_NOMBRE | EN_NOMBRE);
    for (char c = '0'; c <= '9'; ++c) marcar(c, EN_NOMBRE);
    for (const char c : {'-', '.'}) marcar(c, EN_NOMBRE);
    for (const char c : {' ', '\t', '\n', '\r'}) marcar(c, BLANCO);
    for (const char c : {'&', '<'}) marcar(c, FUERA_DE_VALOR);
    for (char c = 0; c < ' '; ++c) marcar(c, FUERA_DE_VALOR);
    return clases;
}();

bool es_de(char c, unsigned char clase) { return (CLASES[static_cast<unsigned char>(c)] & clase) != 0; }

// Whether the `texto.size()` bytes from `bytes` on, all of them in the piece, are `texto`: a name of four
// to sixteen bytes is two loads on each side, where a byte loop would take a test per byte.
inline bool mismos_bytes(const char* bytes, std::string_view texto) {
    const auto iguales_en = [&](auto ancho, std::size_t desde) {
        decltype(ancho) uno = 0;
        decltype(ancho) otro = 0;
        std::memcpy(&uno, bytes + desde, sizeof uno);
        std::memcpy(&otro, texto.data() + desde, sizeof otro);
        return uno == otro;
    };
    const std::size_t n = texto.size();
    if (n >= sizeof(std::uint64_t)) {
        for (std::size_t i = 0; i + sizeof(std::uint64_t) < n; i += sizeof(std::uint64_t)) {
            if (!iguales_en(std::uint64_t{}, i)) return false;
        }
        return iguales_en(std::uint64_t{}, n - sizeof(std::uint64_t));
    }
    if (n >= sizeof(std::uint32_t)) {
        return iguales_en(std::uint32_t{}, 0) && iguales_en(std::uint32_t{}, n - sizeof(std::uint32_t));
    }
    return std::equal(texto.begin(), texto.end(), bytes);
}

bool todo_blancos(std::string_view texto) {
    return std::all_of(texto.begin(), texto.end(), [](char c) { return es_de(c, BLANCO); });
}

// Unset until read, as a plain aggregate: a start tag is read for every element, and setting the places
// of all its attributes each time would cost more than reading the few it has.
struct atributo {
    const char* nombre;
    std::size_t largo_del_nombre;
    const char* valor;
    std::size_t largo_del_valor;
};

struct etiqueta {
    std::string_view nombre;
    std::array<atributo, MAX_ATRIBUTOS> atributos;
    std::size_t cuantos = 0;
    bool vacia = false;  // written "<x/>"

    // The first attribute of that name, as pugixml gives it; `si_falta` when there is none.
    std::string_view atributo_o(std::string_view buscado, std::string_view si_falta) const {
        for (std::size_t i = 0; i < cuantos; ++i) {
            const atributo& leido = atributos[i];
            if (std::string_view(leido.nombre, leido.largo_del_nombre) == buscado)
                return {leido.valor, leido.largo_del_valor};
        }
        return si_falta;
    }
};

// The character data of an element that holds nothing else: absent, or one run as it is written.
using parte = std::optional<std::string_view>;

// What the reading takes of a container element (questiontext, answer): two attributes and its first
// <text>.
struct con_texto {
    std::string_view formato;
    std::string_view fraccion;
    bool tiene_texto = false;
    parte texto;
};

// Reads the markup at the cursor, every step strict: anything it does not know gives up (false), and the
// question is then read by pugixml.
class lector_llano {
public:
    explicit lector_llano(std::string_view texto) : p_(texto.data()), fin_(texto.data() + texto.size()) {}

    std::optional<pregunta_llana> leer_pregunta() {
        etiqueta pregunta;
        if (!leer_apertura(pregunta) || pregunta.nombre != "question" || pregunta.vacia ||
            pregunta.atributo_o("type", "") != "multichoice") {
            return std::nullopt;
        }
        std::optional<con_texto> enunciado;
        parte single;
        bool single_visto = false;
        std::array<con_texto, 4> respuestas;
        std::size_t cuantas = 0;
        etiqueta hijo;
        while (siguiente_hijo(pregunta.nombre, hijo)) {
            if (hijo.nombre == "questiontext" && !enunciado) {
                enunciado.emplace();
                if (!leer_con_texto(hijo, *enunciado)) return std::nullopt;
            } else if (hijo.nombre == "single" && !single_visto) {
                single_visto = true;
                if (!leer_hoja(hijo, single)) return std::nullopt;
            } else if (hijo.nombre == "answer") {
                if (cuantas == respuestas.size() || !leer_con_texto(hijo, respuestas[cuantas]))
                    return std::nullopt;
                ++cuantas;
            } else if (!saltar(hijo, 2)) {
                return std::nullopt;
            }
        }
        if (!cerrado_ || p_ != fin_ || cuantas != respuestas.size() || !enunciado) return std::nullopt;
        // A <single> with no character data reads as its default, "true".
        if (single && *single != "true" && *single != "1") return std::nullopt;
        return de_la_forma_del_juego(*enunciado, respuestas);
    }

private:
    static std::optional<pregunta_llana> de_la_forma_del_juego(const con_texto& enunciado,
                                                               const std::array<con_texto, 4>& respuestas) {
        pregunta_llana llana;
        std::size_t correctas = 0;
        for (std::size_t n = 0; n < respuestas.size(); ++n) {
            const std::optional<double> valor = valor_de_fraccion(respuestas[n].fraccion);
            if (!valor || (*valor > 0 && *valor != 100)) return std::nullopt;
            if (*valor == 100) ++correctas;
            const std::optional<std::string_view> texto = texto_guardado(respuestas[n]);
            if (!texto) return std::nullopt;
            llana.respuestas[n] = *texto;
        }
        const std::optional<std::string_view> texto = texto_guardado(enunciado);
        if (correctas != 1 || !texto) return std::nullopt;
        llana.enunciado = *texto;
        return llana;
    }

    // The text as the reader stores it, when that is a part of the bytes.
    static std::optional<std::string_view> texto_guardado(const con_texto& elemento) {
        if (!elemento.tiene_texto) return std::nullopt;
        const std::string_view valor = elemento.texto.value_or("");
        if (!formato_html(elemento.formato)) return valor;
        return html_llano(valor);
    }

    bool al_principio(std::string_view marca) const {
        return static_cast<std::size_t>(fin_ - p_) >= marca.size() && mismos_bytes(p_, marca);
    }
    bool ante(char c) const { return p_ != fin_ && *p_ == c; }

    // Blanks and names stop at the piece's last byte, a '>', at the latest: no other end to test.
    void saltar_blancos() {
        if (p_ == fin_) return;
        while (es_de(*p_, BLANCO)) ++p_;
    }

    // A name, or an empty one when there is none at the cursor.
    std::string_view leer_nombre() {
        const char* inicio = p_;
        if (p_ == fin_ || !es_de(*p_, INICIO_DE_NOMBRE)) return {};
        while (es_de(*++p_, EN_NOMBRE)) {
        }
        return {inicio, static_cast<std::size_t>(p_ - inicio)};
    }

    // An attribute's value between its quotes, free of what pugixml would change in it (references,
    // blanks other than the space) and of '<'.
    bool leer_valor(std::string_view& valor) {
        if (!ante('"') && !ante('\'')) return false;
        const char comilla = *p_++;
        const char* inicio = p_;
        // Byte by byte: most values are a few bytes long ("0", "html"), too few for a word at a time.
        for (; p_ != fin_ && *p_ != comilla; ++p_) {
            if (es_de(*p_, FUERA_DE_VALOR)) return false;
        }
        if (p_ == fin_) return false;
        valor = {inicio, static_cast<std::size_t>(p_++ - inicio)};
        return true;
    }

    // A start tag, from its '<' to past its '>'.
    bool leer_apertura(etiqueta& leida) {
        if (!ante('<')) return false;
        ++p_;
        leida.nombre = leer_nombre();
        leida.cuantos = 0;
        if (leida.nombre.empty()) return false;
        for (;;) {
            const char* antes = p_;
            saltar_blancos();
            if (ante('>') || al_principio("/>")) {
                leida.vacia = *p_ == '/';
                p_ += leida.vacia ? 2 : 1;
                return true;
            }
            // An attribute after blanks: name="value", with nothing around the '='.
            if (p_ == antes || leida.cuantos == MAX_ATRIBUTOS) return false;
            const std::string_view nombre = leer_nombre();
            if (nombre.empty() || !ante('=')) return false;
            ++p_;
            std::string_view valor;
            if (!leer_valor(valor)) return false;
            leida.atributos[leida.cuantos++] = {nombre.data(), nombre.size(), valor.data(), valor.size()};
        }
    }

    // The end tag of `nombre`, from its '<' to past its '>'.
    bool leer_cierre(std::string_view nombre) {
        if (!al_principio("</")) return false;
        p_ += 2;
        // The name, and no more of one: a '>' follows it at the latest.
        if (static_cast<std::size_t>(fin_ - p_) <= nombre.size() || !mismos_bytes(p_, nombre)) return false;
        p_ += nombre.size();
        if (es_de(*p_, EN_NOMBRE)) return false;
        saltar_blancos();
        if (!ante('>')) return false;
        ++p_;
        return true;
    }

    // The next child element of the element `padre` is in, its start tag read, with nothing but blanks
    // before it; false at the end tag of `padre` (cerrado_) or at anything else.
    bool siguiente_hijo(std::string_view padre, etiqueta& hijo) {
        saltar_blancos();
        if (al_principio("</")) {
            cerrado_ = leer_cierre(padre);
            return false;
        }
        cerrado_ = false;
        return leer_apertura(hijo);
    }

    // Character data of any kind up to the next '<', which must be there. Most often the cursor is at it
    // already, and a call to memchr would cost more than the test.
    bool saltar_caracteres() {
        if (ante('<')) return true;
        const void* menor = std::memchr(p_, '<', static_cast<std::size_t>(fin_ - p_));
        p_ = menor ? static_cast<const char*>(menor) : fin_;
        return menor != nullptr;
    }

    // A CDATA section, its content with no carriage return (which pugixml would turn into a line feed).
    bool leer_cdata(std::string_view& contenido) {
        constexpr std::string_view APERTURA = "<![CDATA[";
        constexpr std::string_view CIERRE = "]]>";
        if (!al_principio(APERTURA)) return false;
        const std::string_view resto(p_ + APERTURA.size(),
                                     static_cast<std::size_t>(fin_ - p_) - APERTURA.size());
        const std::size_t fin = resto.find(CIERRE);
        if (fin == std::string_view::npos) return false;
        contenido = resto.substr(0, fin);
        p_ = contenido.data() + fin + CIERRE.size();
        return contenido.find('\r') == std::string_view::npos;
    }

    // The content of an element that holds only character data, and its end tag: nothing, one run of
    // characters with no reference and no carriage return, or one CDATA section. A run of nothing but
    // blanks, which pugixml keeps or drops by what surrounds it, is left to pugixml.
    bool leer_hoja(const etiqueta& hoja, parte& contenido) {
        contenido.reset();
        if (hoja.vacia) return true;
        std::string_view leida;
        if (al_principio("<![CDATA[")) {
            if (!leer_cdata(leida)) return false;
            contenido = leida;
        } else {
            const char* inicio = p_;
            p_ = ocho_bytes::primera_de(p_, fin_, '<', '&', '\r');
            if (p_ == fin_ || *p_ != '<') return false;
            const std::string_view caracteres(inicio, static_cast<std::size_t>(p_ - inicio));
            if (!caracteres.empty()) {
                if (todo_blancos(caracteres)) return false;
                contenido = caracteres;
            }
        }
        return leer_cierre(hoja.nombre);
    }

    // An element whose first <text> is the text to read (questiontext, answer): blanks between its
    // children, and every other child skipped.
    bool leer_con_texto(const etiqueta& apertura, con_texto& leido) {
        leido.formato = apertura.atributo_o("format", "html");
        leido.fraccion = apertura.atributo_o("fraction", "");
        if (apertura.vacia) return true;
        etiqueta hijo;
        while (siguiente_hijo(apertura.nombre, hijo)) {
            if (hijo.nombre == "text" && !leido.tiene_texto) {
                leido.tiene_texto = true;
                if (!leer_hoja(hijo, leido.texto)) return false;
            } else if (!saltar(hijo, 3)) {
                return false;
            }
        }
        return cerrado_;
    }

    // An element of no interest at that depth below the question, its start tag read: character data and
    // CDATA sections of any kind, and child elements, up to its end tag.
    bool saltar(const etiqueta& apertura, int hondura) {
        if (apertura.vacia) return true;
        if (hondura > MAX_HONDURA) return false;
        std::string_view cdata;
        etiqueta hijo;
        for (;;) {
            if (!saltar_caracteres()) return false;
            if (al_principio("</")) return leer_cierre(apertura.nombre);
            if (al_principio("<![CDATA[")) {
                if (!leer_cdata(cdata)) return false;
            } else if (!leer_apertura(hijo) || !saltar(hijo, hondura + 1)) {
                return false;
            }
        }
    }

    const char* p_;
    const char* fin_;
    bool cerrado_ = false;  // siguiente_hijo stopped at its parent's end tag
};

}  // namespace

std::optional<double> valor_de_fraccion(std::string_view cifras) {
    // What nearly every answer says, without the general conversion.
    if (cifras == "0") return 0.0;
    if (cifras == "100") return 100.0;
    double valor = 0;
    const auto [fin, error] = std::from_chars(cifras.data(), cifras.data() + cifras.size(), valor);
    if (cifras.empty() || error != std::errc() || fin != cifras.data() + cifras.size()) return std::nullopt;
    return valor;
}

bool formato_html(std::string_view formato) { return formato == "html" || formato == "moodle_auto_format"; }

std::optional<pregunta_llana> leer_pregunta_llana(std::string_view pieza) {
    if (!pieza.ends_with('>')) return std::nullopt;  // see lector_llano::saltar_blancos
    return lector_llano(pieza).leer_pregunta();
}

}  // namespace quizena
