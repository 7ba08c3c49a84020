// import: a library built from CSV, JSON or a question bank, written only when every row is good (or,
// with --skip-unfit, every question that fits).

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <numeric>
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

// Problems to list: `problemas`, with questions past what a library holds standing among them, which
// keep only their offsets.
class problemas_a_listar {
public:
    explicit problemas_a_listar(const std::vector<problema>& problemas,
                                std::span<const std::size_t> de_mas = {}, std::size_t tras = 0)
        : problemas_(problemas), de_mas_(de_mas), tras_(std::min(tras, problemas.size())) {}

    std::size_t size() const { return problemas_.size() + de_mas_.size(); }
    std::size_t desplazamiento(std::size_t i) const {
        return de_las_de_mas(i) ? de_mas_[i - tras_] : problemas_[de_problemas(i)].desplazamiento;
    }
    std::string_view mensaje(std::size_t i) const {
        return de_las_de_mas(i) ? std::string_view(motivo_de_mas()) : problemas_[de_problemas(i)].mensaje;
    }
    // Whether the message is the program's own text, printable as it is: the one reason of every question
    // past what a library holds, which a large bank lists tens of thousands of times.
    bool mensaje_propio(std::size_t i) const { return de_las_de_mas(i); }

private:
    bool de_las_de_mas(std::size_t i) const { return i >= tras_ && i - tras_ < de_mas_.size(); }
    std::size_t de_problemas(std::size_t i) const { return i < tras_ ? i : i - de_mas_.size(); }

    const std::vector<problema>& problemas_;
    std::span<const std::size_t> de_mas_;
    std::size_t tras_;
};

// The positions of `problemas` in the order of the text; equal offsets keep their order. Each reader gives
// its problems in order, and an import lists a few such runs one after the other (what was read loosely,
// what was left out on the way, what was taken out after): the runs are merged two by two, which costs
// little for a few and no more than sorting for many. The positions are merged, not the problems, whose
// messages would be moved about many times over.
std::vector<std::size_t> en_orden_del_texto(const problemas_a_listar& problemas) {
    std::vector<std::size_t> orden(problemas.size());
    std::iota(orden.begin(), orden.end(), std::size_t{0});
    const auto antes = [&](std::size_t a, std::size_t b) {
        return problemas.desplazamiento(a) < problemas.desplazamiento(b);
    };
    std::vector<std::size_t> cortes = {0};  // where each run starts, then the end
    for (std::size_t i = 1; i < orden.size(); ++i) {
        if (antes(i, i - 1)) cortes.push_back(i);
    }
    cortes.push_back(orden.size());
    while (cortes.size() > 2) {
        const std::size_t tramos = cortes.size() - 1;
        std::vector<std::size_t> unidos = {0};
        for (std::size_t t = 0; t + 2 <= tramos; t += 2) {
            const auto inicio = orden.begin();
            std::inplace_merge(inicio + static_cast<std::ptrdiff_t>(cortes[t]),
                               inicio + static_cast<std::ptrdiff_t>(cortes[t + 1]),
                               inicio + static_cast<std::ptrdiff_t>(cortes[t + 2]), antes);
            unidos.push_back(cortes[t + 2]);
        }
        if (tramos % 2 == 1) unidos.push_back(cortes.back());  // the last run waits for the next round
        cortes = std::move(unidos);
    }
    return orden;
}

// ":LINE:COLUMN: ", put together first and appended at once.
void anadir_lugar(std::string& salida, linea_columna donde) {
    constexpr std::ptrdiff_t CIFRAS = std::numeric_limits<std::size_t>::digits10 + 1;
    char lugar[2 * CIFRAS + 4];
    char* fin = lugar;
    *fin++ = ':';
    fin = std::to_chars(fin, fin + CIFRAS, donde.linea).ptr;
    *fin++ = ':';
    fin = std::to_chars(fin, fin + CIFRAS, donde.columna).ptr;
    *fin++ = ':';
    *fin++ = ' ';
    salida.append(lugar, fin);
}

// Tells the first `maximo` problems of an import file, in the order of the text, each at its line and
// column. The lines go out a block at a time: a large bank lists tens of thousands of questions, and an
// insertion into the stream for each piece of each line cost more than reading the bank.
void mostrar_problemas(const std::string& nombre, std::string_view texto, const problemas_a_listar& problemas,
                       std::ostream& err, std::size_t maximo = PROBLEMAS_MAXIMOS) {
    constexpr std::size_t BLOQUE = 1 << 16;
    const std::vector<std::size_t> orden = en_orden_del_texto(problemas);
    const std::size_t mostrados = std::min(problemas.size(), maximo);
    const std::string cabeza = prefijo(nombre);
    posiciones_texto posiciones(texto);
    std::string lineas;
    lineas.reserve(BLOQUE + 1024);
    for (std::size_t i = 0; i < mostrados; ++i) {
        lineas.append(cabeza);
        anadir_lugar(lineas, posiciones.de(problemas.desplazamiento(orden[i])));
        if (problemas.mensaje_propio(orden[i])) {
            lineas.append(problemas.mensaje(orden[i]));
        } else {
            unicode::anadir_visible(lineas, problemas.mensaje(orden[i]));
        }
        lineas.push_back('\n');
        if (lineas.size() >= BLOQUE) {
            err.write(lineas.data(), static_cast<std::streamsize>(lineas.size()));
            lineas.clear();
        }
    }
    err.write(lineas.data(), static_cast<std::streamsize>(lineas.size()));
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
