#include "formatos/moodlexml_llana.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "formatos/texto/ocho_bytes.h"
#include "formatos/texto/texto_html.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quizena {

namespace {

// Deeper than a question's answer, its feedback and the feedback's text: pugixml reads the rest.
constexpr int MAX_HONDURA = 6;

constexpr std::string_view APERTURA_CDATA = "<![CDATA[";
constexpr std::string_view CIERRE_CDATA = "]]>";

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

std::uint32_t cuatro_bytes(const char* bytes) {
    std::uint32_t valor = 0;
    std::memcpy(&valor, bytes, sizeof valor);
    return valor;
}

#if defined(__SSE2__)
// Where the machine has the instructions for it (every x86-64 does), sixteen bytes are compared at once.
constexpr std::size_t BLOQUE = 16;

__m128i bloque(const char* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }
#endif

// Whether the `n` bytes from `uno` on are those from `otro` on: sixteen or eight at a time, the last
// block overlapping the one before, and four at a time below eight, where a byte loop would take a test
// per byte. Every load is within the `n` bytes.
bool mismos_bytes(const char* uno, const char* otro, std::size_t n) {
#if defined(__SSE2__)
    if (n >= BLOQUE) {
        const std::size_t ultimo = n - BLOQUE;
        __m128i iguales = _mm_cmpeq_epi8(bloque(uno + ultimo), bloque(otro + ultimo));
        for (std::size_t i = 0; i < ultimo; i += BLOQUE)
            iguales = _mm_and_si128(iguales, _mm_cmpeq_epi8(bloque(uno + i), bloque(otro + i)));
        return _mm_movemask_epi8(iguales) == 0xFFFF;
    }
#endif
    using ocho_bytes::palabra;
    if (n >= sizeof(std::uint64_t)) {
        const std::size_t ultima = n - sizeof(std::uint64_t);
        std::uint64_t distintos = palabra(uno + ultima) ^ palabra(otro + ultima);
        for (std::size_t i = 0; i < ultima; i += sizeof(std::uint64_t))
            distintos |= palabra(uno + i) ^ palabra(otro + i);
        return distintos == 0;
    }
    if (n >= sizeof(std::uint32_t)) {
        const std::size_t ultima = n - sizeof(std::uint32_t);
        return ((cuatro_bytes(uno) ^ cuatro_bytes(otro)) |
                (cuatro_bytes(uno + ultima) ^ cuatro_bytes(otro + ultima))) == 0;
    }
    return std::equal(uno, uno + n, otro);
}

bool todo_blancos(std::string_view texto) {
    return std::all_of(texto.begin(), texto.end(), [](char c) { return es_de(c, BLANCO); });
}

// The elements the reading looks for by name.
enum class clase_de_elemento : std::uint8_t { otro, question, questiontext, single, answer, text };

clase_de_elemento clase_llamada(std::string_view nombre) {
    if (nombre == "text") return clase_de_elemento::text;
    if (nombre == "answer") return clase_de_elemento::answer;
    if (nombre == "questiontext") return clase_de_elemento::questiontext;
    if (nombre == "single") return clase_de_elemento::single;
    if (nombre == "question") return clase_de_elemento::question;
    return clase_de_elemento::otro;
}

// What an answer's fraction makes of it: wrong at nothing or less, right at 100, and anything else
// (part of the marks, no number) is for the tree to name.
enum class valor_de_respuesta : std::uint8_t { ninguno, mala, buena };

valor_de_respuesta valor_de(std::string_view fraccion) {
    const std::optional<double> valor = valor_de_fraccion(fraccion);
    if (!valor || (*valor > 0 && *valor != 100)) return valor_de_respuesta::ninguno;
    return *valor == 100 ? valor_de_respuesta::buena : valor_de_respuesta::mala;
}

// A start tag: its name, and what the first attribute of each name the reading looks at says, as
// pugixml's attribute() gives the first.
struct etiqueta {
    std::string_view nombre;
    clase_de_elemento cual = clase_de_elemento::otro;
    bool vacia = false;                            // written "<x/>"
    std::optional<std::size_t> tramo_de_fraccion;  // the run of an <answer>'s fraction, by number
    bool de_opcion_multiple = false;               // type="multichoice"
    bool html = true;                              // a format that is HTML, or none
    valor_de_respuesta fraccion = valor_de_respuesta::ninguno;
};

// The character data of an element that holds nothing else: absent, or one run as it is written.
using parte = std::optional<std::string_view>;

// What the reading takes of a container element (questiontext, answer): its format and fraction and its
// first <text>.
struct con_texto {
    bool html = true;
    valor_de_respuesta fraccion = valor_de_respuesta::ninguno;
    bool tiene_texto = false;
    parte texto;
};

// What the reading of a question's markup found, before its texts are judged.
struct lectura_llana {
    bool con_enunciado = false;
    con_texto enunciado;
    std::array<con_texto, 4> respuestas;
    parte single;
};

// Which text of the question a run of character data is: the question's, an answer's (1 to 4), the
// <single>'s, or none that the reading keeps.
enum class papel : std::uint8_t {
    enunciado,
    respuesta_1,
    respuesta_2,
    respuesta_3,
    respuesta_4,
    single,
    ninguno
};

papel papel_de_respuesta(std::size_t n) {
    return static_cast<papel>(static_cast<std::size_t>(papel::respuesta_1) + n);
}

parte& parte_de(lectura_llana& lectura, papel quien) {
    if (quien == papel::enunciado) return lectura.enunciado.texto;
    if (quien == papel::single) return lectura.single;
    return lectura.respuestas[static_cast<std::size_t>(quien) - static_cast<std::size_t>(papel::respuesta_1)]
        .texto;
}

// The runs of a question whose bytes the reading does not take as they are: character data that may
// hold anything (in an element it skips), the character data of a text, a CDATA section's content, and
// the value of an answer's fraction (which moves from answer to answer between questions).
enum class clase_de_tramo : std::uint8_t { caracteres, texto, cdata, fraccion };

// Where an attribute's value that starts at `desde` ends: at the quote that opened it, the byte before
// `desde`, free of what pugixml would change in a value (references, blanks other than the space) and of
// '<'; nothing when it is not so. Byte by byte: most values are a few bytes long ("0", "html").
const char* fin_de_valor(const char* desde, const char* fin) {
    const char comilla = desde[-1];
    for (; desde != fin && *desde != comilla; ++desde) {
        if (es_de(*desde, FUERA_DE_VALOR)) return nullptr;
    }
    return desde == fin ? nullptr : desde;
}

// Where a run that starts at `desde` ends, as the reading finds that end; nothing when the run does not
// end in the piece or holds what the reading leaves to pugixml.
const char* fin_de_tramo(clase_de_tramo clase, const char* desde, const char* fin) {
    switch (clase) {
        case clase_de_tramo::caracteres:
            // Most often empty: the next tag follows at once.
            if (desde != fin && *desde == '<') return desde;
            return static_cast<const char*>(std::memchr(desde, '<', static_cast<std::size_t>(fin - desde)));
        case clase_de_tramo::texto: {
            // With no reference or carriage return, which pugixml would change, and not all blanks, which
            // pugixml keeps or drops by what surrounds them.
            const char* hasta = ocho_bytes::primera_de(desde, fin, '<', '&', '\r');
            if (hasta == fin || *hasta != '<') return nullptr;
            if (hasta != desde && todo_blancos({desde, static_cast<std::size_t>(hasta - desde)}))
                return nullptr;
            return hasta;
        }
        case clase_de_tramo::cdata:
            // With no carriage return, which pugixml would turn into a line feed.
            for (const char* hasta = desde;; ++hasta) {
                hasta = ocho_bytes::primera_de(hasta, fin, ']', '\r', '\r');
                if (hasta == fin || *hasta == '\r') return nullptr;
                if (static_cast<std::size_t>(fin - hasta) >= CIERRE_CDATA.size() &&
                    mismos_bytes(hasta, CIERRE_CDATA.data(), CIERRE_CDATA.size()))
                    return hasta;
            }
        case clase_de_tramo::fraccion:
            return fin_de_valor(desde, fin);
    }
    return nullptr;
}

// What a run that is one of the question's texts or an answer's fraction makes of the reading: a text of
// character data is none when empty, a CDATA section is its content even then.
void tomar_tramo(lectura_llana& lectura, clase_de_tramo clase, papel quien, const char* desde,
                 const char* hasta) {
    const std::string_view bytes(desde, static_cast<std::size_t>(hasta - desde));
    if (clase == clase_de_tramo::fraccion) {
        lectura.respuestas[static_cast<std::size_t>(quien) - static_cast<std::size_t>(papel::respuesta_1)]
            .fraccion = valor_de(bytes);
    } else if (clase == clase_de_tramo::texto && bytes.empty()) {
        parte_de(lectura, quien).reset();
    } else {
        parte_de(lectura, quien) = bytes;
    }
}

// A run, by where it lies in its piece.
struct tramo {
    std::size_t desde;
    std::size_t hasta;
    clase_de_tramo clase;
    papel quien;
};

// Reads the markup at the cursor, every step strict: anything it does not know gives up (false), and the
// question is then read by pugixml. Notes each run it passes over in `tramos`.
class lector_llano {
public:
    lector_llano(std::string_view pieza, std::vector<tramo>& tramos)
        : inicio_(pieza.data()), p_(pieza.data()), fin_(pieza.data() + pieza.size()), tramos_(tramos) {
        tramos_.clear();
    }

    std::optional<lectura_llana> leer_pregunta() {
        etiqueta pregunta;
        if (!leer_apertura(pregunta) || pregunta.cual != clase_de_elemento::question || pregunta.vacia ||
            !pregunta.de_opcion_multiple) {
            return std::nullopt;
        }
        bool single_visto = false;
        std::size_t cuantas = 0;
        etiqueta hijo;
        while (siguiente_hijo(pregunta.nombre, hijo)) {
            if (hijo.cual == clase_de_elemento::questiontext && !lectura_.con_enunciado) {
                lectura_.con_enunciado = true;
                if (!leer_con_texto(hijo, lectura_.enunciado, papel::enunciado)) return std::nullopt;
            } else if (hijo.cual == clase_de_elemento::single && !single_visto) {
                single_visto = true;
                if (!leer_hoja(hijo, papel::single)) return std::nullopt;
            } else if (hijo.cual == clase_de_elemento::answer) {
                if (cuantas == lectura_.respuestas.size()) return std::nullopt;
                if (hijo.tramo_de_fraccion)
                    tramos_[*hijo.tramo_de_fraccion].quien = papel_de_respuesta(cuantas);
                if (!leer_con_texto(hijo, lectura_.respuestas[cuantas], papel_de_respuesta(cuantas)))
                    return std::nullopt;
                ++cuantas;
            } else if (!saltar(hijo, 2)) {
                return std::nullopt;
            }
        }
        if (!cerrado_ || p_ != fin_ || cuantas != lectura_.respuestas.size() || !lectura_.con_enunciado)
            return std::nullopt;
        return lectura_;
    }

private:
    bool al_principio(std::string_view marca) const {
        return static_cast<std::size_t>(fin_ - p_) >= marca.size() &&
               mismos_bytes(p_, marca.data(), marca.size());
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

    // An attribute's value between its quotes, as fin_de_valor takes it, noted as a run when `anotado`.
    bool leer_valor(std::string_view& valor, bool anotado) {
        if (!ante('"') && !ante('\'')) return false;
        const char* desde = ++p_;
        const char* hasta = fin_de_valor(desde, fin_);
        if (!hasta) return false;
        if (anotado) anotar(desde, hasta, clase_de_tramo::fraccion, papel::ninguno);
        valor = {desde, static_cast<std::size_t>(hasta - desde)};
        p_ = hasta + 1;
        return true;
    }

    // A start tag, from its '<' to past its '>'.
    bool leer_apertura(etiqueta& leida) {
        if (!ante('<')) return false;
        ++p_;
        leida = {};
        leida.nombre = leer_nombre();
        if (leida.nombre.empty()) return false;
        leida.cual = clase_llamada(leida.nombre);
        atributos_vistos vistos;
        for (;;) {
            const char* antes = p_;
            saltar_blancos();
            if (ante('>') || al_principio("/>")) {
                leida.vacia = *p_ == '/';
                p_ += leida.vacia ? 2 : 1;
                return true;
            }
            // An attribute after blanks: name="value", with nothing around the '='.
            if (p_ == antes) return false;
            const std::string_view nombre = leer_nombre();
            if (nombre.empty() || !ante('=')) return false;
            ++p_;
            std::string_view valor;
            // The fraction of an answer is a run: which answer it belongs to is known once the answer is
            // counted.
            const bool fraccion =
                leida.cual == clase_de_elemento::answer && nombre == "fraction" && !vistos.fraccion;
            if (!leer_valor(valor, fraccion)) return false;
            if (fraccion) leida.tramo_de_fraccion = tramos_.size() - 1;
            tomar_atributo(nombre, valor, leida, vistos);
        }
    }

    struct atributos_vistos {
        bool tipo = false;
        bool formato = false;
        bool fraccion = false;
    };

    // What the reading looks at of an attribute, the first of each name.
    static void tomar_atributo(std::string_view nombre, std::string_view valor, etiqueta& leida,
                               atributos_vistos& vistos) {
        if (nombre == "type" && !vistos.tipo) {
            vistos.tipo = true;
            leida.de_opcion_multiple = valor == "multichoice";
        } else if (nombre == "format" && !vistos.formato) {
            vistos.formato = true;
            leida.html = formato_html(valor);
        } else if (nombre == "fraction" && !vistos.fraccion) {
            vistos.fraccion = true;
            leida.fraccion = valor_de(valor);
        }
    }

    // The end tag of `nombre`, from its '<' to past its '>'.
    bool leer_cierre(std::string_view nombre) {
        if (!al_principio("</")) return false;
        p_ += 2;
        // The name, and no more of one: a '>' follows it at the latest.
        if (static_cast<std::size_t>(fin_ - p_) <= nombre.size() ||
            !mismos_bytes(p_, nombre.data(), nombre.size()))
            return false;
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

    void anotar(const char* desde, const char* hasta, clase_de_tramo clase, papel quien) {
        tramos_.push_back({static_cast<std::size_t>(desde - inicio_),
                           static_cast<std::size_t>(hasta - inicio_), clase, quien});
    }

    // The run at the cursor, to its end, noted; nothing when the reading leaves it to pugixml.
    std::optional<std::string_view> leer_tramo(clase_de_tramo clase, papel quien) {
        const char* desde = p_;
        const char* hasta = fin_de_tramo(clase, p_, fin_);
        if (!hasta) return std::nullopt;
        anotar(desde, hasta, clase, quien);
        p_ = hasta;
        return std::string_view(desde, static_cast<std::size_t>(hasta - desde));
    }

    // A CDATA section, "<![CDATA[" at the cursor, to past its end.
    std::optional<std::string_view> leer_cdata(papel quien) {
        p_ += APERTURA_CDATA.size();
        const std::optional<std::string_view> contenido = leer_tramo(clase_de_tramo::cdata, quien);
        if (contenido) p_ += CIERRE_CDATA.size();
        return contenido;
    }

    // The content of an element that holds only character data, and its end tag: nothing, one run of
    // characters, or one CDATA section, as fin_de_tramo takes them.
    bool leer_hoja(const etiqueta& hoja, papel quien) {
        parte_de(lectura_, quien).reset();
        if (hoja.vacia) return true;
        const bool cdata = al_principio(APERTURA_CDATA);
        const std::optional<std::string_view> leida =
            cdata ? leer_cdata(quien) : leer_tramo(clase_de_tramo::texto, quien);
        if (!leida) return false;
        tomar_tramo(lectura_, cdata ? clase_de_tramo::cdata : clase_de_tramo::texto, quien, leida->data(),
                    leida->data() + leida->size());
        return leer_cierre(hoja.nombre);
    }

    // An element whose first <text> is the text to read (questiontext, answer): blanks between its
    // children, and every other child skipped.
    bool leer_con_texto(const etiqueta& abierto, con_texto& leido, papel quien) {
        leido.html = abierto.html;
        leido.fraccion = abierto.fraccion;
        if (abierto.vacia) return true;
        etiqueta hijo;
        while (siguiente_hijo(abierto.nombre, hijo)) {
            if (hijo.cual == clase_de_elemento::text && !leido.tiene_texto) {
                leido.tiene_texto = true;
                if (!leer_hoja(hijo, quien)) return false;
            } else if (!saltar(hijo, 3)) {
                return false;
            }
        }
        return cerrado_;
    }

    // An element of no interest at that depth below the question, its start tag read: character data and
    // CDATA sections of any kind, and child elements, up to its end tag.
    bool saltar(const etiqueta& abierto, int hondura) {
        if (abierto.vacia) return true;
        if (hondura > MAX_HONDURA) return false;
        etiqueta hijo;
        for (bool primero = true;; primero = false) {
            const char* desde = p_;
            const char* hasta = fin_de_tramo(clase_de_tramo::caracteres, p_, fin_);
            if (!hasta) return false;
            p_ = hasta;
            const bool al_cierre = al_principio("</");
            // Empty character data between two tags is left out of the notes: a piece that repeats this
            // one must then have nothing there either. An element's whole content is noted even when
            // empty, as the text of an element skipped (a feedback) is empty in some questions only.
            if (hasta != desde || (primero && al_cierre))
                anotar(desde, hasta, clase_de_tramo::caracteres, papel::ninguno);
            if (al_cierre) return leer_cierre(abierto.nombre);
            if (al_principio(APERTURA_CDATA)) {
                if (!leer_cdata(papel::ninguno)) return false;
            } else if (!leer_apertura(hijo) || !saltar(hijo, hondura + 1)) {
                return false;
            }
        }
    }

    const char* inicio_;
    const char* p_;
    const char* fin_;
    std::vector<tramo>& tramos_;
    lectura_llana lectura_;
    bool cerrado_ = false;  // siguiente_hijo stopped at its parent's end tag
};

// The texts of a question's reading, when it has the game's shape and they need no work.
std::optional<pregunta_llana> de_la_forma_del_juego(const lectura_llana& lectura) {
    // A <single> with no character data reads as its default, "true".
    if (lectura.single && *lectura.single != "true" && *lectura.single != "1") return std::nullopt;
    const auto texto_guardado = [](const con_texto& elemento) -> std::optional<std::string_view> {
        if (!elemento.tiene_texto) return std::nullopt;
        const std::string_view valor = elemento.texto.value_or("");
        if (!elemento.html) return valor;
        return html_llano(valor);
    };
    pregunta_llana llana;
    std::size_t correctas = 0;
    for (std::size_t n = 0; n < lectura.respuestas.size(); ++n) {
        const con_texto& respuesta = lectura.respuestas[n];
        if (respuesta.fraccion == valor_de_respuesta::ninguno) return std::nullopt;
        if (respuesta.fraccion == valor_de_respuesta::buena) ++correctas;
        const std::optional<std::string_view> texto = texto_guardado(respuesta);
        if (!texto) return std::nullopt;
        llana.respuestas[n] = *texto;
    }
    const std::optional<std::string_view> texto = texto_guardado(lectura.enunciado);
    if (correctas != 1 || !texto) return std::nullopt;
    llana.enunciado = *texto;
    return llana;
}

// A question read in full, kept as a model of the next: its bytes, the runs in them, and what its markup
// read as. A piece whose bytes outside its runs are those of the model, and whose runs end as the
// reading finds their ends, reads as the model did with its own texts: the reading's every step depends
// on the bytes outside the runs alone, and on where each run ends.
struct molde_de_pregunta {
    std::string bytes;
    std::vector<tramo> tramos;
    lectura_llana lectura;

    // The reading of `pieza` when it repeats the model; `recorridos`: how many of its bytes were gone
    // through, matched or not.
    std::optional<lectura_llana> repetir(std::string_view pieza, std::size_t& recorridos) const {
        lectura_llana repetida = lectura;
        const char* p = pieza.data();
        const bool repite = recorrer(pieza, p, repetida);
        recorridos = static_cast<std::size_t>(p - pieza.data());
        if (!repite) return std::nullopt;
        return repetida;
    }

private:
    bool recorrer(std::string_view pieza, const char*& p, lectura_llana& repetida) const {
        const char* const fin = pieza.data() + pieza.size();
        std::size_t en_el_molde = 0;
        // The model's bytes up to `hasta`, at the cursor.
        const auto mismas_marcas = [&](std::size_t hasta) {
            const std::size_t largo = hasta - en_el_molde;
            if (static_cast<std::size_t>(fin - p) < largo ||
                !mismos_bytes(p, bytes.data() + en_el_molde, largo))
                return false;
            p += largo;
            return true;
        };
        for (const tramo& leido : tramos) {
            if (!mismas_marcas(leido.desde)) return false;
            const char* hasta = fin_de_tramo(leido.clase, p, fin);
            if (!hasta) return false;
            if (leido.quien != papel::ninguno) tomar_tramo(repetida, leido.clase, leido.quien, p, hasta);
            p = hasta;
            en_el_molde = leido.hasta;
        }
        return mismas_marcas(bytes.size()) && p == fin;
    }
};

}  // namespace

// The models of the questions read last, the one that served last first. Answers differ in their
// fractions, so that a bank whose right answer moves from place to place has a few shapes of question.
class moldes_de_pregunta {
public:
    // What the markup of `pieza` reads as: as a model's when it repeats one, else read in full, and then
    // kept as a model.
    std::optional<lectura_llana> leer(std::string_view pieza) {
        const bool comparado = comparar_ahora();
        if (comparado) {
            for (auto molde = moldes_.begin(); molde != moldes_.end(); ++molde) {
                std::size_t recorridos = 0;
                if (std::optional<lectura_llana> lectura = molde->repetir(pieza, recorridos)) {
                    std::rotate(moldes_.begin(), molde, std::next(molde));
                    saldo_ = std::min(std::max<std::ptrdiff_t>(saldo_, 0) + AHORRO * tamano(pieza.size()),
                                      MAX_SALDO);
                    return lectura;
                }
                saldo_ -= tamano(recorridos);
            }
        }
        std::optional<lectura_llana> lectura = lector_llano(pieza, tramos_).leer_pregunta();
        // While the models do not pay, only the questions compared with them are kept.
        if (lectura && comparado) guardar(pieza, *lectura);
        return lectura;
    }

private:
    static constexpr std::size_t MAX_MOLDES = 4;
    // What comparing with the models has paid, in bytes: a question a model serves saves reading it in
    // full, worth comparing AHORRO times its bytes; each comparison that fails costs the bytes it went
    // through. Where the balance is below nothing (a bank whose questions have more shapes than there are
    // models, such as a list of tags of its own at the end of each), the models are compared only once
    // in SONDEO questions, until they serve again.
    static constexpr std::ptrdiff_t AHORRO = 2;
    static constexpr std::ptrdiff_t MAX_SALDO = 64 * 1024;
    static constexpr std::size_t SONDEO = 16;
    // Beyond any question a platform writes: such a piece is read in full each time.
    static constexpr std::size_t MAX_LARGO = 64 * 1024;

    // In place of the model that served longest ago.
    void guardar(std::string_view pieza, const lectura_llana& lectura) {
        if (pieza.size() > MAX_LARGO) return;
        if (moldes_.size() < MAX_MOLDES) moldes_.emplace_back();
        std::rotate(moldes_.begin(), std::prev(moldes_.end()), moldes_.end());
        molde_de_pregunta& nuevo = moldes_.front();
        nuevo.bytes.assign(pieza);
        nuevo.tramos = tramos_;
        nuevo.lectura = lectura;
    }

    bool comparar_ahora() { return saldo_ >= 0 || ++sin_comparar_ % SONDEO == 0; }

    static std::ptrdiff_t tamano(std::size_t bytes) { return static_cast<std::ptrdiff_t>(bytes); }

    std::vector<molde_de_pregunta> moldes_;
    std::vector<tramo> tramos_;  // those of the last piece read in full
    std::ptrdiff_t saldo_ = 0;
    std::size_t sin_comparar_ = 0;  // questions not compared while the balance is below nothing
};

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

lector_preguntas_llanas::lector_preguntas_llanas() : moldes_(std::make_unique<moldes_de_pregunta>()) {}

lector_preguntas_llanas::~lector_preguntas_llanas() = default;

std::optional<pregunta_llana> lector_preguntas_llanas::leer(std::string_view pieza) {
    if (!pieza.ends_with('>')) return std::nullopt;  // see lector_llano::saltar_blancos
    const std::optional<lectura_llana> lectura = moldes_->leer(pieza);
    if (!lectura) return std::nullopt;
    return de_la_forma_del_juego(*lectura);
}

}  // namespace quizena
