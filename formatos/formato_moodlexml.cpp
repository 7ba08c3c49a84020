#include "formatos/formato_moodlexml.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <pugixml.hpp>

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

// Where the first node deeper than MAX_PROFUNDIDAD starts, or nothing. pugixml walks the tree without
// recursion. Character data that an element holds as its value lies one level below the element.
std::optional<std::size_t> mas_hondo(const pugi::xml_document& documento) {
    struct medidor : pugi::xml_tree_walker {
        bool for_each(pugi::xml_node& nodo) override {
            if (depth() >= MAX_PROFUNDIDAD) {
                hondo = desplazamiento(nodo);
            } else if (depth() == MAX_PROFUNDIDAD - 1 && *nodo.value() != '\0' &&
                       nodo.type() == pugi::node_element) {
                hondo = desplazamiento_del_valor(nodo);
            }
            return !hondo;
        }
        std::optional<std::size_t> hondo;
    } medida;
    pugi::xml_node(documento).traverse(medida);
    return medida.hondo;
}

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
// any other node is the element's own value.
std::string contenido(const pugi::xml_node& texto) {
    std::string valor = texto.value();
    for (const pugi::xml_node& hijo : texto.children()) {
        const bool caracteres = hijo.type() == pugi::node_pcdata || hijo.type() == pugi::node_cdata;
        if (caracteres && !blancos_tras_el_valor(texto, hijo)) valor += hijo.value();
    }
    return valor;
}

// The text of an element that holds a <text> (questiontext, answer, category), reduced from HTML unless
// its format says it is not HTML.
texto_entrada texto_de(const pugi::xml_node& elemento) {
    const pugi::xml_node texto = elemento.child("text");
    const std::string formato = elemento.attribute("format").as_string("html");
    const std::string valor = contenido(texto);
    const bool html = formato == "html" || formato == "moodle_auto_format";
    return {html ? texto_de_html(valor) : valor, desplazamiento(texto ? texto : elemento)};
}

std::optional<double> fraccion(const pugi::xml_node& respuesta) {
    const std::string_view cifras = respuesta.attribute("fraction").as_string();
    double valor = 0;
    const auto [fin, error] = std::from_chars(cifras.data(), cifras.data() + cifras.size(), valor);
    if (cifras.empty() || error != std::errc() || fin != cifras.data() + cifras.size()) return std::nullopt;
    return valor;
}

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

class lector_moodlexml {
public:
    explicit lector_moodlexml(libreria_entrada& entrada) : banco_(entrada) {}

    lectura leer(std::string_view texto) {
        if (std::count(texto.begin(), texto.end(), '<') > static_cast<std::ptrdiff_t>(MAX_ETIQUETAS)) {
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
        banco_.no_apta(desplazamiento(nodo), std::move(motivo));
    }

    // A document of the shape of a bank: no type declaration, a <quiz>, not nested too deep.
    bool comprobar_forma(const pugi::xml_document& documento) {
        const pugi::xml_node raiz = documento.document_element();
        if (const pugi::xml_node tipo = documento.find_child(
                [](const pugi::xml_node& n) { return n.type() == pugi::node_doctype; })) {
            error(desplazamiento(tipo),
                  "a document type declaration (<!DOCTYPE>) is not accepted: Moodle XML has none, and its "
                  "entities are never expanded");
        } else if (std::strcmp(raiz.name(), "quiz") != 0) {
            error(desplazamiento(raiz),
                  "the document must be a <quiz>, not <" + std::string(raiz.name()) + ">");
        } else if (const std::optional<std::size_t> honda = mas_hondo(documento)) {
            error(*honda, "elements nested more than " + std::to_string(MAX_PROFUNDIDAD) +
                              " deep; a question bank needs a few levels");
        }
        return banco_.sigue();
    }

    void leer_pregunta(const pugi::xml_node& pregunta) {
        const std::string tipo = pregunta.attribute("type").as_string();
        if (tipo == "category") {
            const pugi::xml_node texto = pregunta.child("category").child("text");
            banco_.declarar(elementos_ruta(contenido(texto)), desplazamiento(texto ? texto : pregunta));
        } else if (tipo != "multichoice") {
            no_apta(pregunta, clase_de(tipo) + std::string(SOLO_OPCION_MULTIPLE));
        } else {
            leer_opcion_multiple(pregunta);
        }
    }

    void leer_opcion_multiple(const pugi::xml_node& pregunta) {
        const std::string single = pregunta.child("single").text().as_string("true");
        if (single != "true" && single != "1") {
            return no_apta(pregunta, "a question that takes several right answers (<single>" + single +
                                         "</single>)" + std::string(SOLO_OPCION_MULTIPLE));
        }
        fila_entrada fila;
        fila.desplazamiento = desplazamiento(pregunta);
        fila.pregunta = texto_de(pregunta.child("questiontext"));
        std::size_t respuestas = 0, correctas = 0;
        for (const pugi::xml_node& respuesta : pregunta.children("answer")) {
            const std::optional<double> valor = fraccion(respuesta);
            if (!valor || (*valor > 0 && *valor != 100)) {
                return no_apta(respuesta, "an answer worth part of the marks (fraction \"" +
                                              std::string(respuesta.attribute("fraction").as_string()) +
                                              "\")" + std::string(SOLO_OPCION_MULTIPLE));
            }
            if (*valor == 100) {
                ++correctas;
                fila.correcta = numero_de_respuesta(respuestas, desplazamiento(respuesta));
            }
            if (respuestas < 4) fila.respuestas[respuestas] = texto_de(respuesta);
            ++respuestas;
        }
        const std::string motivo = por_cuantas_respuestas(respuestas, correctas);
        if (!motivo.empty()) return no_apta(pregunta, motivo);
        banco_.anadir_pregunta(std::move(fila));
    }

    recolector_banco banco_;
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

lectura leer_moodlexml(std::string_view texto, const opciones_banco&, libreria_entrada& entrada) {
    return lector_moodlexml(entrada).leer(texto);
}

std::string escribir_moodlexml(const libreria& lib) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    recorrer_como_banco(
        lib, [&](std::int32_t categoria) { xml += pregunta_categoria(lib, categoria); },
        [&](const registro_pregunta& r) { xml += pregunta_moodlexml(r); });
    return xml + "</quiz>\n";
}

}  // namespace quizena
