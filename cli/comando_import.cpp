// import: a library built from CSV, JSON or a question bank, written only when every row is good (or,
// with --skip-unfit, every question that fits).

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <span>
#include <utility>

#include "cli/comandos.h"
#include "cli/comun.h"
#include "cli/formatos_nombrados.h"
#include "core/guardado_seguro.h"
#include "core/lectura_escritura.h"
#include "formatos/bancos.h"
#include "formatos/texto/unicode.h"

namespace quizena {

namespace {

// The options of import that only some formats take.
std::optional<std::string> error_de_opciones(const formato_texto& formato, const opciones_banco& banco) {
    if (banco.omitir_no_aptas && !formato.banco) {
        return "--skip-unfit is for " + enumeracion(nombres_de_formatos(es_banco), " and ") + "; " +
               enumeracion(formatos_mostrados(no_es_banco), " and ") + " are imported whole or not at all";
    }
    if (!banco.categoria.empty() && formato.con_categorias) {
        return "--category is for " + enumeracion(nombres_de_formatos(sin_categorias), " and ") + "; " +
               enumeracion(formatos_mostrados(banco_con_categorias), " and ") + " name their own categories";
    }
    if (unicode::primer_error(banco.categoria) != unicode::SIN_ERROR) return "--category: invalid UTF-8";
    fila_entrada solo_nombre;
    solo_nombre.solo_categoria = true;
    solo_nombre.categoria.nombre = {banco.categoria, 0};
    const fila_comprobada nombre = comprobar_fila(solo_nombre, false);
    if (nombre.problema_categoria) return "--category: " + nombre.problema_categoria->mensaje;
    return std::nullopt;
}

// A run of problems to list whose offsets only go forward: problems, or questions past what a library holds,
// which keep only their offsets. Positions [actual, fin) are still to be listed.
struct tramo {
    const problema* problemas = nullptr;  // null for questions past the limit
    const std::size_t* de_mas = nullptr;
    std::size_t actual = 0;
    std::size_t fin = 0;

    std::size_t desplazamiento(std::size_t i) const {
        return problemas ? problemas[i].desplazamiento : de_mas[i];
    }
    std::size_t siguiente() const { return desplazamiento(actual); }
};

// Problems to list: `problemas`, with questions past what a library holds standing among them after the
// first `tras`, cut into the runs of the order of the text. Each reader gives its problems in order, and an
// import lists a few such runs one after the other (what was read loosely, what was left out on the way,
// what was taken out after).
class problemas_a_listar {
public:
    explicit problemas_a_listar(const std::vector<problema>& problemas,
                                std::span<const std::size_t> de_mas = {}, std::size_t tras = 0)
        : cuantos_(problemas.size() + de_mas.size()) {
        tras = std::min(tras, problemas.size());
        anadir_tramos({problemas.data(), nullptr, 0, tras});
        anadir_tramos({nullptr, de_mas.data(), 0, de_mas.size()});
        anadir_tramos({problemas.data(), nullptr, tras, problemas.size()});
    }

    std::size_t size() const { return cuantos_; }
    const std::vector<tramo>& tramos() const { return tramos_; }

private:
    void anadir_tramos(tramo parte) {
        const std::size_t fin = parte.fin;
        for (std::size_t i = parte.actual + 1; i < fin; ++i) {
            if (parte.desplazamiento(i) >= parte.desplazamiento(i - 1)) continue;
            parte.fin = i;
            tramos_.push_back(parte);
            parte.actual = i;
        }
        parte.fin = fin;
        if (parte.actual < fin) tramos_.push_back(parte);
    }

    std::size_t cuantos_;
    std::vector<tramo> tramos_;
};

// Calls `listar(run, position)` for the first `cuantos` problems of `tramos` in the order of the text;
// equal offsets keep the order of the list. The runs are merged as they are listed: the run that comes
// first goes on for as long as it stays before the next of every other, which for the few long runs of
// an import is one comparison a problem, and no list of the positions is made.
template <typename Listar>
void en_orden_del_texto(std::vector<tramo> tramos, std::size_t cuantos, Listar listar) {
    using proximo = std::pair<std::size_t, std::size_t>;  // the next offset of a run, and the run
    std::vector<proximo> proximos;
    for (std::size_t t = 0; t < tramos.size(); ++t) proximos.emplace_back(tramos[t].siguiente(), t);
    const auto despues = std::greater<proximo>();
    std::make_heap(proximos.begin(), proximos.end(), despues);
    while (cuantos > 0 && !proximos.empty()) {
        std::pop_heap(proximos.begin(), proximos.end(), despues);
        const std::size_t t = proximos.back().second;
        proximos.pop_back();
        const proximo tope = proximos.empty() ? proximo{SIZE_MAX, SIZE_MAX} : proximos.front();
        tramo& primero = tramos[t];
        do {
            listar(primero, primero.actual++);
        } while (--cuantos > 0 && primero.actual < primero.fin && proximo{primero.siguiente(), t} < tope);
        if (primero.actual == primero.fin) continue;
        proximos.emplace_back(primero.siguiente(), t);
        std::push_heap(proximos.begin(), proximos.end(), despues);
    }
}

// Lines put together in a block that goes out whole when full: a large bank lists tens of thousands of
// questions, and an insertion into the stream for each piece of each line cost more than reading the bank.
// The block is not cleared first: a short listing touches only the memory it writes.
class bloque_de_lineas {
public:
    explicit bloque_de_lineas(std::ostream& err) : err_(err) {}

    // Room for `bytes` more, once what the block holds has gone out if they would not fit.
    char* sitio(std::size_t bytes) {
        if (usados_ + bytes > tamano_) {
            vaciar();
            if (bytes > tamano_) {
                tamano_ = bytes;
                bloque_ = std::make_unique_for_overwrite<char[]>(tamano_);
            }
        }
        return bloque_.get() + usados_;
    }
    void escrito_hasta(const char* fin) { usados_ = static_cast<std::size_t>(fin - bloque_.get()); }
    void vaciar() {
        err_.write(bloque_.get(), static_cast<std::streamsize>(usados_));
        usados_ = 0;
    }

private:
    std::ostream& err_;
    std::size_t tamano_ = 1 << 16;
    std::unique_ptr<char[]> bloque_ = std::make_unique_for_overwrite<char[]>(tamano_);
    std::size_t usados_ = 0;
};

constexpr std::size_t CIFRAS_MAXIMAS = std::numeric_limits<std::size_t>::digits10 + 1;

// "00", "01", ... "99": the digits of a number are written two at a time.
constexpr std::array<char, 200> PARES_DE_CIFRAS = [] {
    std::array<char, 200> pares{};
    for (std::size_t i = 0; i < 100; ++i) {
        pares[2 * i] = static_cast<char>('0' + i / 10);
        pares[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pares;
}();

constexpr std::array<std::size_t, CIFRAS_MAXIMAS> POTENCIAS_DE_DIEZ = [] {
    std::array<std::size_t, CIFRAS_MAXIMAS> potencias{};
    std::size_t potencia = 1;
    for (std::size_t& p : potencias) {
        p = potencia;
        potencia *= 10;
    }
    return potencias;
}();

// How many decimal digits `numero` has. 1233 / 4096 is a little above log10(2), so from the number of its
// bits the digits are known to within one, which one comparison settles.
std::size_t cuantas_cifras(std::size_t numero) {
    const std::size_t casi = static_cast<std::size_t>(std::bit_width(numero)) * 1233 >> 12;
    return std::max<std::size_t>(1, casi + (numero >= POTENCIAS_DE_DIEZ[casi] ? 1 : 0));
}

// `numero` in decimal at `destino`, written two digits at a time from the last; returns the end of it.
char* escribir_numero(char* destino, std::size_t numero) {
    char* const fin = destino + cuantas_cifras(numero);
    char* pos = fin;
    for (; numero >= 100; numero /= 100) {
        pos -= 2;
        std::memcpy(pos, &PARES_DE_CIFRAS[numero % 100 * 2], 2);
    }
    if (numero >= 10)
        std::memcpy(pos - 2, &PARES_DE_CIFRAS[numero * 2], 2);
    else
        pos[-1] = static_cast<char>('0' + numero);
    return fin;
}

char* escribir_texto(char* destino, std::string_view texto) {
    std::memcpy(destino, texto.data(), texto.size());
    return destino + texto.size();
}

// CABEZA LINE ":" COLUMN COLA, written straight into the block: the name of the file and the message, with
// what goes around them, are the same bytes on many lines.
void escribir_linea(bloque_de_lineas& lineas, std::string_view cabeza, linea_columna donde,
                    std::string_view cola) {
    char* fin = lineas.sitio(cabeza.size() + 2 * CIFRAS_MAXIMAS + 1 + cola.size());
    fin = escribir_texto(fin, cabeza);
    fin = escribir_numero(fin, donde.linea);
    *fin++ = ':';
    fin = escribir_numero(fin, donde.columna);
    lineas.escrito_hasta(escribir_texto(fin, cola));
}

// Tells the first `maximo` problems of an import file, in the order of the text, each at its line and
// column. The reason of every question past what a library holds is the program's own text, printable as
// it is; any other message is made safe for a terminal.
void mostrar_problemas(const std::string& nombre, std::string_view texto, const problemas_a_listar& problemas,
                       std::ostream& err, std::size_t maximo = PROBLEMAS_MAXIMOS) {
    const std::size_t mostrados = std::min(problemas.size(), maximo);
    const std::string cabeza = prefijo(nombre);
    const std::string cabeza_linea = cabeza + ':';
    const std::string cola_de_mas = ": " + motivo_de_mas() + "\n";
    posiciones_texto posiciones(texto);
    bloque_de_lineas lineas(err);
    std::string cola;
    en_orden_del_texto(problemas.tramos(), mostrados, [&](const tramo& origen, std::size_t i) {
        std::string_view cola_de_la_linea = cola_de_mas;
        if (origen.problemas) {
            cola = ": ";
            unicode::anadir_visible(cola, origen.problemas[i].mensaje);
            cola += '\n';
            cola_de_la_linea = cola;
        }
        escribir_linea(lineas, cabeza_linea, posiciones.de(origen.desplazamiento(i)), cola_de_la_linea);
    });
    lineas.vaciar();
    if (problemas.size() == mostrados) return;
    err << cabeza << ": ... and " << cuantos(problemas.size() - mostrados, "more problem", "more problems")
        << "\n";
}

}  // namespace

int comando_import(const std::string& entrada, const formato_texto* formato, const std::string& salida,
                   std::optional<std::int32_t> checkid, std::ostream& out, std::ostream& err,
                   const opciones_banco& banco) {
    if (!formato) formato = formato_por_extension(entrada);
    if (!formato) {
        const std::vector<std::string> extensiones =
            de_formatos([](const formato_texto& f) { return std::string(f.extensiones.front()); }, todos);
        avisar(err, "cannot tell the format of " + citado(entrada) + "; name it " +
                        enumeracion(extensiones, " or ") + ", or give --format");
        return SALIDA_ERROR;
    }
    if (const std::optional<std::string> error = error_de_opciones(*formato, banco)) {
        avisar(err, *error);
        return SALIDA_ERROR;
    }
    if (es_la_entrada(entrada, salida, err)) return SALIDA_ERROR;
    entrada_leida leida;
    if (const int estado = leer(entrada, LIMITE_IMPORTACION, leida, err); estado != SALIDA_BIEN)
        return estado;
    if (leida.estado == estado_lectura::demasiado_grande) {
        avisar(err, citado(salida) + " not written: " + citado(entrada) +
                        " is too large; an import file may hold at most " +
                        std::to_string(LIMITE_IMPORTACION >> 20) + " MiB");
        return SALIDA_PROBLEMAS;
    }
    const std::string_view texto = unicode::sin_marca(leida.bytes);
    libreria lib;
    importacion importada = importar_texto(*formato, texto, lib, checkid, banco);
    const std::vector<problema>& problemas = importada.problemas;
    // Every question a written library leaves out is named, however many there are, and so is every
    // place where the reader took something written loosely. Moved, not copied: a large bank may leave
    // out tens of thousands.
    std::vector<problema> nombradas = std::move(importada.banco.avisos);
    preguntas_de_mas de_mas = std::move(importada.banco.omitidas_de_mas);
    de_mas.tras += nombradas.size();
    nombradas.insert(nombradas.end(), std::make_move_iterator(importada.banco.omitidas.begin()),
                     std::make_move_iterator(importada.banco.omitidas.end()));
    const problemas_a_listar a_nombrar(nombradas, de_mas.desplazamientos, de_mas.tras);
    mostrar_problemas(entrada, texto, a_nombrar, err, a_nombrar.size());
    if (!problemas.empty()) {
        mostrar_problemas(entrada, texto, problemas_a_listar(problemas), err);
        const std::string parada =
            importada.parada ? " (reading stopped at line " +
                                   std::to_string(posiciones_texto(texto).de(*importada.parada).linea) + ")"
                             : "";
        const std::string consejo = importada.banco.solo_no_aptas ? "; --skip-unfit imports the others" : "";
        avisar(err, citado(salida) + " not written: " + cuantos(problemas.size(), "problem", "problems") +
                        " in " + citado(entrada) + parada + consejo);
        return SALIDA_PROBLEMAS;
    }
    const resultado_construccion& construida = importada.construida;
    if (!construida.construida) {
        avisar(err, "not enough memory to build the library");
        return SALIDA_ERROR;
    }
    const auto escribir = [&](std::FILE* f) {
        const resultado_libreria escrita =
            escribir_libreria(lib, f, construida.checkid, [](const std::string&) {});
        return fallo_al_escribir(escrita);
    };
    if (!guardar(salida, escribir, err)) return SALIDA_ERROR;
    out << unicode::visible(salida) << ": ";
    if (banco.omitir_no_aptas)
        out << lib.num_preguntas << " imported, " << importada.banco.preguntas_omitidas << " skipped; ";
    else
        out << cuantos(lib.num_preguntas, "question", "questions") << ", ";
    out << cuantos(lib.num_categorias, "category", "categories") << ", Check-ID " << construida.checkid
        << "\n";
    // A category left out alone (none of its questions was in the file) loses no question.
    return importada.banco.preguntas_omitidas == 0 ? SALIDA_BIEN : SALIDA_OMITIDAS;
}

namespace {

// Only decimal digits, as the editor's Check-ID field takes them: "0x10" or "1e3" are not numbers here.
std::optional<std::int32_t> checkid_decimal(const std::string& texto) {
    if (texto.empty() || texto.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    std::int32_t valor = 0;
    for (const char cifra : texto) {
        valor = valor * 10 + (cifra - '0');
        if (valor > CHECKID_MAXIMO) return std::nullopt;
    }
    return valor;
}

class orden_de_import : public orden {
public:
    CLI::App* declarar(CLI::App& app) override {
        std::vector<std::string> fuentes = formatos_mostrados(no_es_banco);
        fuentes.push_back("a question bank (" + enumeracion(formatos_mostrados(es_banco), ", ") + ")");
        CLI::App* importar = app.add_subcommand(
            "import", "Build a library file from " + enumeracion(fuentes, " or ") +
                          "; nothing is written unless every row is good, or with --skip-unfit every "
                          "question that fits");
        importar
            ->add_option("INPUT", entrada_, enumeracion(formatos_mostrados(todos), " or ") + " file (UTF-8)")
            ->required();
        importar
            ->add_option("-o,--output", salida_,
                         "Library file to write, used as given (no .lib added); /dev/null for a dry run")
            ->required();
        importar->add_option("--checkid", checkid_,
                             "Check-ID to store, 0 to " + std::to_string(CHECKID_MAXIMO) +
                                 "; by default the JSON's \"checkid\", else " +
                                 std::to_string(CHECKID_POR_OMISION));
        const std::vector<std::string> extensiones = de_formatos(
            [](const formato_texto& f) {
                return enumeracion({f.extensiones.begin(), f.extensiones.end()}, " or ");
            },
            todos);
        opcion_formato(*importar, formato_,
                       enumeracion(nombres_de_formatos(todos), " or ") +
                           "; by default the input's extension decides (" + enumeracion(extensiones, ", ") +
                           ")");
        const std::string sin_ellas = enumeracion(formatos_mostrados(sin_categorias), " and ");
        importar->add_option(
            "--category", banco_.categoria,
            sin_ellas + " only: the category of every question (" + sin_ellas + " has none)");
        importar->add_flag("--skip-unfit", banco_.omitir_no_aptas,
                           "Question banks only: write the questions that fit the game and list the others "
                           "(exit status 3 when any is left out) instead of refusing the file");
        return importar;
    }

    int ejecutar(std::ostream& out, std::ostream& err) const override {
        std::optional<std::int32_t> checkid;
        if (checkid_) {
            checkid = checkid_decimal(*checkid_);
            if (!checkid) {
                avisar(err, "--checkid: '" + *checkid_ + "' is not a whole number from 0 to " +
                                std::to_string(CHECKID_MAXIMO) + " written in decimal digits");
                return SALIDA_ERROR;
            }
        }
        return comando_import(entrada_, formato_, salida_, checkid, out, err, banco_);
    }

private:
    std::string entrada_;
    std::string salida_;
    std::optional<std::string> checkid_;
    const formato_texto* formato_ = nullptr;
    opciones_banco banco_;
};

}  // namespace

std::unique_ptr<orden> orden_import() { return std::make_unique<orden_de_import>(); }

}  // namespace quizena
