#include "formatos/formato_moodlexml.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "formatos/moodlexml_llana.h"
#include "formatos/texto/texto_html.h"
#include "formatos/vista_libreria.h"

namespace quizena {

namespace {

// pugixml keeps some 64 bytes per element: past this many the document is refused before parsing, so
// that a file of nothing but tags cannot take gigabytes. Real banks have a few dozen per question.
constexpr std::size_t MAX_ETIQUETAS = 2'000'000;

// A bank nests some six levels (quiz, question, answer, feedback, text).
constexpr int MAX_PROFUNDIDAD = 32;

// Character data that is an element's first child is kept as the element's value instead of a node of its
// own: nearly every <text> holds just that, and a node takes some 64 bytes.
constexpr unsigned OPCIONES_LECTURA =
    pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

// Where a node starts: for an element, its '<' (pugixml gives the place of its name).
std::size_t desplazamiento(const pugi::xml_node& nodo) {
    const std::ptrdiff_t nombre = nodo.offset_debug();
    const std::ptrdiff_t menor = nodo.type() == pugi::node_element ? 1 : 0;
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(nombre - menor, 0));
}

// Where the character data an element holds as its value starts (see OPCIONES_LECTURA): pugixml points
// both the element's name and its value into the one buffer it parses, and knows where the name is.
std::size_t desplazamiento_del_valor(const pugi::xml_node& elemento) {
    const char* inicio_del_documento = elemento.name() - elemento.offset_debug();
    return static_cast<std::size_t>(elemento.value() - inicio_del_documento);
}

// Where the first node more than `profundidad` levels below the document starts, or nothing. pugixml
// walks the tree without recursion. Character data that an element holds as its value lies one level
// below the element.
std::optional<std::size_t> mas_hondo(const pugi::xml_document& documento, int profundidad) {
    struct medidor : pugi::xml_tree_walker {
        explicit medidor(int maxima) : maxima(maxima) {}
        bool for_each(pugi::xml_node& nodo) override {
            if (depth() >= maxima) {
                hondo = desplazamiento(nodo);
            } else if (depth() == maxima - 1 && *nodo.value() != '\0' && nodo.type() == pugi::node_element) {
                hondo = desplazamiento_del_valor(nodo);
            }
            return !hondo;
        }
        int maxima;
        std::optional<std::size_t> hondo;
    } medida(profundidad);
    pugi::xml_node(documento).traverse(medida);
    return medida.hondo;
}

// What refuses a well-formed document before its questions are read: a type declaration, a root other
// than <quiz>, elements nested too deep.
std::optional<problema> fallo_de_forma(const pugi::xml_document& documento) {
    const pugi::xml_node raiz = documento.document_element();
    if (const pugi::xml_node tipo =
            documento.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_doctype; })) {
        return problema{desplazamiento(tipo),
                        "a document type declaration (<!DOCTYPE>) is not accepted: Moodle XML has none, and "
                        "its entities are never expanded"};
    }
    if (std::strcmp(raiz.name(), "quiz") != 0) {
        return problema{desplazamiento(raiz),
                        "the document must be a <quiz>, not <" + std::string(raiz.name()) + ">"};
    }
    if (const std::optional<std::size_t> honda = mas_hondo(documento, MAX_PROFUNDIDAD)) {
        return problema{*honda, "elements nested more than " + std::to_string(MAX_PROFUNDIDAD) +
                                    " deep; a question bank needs a few levels"};
    }
    return std::nullopt;
}

// Counted in blocks of 255 bytes, whose count fits in one byte, so that the compiler compares many bytes
// at once: a plain std::count widens every comparison to the size of its total.
std::size_t cuantos(std::string_view texto, char buscado) {
    constexpr std::size_t BLOQUE = 255;
    std::size_t total = 0;
    for (; texto.size() >= BLOQUE; texto.remove_prefix(BLOQUE)) {
        unsigned char en_el_bloque = 0;
        for (std::size_t i = 0; i < BLOQUE; ++i)
            en_el_bloque += static_cast<unsigned char>(texto[i] == buscado);
        total += en_el_bloque;
    }
    return total + static_cast<std::size_t>(std::count(texto.begin(), texto.end(), buscado));
}

bool demasiadas_etiquetas(std::string_view texto) { return cuantos(texto, '<') > MAX_ETIQUETAS; }

// Character data of nothing but blanks just before an element's end tag is kept only when no node comes
// before it in the element (parse_ws_pcdata_single). The character data kept as the element's value is
// no node to pugixml, so "<text>a<!--c--> </text>" gives such blanks a node of their own, where they
// would come after a node and be dropped: they are left out here.
bool blancos_tras_el_valor(const pugi::xml_node& elemento, const pugi::xml_node& hijo) {
    const std::string_view blancos = hijo.value();
    return *elemento.value() != '\0' && hijo.type() == pugi::node_pcdata &&
           blancos.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The text of a <text> element: its character data and CDATA sections together. Character data before
// any other node is the element's own value. Most texts are one such part, given as it lies in pugixml's
// buffer; parts are joined in `junto`, and without it there is nothing for them.
std::optional<std::string_view> contenido(const pugi::xml_node& texto, std::string* junto) {
    std::string_view primera = texto.value();
    bool juntas = false;
    for (const pugi::xml_node& hijo : texto.children()) {
        const bool caracteres = hijo.type() == pugi::node_pcdata || hijo.type() == pugi::node_cdata;
        if (!caracteres || blancos_tras_el_valor(texto, hijo)) continue;
        if (!juntas && primera.empty()) {
            primera = hijo.value();
            continue;
        }
        if (!junto) return std::nullopt;
        if (!juntas) junto->assign(primera);
        juntas = true;
        junto->append(hijo.value());
    }
    return juntas ? std::string_view(*junto) : primera;
}

bool es_html(const pugi::xml_node& elemento) {
    return formato_html(elemento.attribute("format").as_string("html"));
}

// The text of an element that holds a <text>, as it is stored, when it needs no work: one part of
// character data, and if HTML, one that html_llano takes as it is.
std::optional<std::string_view> texto_tal_cual(const pugi::xml_node& elemento) {
    const std::optional<std::string_view> valor = contenido(elemento.child("text"), nullptr);
    if (!valor || !es_html(elemento)) return valor;
    return html_llano(*valor);
}

// The answers of a question as far as its verdict goes: how many, the first four, and the right ones.
struct respuestas_leidas {
    std::size_t cuantas = 0;
    std::array<pugi::xml_node, 4> primeras;
    std::size_t correctas = 0;
    std::size_t correcta = 0;  // the index of the last right one
};

std::string clase_de(std::string_view tipo) {
    if (tipo == "truefalse") return "a true/false question";
    if (tipo == "essay") return "an essay question";
    if (tipo == "matching") return "a matching question";
    if (tipo == "numerical") return "a numerical question";
    if (tipo == "shortanswer") return "a short-answer question";
    if (tipo == "description") return "a description";
    if (tipo.empty()) return "a question with no type";
    return "a question of type '" + std::string(tipo) + "'";
}

// A stretch of the text, [inicio, fin).
struct trozo {
    std::size_t inicio = 0;
    std::size_t fin = 0;
};

bool es_blanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where `inicio` (an opening "<question" or a closing "</question") occurs from `desde` on as a whole
// name: followed by a blank, '>' or '/', so that "<questiontext" does not count. Found by its 'q': memchr
// passes over the bytes between one 'q' and the next many at a time, and a bank has far fewer of them than
// of the '<' at which a search for the whole of `inicio` stops.
std::size_t buscar_nombre(std::string_view texto, std::string_view inicio, std::size_t desde) {
    const std::size_t antes_de_q = inicio.find('q');
    for (std::size_t q = desde + antes_de_q; q < texto.size(); ++q) {
        const void* hallada = std::memchr(texto.data() + q, 'q', texto.size() - q);
        if (!hallada) break;
        q = static_cast<std::size_t>(static_cast<const char*>(hallada) - texto.data());
        const std::size_t lugar = q - antes_de_q;
        const std::size_t tras = lugar + inicio.size();
        if (tras < texto.size() && texto.substr(lugar, inicio.size()) == inicio &&
            (es_blanco(texto[tras]) || texto[tras] == '>' || texto[tras] == '/')) {
            return lugar;
        }
    }
    return std::string_view::npos;
}

// The <question> elements of a bank as a plain search finds them: each from "<question" to the first
// "</question>" after it. It is a guess, made without reading the markup: a search can be misled by a
// comment, a CDATA section, an attribute value or a self-closing element. Every wrong guess is caught
// later (a piece that is not one element, a document around the pieces whose <quiz> does not hold them
// exactly), and the whole document is then read at once. Nothing when an element has no end to find.
std::optional<std::vector<trozo>> buscar_preguntas(std::string_view texto) {
    constexpr std::string_view APERTURA = "<question";
    constexpr std::string_view CIERRE = "</question";
    std::vector<trozo> trozos;
    for (std::size_t inicio = buscar_nombre(texto, APERTURA, 0); inicio != std::string_view::npos;
         inicio = buscar_nombre(texto, APERTURA, trozos.back().fin)) {
        std::size_t fin = buscar_nombre(texto, CIERRE, inicio + APERTURA.size());
        if (fin == std::string_view::npos) return std::nullopt;
        fin += CIERRE.size();
        while (fin < texto.size() && es_blanco(texto[fin])) ++fin;
        if (fin == texto.size() || texto[fin] != '>') return std::nullopt;
        trozos.push_back({inicio, fin + 1});
    }
    return trozos;
}

// An empty element in the place of each run of questions: what the document is around its questions.
constexpr std::string_view PREGUNTA_VACIA = "<question/>";

// Whether the n-th question follows the one before with nothing but blanks between them. Such a run of
// questions stands as one empty element in the skeleton: blanks between elements are nothing to <quiz>,
// and a bank of thousands of questions then takes pugixml a few nodes instead of one for each.
bool tras_la_anterior(std::string_view texto, const std::vector<trozo>& preguntas, std::size_t n) {
    if (n == 0) return false;
    const std::size_t fin_anterior = preguntas[n - 1].fin;
    const std::string_view entre = texto.substr(fin_anterior, preguntas[n].inicio - fin_anterior);
    return std::all_of(entre.begin(), entre.end(), es_blanco);
}

std::string esqueleto_de(std::string_view texto, const std::vector<trozo>& preguntas) {
    std::string esqueleto;
    std::size_t desde = 0;
    for (std::size_t n = 0; n < preguntas.size(); ++n) {
        if (!tras_la_anterior(texto, preguntas, n)) {
            esqueleto.append(texto.substr(desde, preguntas[n].inicio - desde)).append(PREGUNTA_VACIA);
        }
        desde = preguntas[n].fin;
    }
    return esqueleto.append(texto.substr(desde));
}

// The skeleton is a bank with nothing to refuse, and its <quiz> holds the empty questions, and only them,
// as its <question> children. Each piece that is one element (which each is checked to be when it is
// read) then lies in the <quiz>, and so does each that follows it after blanks.
bool esqueleto_correcto(pugi::xml_document& documento, std::string& esqueleto, std::string_view texto,
                        const std::vector<trozo>& preguntas) {
    if (!documento.load_buffer_inplace(esqueleto.data(), esqueleto.size(), OPCIONES_LECTURA,
                                       pugi::encoding_utf8) ||
        fallo_de_forma(documento)) {
        return false;
    }
    // The n-th empty question starts where the n-th run did, less what the runs before it lost.
    std::size_t perdido = 0;
    std::size_t n = 0;
    for (const pugi::xml_node& vacia : documento.document_element().children("question")) {
        if (n == preguntas.size() || desplazamiento(vacia) != preguntas[n].inicio - perdido) return false;
        const std::size_t inicio = preguntas[n].inicio;
        do {
            ++n;
        } while (n < preguntas.size() && tras_la_anterior(texto, preguntas, n));
        perdido += preguntas[n - 1].fin - inicio - PREGUNTA_VACIA.size();
    }
    return n == preguntas.size();
}

// The piece is read alone as one <question> element and nothing else, nested no deeper than the whole
// document allows (it lies one level below <quiz>). A node that deep lies inside as many elements, each
// with a start and an end tag (character data held as an element's value counts as a level of its own):
// a piece with fewer '<' than those tags cannot hold one, and needs no walk of its tree.
bool pregunta_sola(const pugi::xml_document& documento, std::string_view pieza) {
    constexpr int PROFUNDIDAD = MAX_PROFUNDIDAD - 1;
    const pugi::xml_node pregunta = documento.first_child();
    const bool sin_hondura = cuantos(pieza, '<') < 2 * static_cast<std::size_t>(PROFUNDIDAD);
    return pregunta == documento.last_child() && pregunta.type() == pugi::node_element &&
           std::strcmp(pregunta.name(), "question") == 0 &&
           (sin_hondura || !mas_hondo(documento, PROFUNDIDAD));
}

class lector_moodlexml {
public:
    explicit lector_moodlexml(libreria_entrada& entrada) : banco_(entrada) {}

    // See leer_moodlexml_por_preguntas.
    std::optional<lectura> leer_por_preguntas(std::string_view texto) {
        // pugixml takes a NUL byte for the end of its buffer, and what it accepts there depends on the
        // buffer's last character, which is not the same for a piece and for the whole text.
        if (demasiadas_etiquetas(texto) || texto.find('\0') != std::string_view::npos) return std::nullopt;
        const std::optional<std::vector<trozo>> preguntas = buscar_preguntas(texto);
        if (!preguntas || preguntas->empty()) return std::nullopt;  // nothing to gain: the tree is as small
        pugi::xml_document documento;
        std::string esqueleto = esqueleto_de(texto, *preguntas);
        if (!esqueleto_correcto(documento, esqueleto, texto, *preguntas)) return std::nullopt;
        std::string pregunta;
        // Every piece is checked, even after an error stops the reading: the whole tree would have
        // refused the document for a fault in any of them.
        for (const trozo& trozo : *preguntas) {
            const std::string_view pieza = texto.substr(trozo.inicio, trozo.fin - trozo.inicio);
            base_ = trozo.inicio;
            if (banco_.sigue() && puede_sobrar() && sobra_llana(pieza)) continue;
            pregunta.assign(pieza);
            if (!documento.load_buffer_inplace(pregunta.data(), pregunta.size(), OPCIONES_LECTURA,
                                               pugi::encoding_utf8) ||
                !pregunta_sola(documento, pieza)) {
                return std::nullopt;
            }
            if (banco_.sigue()) leer_pregunta(documento.first_child());
        }
        return banco_.resultado();
    }

    lectura leer(std::string_view texto) {
        if (demasiadas_etiquetas(texto)) {
            error(0, "more than " + std::to_string(MAX_ETIQUETAS) + " tags; a question bank has far fewer");
            return banco_.resultado();
        }
        pugi::xml_document documento;
        const pugi::xml_parse_result leido =
            documento.load_buffer(texto.data(), texto.size(), OPCIONES_LECTURA, pugi::encoding_utf8);
        if (!leido) {
            error(static_cast<std::size_t>(leido.offset),
                  std::string("not well-formed XML: ") + leido.description());
        } else if (comprobar_forma(documento)) {
            for (const pugi::xml_node& pregunta : documento.document_element().children("question")) {
                if (!banco_.sigue()) break;
                leer_pregunta(pregunta);
            }
        }
        return banco_.resultado();
    }

private:
    void error(std::size_t desplazamiento, std::string mensaje) {
        banco_.error(desplazamiento, std::move(mensaje));
    }
    void no_apta(const pugi::xml_node& nodo, std::string motivo) {
        banco_.no_apta(lugar(nodo), std::move(motivo));
    }

    // Where the node starts in the whole text.
    std::size_t lugar(const pugi::xml_node& nodo) const { return base_ + desplazamiento(nodo); }

    // The text of an element that holds a <text> (questiontext, answer), reduced from HTML unless its
    // format says it is not HTML.
    texto_entrada texto_de(const pugi::xml_node& elemento) {
        const pugi::xml_node texto = elemento.child("text");
        const std::string_view valor = *contenido(texto, &junto_);
        return {es_html(elemento) ? texto_de_html(valor) : std::string(valor),
                lugar(texto ? texto : elemento)};
    }

    // A document of the shape of a bank: no type declaration, a <quiz>, not nested too deep.
    bool comprobar_forma(const pugi::xml_document& documento) {
        if (std::optional<problema> fallo = fallo_de_forma(documento)) {
            error(fallo->desplazamiento, std::move(fallo->mensaje));
        }
        return banco_.sigue();
    }

    void leer_pregunta(const pugi::xml_node& pregunta) {
        const std::string_view tipo = pregunta.attribute("type").as_string();
        if (tipo == "category") {
            const pugi::xml_node texto = pregunta.child("category").child("text");
            banco_.declarar(elementos_ruta(*contenido(texto, &junto_)), lugar(texto ? texto : pregunta));
        } else if (tipo != "multichoice") {
            no_apta(pregunta, clase_de(tipo) + std::string(SOLO_OPCION_MULTIPLE));
        } else {
            leer_opcion_multiple(pregunta);
        }
    }

    void leer_opcion_multiple(const pugi::xml_node& pregunta) {
        const std::string_view single = pregunta.child("single").text().as_string("true");
        if (single != "true" && single != "1") {
            return no_apta(pregunta, "a question that takes several right answers (<single>" +
                                         std::string(single) + "</single>)" +
                                         std::string(SOLO_OPCION_MULTIPLE));
        }
        const std::optional<respuestas_leidas> respuestas = leer_respuestas(pregunta);
        if (!respuestas) return;
        const std::string motivo = por_cuantas_respuestas(respuestas->cuantas, respuestas->correctas);
        if (!motivo.empty()) return no_apta(pregunta, motivo);
        const pugi::xml_node enunciado = pregunta.child("questiontext");
        if (puede_sobrar() && sobra_tal_cual(pregunta, enunciado, respuestas->primeras)) return;
        fila_entrada fila;
        fila.desplazamiento = lugar(pregunta);
        // A question without <questiontext> has an empty text, which the question's own place points at.
        fila.pregunta = enunciado ? texto_de(enunciado) : texto_entrada{"", lugar(pregunta)};
        for (std::size_t n = 0; n < fila.respuestas.size(); ++n)
            fila.respuestas[n] = texto_de(respuestas->primeras[n]);
        const pugi::xml_node correcta = respuestas->primeras[respuestas->correcta];
        fila.correcta = numero_de_respuesta(respuestas->correcta, lugar(correcta));
        banco_.anadir_pregunta(std::move(fila));
        ++filas_dadas_;
    }

    // Nothing when an answer is worth part of the marks, which is then named.
    std::optional<respuestas_leidas> leer_respuestas(const pugi::xml_node& pregunta) {
        respuestas_leidas leidas;
        for (const pugi::xml_node& respuesta : pregunta.children("answer")) {
            const std::optional<double> valor =
                valor_de_fraccion(respuesta.attribute("fraction").as_string());
            if (!valor || (*valor > 0 && *valor != 100)) {
                no_apta(respuesta, "an answer worth part of the marks (fraction \"" +
                                       std::string(respuesta.attribute("fraction").as_string()) + "\")" +
                                       std::string(SOLO_OPCION_MULTIPLE));
                return std::nullopt;
            }
            if (*valor == 100) {
                ++leidas.correctas;
                leidas.correcta = leidas.cuantas;
            }
            if (leidas.cuantas < leidas.primeras.size()) leidas.primeras[leidas.cuantas] = respuesta;
            ++leidas.cuantas;
        }
        return leidas;
    }

    // The collector sets a question aside only once as many questions as a library holds are sure to go
    // in, each of them a row it was given: before that, there is no use looking.
    bool puede_sobrar() const { return filas_dadas_ >= static_cast<std::size_t>(MAX_PREGUNTAS); }

    // A question past what the bank can hold, written plainly, is told from its bytes without pugixml's
    // tree: a plain reading of it is always one pugixml would give, and a well-formed one.
    bool sobra_llana(std::string_view pieza) {
        const std::optional<pregunta_llana> llana = llanas_.leer(pieza);
        return llana && textos_tal_cual(llana->enunciado, llana->respuestas) &&
               banco_.apartar_si_sobra(base_);
    }

    // A fitting question whose texts need no work and are stored as written, of a bank that cannot hold
    // it anyway, is only counted: most questions of a large bank are such, and their texts are not built.
    bool sobra_tal_cual(const pugi::xml_node& pregunta, const pugi::xml_node& enunciado,
                        const std::array<pugi::xml_node, 4>& respuestas) {
        const std::optional<std::string_view> texto = enunciado ? texto_tal_cual(enunciado) : std::nullopt;
        if (!texto) return false;
        std::array<std::string_view, 4> textos;
        for (std::size_t n = 0; n < textos.size(); ++n) {
            const std::optional<std::string_view> respuesta = texto_tal_cual(respuestas[n]);
            if (!respuesta) return false;
            textos[n] = *respuesta;
        }
        return textos_tal_cual(*texto, textos) && banco_.apartar_si_sobra(lugar(pregunta));
    }

    recolector_banco banco_;
    lector_preguntas_llanas llanas_;
    std::size_t base_ = 0;         // where the document being read starts in the whole text
    std::string junto_;            // where a text of several parts is joined
    std::size_t filas_dadas_ = 0;  // rows given to the collector
};

// Text for XML character data. Control characters other than tab and line feed, and the carriage
// return (which a reader would turn into a line feed), are written as character references.
std::string escapado(const std::string& texto) {
    std::string xml;
    for (const char c : texto) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '&')
            xml += "&amp;";
        else if (c == '<')
            xml += "&lt;";
        else if (c == '>')
            xml += "&gt;";
        else if (byte < 0x20 && c != '\t' && c != '\n')
            xml += "&#" + std::to_string(byte) + ";";
        else
            xml += c;
    }
    return xml;
}

std::string elemento_texto(const std::string& texto) { return "<text>" + escapado(texto) + "</text>"; }

std::string pregunta_categoria(const libreria& lib, std::int32_t categoria) {
    const std::string nombre = categoria == 0 ? "" : texto_utf8(lib.nombres_categorias[categoria - 1]);
    return "  <question type=\"category\">\n    <category>" + elemento_texto(ruta_de_nombre(nombre)) +
           "</category>\n  </question>\n";
}

std::string pregunta_moodlexml(const registro_pregunta& r) {
    const std::string texto = texto_utf8(r.pregunta);
    std::string xml = "  <question type=\"multichoice\">\n";
    xml += "    <name>" + elemento_texto(texto) + "</name>\n";
    xml += "    <questiontext format=\"plain_text\">" + elemento_texto(texto) + "</questiontext>\n";
    xml += "    <single>true</single>\n    <shuffleanswers>false</shuffleanswers>\n";
    for (int n = 1; n <= 4; ++n) {
        xml += std::string("    <answer fraction=\"") + (r.correcta == n ? "100" : "0") +
               "\" format=\"plain_text\">" + elemento_texto(texto_utf8(r.respuesta(n))) + "</answer>\n";
    }
    return xml + "  </question>\n";
}

}  // namespace

std::optional<lectura> leer_moodlexml_por_preguntas(std::string_view texto, libreria_entrada& entrada) {
    return lector_moodlexml(entrada).leer_por_preguntas(texto);
}

lectura leer_moodlexml_entero(std::string_view texto, libreria_entrada& entrada) {
    return lector_moodlexml(entrada).leer(texto);
}

lectura leer_moodlexml(std::string_view texto, const opciones_banco&, libreria_entrada& entrada) {
    const libreria_entrada al_empezar = entrada;
    if (std::optional<lectura> leida = leer_moodlexml_por_preguntas(texto, entrada)) return *std::move(leida);
    entrada = al_empezar;  // without the rows read before the reading by questions gave up
    return leer_moodlexml_entero(texto, entrada);
}

std::string escribir_moodlexml(const libreria& lib) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    recorrer_como_banco(
        lib, [&](std::int32_t categoria) { xml += pregunta_categoria(lib, categoria); },
        [&](const registro_pregunta& r) { xml += pregunta_moodlexml(r); });
    return xml + "</quiz>\n";
}

}  // namespace quizena
