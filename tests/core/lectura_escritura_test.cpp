// Writing a library to a file and reading it back: the bytes, the log lines and the refusals.

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/core/ayudas.h"
#include "tests/fixtures/referencia.h"

namespace quizena {

namespace {

using lineas = std::vector<std::string>;

// The three log lines a successful write produces, in this order; any write that fails stops short
// of the last one.
const lineas ESCRITURA_CORRECTA = {" > Guardando archivo ...",
                                   " > Escrita la cabecera del archivo correctamente",
                                   " > TERMINADO: El archivo se ha creado correctamente"};

// Builds largo bytes that cycle through 1..255 and never hold a zero, so a text fills its field
// with no terminator inside. For example, primero 254 and largo 3 give 255, 1, 2, because (254 +
// 1) % 255 is 0 and one is added.
std::string todos_los_bytes_desde(int primero, std::size_t largo) {
    std::string texto;
    for (std::size_t i = 0; i < largo; ++i) texto.push_back(static_cast<char>(1 + (primero + i) % 255));
    return texto;
}

// One round-trip case; PrintTo makes gtest show only nombre when it prints a failing parameter.
struct caso_ida_vuelta {
    const char* nombre;
    int categorias;
    int preguntas;
    std::int32_t checkid;
    std::size_t largo_textos;  // 0: short texts
    friend void PrintTo(const caso_ida_vuelta& caso, std::ostream* os) { *os << caso.nombre; }
};

// Fills lib from a case: with largo_textos set, texts run 255, 99 and 29 bytes, the longest that
// the name, question and answer fields keep, so every field is written to its last usable byte.
void construir(libreria& lib, const caso_ida_vuelta& caso) {
    for (int c = 0; c < caso.categorias; ++c) {
        // Each category starts the byte cycle 37 further on, so no two names are equal.
        lib.anadir_categoria(caso.largo_textos ? todos_los_bytes_desde(c * 37, 255)
                                               : "cat" + std::to_string(c));
    }
    for (int p = 0; p < caso.preguntas; ++p) {
        const std::size_t largo = caso.largo_textos;
        const std::string pregunta = largo ? todos_los_bytes_desde(p, 99) : "pregunta " + std::to_string(p);
        std::array<std::string, 4> respuestas;
        for (int n = 0; n < 4; ++n) respuestas[n] = largo ? todos_los_bytes_desde(p * 4 + n * 29, 29) : "r";
        // The category cycles through 0..categorias (p % (categorias + 1)); with no categories
        // every question gets 0. The correct answer cycles through 1..4.
        lib.anadir_pregunta(caso.categorias ? p % (caso.categorias + 1) : 0, pregunta,
                            {respuestas[0], respuestas[1], respuestas[2], respuestas[3]}, 1 + p % 4);
    }
}

class IdaYVuelta : public testing::TestWithParam<caso_ida_vuelta> {};

// Writes a built library, reads it into a fresh one and writes that again; equal bytes show the
// read lost nothing the writer puts out.
TEST_P(IdaYVuelta, EscribirLeerYEscribirDaLosMismosBytes) {
    const caso_ida_vuelta& caso = GetParam();
    libreria original;
    construir(original, caso);
    const auto escrita = flujos_en_memoria::bytes_de_libreria(original, caso.checkid);
    const bytes& archivo = escrita.datos;
    EXPECT_EQ(escrita.lineas, ESCRITURA_CORRECTA);
    // The size does not depend on the category count: a 2576-byte header, which always holds all
    // ten 256-byte name slots from offset 12, plus 232 bytes per record. For 40 questions that is
    // 2576 + 40 * 232 = 11856.
    EXPECT_EQ(archivo.size(), 2576u + 232u * caso.preguntas);

    libreria leida;
    registro_lineas log;
    ASSERT_TRUE(leer_de_memoria(leida, archivo, log).correcto());
    EXPECT_EQ(leida.num_preguntas, caso.preguntas);
    EXPECT_EQ(leida.num_categorias, caso.categorias);
    EXPECT_EQ(leida.checkid, caso.checkid);
    EXPECT_EQ(log.lineas.back(), " > Leidas " + std::to_string(caso.preguntas) + " preguntas");
    // One header line, one line per category, and the count line, so 10 categories give 12 lines.
    EXPECT_EQ(log.lineas.size(), 2u + caso.categorias);
    // Rewriting with the same checkid must give the file exactly, byte for byte.
    EXPECT_EQ(flujos_en_memoria::bytes_de_libreria(leida, caso.checkid).datos, archivo);
}

// The cases cover an empty library, checkid 99999, texts holding every nonzero byte, a library
// full at MAX_PREGUNTAS, and questions with no categories; each test is named after nombre.
INSTANTIATE_TEST_SUITE_P(Libreria, IdaYVuelta,
                         testing::Values(caso_ida_vuelta{"vacia", 0, 0, 0, 0},
                                         caso_ida_vuelta{"checkid_maximo", 1, 1, 99999, 0},
                                         caso_ida_vuelta{"textos_llenos_todos_los_bytes", 10, 40, 12349, 1},
                                         caso_ida_vuelta{"llena", 10, MAX_PREGUNTAS, 7, 1},
                                         caso_ida_vuelta{"sin_categorias", 0, 5, 1, 0}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A library file as bytes, with its counts overwritten where a case needs it.
bytes archivo_valido(int preguntas, int categorias = 2) {
    libreria lib;
    // The texts are short and checkid is fixed at 12349, so cases that patch or cut these bytes
    // know every offset.
    construir(lib, {"", categorias, preguntas, 12349, 0});
    return flujos_en_memoria::bytes_de_libreria(lib, 12349).datos;
}

// Writes valor little-endian at desplazamiento. 1025 becomes 01 04 00 00, and -1u becomes ff ff ff
// ff, which the reader takes as -1. The cases use offset 0 for the question count and offset 4 for
// the category count.
bytes con_entero(bytes contenido, std::size_t desplazamiento, std::uint32_t valor) {
    for (int i = 0; i < 4; ++i) contenido[desplazamiento + i] = static_cast<unsigned char>(valor >> (8 * i));
    return contenido;
}

bytes cortado(bytes contenido, std::size_t largo) {
    contenido.resize(largo);
    return contenido;
}

// Appends five bytes past the last record, which a read must ignore.
bytes con_cola(bytes contenido) {
    contenido.insert(contenido.end(), {0xde, 0xad, 0xbe, 0xef, 0x00});
    return contenido;
}

const std::string INCORRECTO = " > ERROR: El archivo es incorrecto";
const std::string CABECERA = " > INFO: Leida la cabecera del archivo";
const std::string CAT0 = " > Leida categoria: 'cat0'";
const std::string CAT1 = " > Leida categoria: 'cat1'";

// One file to read: whether it is accepted, the failure kind, the exact log, and how many records
// must come out of it.
struct caso_archivo {
    const char* nombre;
    bytes contenido;
    bool aceptado;
    fallo_libreria fallo;
    lineas log;
    int preguntas_leidas;
    friend void PrintTo(const caso_archivo& caso, std::ostream* os) { *os << caso.nombre; }
};

class ArchivoLeido : public testing::TestWithParam<caso_archivo> {};

TEST_P(ArchivoLeido, ResultadoLineasYModelo) {
    const caso_archivo& caso = GetParam();
    libreria lib;
    // The library holds a category and checkid 77 before the read, so a refused file can be shown
    // to leave all of it as it was.
    lib.anadir_categoria("previa");
    lib.checkid = 77;
    const auto nombres_antes = lib.nombres_categorias;
    registro_lineas log;

    const resultado_libreria leido = leer_de_memoria(lib, caso.contenido, log);
    EXPECT_EQ(leido.aceptada(), caso.aceptado);
    EXPECT_EQ(leido.fallo, caso.fallo);
    // Input from memory can only run out, never fail, so no case may carry a system error.
    EXPECT_EQ(leido.error, 0) << "the file only ended";
    EXPECT_EQ(leido.registros, caso.preguntas_leidas);
    EXPECT_EQ(log.lineas, caso.log);
    if (!caso.aceptado) {
        EXPECT_EQ(lib.num_categorias, 1);
        EXPECT_EQ(lib.checkid, 77);
        EXPECT_EQ(lib.nombres_categorias, nombres_antes);
        EXPECT_EQ(lib.primera_pregunta, nullptr);
        return;
    }
    EXPECT_EQ(lib.num_preguntas, caso.preguntas_leidas);
    // Walks the chain and checks each record against the index at the same position; the count and
    // ultima_pregunta must agree with both.
    int en_cadena = 0;
    for (const registro_pregunta& r : lib.preguntas()) {
        EXPECT_EQ(lib.pregunta_en(en_cadena), &r);
        ++en_cadena;
    }
    EXPECT_EQ(en_cadena, caso.preguntas_leidas);
    EXPECT_EQ(lib.ultima_pregunta,
              caso.preguntas_leidas ? lib.pregunta_en(caso.preguntas_leidas - 1) : nullptr);
}

// A header of 2575 bytes is one short of 2576 and is refused. Counts outside 0..10 categories or
// 0..1024 questions are refused before any record is read. Cutting at 2576 + 2 * 232 + 100 keeps
// two whole records, so 1 is missing. Cutting at 2576 + 600 * 232 + 1 leaves 1024 - 600 = 424
// missing. A category count patched to 1 logs only cat0, although the file holds two names.
INSTANTIATE_TEST_SUITE_P(
    Archivos, ArchivoLeido,
    testing::Values(caso_archivo{"vacio", {}, false, fallo_libreria::cabecera_incompleta, {INCORRECTO}, 0},
                    caso_archivo{"cabecera_menos_un_byte",
                                 cortado(archivo_valido(0), 2575),
                                 false,
                                 fallo_libreria::cabecera_incompleta,
                                 {INCORRECTO},
                                 0},
                    caso_archivo{"solo_cabecera",
                                 archivo_valido(0),
                                 true,
                                 fallo_libreria::ninguno,
                                 {CABECERA, CAT0, CAT1, " > Leidas 0 preguntas"},
                                 0},
                    caso_archivo{"categorias_negativas",
                                 con_entero(archivo_valido(1), 4, -1u),
                                 false,
                                 fallo_libreria::cuentas_fuera_de_rango,
                                 {INCORRECTO},
                                 0},
                    caso_archivo{"once_categorias",
                                 con_entero(archivo_valido(1), 4, 11),
                                 false,
                                 fallo_libreria::cuentas_fuera_de_rango,
                                 {INCORRECTO},
                                 0},
                    caso_archivo{"preguntas_negativas",
                                 con_entero(archivo_valido(1), 0, -1u),
                                 false,
                                 fallo_libreria::cuentas_fuera_de_rango,
                                 {INCORRECTO},
                                 0},
                    caso_archivo{"1025_preguntas",
                                 con_entero(archivo_valido(1), 0, 1025),
                                 false,
                                 fallo_libreria::cuentas_fuera_de_rango,
                                 {INCORRECTO},
                                 0},
                    caso_archivo{"cuenta_enorme",
                                 con_entero(archivo_valido(1), 0, 0x7fffffff),
                                 false,
                                 fallo_libreria::cuentas_fuera_de_rango,
                                 {INCORRECTO},
                                 0},
                    caso_archivo{"registro_cortado",
                                 cortado(archivo_valido(3), 2576 + 2 * 232 + 100),
                                 true,
                                 fallo_libreria::registros_incompletos,
                                 {CABECERA, CAT0, CAT1, " > Leidas 2 preguntas",
                                  " > ERROR: El archivo esta incompleto, faltan 1 preguntas"},
                                 2},
                    // Records are read in blocks: a cut past the first block, and one right at a block's end.
                    caso_archivo{"registro_cortado_en_el_segundo_bloque",
                                 cortado(archivo_valido(MAX_PREGUNTAS), 2576 + 600 * 232 + 1),
                                 true,
                                 fallo_libreria::registros_incompletos,
                                 {CABECERA, CAT0, CAT1, " > Leidas 600 preguntas",
                                  " > ERROR: El archivo esta incompleto, faltan 424 preguntas"},
                                 600},
                    caso_archivo{"cortado_al_final_de_un_bloque",
                                 cortado(archivo_valido(MAX_PREGUNTAS), 2576 + 512 * 232),
                                 true,
                                 fallo_libreria::registros_incompletos,
                                 {CABECERA, CAT0, CAT1, " > Leidas 512 preguntas",
                                  " > ERROR: El archivo esta incompleto, faltan 512 preguntas"},
                                 512},
                    caso_archivo{"menos_registros_que_la_cuenta",
                                 con_entero(archivo_valido(2), 0, 5),
                                 true,
                                 fallo_libreria::registros_incompletos,
                                 {CABECERA, CAT0, CAT1, " > Leidas 2 preguntas",
                                  " > ERROR: El archivo esta incompleto, faltan 3 preguntas"},
                                 2},
                    caso_archivo{"bytes_de_mas",
                                 con_cola(archivo_valido(2)),
                                 true,
                                 fallo_libreria::ninguno,
                                 {CABECERA, CAT0, CAT1, " > Leidas 2 preguntas"},
                                 2},
                    caso_archivo{"solo_se_anotan_las_categorias_en_uso",
                                 con_entero(archivo_valido(0), 4, 1),
                                 true,
                                 fallo_libreria::ninguno,
                                 {CABECERA, CAT0, " > Leidas 0 preguntas"},
                                 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Records the file holds but no memory could be had for are told apart from records the file lacks, and
// the model stays sound: the chain and the index hold the records that found storage.
TEST(Lectura, SinMemoriaParaAlgunasPreguntasLoDiceAparte) {
    // Seven questions are declared and five records follow, so two are missing whatever memory
    // does.
    const bytes contenido = con_entero(archivo_valido(5), 0, 7);  // five records, the header counts seven
    struct caso {
        const char* nombre;
        int reservas_fallidas;
        std::int32_t leidas;
    };
    // With one failed storage request one record is dropped (4 read), and with none granted all
    // five are dropped; in both cases faltan() stays 2, apart from sin_memoria.
    for (const auto& [nombre, reservas_fallidas, leidas] :
         {caso{"falla_la_primera_reserva", 1, 4}, caso{"nunca_hay_memoria", 1000, 0}}) {
        SCOPED_TRACE(nombre);
        libreria lib;
        int reservas = 0;
        // Counts every storage request; the first fallidas return nullptr and later ones go to the
        // system allocator.
        lib.usar_reservador([&, fallidas = reservas_fallidas](std::size_t bytes) {
            return ++reservas <= fallidas ? nullptr : libreria::reservar_del_sistema(bytes);
        });
        registro_lineas log;
        const resultado_libreria leido = leer_de_memoria(lib, contenido, log);
        EXPECT_TRUE(leido.aceptada());
        EXPECT_EQ(leido.fallo, fallo_libreria::registros_incompletos);
        EXPECT_EQ(leido.declaradas, 7);
        EXPECT_EQ(leido.registros, leidas);
        // Records that were present but found no storage add up to the five present: 4 + 1 and 0 +
        // 5.
        EXPECT_EQ(leido.sin_memoria, 5 - leidas);
        EXPECT_EQ(leido.faltan(), 2);
        // The memory line comes before the line for missing records, and both come after the count
        // of those read.
        EXPECT_EQ(log.lineas,
                  (lineas{CABECERA, CAT0, CAT1, " > Leidas " + std::to_string(leidas) + " preguntas",
                          " > ERROR: no hay memoria para " + std::to_string(5 - leidas) + " preguntas",
                          " > ERROR: El archivo esta incompleto, faltan 2 preguntas"}));
        EXPECT_EQ(lib.num_preguntas, leidas);
        EXPECT_TRUE(referencia::cadena_e_indice_coinciden(lib));
        if (leidas > 0) {
            // Index 0 holds the file's second question, because "pregunta 0" found no storage.
            EXPECT_EQ(leer_texto(lib.pregunta_en(0)->pregunta), "pregunta 1") << "the first was dropped";
        }
    }
}

// A stream whose reads fail is told from a file that ends: the result carries the system's error.
TEST(Lectura, UnFlujoQueNoSeDejaLeerDaElErrorDelSistema) {
    // /dev/null opened only for writing opens, but on a POSIX system every read from it fails with
    // EBADF.
    const archivo_abierto solo_escritura(std::fopen("/dev/null", "wb"));
    ASSERT_TRUE(solo_escritura);
    libreria lib;
    registro_lineas log;
    const resultado_libreria leido = leer_libreria(lib, solo_escritura.flujo(), log.sink());
    // A read error is reported like a short header, cabecera_incompleta, and only error tells the
    // two apart.
    EXPECT_FALSE(leido.aceptada());
    EXPECT_EQ(leido.fallo, fallo_libreria::cabecera_incompleta);
    EXPECT_EQ(leido.error, EBADF);
    EXPECT_EQ(log.lineas, (lineas{INCORRECTO}));
}

TEST(Lectura, NombreVacioYSinTerminador) {
    // Slot k's name starts at byte 12 + 256 * k. Slot 0 is zeroed into an empty name, and slot 1
    // is filled with 256 'z' and no zero.
    bytes contenido = con_entero(archivo_valido(0), 4, 2);
    std::fill(contenido.begin() + 12, contenido.begin() + 12 + 256, 0);          // slot 0: empty name
    std::fill(contenido.begin() + 12 + 256, contenido.begin() + 12 + 512, 'z');  // slot 1: no terminator
    libreria lib;
    registro_lineas log;
    ASSERT_TRUE(leer_de_memoria(lib, contenido, log).correcto());
    // Entry 0 is the header line, so entries 1 and 2 are the two names.
    EXPECT_EQ(log.lineas.at(1), " > Leida categoria: ''");
    EXPECT_EQ(log.lineas.at(2), " > Leida categoria: '" + std::string(256, 'z') + "'");
    // Writing again with the file's own checkid must bring back the zeroed slot and all 256 'z'
    // bytes.
    EXPECT_EQ(flujos_en_memoria::bytes_de_libreria(lib, 12349).datos, contenido)
        << "an unterminated name is kept whole";
}

TEST(Escritura, ElCheckidDelArgumentoSustituyeAlLeido) {
    libreria lib;
    registro_lineas log;
    ASSERT_TRUE(leer_de_memoria(lib, archivo_valido(1), log).correcto());
    const bytes escrito = flujos_en_memoria::bytes_de_libreria(lib, 4242).datos;
    // The checkid sits at offset 8; the write puts 4242 there in place of the 12349 read, and
    // stores it in the model as well.
    EXPECT_EQ(entero_en(escrito, 8), 4242);
    EXPECT_EQ(lib.checkid, 4242);
}

// /dev/full accepts opening and fails every write that reaches it.
TEST(Escritura, UnDispositivoLlenoNuncaDaTerminado) {
    libreria lib;
    construir(lib, {"", 2, 30, 1, 1});
    struct caso {
        const char* nombre;
        int modo_buffer;
        fallo_libreria fallo;
        lineas esperadas;
    };
    // Unbuffered, the first header write reaches /dev/full and fails, so the header line is never
    // logged. Fully buffered, the whole 9536-byte file (2576 + 30 * 232) fits in the buffer, so
    // every write succeeds and only the flush fails.
    const caso casos[] = {
        {"falla_la_cabecera",
         _IONBF,
         fallo_libreria::cabecera_no_escrita,
         {" > Guardando archivo ...", " > ERROR: El archivo no se ha podido guardar"}},
        {"falla_al_volcar",
         _IOFBF,
         fallo_libreria::no_volcado,
         {" > Guardando archivo ...", " > Escrita la cabecera del archivo correctamente",
          " > ERROR: El archivo no se ha podido guardar"}},
    };
    for (const auto& [nombre, modo_buffer, fallo, esperadas] : casos) {
        SCOPED_TRACE(nombre);
        std::vector<char> buffer(1 << 20);  // holds every record: the failure shows only at the flush
        const archivo_abierto lleno(std::fopen("/dev/full", "wb"));
        ASSERT_TRUE(lleno);
        // setvbuf must run before any I/O on the stream; the buffer vector lives longer than the
        // stream, which closes first because it is declared later.
        std::setvbuf(lleno.flujo(), buffer.data(), modo_buffer, buffer.size());
        registro_lineas log;
        const resultado_libreria escrito = escribir_libreria(lib, lleno.flujo(), 1, log.sink());
        EXPECT_EQ(escrito.fallo, fallo);
        EXPECT_EQ(escrito.error, ENOSPC);
        // declaradas reports the 30 questions the write set out to store, even when nothing
        // reached the device.
        EXPECT_EQ(escrito.declaradas, 30);
        EXPECT_EQ(log.lineas, esperadas);
    }
}

// The cases show the rule: leading spaces and tabs are skipped, one optional sign is taken, digits
// are read up to the first non-digit, no digits give 0, and values past 32 bits clamp to INT32_MAX
// or INT32_MIN. So "12_34" gives 12 and "- 3" gives 0.
TEST(Checkid, ConversionDelTextoDelCampo) {
    const std::pair<std::string, std::int32_t> casos[] = {
        {"12349", 12349},
        {"     ", 0},
        {"", 0},
        {"  123", 123},
        {"00007", 7},
        {"-12", -12},
        {"+5", 5},
        {"12_34", 12},
        {"_____", 0},
        {"99999", 99999},
        {" \t42x", 42},
        {"- 3", 0},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    // The quotes around the text tell an empty text from one made only of spaces in a failure
    // message.
    for (const auto& [texto, valor] : casos)
        EXPECT_EQ(convertir_checkid(texto), valor) << '"' << texto << '"';
}

}  // namespace

}  // namespace quizena
