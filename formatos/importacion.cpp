/*
 * Turns what a reader took into a library: comprobar_fila converts each row's texts to
 * Windows-1252 and fits them to their fields, then a constructor takes the category list, the
 * Check-ID and the rows in that order. It gathers every problem with its byte offset, and fills
 * the library only when there is none and the reader left nothing out. libreria_entrada's own
 * methods count the distinct names and the questions as rows arrive, so that a reader can ask
 * hay_que_parar and stop early.
 */
#include "formatos/importacion.h"

#include <algorithm>
#include <set>

#include "formatos/texto/ocho_bytes.h"
#include "formatos/texto/unicode.h"
#include "formatos/texto/windows1252.h"

namespace quizena {

namespace {

// The rows of a library that is full: every question, and a row for each category.
constexpr std::size_t FILAS_PREVISTAS = MAX_PREGUNTAS + MAX_CATEGORIAS;

// A question whose checks all passed, held until llenar; categoria 0 is none, otherwise the
// 1-based slot in nombres_.
struct pregunta_lista {
    std::int32_t categoria = 0;
    std::string pregunta;
    std::array<std::string, 4> respuestas;
    std::int32_t correcta = 0;
};

// What a text is called in messages, and how many bytes of it fit its field.
struct clase_texto {
    std::string nombre;
    std::size_t cabe;
};

const clase_texto NOMBRE_CATEGORIA{"category name", LARGO_NOMBRE - 1};
const clase_texto PREGUNTA{"question", LARGO_PREGUNTA - 1};

const std::array<clase_texto, 4> RESPUESTAS{{{"answer 1", LARGO_RESPUESTA - 1},
                                             {"answer 2", LARGO_RESPUESTA - 1},
                                             {"answer 3", LARGO_RESPUESTA - 1},
                                             {"answer 4", LARGO_RESPUESTA - 1}}};

// A text that is its own Windows-1252 bytes and fits its field; most of any import is such. Checked eight
// bytes at a time, the last eight overlapping the ones before: every question of a large bank asks.
bool tal_cual(std::string_view texto, const clase_texto& clase) {
    // An empty text is never taken as it stands, so convertir decides whether empty is allowed and
    // says so.
    if (texto.empty() || texto.size() > clase.cabe) return false;
    // Below eight bytes no eight-byte word lies within the text, so the bytes are tested one by
    // one.
    if (texto.size() < 8) {
        const auto ascii_no_nulo = [](char c) { return c != '\0' && static_cast<unsigned char>(c) < 0x80; };
        return std::all_of(texto.begin(), texto.end(), ascii_no_nulo);
    }
    const auto ocho_ascii_no_nulos = [&](std::size_t pos) {
        const std::uint64_t bytes = ocho_bytes::palabra(texto.data() + pos);
        return (bytes & ocho_bytes::ALTOS) == 0 && ocho_bytes::iguales(bytes, '\0') == 0;
    };
    for (std::size_t pos = 0; pos + 8 < texto.size(); pos += 8) {
        if (!ocho_ascii_no_nulos(pos)) return false;
    }
    return ocho_ascii_no_nulos(texto.size() - 8);
}

// Puts into `bytes` the text's Windows-1252 bytes when it can be stored in its field; otherwise says why.
std::optional<problema> convertir(const texto_entrada& texto, const clase_texto& clase, bool vacio_permitido,
                                  std::string& bytes) {
    // The common case copies the bytes unchanged. Anything else goes through the full conversion,
    // which names the first character refused.
    if (tal_cual(texto.utf8, clase)) {
        bytes = texto.utf8;
        return std::nullopt;
    }
    // Tested before converting, so that an empty text is reported as empty rather than by its
    // length.
    if (texto.utf8.empty() && !vacio_permitido)
        return problema{texto.desplazamiento, clase.nombre + " is empty"};
    windows1252::conversion conversion = windows1252::desde_utf8(texto.utf8);
    if (!conversion.completa) {
        return problema{texto.desplazamiento, clase.nombre + ": " + unicode::describir(conversion.rechazado) +
                                                  " cannot be stored in Windows-1252"};
    }
    // The length is taken after conversion, since a character of several UTF-8 bytes becomes one
    // byte: "é" is two bytes in UTF-8 and one in Windows-1252.
    if (conversion.bytes.size() > clase.cabe) {
        return problema{texto.desplazamiento,
                        clase.nombre + " is " + std::to_string(conversion.bytes.size()) +
                            " characters long; at most " + std::to_string(clase.cabe) + " fit"};
    }
    bytes = std::move(conversion.bytes);
    return std::nullopt;
}

// A text the reader may have left out: the row is then incomplete, without a problem of its own.
void comprobar_texto(const std::optional<texto_entrada>& texto, const clase_texto& clase,
                     bool vacio_permitido, std::string& bytes, fila_comprobada& fila) {
    // A missing text gets no message here; the reader has already reported it, and the row only
    // stops being whole.
    if (!texto) {
        fila.completa = false;
        return;
    }
    if (std::optional<problema> mal = convertir(*texto, clase, vacio_permitido, bytes))
        fila.problemas_pregunta.push_back(std::move(*mal));
}

class constructor {
public:
    // completa_ starts from the reader's flag, so a value dropped anywhere in the file blocks the
    // build even when every row checks.
    explicit constructor(const libreria_entrada& entrada) : entrada_(entrada), completa_(entrada.completa) {}

    // Each slot is kept even when its name has a problem or repeats, so that numbers 1 to n still
    // point at list positions. Empty names are allowed here. Past MAX_CATEGORIAS one problem is
    // noted and the rest of the list is ignored.
    void tomar_lista_de_categorias() {
        for (const texto_entrada& nombre : entrada_.categorias) {
            if (nombres_.size() == MAX_CATEGORIAS) {
                anotar(nombre.desplazamiento, "a library holds at most " + std::to_string(MAX_CATEGORIAS) +
                                                  " categories; the list has more");
                return;
            }
            std::string bytes;
            if (std::optional<problema> mal = convertir(nombre, NOMBRE_CATEGORIA, true, bytes))
                problemas_.push_back(std::move(*mal));
            nombres_.push_back(std::move(bytes));
        }
    }

    // The category is resolved even for rows that only name one, so that their name takes its slot
    // in file order before later questions. Only question rows count towards MAX_PREGUNTAS; the
    // first one past it ends the reading with one problem.
    void tomar_filas() {
        std::size_t vistas = 0;  // question rows so far, good or not
        for (const fila_entrada& fila : entrada_.filas) {
            fila_comprobada comprobada = comprobar_fila(fila, entrada_.textos_vacios_permitidos);
            const std::optional<std::int32_t> categoria = resolver_categoria(fila.categoria, comprobada);
            if (fila.solo_categoria) continue;
            if (++vistas > MAX_PREGUNTAS) {
                anotar(fila.desplazamiento, "a library holds at most " + std::to_string(MAX_PREGUNTAS) +
                                                " questions; this file has more");
                return;
            }
            tomar_pregunta(std::move(comprobada), categoria);
        }
    }

    // A forced Check-ID is used unchecked. A bad one in the file is reported and replaced by the
    // default, and the reported problem then stops llenar.
    std::int32_t elegir_checkid(std::optional<std::int32_t> forzado) {
        if (forzado) return *forzado;
        if (!entrada_.checkid) return CHECKID_POR_OMISION;
        const numero_entrada& checkid = *entrada_.checkid;
        if (!checkid_del_editor(checkid.valor)) {
            anotar(checkid.desplazamiento, "the Check-ID must be 0 to " + std::to_string(CHECKID_MAXIMO) +
                                               ", not " + checkid.escrito);
            return CHECKID_POR_OMISION;
        }
        return static_cast<std::int32_t>(checkid.valor);
    }

    // Categories go in before questions because questions refer to them by number. A question
    // anadir_pregunta refuses ends the fill with no problem of its own.
    bool llenar(libreria& lib) const {
        if (!completa_ || !problemas_.empty()) return false;
        for (const std::string& nombre : nombres_) lib.anadir_categoria(nombre);
        for (const pregunta_lista& p : preguntas_) {
            const std::array<std::string_view, 4> respuestas = {p.respuestas[0], p.respuestas[1],
                                                                p.respuestas[2], p.respuestas[3]};
            if (!lib.anadir_pregunta(p.categoria, p.pregunta, respuestas, p.correcta)) return false;
        }
        return true;
    }

    std::vector<problema> problemas() const { return problemas_; }

private:
    void anotar(std::size_t desplazamiento, std::string mensaje) {
        problemas_.push_back({desplazamiento, std::move(mensaje)});
    }

    // A number wins over a name, then a problem with the name, then an empty name meaning 0. A
    // known name gives its first slot plus one, so the list's first name is 1. Repeated names in
    // the list therefore always resolve to their first slot.
    std::optional<std::int32_t> resolver_categoria(const categoria_entrada& categoria,
                                                   const fila_comprobada& comprobada) {
        if (categoria.numero) return categoria_por_numero(*categoria.numero);
        if (comprobada.problema_categoria) {
            problemas_.push_back(*comprobada.problema_categoria);
            return std::nullopt;
        }
        if (!comprobada.categoria) return 0;
        const std::string& bytes = *comprobada.categoria;
        const auto encontrada = std::find(nombres_.begin(), nombres_.end(), bytes);
        if (encontrada != nombres_.end()) return static_cast<std::int32_t>(encontrada - nombres_.begin()) + 1;
        // When every slot is taken, each distinct name is reported once, numbered in the order
        // refused: the first says MAX_CATEGORIAS + 1, the second MAX_CATEGORIAS + 2.
        if (nombres_.size() == MAX_CATEGORIAS) {
            if (rechazadas_.insert(bytes).second) {
                anotar(categoria.nombre.desplazamiento,
                       "category '" + categoria.nombre.utf8 + "' would be number " +
                           std::to_string(MAX_CATEGORIAS + rechazadas_.size()) +
                           "; a library holds at most " + std::to_string(MAX_CATEGORIAS));
            }
            return std::nullopt;
        }
        nombres_.push_back(bytes);
        return static_cast<std::int32_t>(nombres_.size());
    }

    // A number is a place in the list of categories, whatever names the questions add after it.
    std::optional<std::int32_t> categoria_por_numero(const numero_entrada& numero) {
        // Only the list's slots count, capped at MAX_CATEGORIAS. With three names listed, 0 to 3
        // are valid even if questions add a fourth name later.
        const auto en_la_lista = std::min(entrada_.categorias.size(), std::size_t{MAX_CATEGORIAS});
        if (numero.valor < 0 || numero.valor > static_cast<std::int64_t>(en_la_lista)) {
            const std::string validos = en_la_lista == 0
                                            ? "there is no list of categories, so only 0 (none)"
                                            : "use 0 for none or 1 to " + std::to_string(en_la_lista);
            anotar(numero.desplazamiento, "category " + numero.escrito + " does not exist; " + validos);
            return std::nullopt;
        }
        return static_cast<std::int32_t>(numero.valor);
    }

    // The row's problems are kept even when its category failed, so that one run reports them all.
    // The question is kept only when both the category and the row are good.
    void tomar_pregunta(fila_comprobada comprobada, std::optional<std::int32_t> categoria) {
        problemas_.insert(problemas_.end(), comprobada.problemas_pregunta.begin(),
                          comprobada.problemas_pregunta.end());
        if (!comprobada.completa) completa_ = false;
        if (!categoria || !comprobada.buena()) return;
        preguntas_.push_back({*categoria, std::move(comprobada.pregunta), std::move(comprobada.respuestas),
                              comprobada.correcta});
    }

    const libreria_entrada& entrada_;
    std::vector<problema> problemas_;
    std::vector<std::string> nombres_;  // Windows-1252 bytes of each name slot in use
    std::vector<pregunta_lista> preguntas_;
    std::set<std::string> rechazadas_;  // names past the tenth, each reported once
    bool completa_;                     // false when the reader left something out
};

}  // namespace

// The category's problem comes first, then those of the question's texts and right answer, in the
// order comprobar_fila found them.
std::vector<problema> fila_comprobada::problemas() const {
    std::vector<problema> todos;
    if (problema_categoria) todos.push_back(*problema_categoria);
    todos.insert(todos.end(), problemas_pregunta.begin(), problemas_pregunta.end());
    return todos;
}

fila_comprobada comprobar_fila(const fila_entrada& fila, bool vacios) {
    fila_comprobada comprobada;
    const texto_entrada& nombre = fila.categoria.nombre;
    // A name is converted only when the row names its category by name and not empty; an empty
    // name already means no category.
    if (!fila.categoria.numero && !nombre.utf8.empty()) {
        std::string bytes;
        comprobada.problema_categoria = convertir(nombre, NOMBRE_CATEGORIA, false, bytes);
        if (!comprobada.problema_categoria) comprobada.categoria = std::move(bytes);
    }
    // A row that only names a category has no question to check.
    if (fila.solo_categoria) return comprobada;
    comprobar_texto(fila.pregunta, PREGUNTA, vacios, comprobada.pregunta, comprobada);
    for (std::size_t n = 0; n < 4; ++n) {
        comprobar_texto(fila.respuestas[n], RESPUESTAS[n], vacios, comprobada.respuestas[n], comprobada);
    }
    // A missing right answer only marks the row incomplete, while an out-of-range one is reported
    // with what the file wrote, such as "5".
    if (!fila.correcta) {
        comprobada.completa = false;
    } else if (fila.correcta->valor < 1 || fila.correcta->valor > 4) {
        comprobada.problemas_pregunta.push_back(
            {fila.correcta->desplazamiento,
             "the correct answer must be 1, 2, 3 or 4, not " + fila.correcta->escrito});
    } else {
        comprobada.correcta = static_cast<std::int32_t>(fila.correcta->valor);
    }
    return comprobada;
}

bool textos_tal_cual(std::string_view pregunta, const std::array<std::string_view, 4>& respuestas) {
    // The four answers share one field length, so the first answer's class serves for every
    // answer.
    return tal_cual(pregunta, PREGUNTA) &&
           std::all_of(respuestas.begin(), respuestas.end(),
                       [](std::string_view r) { return tal_cual(r, RESPUESTAS[0]); });  // all as long
}

bool textos_ascii_tal_cual(std::string_view pregunta, const std::array<std::string_view, 4>& respuestas) {
    const auto cabe = [](std::string_view texto, const clase_texto& clase) {
        // Only emptiness and length are tested: the caller guarantees printable ASCII.
        return !texto.empty() && texto.size() <= clase.cabe;
    };
    return cabe(pregunta, PREGUNTA) &&
           std::all_of(respuestas.begin(), respuestas.end(), [&](std::string_view r) {
               return cabe(r, RESPUESTAS[0]);  // all as long
           });
}

// A list slot is kept even when its name was seen, and the name is recorded so that rows naming it
// later do not count it as new.
void libreria_entrada::anadir_categoria(texto_entrada nombre) {
    nombre_nuevo(nombre.utf8);
    categorias.push_back(std::move(nombre));
}

void libreria_entrada::anadir_fila(fila_entrada fila) {
    // Only a row that names its category by name can add a name. A row that only names a known
    // category is dropped.
    const bool nuevo = !fila.categoria.numero && nombre_nuevo(fila.categoria.nombre.utf8);
    if (fila.solo_categoria && !nuevo) return;
    if (!fila.solo_categoria) ++preguntas_;
    // Room for a library's rows is taken at the first: only the pages written are ever touched, where a
    // list that doubles as it grows would move every row into fresh memory once more.
    if (filas.empty()) filas.reserve(FILAS_PREVISTAS);
    filas.push_back(std::move(fila));
}

bool libreria_entrada::nombre_nuevo(const std::string& nombre) {
    // An empty name is never recorded, so it never takes a slot.
    return !nombre.empty() && nombres_vistos_.insert(nombre).second;
}

bool libreria_entrada::hay_que_parar(const std::vector<problema>& problemas) const {
    // The list's slots, repeated names included, and then each name that only the questions give.
    std::size_t ranuras = categorias.size();
    for (const std::string& nombre : nombres_vistos_) {
        const bool en_la_lista = std::any_of(categorias.begin(), categorias.end(),
                                             [&](const texto_entrada& c) { return c.utf8 == nombre; });
        if (!en_la_lista) ++ranuras;
    }
    return ranuras > MAX_CATEGORIAS || preguntas_ > MAX_PREGUNTAS || problemas.size() > PROBLEMAS_MAXIMOS;
}

void libreria_entrada::parar_en(std::size_t desplazamiento) {
    parada = desplazamiento;
    // A stopped reading is never whole, so construir_libreria reports its problems but builds
    // nothing.
    completa = false;
}

resultado_construccion construir_libreria(const libreria_entrada& entrada, libreria& lib,
                                          std::optional<std::int32_t> checkid_forzado) {
    // The list is taken before the rows so that numbers and names resolve against it, and the
    // problems come out in that order: list, Check-ID, rows.
    constructor obra(entrada);
    resultado_construccion resultado;
    obra.tomar_lista_de_categorias();
    resultado.checkid = obra.elegir_checkid(checkid_forzado);
    obra.tomar_filas();
    resultado.construida = obra.llenar(lib);
    resultado.problemas = obra.problemas();
    return resultado;
}

}  // namespace quizena
