#include "formatos/texto/texto_html.h"

#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "formatos/texto/lineas.h"
#include "formatos/texto/ocho_bytes.h"
#include "formatos/texto/unicode.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quizena {

namespace {

// From U+00A0 on, in code point order.
constexpr std::array<std::string_view, 96> NOMBRES_LATIN1 = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
    "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
    "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
    "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

constexpr std::array<std::pair<std::string_view, char32_t>, 33> OTROS_NOMBRES = {{
    {"amp", U'&'},         {"lt", U'<'},          {"gt", U'>'},          {"quot", U'"'},
    {"apos", U'\''},       {"euro", U'\u20AC'},   {"sbquo", U'\u201A'},  {"fnof", U'\u0192'},
    {"bdquo", U'\u201E'},  {"hellip", U'\u2026'}, {"dagger", U'\u2020'}, {"Dagger", U'\u2021'},
    {"circ", U'\u02C6'},   {"permil", U'\u2030'}, {"Scaron", U'\u0160'}, {"lsaquo", U'\u2039'},
    {"OElig", U'\u0152'},  {"Zcaron", U'\u017D'}, {"lsquo", U'\u2018'},  {"rsquo", U'\u2019'},
    {"ldquo", U'\u201C'},  {"rdquo", U'\u201D'},  {"bull", U'\u2022'},   {"ndash", U'\u2013'},
    {"mdash", U'\u2014'},  {"tilde", U'\u02DC'},  {"trade", U'\u2122'},  {"scaron", U'\u0161'},
    {"rsaquo", U'\u203A'}, {"oelig", U'\u0153'},  {"zcaron", U'\u017E'}, {"Yuml", U'\u0178'},
    {"ensp", U'\u2002'},
}};

std::optional<char32_t> por_nombre(std::string_view nombre) {
    for (std::size_t i = 0; i < NOMBRES_LATIN1.size(); ++i) {
        if (NOMBRES_LATIN1[i] == nombre) return static_cast<char32_t>(0xA0 + i);
    }
    for (const auto& [otro, punto] : OTROS_NOMBRES) {
        if (otro == nombre) return punto;
    }
    return std::nullopt;
}

std::optional<char32_t> por_numero(std::string_view cifras) {
    const bool hexadecimal = !cifras.empty() && (cifras.front() == 'x' || cifras.front() == 'X');
    if (hexadecimal) cifras.remove_prefix(1);
    std::uint32_t valor = 0;
    const auto [fin, error] =
        std::from_chars(cifras.data(), cifras.data() + cifras.size(), valor, hexadecimal ? 16 : 10);
    const bool valido = !cifras.empty() && error == std::errc() && fin == cifras.data() + cifras.size();
    const bool escalar = valor > 0 && valor <= 0x10FFFF && (valor < 0xD800 || valor > 0xDFFF);
    if (!valido || !escalar) return std::nullopt;
    return static_cast<char32_t>(valor);
}

// The character of the entity "&...;" that starts at `pos`, and its length.
std::optional<std::pair<char32_t, std::size_t>> entidad(std::string_view html, std::size_t pos) {
    const std::size_t fin = html.find(';', pos);
    if (fin == std::string_view::npos || fin - pos > 32) return std::nullopt;
    const std::string_view cuerpo = html.substr(pos + 1, fin - pos - 1);
    const std::optional<char32_t> punto =
        !cuerpo.empty() && cuerpo.front() == '#' ? por_numero(cuerpo.substr(1)) : por_nombre(cuerpo);
    if (!punto) return std::nullopt;
    return std::make_pair(*punto, fin - pos + 1);
}

// Where the tag or comment that starts at `pos` ends (just past it), or npos when '<' starts none.
std::size_t fin_de_etiqueta(std::string_view html, std::size_t pos) {
    if (html.substr(pos, 4) == "<!--") {
        const std::size_t fin = html.find("-->", pos + 4);
        return fin == std::string_view::npos ? fin : fin + 3;
    }
    if (pos + 1 >= html.size()) return std::string_view::npos;
    const auto siguiente = static_cast<unsigned char>(html[pos + 1]);
    if (!std::isalpha(siguiente) && siguiente != '/' && siguiente != '!' && siguiente != '?')
        return std::string_view::npos;
    const std::size_t fin = html.find('>', pos);
    return fin == std::string_view::npos ? fin : fin + 1;
}

// Tags that part words, as a browser lays them out; inline ones (<b>, <span>) may sit inside a word.
bool separa_palabras(std::string_view etiqueta) {
    constexpr std::array<std::string_view, 19> BLOQUES = {"p",  "br", "div",   "li",         "ul", "ol", "tr",
                                                          "td", "th", "table", "hr",         "h1", "h2", "h3",
                                                          "h4", "h5", "h6",    "blockquote", "pre"};
    std::size_t inicio = etiqueta.find_first_not_of("</");
    std::string nombre;
    for (std::size_t i = inicio; i < etiqueta.size() && std::isalnum(static_cast<unsigned char>(etiqueta[i]));
         ++i)
        nombre += static_cast<char>(std::tolower(static_cast<unsigned char>(etiqueta[i])));
    for (const std::string_view bloque : BLOQUES) {
        if (bloque == nombre) return true;
    }
    return false;
}

bool es_blanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Without blanks at either end, the no-break space among them: a text that ends in "&nbsp;" (which
// platforms' editors write after a question all the time) shows nothing there. Trimmed in place.
void quitar_blancos_y_nbsp(std::string& texto) {
    constexpr std::string_view NBSP = "\xC2\xA0";
    std::string_view recorte = texto;
    bool recortado = true;
    while (recortado) {
        const std::size_t largo = recorte.size();
        recorte = sin_blancos(recorte);
        while (recorte.starts_with(NBSP)) recorte.remove_prefix(NBSP.size());
        while (recorte.ends_with(NBSP)) recorte.remove_suffix(NBSP.size());
        recortado = recorte.size() != largo;
    }
    const auto inicio = static_cast<std::size_t>(recorte.data() - texto.data());
    texto.resize(inicio + recorte.size());
    texto.erase(0, inicio);
}

// Where the run of characters that are neither markup nor blanks, starting at `pos`, ends.
std::size_t fin_de_caracteres(std::string_view html, std::size_t pos) {
    while (pos < html.size() && html[pos] != '<' && html[pos] != '&' && !es_blanco(html[pos])) ++pos;
    return pos;
}

// Without the blanks of es_blanco at either end.
std::string_view sin_blancos_html(std::string_view texto) {
    while (!texto.empty() && es_blanco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && es_blanco(texto.back())) texto.remove_suffix(1);
    return texto;
}

// Whether the eight bytes of `bloque` are printable ASCII but the marks of markup, spaces included, and
// the high bit of each space among them in `espacios`, no other byte marked.
bool ocho_llanos(std::uint64_t bloque, std::uint64_t& espacios) {
    using namespace ocho_bytes;
    espacios = iguales_exactos(bloque, ' ');
    // Control characters: bytes under ' ' (marked wrongly only after one that is).
    const std::uint64_t bajos = (bloque - ' ' * UNOS) & ~bloque & ALTOS;
    return ((bloque & ALTOS) | bajos | iguales(bloque, '\x7f') | iguales(bloque, '<') |
            iguales(bloque, '&')) == 0;
}

// Whether `texto`, of eight bytes or more, passes ocho_llanos a word at a time with no two spaces
// together. The bytes after the last whole word are tested in the word that ends with them, which
// overlaps the one before: two spaces across that edge lie within it. The text's first byte is the lowest
// of a word (a little-endian machine).
bool palabras_llanas(std::string_view texto) {
    constexpr std::size_t ANCHO = sizeof(std::uint64_t);
    std::uint64_t espacios_antes = 0;
    std::uint64_t espacios = 0;
    std::size_t i = 0;
    for (; i + ANCHO <= texto.size(); i += ANCHO) {
        if (!ocho_llanos(ocho_bytes::palabra(texto.data() + i), espacios)) return false;
        // A space right after another: within the word, or the last of the word before and the first.
        if ((espacios & (espacios << 8)) != 0 || ((espacios_antes >> 56) & espacios) != 0) return false;
        espacios_antes = espacios;
    }
    if (i == texto.size()) return true;
    return ocho_llanos(ocho_bytes::palabra(texto.data() + texto.size() - ANCHO), espacios) &&
           (espacios & (espacios << 8)) == 0;
}

#if defined(__SSE2__)
// Sixteen bytes at once where the machine has the instructions for it (every x86-64 does): as
// ocho_llanos, the spaces one bit each in `espacios`.
bool dieciseis_llanos(const char* bytes, unsigned& espacios) {
    const __m128i bloque = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    // Compared as signed bytes, those with the high bit are below ' ' too.
    const __m128i imprimibles = _mm_cmpgt_epi8(bloque, _mm_set1_epi8(' ' - 1));
    const __m128i marcas = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bloque, _mm_set1_epi8('\x7f')),
                                                     _mm_cmpeq_epi8(bloque, _mm_set1_epi8('<'))),
                                        _mm_cmpeq_epi8(bloque, _mm_set1_epi8('&')));
    espacios = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bloque, _mm_set1_epi8(' '))));
    return _mm_movemask_epi8(_mm_andnot_si128(marcas, imprimibles)) == 0xFFFF;
}

// As palabras_llanas, sixteen bytes at a time: for a text of sixteen bytes or more.
bool bloques_llanos(std::string_view texto) {
    constexpr std::size_t ANCHO = 16;
    unsigned espacios_antes = 0;
    unsigned espacios = 0;
    std::size_t i = 0;
    for (; i + ANCHO <= texto.size(); i += ANCHO) {
        if (!dieciseis_llanos(texto.data() + i, espacios)) return false;
        if ((espacios & (espacios << 1)) != 0 || ((espacios_antes >> 15) & espacios) != 0) return false;
        espacios_antes = espacios;
    }
    if (i == texto.size()) return true;
    return dieciseis_llanos(texto.data() + texto.size() - ANCHO, espacios) &&
           (espacios & (espacios << 1)) == 0;
}
#endif

// Whether `texto` is printable ASCII but the marks of markup, with no two spaces together: sixteen or
// eight bytes at once where the text is as long, and byte by byte below that (and where the text's first
// byte is not the lowest of a word).
bool llano(std::string_view texto) {
#if defined(__SSE2__)
    if (texto.size() >= 16) return bloques_llanos(texto);
#endif
    if constexpr (std::endian::native == std::endian::little) {
        if (texto.size() >= sizeof(std::uint64_t)) return palabras_llanas(texto);
    }
    static constexpr std::array<bool, 256> QUEDA = [] {
        std::array<bool, 256> queda{};
        for (int c = '!'; c <= '~'; ++c) queda[static_cast<std::size_t>(c)] = c != '<' && c != '&';
        return queda;
    }();
    bool tras_espacio = false;
    for (const char c : texto) {
        const bool espacio = c == ' ';
        if (!QUEDA[static_cast<unsigned char>(c)] && (!espacio || tras_espacio)) return false;
        tras_espacio = espacio;
    }
    return true;
}

}  // namespace

std::optional<std::string_view> html_llano(std::string_view html) {
    constexpr std::string_view APERTURA = "<p>";
    constexpr std::string_view CIERRE = "</p>";
    std::string_view texto = sin_blancos_html(html);
    if (texto.size() >= APERTURA.size() + CIERRE.size() && texto.starts_with(APERTURA) &&
        texto.ends_with(CIERRE)) {
        // The paragraph's tags part words, and there is no word before or after them.
        texto =
            sin_blancos_html(texto.substr(APERTURA.size(), texto.size() - APERTURA.size() - CIERRE.size()));
    }
    // Within the trimmed text a blank is a space between two characters.
    if (!llano(texto)) return std::nullopt;
    return texto;
}

std::string texto_de_html(std::string_view html) {
    if (const std::optional<std::string_view> llano = html_llano(html)) return std::string(*llano);
    std::string texto;
    bool blanco_pendiente = false;  // a run of blanks or a tag since the last character
    const auto poner = [&](std::string_view caracteres) {
        if (blanco_pendiente && !texto.empty()) texto += ' ';
        blanco_pendiente = false;
        texto += caracteres;
    };
    for (std::size_t pos = 0; pos < html.size();) {
        const char c = html[pos];
        if (c == '<') {
            if (const std::size_t fin = fin_de_etiqueta(html, pos); fin != std::string_view::npos) {
                blanco_pendiente |= separa_palabras(html.substr(pos, fin - pos));
                pos = fin;
                continue;
            }
        } else if (c == '&') {
            if (const auto decodificada = entidad(html, pos)) {
                // "&#32;" and "&#10;" are blanks like any other; "&nbsp;" is not a blank.
                const char32_t punto = decodificada->first;
                std::string caracter;
                unicode::anadir(caracter, punto);
                if (punto < 0x80 && es_blanco(static_cast<char>(punto)))
                    blanco_pendiente = true;
                else
                    poner(caracter);
                pos += decodificada->second;
                continue;
            }
        } else if (es_blanco(c)) {
            blanco_pendiente = true;
            ++pos;
            continue;
        }
        // The character at `pos`, even a '<' or '&' that starts no markup, and the plain ones after it.
        const std::size_t fin = fin_de_caracteres(html, pos + 1);
        poner(html.substr(pos, fin - pos));
        pos = fin;
    }
    quitar_blancos_y_nbsp(texto);
    return texto;
}

}  // namespace quizena
