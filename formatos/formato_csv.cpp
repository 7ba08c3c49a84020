#include "formatos/formato_csv.h"

#include <csv.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>

#include "formatos/texto/unicode.h"
#include "formatos/vista_libreria.h"

namespace quizena {

namespace {

struct campo_csv {
    std::string valor;
    std::size_t desplazamiento = 0;
};

using fila_csv = std::vector<campo_csv>;

std::string cabecera_esperada() {
    std::string cabecera;
    for (std::string_view columna : COLUMNAS_CSV) {
        if (!cabecera.empty()) cabecera += ',';
        cabecera += columna;
    }
    return cabecera;
}

// Splits the text into rows of fields with libcsv, fed one byte at a time so that the offset where each
// field starts is known, and hands each row to `al_leer_fila` as soon as it ends; the reading stops when
// that returns false. Unquoted fields keep their blanks: nothing in a library is trimmed.
class separador_csv {
public:
    using manejador_fila = std::function<bool(const fila_csv&)>;

    explicit separador_csv(manejador_fila al_leer_fila) : al_leer_fila_(std::move(al_leer_fila)) {
        csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
        csv_set_space_func(&parser_, [](unsigned char) { return 0; });
        // A long field grows its buffer in big steps, not libcsv's default 128 bytes at a time.
        csv_set_blk_size(&parser_, 64 * 1024);
    }
    ~separador_csv() { csv_free(&parser_); }
    separador_csv(const separador_csv&) = delete;
    separador_csv& operator=(const separador_csv&) = delete;

    // The problem that stopped the reading, if the text is not CSV.
    std::optional<problema> separar(std::string_view texto) {
        for (pos_ = 0; pos_ < texto.size() && sigue_; ++pos_) {
            const char byte = texto[pos_];
            if (pendiente_ && byte != '\r' && byte != '\n') {
                inicio_ = pos_;
                pendiente_ = false;
            }
            if (csv_parse(&parser_, &byte, 1, al_cerrar_campo, al_cerrar_fila, this) != 1) {
                return error_en(byte);
            }
        }
        if (!sigue_) return std::nullopt;
        if (csv_fini(&parser_, al_cerrar_campo, al_cerrar_fila, this) != 0) {
            if (csv_error(&parser_) == CSV_EPARSE) return problema{inicio_, "a quoted field is never closed"};
            return problema{pos_, csv_strerror(csv_error(&parser_))};
        }
        return std::nullopt;
    }

    // Where the text was left when the handler stopped the reading.
    std::size_t posicion() const { return pos_; }

private:
    std::optional<problema> error_en(char byte) {
        if (csv_error(&parser_) != CSV_EPARSE) return problema{pos_, csv_strerror(csv_error(&parser_))};
        if (byte == '"') {
            return problema{pos_,
                            "a quote inside an unquoted field; quote the whole field and double the "
                            "quotes inside it"};
        }
        return problema{pos_,
                        "text after the closing quote of a field; double the quotes inside a quoted field"};
    }

    static void al_cerrar_campo(void* datos, std::size_t largo, void* contexto) {
        auto& yo = *static_cast<separador_csv*>(contexto);
        const std::size_t inicio = yo.pendiente_ ? yo.pos_ : yo.inicio_;
        yo.fila_.push_back({std::string(static_cast<const char*>(datos), largo), inicio});
        yo.pendiente_ = true;
    }

    static void al_cerrar_fila(int, void* contexto) {
        auto& yo = *static_cast<separador_csv*>(contexto);
        if (yo.sigue_) yo.sigue_ = yo.al_leer_fila_(yo.fila_);
        yo.fila_.clear();
        yo.pendiente_ = true;
    }

    csv_parser parser_{};
    manejador_fila al_leer_fila_;
    fila_csv fila_;
    std::size_t pos_ = 0;     // the byte being fed
    std::size_t inicio_ = 0;  // where the current field starts
    bool pendiente_ = true;   // the next byte that is not a line end starts a field
    bool sigue_ = true;       // false once the handler has stopped the reading
};

// Spreadsheet programs take a cell that starts with one of these for a formula. Such a text is exported
// after an apostrophe, which they take for "show as text"; so is a text that already starts with
// apostrophes before one of them, so that import, which takes away exactly one apostrophe before
// them, gives back every text as it was.
constexpr std::string_view INICIOS_DE_FORMULA = "=+-@\t\r";

bool empieza_como_formula(std::string_view texto) {
    const std::size_t tras_apostrofos = texto.find_first_not_of('\'');
    return tras_apostrofos != std::string_view::npos &&
           INICIOS_DE_FORMULA.find(texto[tras_apostrofos]) != std::string_view::npos;
}

std::string con_proteccion(const std::string& texto) {
    return empieza_como_formula(texto) ? "'" + texto : texto;
}

std::string sin_proteccion(const std::string& celda) {
    return !celda.empty() && celda.front() == '\'' && empieza_como_formula(celda) ? celda.substr(1) : celda;
}

bool es_la_cabecera(const fila_csv& fila) {
    return fila.size() == COLUMNAS_CSV.size() &&
           std::equal(
               fila.begin(), fila.end(), COLUMNAS_CSV.begin(),
               [](const campo_csv& campo, std::string_view columna) { return campo.valor == columna; });
}

bool tiene_salto_de_linea(const std::string& texto) {
    return texto.find_first_of("\r\n") != std::string::npos;
}

bool vacios(const fila_csv& fila, std::size_t desde) {
    return std::all_of(fila.begin() + static_cast<std::ptrdiff_t>(desde), fila.end(),
                       [](const campo_csv& campo) { return campo.valor.empty(); });
}

// Turns the CSV rows after the header into rows of a library, noting what cannot be taken.
class lector_filas {
public:
    lector_filas(libreria_entrada& entrada, std::vector<problema>& problemas)
        : entrada_(entrada), problemas_(problemas) {}

    void leer(const fila_csv& fila) {
        if (fila.size() != COLUMNAS_CSV.size()) {
            anotar(fila.front().desplazamiento, "this row has " + std::to_string(fila.size()) + " fields; " +
                                                    std::to_string(COLUMNAS_CSV.size()) +
                                                    " are needed: " + cabecera_esperada());
            entrada_.completa = false;
            return;
        }
        if (vacios(fila, 0)) return;
        fila_entrada nueva;
        nueva.desplazamiento = fila[0].desplazamiento;
        nueva.categoria.nombre = texto(fila[0]).value_or(texto_entrada{});
        nueva.solo_categoria = vacios(fila, 1);
        if (!nueva.solo_categoria) {
            nueva.pregunta = texto(fila[1]);
            for (std::size_t n = 0; n < 4; ++n) nueva.respuestas[n] = texto(fila[2 + n]);
            nueva.correcta = numero_correcta(fila[6]);
        }
        entrada_.anadir_fila(std::move(nueva));
    }

private:
    void anotar(std::size_t desplazamiento, std::string mensaje) {
        problemas_.push_back({desplazamiento, std::move(mensaje)});
    }

    std::optional<texto_entrada> texto(const campo_csv& campo) {
        if (tiene_salto_de_linea(campo.valor)) {
            anotar(campo.desplazamiento, "a line break inside a field; the editor's fields hold one line");
            entrada_.completa = false;
            return std::nullopt;
        }
        return texto_entrada{sin_proteccion(campo.valor), campo.desplazamiento};
    }

    // Blanks around the number are allowed, as spreadsheet programs may leave them.
    std::optional<numero_entrada> numero_correcta(const campo_csv& campo) {
        const std::size_t primero = campo.valor.find_first_not_of(" \t");
        const std::size_t ultimo = campo.valor.find_last_not_of(" \t");
        const std::string cifras =
            primero == std::string::npos ? "" : campo.valor.substr(primero, ultimo - primero + 1);
        const bool es_numero = cifras.size() <= 9 && std::all_of(cifras.begin(), cifras.end(),
                                                                 [](char c) { return c >= '0' && c <= '9'; });
        if (cifras.empty()) {
            anotar(campo.desplazamiento, "the correct answer is missing; it must be 1, 2, 3 or 4");
            return std::nullopt;
        }
        if (!es_numero) {
            anotar(campo.desplazamiento,
                   "the correct answer must be 1, 2, 3 or 4, not '" + campo.valor + "'");
            return std::nullopt;
        }
        std::int64_t valor = 0;
        std::from_chars(cifras.data(), cifras.data() + cifras.size(), valor);
        return numero_entrada{valor, campo.desplazamiento, cifras};
    }

    libreria_entrada& entrada_;
    std::vector<problema>& problemas_;
};

std::string celda(const std::string& crudo) {
    const std::string texto = con_proteccion(crudo);
    const bool con_comillas = texto.find_first_of(",\"\r\n") != std::string::npos ||
                              (!texto.empty() && (texto.front() == ' ' || texto.front() == '\t' ||
                                                  texto.back() == ' ' || texto.back() == '\t'));
    if (!con_comillas) return texto;
    std::string citado = "\"";
    for (const char c : texto) citado += c == '"' ? std::string("\"\"") : std::string(1, c);
    return citado + "\"";
}

void anadir_fila(std::string& csv, const std::array<std::string, 7>& celdas) {
    for (std::size_t i = 0; i < celdas.size(); ++i) {
        if (i > 0) csv += ',';
        csv += celda(celdas[i]);
    }
    csv += "\r\n";
}

}  // namespace

lectura leer_csv(std::string_view texto, const opciones_banco&, libreria_entrada& entrada) {
    lectura leida;
    std::vector<problema>& problemas = leida.errores;
    lector_filas lector(entrada, problemas);
    bool con_cabecera = false;
    separador_csv separador([&](const fila_csv& fila) {
        if (!con_cabecera) {
            con_cabecera = true;
            if (!es_la_cabecera(fila)) {
                problemas.push_back(
                    {fila.front().desplazamiento, "the first row must be the header " + cabecera_esperada()});
                return false;
            }
            return true;
        }
        lector.leer(fila);
        return !entrada.hay_que_parar(problemas);
    });
    if (const std::optional<problema> error = separador.separar(texto)) {
        problemas.push_back(*error);
        entrada.completa = false;
    } else if (!con_cabecera) {
        problemas.push_back(
            {0, "the file is empty; the first row must be the header " + cabecera_esperada()});
    } else if (separador.posicion() < texto.size()) {
        entrada.parar_en(separador.posicion() - 1);  // the end of the last row read
    }
    return leida;
}

std::string escribir_csv(const libreria& lib) {
    std::string csv = std::string(unicode::MARCA) + cabecera_esperada() + "\r\n";
    const auto nombre = [&](std::int32_t categoria) {
        return categoria_definida(lib, categoria) ? texto_utf8(lib.nombres_categorias[categoria - 1]) : "";
    };
    if (!categorias_salen_de_las_preguntas(lib)) {
        for (std::int32_t c = 1; c <= lib.num_categorias; ++c)
            anadir_fila(csv, {nombre(c), "", "", "", "", "", ""});
    }
    for (const registro_pregunta& r : lib.preguntas()) {
        anadir_fila(csv, {nombre(r.categoria), texto_utf8(r.pregunta), texto_utf8(r.respuesta1),
                          texto_utf8(r.respuesta2), texto_utf8(r.respuesta3), texto_utf8(r.respuesta4),
                          std::to_string(r.correcta)});
    }
    return csv;
}

}  // namespace quizena
