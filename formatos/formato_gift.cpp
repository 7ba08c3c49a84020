#include "formatos/formato_gift.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <tuple>

#include "formatos/texto/lineas.h"
#include "formatos/texto/ocho_bytes.h"
#include "formatos/texto/paradas_de_letras.h"
#include "formatos/texto/texto_html.h"
#include "formatos/vista_libreria.h"

namespace quizena {

namespace {

constexpr std::string_view CATEGORIA = "$CATEGORY:";
constexpr std::string_view ESCAPADOS = "~=#{}:\\";
constexpr std::string_view HUECO = "_____";  // where the answers of a missing-word question stood

bool es_comentario(std::string_view linea) { return sin_blancos(linea).substr(0, 2) == "//"; }

bool es_categoria(std::string_view linea) {
    return sin_blancos(linea).substr(0, CATEGORIA.size()) == CATEGORIA;
}

// The first byte at or after `desde` that is `a`, `b` or `c`, or the text's size. Eight bytes are tested
// at once: most of a bank holds none of the marks the reader looks for.
std::size_t primera_de(std::string_view texto, std::size_t desde, char a, char b, char c) {
    if (desde >= texto.size()) return texto.size();
    const char* const fin = texto.data() + texto.size();
    return static_cast<std::size_t>(ocho_bytes::primera_de(texto.data() + desde, fin, a, b, c) -
                                    texto.data());
}

// The first of `caracteres` (one or two) at or after `desde` that no backslash escapes, or npos. One
// walk finds whichever comes first, where a walk for each would go on to the end for one that is not
// there.
std::size_t buscar(std::string_view texto, std::string_view caracteres, std::size_t desde) {
    const char otro = caracteres.size() > 1 ? caracteres[1] : caracteres[0];
    for (std::size_t i = primera_de(texto, desde, '\\', caracteres[0], otro); i < texto.size();
         i = primera_de(texto, i + 2, '\\', caracteres[0], otro)) {
        if (texto[i] != '\\') return i;
    }
    return std::string_view::npos;
}

std::size_t buscar(std::string_view texto, char c, std::size_t desde) {
    return buscar(texto, std::string_view(&c, 1), desde);
}

// Blanks are tested byte by byte: find_first_not_of searches the set of blanks once for every byte.
bool es_blanco(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::size_t saltar_blancos(std::string_view texto, std::size_t desde) {
    while (desde < texto.size() && es_blanco(texto[desde])) ++desde;
    return std::min(desde, texto.size());
}

std::string_view recortar(std::string_view texto) {
    texto.remove_prefix(saltar_blancos(texto, 0));
    while (!texto.empty() && es_blanco(texto.back())) texto.remove_suffix(1);
    return texto;
}

// How a text is written: HTML unless a mark before it says otherwise. The learning platform that
// defined GIFT takes an unmarked text, and one marked [moodle], as HTML.
enum class formato_gift { html, tal_cual };

// "[html]", "[moodle]", "[plain]" or "[markdown]" at `pos`, its format and the place after it.
std::optional<std::pair<formato_gift, std::size_t>> marca_de_formato(std::string_view texto,
                                                                     std::size_t pos) {
    for (const std::string_view marca : {"[html]", "[moodle]", "[plain]", "[markdown]"}) {
        if (texto.substr(pos, marca.size()) != marca) continue;
        const bool html = marca == "[html]" || marca == "[moodle]";
        return std::make_pair(html ? formato_gift::html : formato_gift::tal_cual, pos + marca.size());
    }
    return std::nullopt;
}

using tabla_bytes = std::array<bool, 256>;

// The bytes other than blanks a text may hold and still be what texto_gift makes of it: printable ASCII
// but the marks the full way works on (the escape, tags, entities) and `fuera`.
constexpr tabla_bytes letras_llanas(std::string_view fuera) {
    tabla_bytes letras{};
    for (char c = '!'; c <= '~'; ++c)
        letras[static_cast<unsigned char>(c)] =
            c != '\\' && c != '<' && c != '&' && fuera.find(c) == fuera.npos;
    return letras;
}

// Whether a text without blanks at its ends is already what texto_gift makes of it, in either format:
// printable ASCII with no escape, tag or entity, and no blanks but single spaces. Most texts of a bank
// are such, and are taken as they are.
bool es_llano(std::string_view texto) {
    // A space stays when it stands alone.
    static constexpr tabla_bytes QUEDA = letras_llanas("");
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        const bool espacio_suelto = c == ' ' && i > 0 && texto[i - 1] != ' ';
        if (!espacio_suelto && !QUEDA[static_cast<unsigned char>(c)]) return false;
    }
    return true;
}

// The text a part of a question stands for when its raw text needs no work but dropping the blanks and
// line ends at its ends (which the full way turns into blanks and drops).
std::optional<std::string_view> llano(std::string_view crudo) {
    const std::string_view recortado = recortar(crudo);
    if (!es_llano(recortado)) return std::nullopt;
    return recortado;
}

// The text a part of a question stands for: escapes undone, the lines of the file joined by spaces,
// blanks at the ends dropped, and HTML reduced unless the text is marked otherwise. `texto` is where the
// escapes are undone: one buffer for every text of a bank, instead of one taken and given back for each.
std::string texto_gift(std::string_view crudo, formato_gift formato, std::string& texto) {
    if (const std::optional<std::string_view> tal_cual = llano(crudo)) return std::string(*tal_cual);
    texto.clear();
    for (std::size_t i = 0; i < crudo.size(); ++i) {
        const char c = crudo[i];
        if (c == '\\' && i + 1 < crudo.size() && ESCAPADOS.find(crudo[i + 1]) != std::string_view::npos) {
            texto += crudo[++i];
        } else if (c == '\\' && i + 1 < crudo.size() && crudo[i + 1] == 'n') {
            texto += '\n';
            ++i;
        } else {
            texto += c == '\n' ? ' ' : c;
        }
    }
    const std::string_view recortado = sin_blancos(texto);
    return formato == formato_gift::html ? texto_de_html(recortado) : std::string(recortado);
}

// A text of a question as it stands in the file, already what texto_gift makes of it, and where it is.
struct texto_llano {
    std::string_view texto;
    std::size_t desplazamiento = 0;
};

// What the walk of a plain question block found.
struct pregunta_llana {
    std::size_t comienzo = 0;   // the block's first byte that is not a blank
    std::size_t siguiente = 0;  // where the reading goes on: the first line after it with something to read
    texto_llano pregunta;
    std::array<texto_llano, 4> respuestas;  // each placed at its mark
    std::size_t correcta = 0;               // from 0
};

// The letters of a plain text the one-walk reader below cuts: a question's text ends at its answers, an
// answer's at its feedback or the next answer. Braces end neither: the walk stops there and finds them
// out of place.
constexpr tabla_bytes LETRAS_PREGUNTA = letras_llanas("{}");
constexpr tabla_bytes LETRAS_RESPUESTA = letras_llanas("{}=~#");

// Every byte the one-walk reader below looks at stops a run of these: the marks and blanks, and ':' for a
// title. Where a text's letters end is found from stop to stop, the letters between them untouched; a
// stop at a letter of the text (a '=' in a question, a '|') is passed over as a letter.
using paradas_gift = paradas_de_letras<'#', '&', ':', '<', '=', '\\'>;

// Whether every letter of paradas_gift is one of an answer (and so of a question), and no byte that ends
// a text, feedback or a title is one.
constexpr bool paradas_a_la_medida() {
    for (int byte = 0; byte < 256; ++byte) {
        if (paradas_gift::es_letra(static_cast<char>(byte)) && !LETRAS_RESPUESTA[byte]) return false;
    }
    for (const char c : std::string_view("=~{}\\\r\n:")) {
        if (paradas_gift::es_letra(c)) return false;
    }
    return true;
}
static_assert(paradas_a_la_medida());

// Most blocks of a bank are one multiple-choice question, four answers and one of them right, with plain
// texts (see es_llano), perhaps a title and feedback. Such a block is read here in one walk of its
// bytes, that finds its end, checks its braces and cuts its texts together, where the general way walks
// it again for each of those. The walk gives up, before anything is reported, at whatever it does not
// follow all of: an escape, a comment or a blank line inside the block, a line that might start another
// item, a category, a format mark, a weight, a text that is not plain, text after the answers, any other
// number of answers or right ones. The general way then reads that block, and gives for every block
// taken here what is taken here. Lines end as for cursor_lineas: at an LF, a CR LF or a lone CR.
class lector_llano {
public:
    explicit lector_llano(std::string_view texto) : texto_(texto), paradas_(texto) {}

    // The block whose first line starts at `inicio`, a line that is neither blank nor a comment, into
    // `leida`. False when the walk gives up; `leida` then says nothing.
    bool leer(std::size_t inicio, pregunta_llana& leida) {
        i_ = saltar_espacios(inicio);
        leida.comienzo = i_;
        if (ahora() == '$' || (ahora() == ':' && byte(i_ + 1) == ':' && !saltar_titulo())) return false;
        const std::optional<texto_llano> pregunta = texto(LETRAS_PREGUNTA);
        if (!pregunta || ahora() != '{' || !leer_respuestas(leida)) return false;
        const std::optional<std::size_t> siguiente = cerrar();
        if (!siguiente) return false;
        leida.pregunta = *pregunta;
        leida.siguiente = *siguiente;
        return true;
    }

private:
    // The byte at `j`, or a zero past the end. A zero in the text is no mark either: where the end is
    // not the same as such a byte, the walk tells them apart.
    char byte(std::size_t j) const { return j < texto_.size() ? texto_[j] : '\0'; }
    char ahora() const { return byte(i_); }
    static bool es_espacio(char c) { return c == ' ' || c == '\t'; }
    static bool es_fin_de_linea(char c) { return c == '\n' || c == '\r'; }
    bool en_marca() const { return ahora() == '=' || ahora() == '~'; }

    std::size_t saltar_espacios(std::size_t j) const {
        while (es_espacio(byte(j))) ++j;
        return j;
    }

    // The place after the line end at `j`.
    std::size_t tras_fin_de_linea(std::size_t j) const {
        return j + (texto_[j] == '\r' && byte(j + 1) == '\n' ? 2 : 1);
    }

    // From the line end at i_ to the first byte of the next line that is not a space or tab. False unless
    // that line goes on with the block for certain: it is not blank (the end of a block, or a blank line
    // inside braces), not a comment, and not a line that might start a category or a title.
    bool pasar_linea() {
        i_ = saltar_espacios(tras_fin_de_linea(i_));
        if (i_ == texto_.size()) return false;
        const char c = texto_[i_];
        return !es_fin_de_linea(c) && c != '$' && c != ':' && !(c == '/' && byte(i_ + 1) == '/');
    }

    // Past the blanks and line ends at i_. False at a line the walk leaves to the general way.
    bool saltar_blancos() {
        static constexpr tabla_bytes BLANCOS = [] {
            tabla_bytes blancos{};
            for (const char c : std::string_view(" \t\r\n")) blancos[static_cast<unsigned char>(c)] = true;
            return blancos;
        }();
        // Most texts and marks have none before or after them: that is told with one look.
        if (!BLANCOS[static_cast<unsigned char>(ahora())]) return true;
        i_ = saltar_espacios(i_);
        return !es_fin_de_linea(ahora()) || pasar_linea();
    }

    // Past a "::title::" that stays on its line and holds no escape or brace.
    bool saltar_titulo() {
        for (std::size_t j = paradas_.siguiente(i_ + 2); j + 1 < texto_.size();
             j = paradas_.siguiente(j + 1)) {
            const char c = texto_[j];
            if (c == ':' && texto_[j + 1] == ':') {
                i_ = j + 2;
                return true;
            }
            if (es_fin_de_linea(c) || c == '\\' || c == '{' || c == '}') return false;
        }
        return false;
    }

    // A plain text from i_, blanks and line ends around it dropped, up to the first byte of `letras` that
    // it cannot hold, left at i_ for the caller to judge. Nothing when the text may start with a weight
    // or a format mark, or holds blanks other than single spaces.
    std::optional<texto_llano> texto(const tabla_bytes& letras) {
        if (!saltar_blancos() || ahora() == '%' || ahora() == '[') return std::nullopt;
        const std::size_t inicio = i_;
        i_ = fin_de_letras(letras, i_);
        const std::size_t fin = i_;
        if (!saltar_blancos()) return std::nullopt;
        return texto_llano{std::string_view(texto_.data() + inicio, fin - inicio), inicio};
    }

    // Where the letters from `i` end, with single spaces between them.
    std::size_t fin_de_letras(const tabla_bytes& letras, std::size_t i) {
        const auto letra = [&](std::size_t j) { return letras[static_cast<unsigned char>(byte(j))]; };
        for (i = paradas_.siguiente(i); i < texto_.size(); i = paradas_.siguiente(i)) {
            if (letra(i)) {
                ++i;
            } else if (texto_[i] == ' ' && letra(i + 1)) {
                i += 2;
            } else {
                break;
            }
        }
        return i;
    }

    // Past an answer's feedback, at the first byte that may end it, left at i_ for the caller to judge.
    bool saltar_retroalimentacion() {
        static constexpr tabla_bytes PARADAS = [] {
            tabla_bytes paradas{};
            for (const char c : std::string_view("=~{}\\\r\n")) paradas[static_cast<unsigned char>(c)] = true;
            return paradas;
        }();
        for (std::size_t i = paradas_.siguiente(i_ + 1); i < texto_.size(); i = paradas_.siguiente(i + 1)) {
            const char c = texto_[i];
            if (!PARADAS[static_cast<unsigned char>(c)]) continue;
            i_ = i;
            if (!es_fin_de_linea(c)) return true;
            if (!pasar_linea()) return false;
            // The next line mostly starts with the next mark.
            if (PARADAS[static_cast<unsigned char>(texto_[i_])]) return true;
            i = i_;
        }
        i_ = texto_.size();
        return false;
    }

    // From the '{' at i_ to the '}' that closes the answers.
    bool leer_respuestas(pregunta_llana& leida) {
        ++i_;
        if (!saltar_blancos() || !en_marca()) return false;  // no other kind of question starts so
        std::size_t respuestas = 0;
        std::size_t correctas = 0;
        while (en_marca()) {
            const std::size_t marca = i_++;
            const std::optional<texto_llano> respuesta = texto(LETRAS_RESPUESTA);
            if (!respuesta) return false;
            const bool con_retroalimentacion = ahora() == '#';
            if (con_retroalimentacion && !saltar_retroalimentacion()) return false;
            // A mark with nothing after it is an answer the platform drops.
            if (respuesta->texto.empty() && !con_retroalimentacion) continue;
            if (respuestas == leida.respuestas.size()) return false;
            if (texto_[marca] == '=') {
                ++correctas;
                leida.correcta = respuestas;
            }
            leida.respuestas[respuestas++] = {respuesta->texto, marca};
        }
        return ahora() == '}' && respuestas == leida.respuestas.size() && correctas == 1;
    }

    // From the '}' at i_: the rest of its line blank, and the next line blank or none. Where the reading
    // goes on: past that line and the blank lines and comments after it, which it would skip anyway.
    std::optional<std::size_t> cerrar() {
        i_ = saltar_espacios(i_ + 1);
        if (i_ == texto_.size()) return i_;
        if (!es_fin_de_linea(texto_[i_])) return std::nullopt;
        i_ = saltar_espacios(tras_fin_de_linea(i_));
        if (i_ == texto_.size()) return i_;
        if (!es_fin_de_linea(texto_[i_])) return std::nullopt;
        return tras_lineas_vacias(i_ + 1);
    }

    // The start of the first line from `linea` on that is neither blank nor a comment. The LF of a CR LF
    // reads here as one more blank line, skipped as well.
    std::size_t tras_lineas_vacias(std::size_t linea) {
        while (linea < texto_.size()) {
            const std::size_t j = saltar_espacios(linea);
            if (j == texto_.size()) return j;
            std::size_t fin = j;
            if (texto_[j] == '/' && byte(j + 1) == '/') {
                fin = paradas_.siguiente(j + 2);
                while (fin < texto_.size() && !es_fin_de_linea(texto_[fin]))
                    fin = paradas_.siguiente(fin + 1);
            } else if (!es_fin_de_linea(texto_[j])) {
                return linea;
            }
            linea = std::min(fin + 1, texto_.size());
        }
        return linea;
    }

    std::string_view texto_;
    paradas_gift paradas_;
    std::size_t i_ = 0;
};

// A block of lines that holds one question or category, joined with LF, and the way back from a place
// in it to the offset in the file.
class bloque_gift {
public:
    void anadir(const linea_texto& linea) {
        if (!lineas_.empty()) texto_ += '\n';
        inicios_.push_back(texto_.size());
        lineas_.push_back(linea.desplazamiento);
        texto_ += linea.texto;
    }
    std::string_view texto() const { return texto_; }
    // Empty again, keeping its memory for the next block.
    void vaciar() {
        texto_.clear();
        inicios_.clear();
        lineas_.clear();
    }
    std::size_t desplazamiento(std::size_t pos) const {
        const auto linea = std::upper_bound(inicios_.begin(), inicios_.end(), pos) - inicios_.begin() - 1;
        return lineas_[static_cast<std::size_t>(linea)] + (pos - inicios_[static_cast<std::size_t>(linea)]);
    }
    bool vacio() const { return lineas_.empty(); }

private:
    std::string texto_;
    std::vector<std::size_t> inicios_;  // where each line starts in texto_
    std::vector<std::size_t> lineas_;   // and in the file
};

struct respuesta_gift {
    bool correcta = false;
    std::optional<double> peso;  // "%50%" after the mark
    std::string_view crudo;      // up to its feedback, without its format mark; in the block
    formato_gift formato = formato_gift::html;
    std::size_t pos = 0;  // of its mark, in the block
};

// A weight as the platform takes it: '%', an optional '-', one or two digits, more digits after an
// optional point, '%' ("%50%", "%-33.3%", "%100%"). Its value and its length, or nothing when the '%'
// starts the answer's text ("%run", "%50 completado").
std::optional<std::pair<double, std::size_t>> peso_de(std::string_view resto) {
    static const auto cifras = [](std::string_view t, std::size_t i) {
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
        return i;
    };
    if (resto.empty() || resto[0] != '%') return std::nullopt;
    std::size_t i = resto.size() > 1 && resto[1] == '-' ? 2 : 1;
    const std::size_t enteros = cifras(resto, i) - i;
    if (enteros == 0) return std::nullopt;
    i += std::min<std::size_t>(enteros, 2);
    if (i < resto.size() && resto[i] == '.') ++i;
    i = cifras(resto, i);
    if (i >= resto.size() || resto[i] != '%') return std::nullopt;
    double valor = 0;
    std::from_chars(resto.data() + 1, resto.data() + i, valor);
    return std::make_pair(valor, i + 1);
}

// What kind of question answers in braces make when they are not "=" and "~" answers, or nothing.
std::optional<std::string> otra_clase(std::string_view llaves) {
    const std::string_view contenido = recortar(llaves);
    if (contenido.empty()) return "an essay question (empty braces)";
    if (contenido.substr(0, 4) == "####") return "an essay question (braces with only general feedback)";
    if (contenido.front() == '#') return "a numerical question";
    const std::string_view cabeza = recortar(contenido.substr(0, buscar(contenido, '#', 0)));
    const auto es = [&](std::string_view palabra) {
        return std::equal(
            cabeza.begin(), cabeza.end(), palabra.begin(), palabra.end(),
            [](char c, char mayuscula) { return std::toupper(static_cast<unsigned char>(c)) == mayuscula; });
    };
    if (es("T") || es("F") || es("TRUE") || es("FALSE")) return "a true/false question";
    return std::nullopt;
}

// A "::title::" at the start of a line.
bool empieza_con_titulo(std::string_view linea) {
    const std::string_view t = sin_blancos(linea);
    return t.substr(0, 2) == "::" && t.find("::", 2) != std::string_view::npos;
}

// How the reading of a block ended.
enum class fin_de_bloque { bien, fallo, ilegible };

class lector_gift {
public:
    // `con_atajo`: plain questions are read by lector_llano.
    lector_gift(std::string_view texto, libreria_entrada& entrada, bool con_atajo)
        : lineas_(texto), banco_(entrada), llano_(texto), con_atajo_(con_atajo) {}

    lectura leer() {
        while (!lineas_.al_final() && banco_.sigue()) {
            if (en_blanco(lineas_.actual().texto) || es_comentario(lineas_.actual().texto)) {
                lineas_.avanzar();
                continue;
            }
            if (con_atajo_ && leer_llanas(lineas_.actual().desplazamiento)) continue;
            bloque_.vaciar();
            if (tomar_bloque(bloque_) == fin_de_bloque::bien) leer_bloque(bloque_);
        }
        return banco_.resultado();
    }

private:
    void no_apta(std::size_t desplazamiento, std::string motivo) {
        banco_.no_apta(desplazamiento, std::move(motivo));
    }

    // A fault in the braces spoils the question it is in, up to the next blank line; the rest of the
    // file is read on.
    fin_de_bloque fallo(std::size_t desplazamiento, std::string motivo) {
        no_apta(desplazamiento, std::move(motivo));
        while (!lineas_.al_final() && !en_blanco(lineas_.actual().texto)) lineas_.avanzar();
        return fin_de_bloque::fallo;
    }

    // True when `linea`, coming after the lines of `bloque` with no blank line between them, starts
    // another item: a category line or a title always does (a text with no answers would otherwise
    // swallow the question after it), and once an answer block has closed, so does a new one.
    static bool empieza_otro(std::string_view linea, const bloque_gift& bloque, bool llaves_cerradas) {
        if (bloque.vacio()) return false;
        if (es_categoria(linea) || empieza_con_titulo(linea)) return true;
        return llaves_cerradas && buscar(linea, '{', 0) != std::string_view::npos;
    }

    // The lines of one item: up to the next blank line outside braces, or the line that starts another
    // item (named, since a blank line belongs there). Comments are left out, and a category line is an
    // item of its own.
    fin_de_bloque tomar_bloque(bloque_gift& bloque) {
        constexpr std::size_t CERRADAS = std::string_view::npos;
        std::size_t abierta = CERRADAS;  // where the open brace is
        bool llaves_cerradas = false;    // an answer block has been closed
        for (; !lineas_.al_final(); lineas_.avanzar()) {
            const linea_texto linea = lineas_.actual();
            if (es_comentario(linea.texto)) continue;
            if (abierta == CERRADAS && en_blanco(linea.texto)) break;
            if (abierta == CERRADAS && empieza_otro(linea.texto, bloque, llaves_cerradas)) {
                if (!es_categoria(bloque.texto()))
                    banco_.aviso(linea.desplazamiento,
                                 "no blank line before this question; read as a new one");
                break;
            }
            bloque.anadir(linea);
            if (abierta == CERRADAS && es_categoria(linea.texto)) {  // a name may hold braces
                lineas_.avanzar();
                break;
            }
            const auto proxima = [&](std::size_t desde) {
                return primera_de(linea.texto, desde, '\\', '{', '}');
            };
            for (std::size_t j = proxima(0); j < linea.texto.size(); j = proxima(j + 1)) {
                const char c = linea.texto[j];
                if (c == '\\') {
                    ++j;
                } else if (c == '{' && abierta != CERRADAS) {
                    return fallo(linea.desplazamiento + j,
                                 "a '{' inside answers still open; close them first, or write \\{ for a "
                                 "brace in a text");
                } else if (c == '{') {
                    abierta = linea.desplazamiento + j;
                } else if (c == '}' && abierta == CERRADAS) {
                    return fallo(linea.desplazamiento + j,
                                 "a '}' with no '{' before it; write \\} for a brace in a text");
                } else if (c == '}') {
                    abierta = CERRADAS;
                    llaves_cerradas = true;
                }
            }
        }
        if (abierta != CERRADAS) {
            banco_.error(abierta, "this '{' is never closed");
            return fin_de_bloque::ilegible;
        }
        return fin_de_bloque::bien;
    }

    void leer_bloque(const bloque_gift& bloque) {
        const std::string_view texto = bloque.texto();
        const std::size_t inicio = saltar_blancos(texto, 0);
        if (texto.substr(inicio, CATEGORIA.size()) != CATEGORIA) return leer_pregunta(bloque, inicio);
        const std::size_t ruta = inicio + CATEGORIA.size();
        // The line is written by hand: blanks around the name are not part of it.
        std::vector<std::string> elementos = elementos_ruta(sin_blancos(texto.substr(ruta)));
        elementos.back() = std::string(sin_blancos(elementos.back()));
        banco_.declarar(std::move(elementos), bloque.desplazamiento(inicio));
    }

    void leer_pregunta(const bloque_gift& bloque, std::size_t pos) {
        const std::string_view texto = bloque.texto();
        const std::size_t comienzo = bloque.desplazamiento(pos);
        if (texto.substr(pos, 2) == "::") {
            std::size_t fin = pos + 2;
            while ((fin = buscar(texto, ':', fin)) != std::string_view::npos && texto.substr(fin, 2) != "::")
                ++fin;
            if (fin == std::string_view::npos) return no_apta(comienzo, "the title's '::' is never closed");
            pos = saltar_blancos(texto, fin + 2);
        }
        formato_gift formato = formato_gift::html;
        if (const auto marca = marca_de_formato(texto, pos)) std::tie(formato, pos) = *marca;
        const std::size_t apertura = buscar(texto, '{', pos);
        if (apertura == std::string_view::npos)
            return no_apta(comienzo, std::string("no answers in braces, a description") +
                                         std::string(SOLO_OPCION_MULTIPLE));
        const std::size_t cierre = buscar(texto, '}', apertura + 1);
        crudo_.assign(texto.substr(pos, apertura - pos));
        const std::string_view despues = texto.substr(cierre + 1);
        if (!recortar(despues).empty()) crudo_.append(HUECO).append(despues);

        fila_entrada fila;
        fila.desplazamiento = comienzo;
        if (!leer_respuestas(bloque, apertura, cierre, formato, fila) || sobra_tal_cual(fila)) return;
        fila.pregunta = texto_entrada{texto_gift(crudo_, formato, sin_escapes_),
                                      bloque.desplazamiento(saltar_blancos(texto, pos))};
        for (std::size_t n = 0; n < respuestas_.size(); ++n) {
            const respuesta_gift& r = respuestas_[n];
            fila.respuestas[n] =
                texto_entrada{texto_gift(r.crudo, r.formato, sin_escapes_), bloque.desplazamiento(r.pos)};
        }
        banco_.anadir_pregunta(std::move(fila));
    }

    // A fitting question whose texts are plain and stored as written, of a bank that cannot hold it
    // anyway, is only counted: most questions of a large bank are such, and their texts are not built.
    bool sobra_tal_cual(const fila_entrada& fila) {
        const std::optional<std::string_view> pregunta = llano(crudo_);
        if (!pregunta) return false;
        std::array<std::string_view, 4> respuestas;
        for (std::size_t n = 0; n < respuestas.size(); ++n) {
            const std::optional<std::string_view> respuesta = llano(respuestas_[n].crudo);
            if (!respuesta) return false;
            respuestas[n] = *respuesta;
        }
        return sobra_llana(*pregunta, respuestas, fila.desplazamiento);
    }

    // Plain texts (see es_llano) are printable ASCII, which is what textos_ascii_tal_cual asks for.
    bool sobra_llana(std::string_view pregunta, const std::array<std::string_view, 4>& respuestas,
                     std::size_t comienzo) {
        return textos_ascii_tal_cual(pregunta, respuestas) && banco_.apartar_si_sobra(comienzo);
    }

    // The plain blocks from `inicio` on, each read in one walk and the next walk started where it ended
    // (the first line after a block with something to read), so that the line cursor is moved only
    // once, past the last of them. False when the block at `inicio` is not one.
    bool leer_llanas(std::size_t inicio) {
        pregunta_llana leida;
        if (!llano_.leer(inicio, leida)) return false;
        do {
            anadir_llana(leida);
            inicio = leida.siguiente;
        } while (banco_.sigue() && llano_.leer(inicio, leida));
        lineas_.ir_a(inicio);
        return true;
    }

    // What leer_pregunta does with the same question, its texts already cut.
    void anadir_llana(const pregunta_llana& leida) {
        std::array<std::string_view, 4> respuestas;
        for (std::size_t n = 0; n < respuestas.size(); ++n) respuestas[n] = leida.respuestas[n].texto;
        if (sobra_llana(leida.pregunta.texto, respuestas, leida.comienzo)) return;
        fila_entrada fila;
        fila.desplazamiento = leida.comienzo;
        fila.correcta = numero_de_respuesta(leida.correcta, leida.respuestas[leida.correcta].desplazamiento);
        const auto entrada = [](const texto_llano& t) {
            return texto_entrada{std::string(t.texto), t.desplazamiento};
        };
        fila.pregunta = entrada(leida.pregunta);
        for (std::size_t n = 0; n < respuestas.size(); ++n) fila.respuestas[n] = entrada(leida.respuestas[n]);
        banco_.anadir_pregunta(std::move(fila));
    }

    bool leer_respuestas(const bloque_gift& bloque, std::size_t apertura, std::size_t cierre,
                         formato_gift formato, fila_entrada& fila) {
        const std::string_view llaves = bloque.texto().substr(0, cierre);
        if (const std::optional<std::string> clase = otra_clase(llaves.substr(apertura + 1))) {
            no_apta(fila.desplazamiento, *clase + std::string(SOLO_OPCION_MULTIPLE));
            return false;
        }
        respuestas_.clear();
        const std::size_t primera = siguiente_marca(llaves, apertura + 1);
        if (!recortar(llaves.substr(apertura + 1, primera - apertura - 1)).empty()) {
            no_apta(bloque.desplazamiento(apertura),
                    "text before the first answer; start each answer with '=' or '~'");
            return false;
        }
        for (std::size_t marca = primera; marca < llaves.size();) {
            const std::size_t siguiente = siguiente_marca(llaves, marca + 1);
            // A mark with nothing after it is an answer the platform drops, as in "~=b" (an answer
            // marked twice).
            if (!recortar(llaves.substr(marca + 1, siguiente - marca - 1)).empty())
                respuestas_.push_back(leer_respuesta(llaves.substr(0, siguiente), marca, formato));
            marca = siguiente;
        }
        return juzgar(bloque, respuestas_, fila);
    }

    static std::size_t siguiente_marca(std::string_view llaves, std::size_t desde) {
        return buscar(llaves, "=~", desde);
    }

    static respuesta_gift leer_respuesta(std::string_view llaves, std::size_t marca, formato_gift formato) {
        respuesta_gift respuesta;
        respuesta.pos = marca;
        respuesta.correcta = llaves[marca] == '=';
        respuesta.formato = formato;
        std::string_view resto = llaves.substr(marca + 1);
        resto.remove_prefix(saltar_blancos(resto, 0));
        if (const auto peso = peso_de(resto)) {
            respuesta.peso = peso->first;
            resto.remove_prefix(peso->second);
        }
        resto = resto.substr(0, buscar(resto, '#', 0));
        if (const auto propia = marca_de_formato(resto, 0)) {
            respuesta.formato = propia->first;
            resto.remove_prefix(propia->second);
        }
        respuesta.crudo = resto;
        return respuesta;
    }

    bool juzgar(const bloque_gift& bloque, const std::vector<respuesta_gift>& respuestas,
                fila_entrada& fila) {
        const bool hay_erroneas = std::any_of(respuestas.begin(), respuestas.end(),
                                              [](const respuesta_gift& r) { return !r.correcta; });
        if (!hay_erroneas) {
            const bool parejas = std::any_of(
                respuestas.begin(), respuestas.end(),
                [](const respuesta_gift& r) { return r.crudo.find("->") != std::string_view::npos; });
            no_apta(fila.desplazamiento,
                    std::string(parejas ? "a matching question" : "a short-answer question") +
                        std::string(SOLO_OPCION_MULTIPLE));
            return false;
        }
        std::size_t correctas = 0;
        for (std::size_t n = 0; n < respuestas.size(); ++n) {
            const respuesta_gift& r = respuestas[n];
            const double peso = r.peso.value_or(r.correcta ? 100 : 0);
            if (peso > 0 && peso != 100) {
                no_apta(bloque.desplazamiento(r.pos),
                        "an answer worth part of the marks" + std::string(SOLO_OPCION_MULTIPLE));
                return false;
            }
            if (peso == 100) {
                ++correctas;
                fila.correcta = numero_de_respuesta(n, bloque.desplazamiento(r.pos));
            }
        }
        const std::string motivo = por_cuantas_respuestas(respuestas.size(), correctas);
        if (!motivo.empty()) no_apta(fila.desplazamiento, motivo);
        return motivo.empty();
    }

    cursor_lineas lineas_;
    recolector_banco banco_;
    lector_llano llano_;
    bool con_atajo_;
    // Taken again for every question, keeping their memory: a bank holds up to 100,000 of them.
    bloque_gift bloque_;
    std::vector<respuesta_gift> respuestas_;
    std::string crudo_;        // the question's text, before its escapes are undone
    std::string sin_escapes_;  // see texto_gift
};

// Escapes what GIFT reads as marks; a line break becomes "\n". A carriage return has no escape in GIFT.
std::string escapado(const std::string& texto) {
    std::string gift;
    for (const char c : texto) {
        if (ESCAPADOS.find(c) != std::string_view::npos) gift += '\\';
        gift += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return gift;
}

std::string linea_categoria(const libreria& lib, std::int32_t categoria) {
    const std::string nombre = categoria == 0 ? "" : texto_utf8(lib.nombres_categorias[categoria - 1]);
    return std::string(CATEGORIA) + " " + ruta_de_nombre(nombre) + "\n\n";
}

std::string pregunta_gift(const registro_pregunta& r) {
    // [plain] keeps a text that starts with '[' from being taken for a format mark, and starts the line
    // so that a text cannot start with "//" or "$CATEGORY:".
    std::string gift = "[plain] " + escapado(texto_utf8(r.pregunta)) + " {\n";
    for (int n = 1; n <= 4; ++n) {
        const std::string texto = escapado(texto_utf8(r.respuesta(n)));
        // A '%' at the start would be read as a weight, and "[word]" as a format mark.
        const bool marcada = texto.starts_with('%') || texto.starts_with('[');
        gift += std::string("\t") + (r.correcta == n ? "=" : "~") + (marcada ? "[plain]" : "") + texto + "\n";
    }
    return gift + "}\n\n";
}

}  // namespace

lectura leer_gift(std::string_view texto, const opciones_banco&, libreria_entrada& entrada) {
    return lector_gift(texto, entrada, true).leer();
}

lectura leer_gift_sin_atajo(std::string_view texto, libreria_entrada& entrada) {
    return lector_gift(texto, entrada, false).leer();
}

std::string escribir_gift(const libreria& lib) {
    std::string gift;
    recorrer_como_banco(
        lib, [&](std::int32_t categoria) { gift += linea_categoria(lib, categoria); },
        [&](const registro_pregunta& r) { gift += pregunta_gift(r); });
    return gift;
}

}  // namespace quizena
