// The model's operations: chain, index, position and the refusals at its limits.

#include "core/libreria.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/core/ayudas.h"
#include "tests/fixtures/referencia.h"

namespace quizena {

namespace {

const std::array<std::string_view, 4> RESPUESTAS = {"a", "b", "c", "d"};

void anadir_pregunta_simple(libreria& lib, const std::string& pregunta, std::int32_t categoria = 0) {
    ASSERT_TRUE(lib.anadir_pregunta(categoria, pregunta, RESPUESTAS, 1));
}

// The questions as the chain holds them, from the first record.
std::vector<std::string> cadena(const libreria& lib) {
    std::vector<std::string> textos;
    for (const registro_pregunta& r : lib.preguntas()) textos.push_back(leer_texto(r.pregunta));
    return textos;
}

TEST(Libreria, UnaLibreriaNuevaEstaVaciaYNoSeMueve) {
    libreria lib;
    EXPECT_EQ(lib.num_preguntas, 0);
    EXPECT_FALSE(lib.avanzar());
    EXPECT_FALSE(lib.retroceder());
    EXPECT_EQ(lib.pregunta_en(0), nullptr);
    lib.aplicar_cambios(1, "x", RESPUESTAS, 2);  // nothing to change: must not crash
    EXPECT_EQ(lib.pregunta_actual, 0);
}

TEST(Libreria, LaPrimeraPreguntaEsPrimeraYUltima) {
    libreria lib;
    anadir_pregunta_simple(lib, "uno");
    ASSERT_NE(lib.primera_pregunta, nullptr);
    EXPECT_EQ(lib.primera_pregunta, lib.ultima_pregunta);
    EXPECT_EQ(lib.primera_pregunta->enlace, nullptr);
    EXPECT_EQ(lib.pregunta_en(0), lib.primera_pregunta);
    EXPECT_EQ(lib.num_preguntas, 1);
    EXPECT_FALSE(lib.avanzar());
}

TEST(Libreria, AvanzarYRetrocederSeDetienenEnLosExtremos) {
    libreria lib;
    for (const char* p : {"0", "1", "2"}) anadir_pregunta_simple(lib, p);
    EXPECT_TRUE(lib.avanzar());
    EXPECT_TRUE(lib.avanzar());
    EXPECT_FALSE(lib.avanzar());
    EXPECT_EQ(lib.pregunta_actual, 2);
    EXPECT_EQ(leer_texto(lib.pregunta_en(lib.pregunta_actual)->pregunta), "2");
    lib.pregunta_actual = 0;
    EXPECT_FALSE(lib.retroceder());
    EXPECT_EQ(lib.pregunta_actual, 0);
}

TEST(Libreria, CategoriasHastaDiezYRenombrarSoloDentro) {
    libreria lib;
    for (int i = 0; i < MAX_CATEGORIAS; ++i) EXPECT_TRUE(lib.anadir_categoria("c" + std::to_string(i)));
    const auto antes = lib.nombres_categorias;
    EXPECT_FALSE(lib.anadir_categoria("once"));
    EXPECT_EQ(lib.num_categorias, 10);
    EXPECT_EQ(lib.nombres_categorias, antes);

    for (int slot : {-1, 10, 1000}) lib.renombrar_categoria(slot, "fuera");
    EXPECT_EQ(lib.nombres_categorias, antes);

    lib.renombrar_categoria(0, "x");
    EXPECT_EQ(leer_texto(lib.nombres_categorias[0]), "x");
}

TEST(Libreria, ReiniciarVuelveASlotCeroSinSoltarLosNombresViejos) {
    libreria lib;
    lib.anadir_categoria("un nombre largo");
    lib.anadir_categoria("dos");
    anadir_pregunta_simple(lib, "q");
    lib.reiniciar();
    EXPECT_EQ(lib.num_preguntas, 0);
    EXPECT_EQ(lib.primera_pregunta, nullptr);
    EXPECT_EQ(lib.ultima_pregunta, nullptr);
    EXPECT_TRUE(lib.anadir_categoria("nuevo"));
    EXPECT_EQ(lib.num_categorias, 1);
    EXPECT_EQ(leer_texto(lib.nombres_categorias[0]), "nuevo");
}

TEST(Libreria, TextosLargosSeCortanAlCampo) {
    libreria lib;
    lib.anadir_categoria(std::string(300, 'n'));
    const std::string largo(40, 'r');
    ASSERT_TRUE(lib.anadir_pregunta(0, std::string(150, 'p'), {largo, largo, largo, largo}, 1));
    EXPECT_EQ(leer_texto(lib.nombres_categorias[0]).size(), 255u);
    EXPECT_EQ(leer_texto(lib.pregunta_en(0)->pregunta).size(), 99u);
    EXPECT_EQ(leer_texto(lib.pregunta_en(0)->respuesta4).size(), 29u);
}

TEST(Libreria, AplicarCambiosAdmiteVaciosYCeroConservaLaCorrecta) {
    libreria lib;
    ASSERT_TRUE(lib.anadir_pregunta(2, "p", RESPUESTAS, 3));
    lib.aplicar_cambios(0, "", {"", "", "", ""}, 0);
    const registro_pregunta* r = lib.pregunta_en(0);
    EXPECT_EQ(leer_texto(r->pregunta), "");
    EXPECT_EQ(leer_texto(r->respuesta1), "");
    EXPECT_EQ(r->categoria, 0);
    EXPECT_EQ(r->correcta, 3);
    lib.aplicar_cambios(1, "q", RESPUESTAS, 4);
    EXPECT_EQ(r->correcta, 4);
    EXPECT_EQ(r->categoria, 1);
}

// Another program may fill a text field to its end with no terminator, or leave bytes after the
// terminator. Given back the text it shows (the whole text, or the part a typed text can hold), a field
// keeps every byte; any other text replaces it.
TEST(Libreria, UnTextoQueElCampoYaMuestraLoDejaByteAByte) {
    libreria lib;
    lib.anadir_categoria("c");
    anadir_pregunta_simple(lib, "p");
    auto* r = const_cast<registro_pregunta*>(lib.pregunta_en(0));
    r->pregunta.fill('Q');                              // 100 bytes, no terminator
    r->respuesta1.fill('A');                            // 30 bytes, no terminator
    std::copy_n("b\0resto", 7, r->respuesta2.begin());  // bytes after the terminator
    lib.nombres_categorias[0].fill('N');                // 256 bytes, no terminator
    const registro_pregunta antes = *r;
    const nombre_categoria nombre_antes = lib.nombres_categorias[0];

    lib.aplicar_cambios(1, std::string(99, 'Q'), {std::string(29, 'A'), "b", "c", "d"}, 0);
    lib.renombrar_categoria(0, std::string(255, 'N'));
    EXPECT_EQ(r->pregunta, antes.pregunta);
    EXPECT_EQ(r->respuesta1, antes.respuesta1);
    EXPECT_EQ(r->respuesta2, antes.respuesta2);
    EXPECT_EQ(lib.nombres_categorias[0], nombre_antes);
    lib.aplicar_cambios(1, std::string(100, 'Q'), {std::string(30, 'A'), "b", "c", "d"}, 0);
    lib.renombrar_categoria(0, std::string(256, 'N'));
    EXPECT_EQ(r->pregunta, antes.pregunta);
    EXPECT_EQ(r->respuesta1, antes.respuesta1);
    EXPECT_EQ(lib.nombres_categorias[0], nombre_antes);

    lib.aplicar_cambios(1, std::string(98, 'Q'), {std::string(29, 'B'), "b!", "c", "d"}, 0);
    lib.renombrar_categoria(0, std::string(254, 'N'));
    EXPECT_EQ(leer_texto(r->pregunta), std::string(98, 'Q'));
    EXPECT_EQ(leer_texto(r->respuesta1), std::string(29, 'B'));
    EXPECT_EQ(r->respuesta2, (texto_respuesta{'b', '!'})) << "a new text leaves nothing after its terminator";
    EXPECT_EQ(leer_texto(lib.nombres_categorias[0]), std::string(254, 'N'));
}

// Storage is taken for every record at once, when the first is added; without it the add changes
// nothing, and a later add that finds storage goes on from the same model.
TEST(Libreria, SinMemoriaNadaCambia) {
    libreria lib;
    bool hay_memoria = false;
    lib.usar_reservador([&hay_memoria](std::size_t bytes) {
        return hay_memoria ? libreria::reservar_del_sistema(bytes) : nullptr;
    });
    EXPECT_FALSE(lib.anadir_pregunta(0, "primera", RESPUESTAS, 1));
    EXPECT_EQ(lib.num_preguntas, 0);
    EXPECT_EQ(lib.primera_pregunta, nullptr);
    EXPECT_EQ(lib.ultima_pregunta, nullptr);
    EXPECT_EQ(lib.indice_preguntas[0], nullptr);
    EXPECT_EQ(lib.pregunta_en(0), nullptr);
    EXPECT_EQ(lib.pregunta_actual, 0);

    hay_memoria = true;
    anadir_pregunta_simple(lib, "segunda");
    EXPECT_EQ(cadena(lib), (std::vector<std::string>{"segunda"}));
    EXPECT_EQ(lib.pregunta_en(0), lib.primera_pregunta);
}

TEST(Libreria, LaPregunta1025SeRechaza) {
    libreria lib;
    for (int i = 0; i < MAX_PREGUNTAS; ++i) ASSERT_TRUE(lib.anadir_pregunta(0, "p", RESPUESTAS, 1));
    EXPECT_FALSE(lib.anadir_pregunta(0, "de mas", RESPUESTAS, 1));
    EXPECT_EQ(lib.num_preguntas, MAX_PREGUNTAS);
    EXPECT_EQ(lib.pregunta_en(MAX_PREGUNTAS - 1), lib.ultima_pregunta);
    EXPECT_EQ(lib.pregunta_en(MAX_PREGUNTAS), nullptr);
}

TEST(Libreria, IndiceConCadenaMasCortaQueLaCuenta) {
    libreria lib;
    anadir_pregunta_simple(lib, "0");
    anadir_pregunta_simple(lib, "1");
    lib.num_preguntas = 3;  // only a damaged file could bring this
    lib.reconstruir_indice();
    EXPECT_EQ(lib.indice_preguntas[0], lib.primera_pregunta);
    EXPECT_EQ(lib.indice_preguntas[1], lib.ultima_pregunta);
    EXPECT_EQ(lib.indice_preguntas[2], nullptr);
    EXPECT_EQ(lib.pregunta_en(2), nullptr);

    // An add after such a count fills the index from the chain again, as a reading would.
    anadir_pregunta_simple(lib, "2");
    EXPECT_EQ(lib.indice_preguntas[2], lib.ultima_pregunta);
    EXPECT_EQ(lib.indice_preguntas[3], nullptr);
}

// Every add leaves the index current, and no later add moves a record that was there: the editor and
// the chain keep pointing at the same questions as the library fills up.
TEST(Libreria, AnadirMantieneElIndiceYNingunRegistroSeMueve) {
    libreria lib;
    std::vector<const registro_pregunta*> vistos;
    for (int i = 0; i < MAX_PREGUNTAS; ++i) {
        anadir_pregunta_simple(lib, std::to_string(i));
        ASSERT_EQ(lib.pregunta_en(i), lib.ultima_pregunta) << i;
        vistos.push_back(lib.pregunta_en(i));
    }
    for (int i = 0; i < MAX_PREGUNTAS; ++i) {
        EXPECT_EQ(lib.pregunta_en(i), vistos[i]) << i;
        EXPECT_EQ(leer_texto(vistos[i]->pregunta), std::to_string(i)) << i;
    }
    EXPECT_TRUE(referencia::cadena_e_indice_coinciden(lib));
}

// Both ways of walking the library, the chain from primera_pregunta and the index, give the same records
// in the same order, and an empty library gives none.
TEST(Libreria, ElRecorridoSigueLaCadena) {
    libreria lib;
    EXPECT_EQ(lib.preguntas().begin(), lib.preguntas().end());
    for (const char* p : {"a", "b", "c"}) anadir_pregunta_simple(lib, p);
    std::int32_t posicion = 0;
    for (registro_pregunta& r : lib.preguntas()) {
        EXPECT_EQ(&r, lib.pregunta_en(posicion++));
        r.categoria = 5;  // the records themselves, not copies
    }
    EXPECT_EQ(posicion, 3);
    EXPECT_EQ(lib.pregunta_en(2)->categoria, 5);
}

// After reiniciar the model starts afresh in the same storage: the new chain holds only the new records.
TEST(Libreria, TrasReiniciarLaCadenaSoloTieneLasNuevas) {
    libreria lib;
    for (const char* p : {"viejo 1", "viejo 2"}) anadir_pregunta_simple(lib, p);
    lib.reiniciar();
    anadir_pregunta_simple(lib, "nuevo");
    EXPECT_EQ(cadena(lib), (std::vector<std::string>{"nuevo"}));
    EXPECT_TRUE(referencia::cadena_e_indice_coinciden(lib));
}

TEST(Libreria, CargaSeguidaDeAltasMantieneElOrden) {
    libreria origen;
    for (const char* p : {"L0", "L1", "L2"}) anadir_pregunta_simple(origen, p);
    const bytes archivo = flujos_en_memoria::bytes_de_libreria(origen, 5).datos;

    libreria lib;
    registro_lineas log;
    ASSERT_TRUE(leer_de_memoria(lib, archivo, log).correcto());
    anadir_pregunta_simple(lib, "N0");
    anadir_pregunta_simple(lib, "N1");
    EXPECT_EQ(cadena(lib), (std::vector<std::string>{"L0", "L1", "L2", "N0", "N1"}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(leer_texto(lib.pregunta_en(i)->pregunta), cadena(lib)[i]);
    EXPECT_EQ(lib.ultima_pregunta, lib.pregunta_en(4));
    EXPECT_EQ(flujos_en_memoria::bytes_de_libreria(lib, 5).datos.size(), 2576u + 5 * 232u);
}

}  // namespace

}  // namespace quizena
