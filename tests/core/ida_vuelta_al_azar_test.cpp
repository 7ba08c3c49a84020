// Random libraries, from a fixed random start value: each is written, read and written again. The first
// write must give the bytes the reference encoder makes, the read must give back the library as it was
// built, and the second write the same bytes as the first.

#include <gtest/gtest.h>

#include <random>

#include "tests/fixtures/azar.h"
#include "tests/fixtures/corpus.h"
#include "tests/fixtures/flujos_en_memoria.h"

namespace quizena {

namespace {

constexpr std::uint32_t ARRANQUE = 20240613;
constexpr int LIBRERIAS = 3000;

// Mostly small libraries, now and then a large one, and both extremes always.
int numero_de_preguntas(azar& a, int vuelta) {
    if (vuelta == 0) return referencia::MAX_PREGUNTAS;
    if (vuelta == 1) return 0;
    return a.entre(0, 31) == 0 ? a.entre(0, referencia::MAX_PREGUNTAS) : a.entre(0, 12);
}

referencia::contenido libreria_al_azar(azar& a, int vuelta) {
    referencia::contenido muestra;
    muestra.checkid = a.entre(0, 99999);
    const int categorias = a.entre(0, referencia::MAX_CATEGORIAS);
    for (int c = 0; c < categorias; ++c) muestra.categorias.push_back(a.texto(referencia::ANCHO_NOMBRE));
    const int preguntas = numero_de_preguntas(a, vuelta);
    for (int p = 0; p < preguntas; ++p) {
        referencia::pregunta pregunta;
        pregunta.categoria = a.entre(0, categorias);
        pregunta.texto = a.texto(referencia::ANCHO_PREGUNTA);
        for (auto& respuesta : pregunta.respuestas) respuesta = a.texto(referencia::ANCHO_RESPUESTA);
        pregunta.correcta = a.entre(1, 4);
        muestra.preguntas.push_back(pregunta);
    }
    return muestra;
}

template <std::size_t N>
void copiar_texto(std::array<char, N>& campo, const std::string& texto) {
    campo.fill('\0');
    std::copy_n(texto.begin(), std::min(texto.size(), N), campo.begin());
}

// Fills the model the way the reader does, so that full-width texts without terminator can be held.
void llenar_modelo(libreria& lib, const referencia::contenido& muestra) {
    lib.checkid = -1;  // the writer must store the value it is given instead
    lib.num_categorias = static_cast<std::int32_t>(muestra.categorias.size());
    for (std::size_t slot = 0; slot < muestra.categorias.size(); ++slot) {
        copiar_texto(lib.nombres_categorias[slot], muestra.categorias[slot]);
    }
    for (const referencia::pregunta& pregunta : muestra.preguntas) {
        registro_pregunta* registro = lib.reservar_registro();
        ASSERT_NE(registro, nullptr);
        registro->categoria = pregunta.categoria;
        copiar_texto(registro->pregunta, pregunta.texto);
        for (int n = 1; n <= 4; ++n) copiar_texto(registro->respuesta(n), pregunta.respuestas[n - 1]);
        registro->correcta = pregunta.correcta;
        lib.enlazar_pregunta(registro);
        ++lib.num_preguntas;
    }
    lib.reconstruir_indice();
}

// Link fields reduced to whether they are set, since their nonzero value is each writer's own choice.
referencia::bytes enlaces_como_marca(referencia::bytes datos) {
    auto marcar = [&datos](std::size_t en) {
        if (en + 4 > datos.size()) return;
        const bool puesto = referencia::sacar_entero(datos.data(), en) != 0;
        referencia::grabar_entero(datos, en, puesto ? 1 : 0);
    };
    marcar(referencia::EN_ENLACE_CABECERA);
    for (std::size_t k = 0; referencia::inicio_registro(k + 1) <= datos.size(); ++k) {
        marcar(referencia::inicio_registro(k) + referencia::EN_ENLACE);
    }
    return datos;
}

const std::vector<std::string> ESCRITURA_CORRECTA = {" > Guardando archivo ...",
                                                     " > Escrita la cabecera del archivo correctamente",
                                                     " > TERMINADO: El archivo se ha creado correctamente"};

void comprobar_ida_y_vuelta(const referencia::contenido& muestra) {
    libreria original;
    llenar_modelo(original, muestra);
    const auto primera = flujos_en_memoria::bytes_de_libreria(original, muestra.checkid);
    ASSERT_TRUE(primera.correcto);
    EXPECT_EQ(primera.lineas, ESCRITURA_CORRECTA);
    ASSERT_EQ(enlaces_como_marca(primera.datos), enlaces_como_marca(referencia::codificar(muestra)));

    libreria leida;
    const auto lectura = flujos_en_memoria::libreria_de_bytes(leida, primera.datos);
    ASSERT_TRUE(lectura.aceptado);
    const auto declaradas = static_cast<std::int32_t>(muestra.preguntas.size());
    EXPECT_EQ(lectura.lineas, corpus::lineas_de_carga(muestra, declaradas));
    ASSERT_EQ(referencia::contenido_de(leida), muestra);
    EXPECT_TRUE(referencia::cadena_e_indice_coinciden(leida));

    const auto segunda = flujos_en_memoria::bytes_de_libreria(leida, muestra.checkid);
    EXPECT_TRUE(segunda.correcto);
    EXPECT_EQ(segunda.datos, primera.datos);
}

TEST(IdaYVueltaAlAzar, EscribirLeerYEscribirDeNuevoDaLosMismosBytes) {
    azar general(ARRANQUE);
    for (int vuelta = 0; vuelta < LIBRERIAS && !HasFailure(); ++vuelta) {
        // Each library has its own start value, so that a failing one can be rebuilt alone.
        const std::uint32_t arranque = static_cast<std::uint32_t>(general.entre(0, 0x7fffffff));
        SCOPED_TRACE("random start value " + std::to_string(ARRANQUE) + ", library " +
                     std::to_string(vuelta) + " built from start value " + std::to_string(arranque));
        azar a(arranque);
        comprobar_ida_y_vuelta(libreria_al_azar(a, vuelta));
    }
}

}  // namespace

}  // namespace quizena
