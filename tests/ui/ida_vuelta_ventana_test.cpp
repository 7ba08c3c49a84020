// Random libraries, each built from its own start value next to one fixed random start: the core
// writes the library, the window loads it, goes through every question with ">" pressing "Aplicar" on
// each as it is shown, and "Finalizar archivo" writes it to a new name. Nothing was changed, so the new
// file must hold the very bytes of the original.

#include <random>

#include "tests/apoyo_qt/vista_editor.h"
#include "tests/fixtures/azar.h"
#include "tests/ui/carga_en_ventana.h"

namespace quizena {

namespace {

constexpr std::uint32_t ARRANQUE = 20240917;
constexpr int LIBRERIAS = 30;

// Mostly small libraries; the first has no question and the second is full.
int numero_de_preguntas(azar& a, int vuelta) {
    if (vuelta == 0) return 0;
    if (vuelta == 1) return MAX_PREGUNTAS;
    return a.entre(1, 12);
}

// A correct answer outside 1 to 4 now and then: the editor then selects no radio button and "Aplicar"
// must keep the stored number.
int correcta_al_azar(azar& a) {
    const int correctas_raras[] = {0, 5, -7, 0x7fffffff};
    return a.entre(0, 9) == 0 ? correctas_raras[a.entre(0, 3)] : a.entre(1, 4);
}

// Now and then a text fills its whole field with no terminator, as another program may write it; the
// editor shows it one character short, and "Aplicar" without an edit must keep its last byte.
template <std::size_t N>
void tal_vez_hasta_el_final(campo_texto<N>& campo, azar& a) {
    if (a.entre(0, 3) != 0) return;
    for (char& byte : campo) byte = static_cast<char>(a.entre(1, 255));
}

// Category numbers stay within the list: the editor shows a number beyond it as none picked, which
// "Aplicar" then stores as 0, and that is a change.
void llenar_al_azar(libreria& lib, azar& a, int vuelta) {
    const int categorias = a.entre(0, MAX_CATEGORIAS);
    for (int c = 0; c < categorias; ++c) lib.anadir_categoria(a.texto(LARGO_NOMBRE - 1));
    const int preguntas = numero_de_preguntas(a, vuelta);
    for (int p = 0; p < preguntas; ++p) {
        const std::string pregunta = a.texto(CABE_EN_PREGUNTA);
        std::array<std::string, 4> respuestas;
        for (auto& respuesta : respuestas) respuesta = a.texto(CABE_EN_RESPUESTA);
        lib.anadir_pregunta(a.entre(0, categorias), pregunta,
                            {respuestas[0], respuestas[1], respuestas[2], respuestas[3]},
                            correcta_al_azar(a));
        tal_vez_hasta_el_final(lib.ultima_pregunta->pregunta, a);
        for (int n = 1; n <= 4; ++n) tal_vez_hasta_el_final(lib.ultima_pregunta->respuesta(n), a);
    }
}

class IdaYVueltaPorLaVentana : public CargaEnVentana, public testing::WithParamInterface<int> {
protected:
    void poner_checkid(int valor) {
        vaciar(control<CampoCheckid>("checkid"));
        escribir(control<CampoCheckid>("checkid"), QString::number(valor));
    }

    // "Aplicar" and ">" on every question, watching the counter follow.
    void aplicar_en_todas(int total) {
        for (int k = 0; k < total; ++k) {
            ASSERT_EQ(control<Etiqueta>("num_pregunta")->texto(),
                      contador(k, static_cast<std::size_t>(total)));
            pulsar(control<Boton>("Button11"));
            pulsar(control<Boton>("Button10"));
        }
    }
};

TEST_P(IdaYVueltaPorLaVentana, AplicarSinCambiosYFinalizarDaLosMismosBytes) {
    const int vuelta = GetParam();
    const std::uint32_t arranque = ARRANQUE + static_cast<std::uint32_t>(vuelta);
    SCOPED_TRACE("library " + std::to_string(vuelta) + " built from random start value " +
                 std::to_string(arranque));
    azar a(arranque);
    libreria original;
    llenar_al_azar(original, a, vuelta);
    const int checkid = a.entre(0, 99999);
    const bytes escritos = flujos_en_memoria::bytes_de_libreria(original, checkid).datos;
    escribir_archivo(ruta("original.lib"), escritos);

    cargar_desde(ruta("original.lib"));
    ASSERT_EQ(lib.num_preguntas, original.num_preguntas);
    poner_checkid(checkid);  // the field takes typing once the load has opened its group
    aplicar_en_todas(lib.num_preguntas);
    finalizar_como("copia");
    EXPECT_EQ(log().back(), " > TERMINADO: El archivo se ha creado correctamente");
    EXPECT_SAME_BYTES(leer_archivo(ruta("copia.lib")), escritos);
}

INSTANTIATE_TEST_SUITE_P(Librerias, IdaYVueltaPorLaVentana, testing::Range(0, LIBRERIAS));

}  // namespace

}  // namespace quizena
