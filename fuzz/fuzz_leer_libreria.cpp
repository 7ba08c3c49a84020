// Any bytes, read as a library file. A refused file must leave the model as it was; an accepted one must
// hold exactly what a plain reader of whole records finds in the bytes, keep its chain and index in step,
// and survive being written and read again unchanged. Any difference aborts, so libFuzzer reports it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fixtures/corpus.h"
#include "tests/fixtures/flujos_en_memoria.h"

using namespace quizena;

namespace {

void exigir(bool cumplido, const char* que) {
    if (cumplido) return;
    std::fprintf(stderr, "fuzz_leer_libreria: %s\n", que);
    std::abort();
}

bool cuentas_en_rango(const std::uint8_t* datos) {
    const std::int32_t preguntas = referencia::sacar_entero(datos, referencia::EN_NUM_PREGUNTAS);
    const std::int32_t categorias = referencia::sacar_entero(datos, referencia::EN_NUM_CATEGORIAS);
    return preguntas >= 0 && preguntas <= referencia::MAX_PREGUNTAS && categorias >= 0 &&
           categorias <= referencia::MAX_CATEGORIAS;
}

// What the editor reaches by position through pregunta_en, every name slot read as well (the sanitizers
// watch each byte). Positions outside 0 to num_preguntas - 1 must give no record.
referencia::contenido recorrer_por_posiciones(const libreria& lib) {
    referencia::contenido visto;
    visto.checkid = lib.checkid;
    for (std::int32_t posicion = -1; posicion <= referencia::MAX_PREGUNTAS; ++posicion) {
        const registro_pregunta* registro = lib.pregunta_en(posicion);
        exigir((registro != nullptr) == (posicion >= 0 && posicion < lib.num_preguntas), "pregunta_en");
        if (registro != nullptr) visto.preguntas.push_back(referencia::pregunta_de(*registro));
    }
    for (std::int32_t slot = 0; slot < referencia::MAX_CATEGORIAS; ++slot) {
        const std::string nombre = leer_texto(lib.nombres_categorias[slot]);
        if (slot < lib.num_categorias) visto.categorias.push_back(nombre);
    }
    return visto;
}

void comprobar_rechazo(const libreria& lib, const flujos_en_memoria::resultado_lectura& lectura) {
    exigir(lectura.lineas == std::vector<std::string>{corpus::LINEA_INCORRECTO}, "lines of a refusal");
    exigir(referencia::contenido_de(lib) == referencia::contenido{} && lib.num_preguntas == 0,
           "a refused file changed the model");
}

void comprobar_carga(const libreria& lib, const flujos_en_memoria::resultado_lectura& lectura,
                     const std::uint8_t* datos, std::size_t largo) {
    const referencia::contenido esperado = referencia::descodificar(datos, largo);
    const std::int32_t declaradas = referencia::sacar_entero(datos, referencia::EN_NUM_PREGUNTAS);
    exigir(referencia::contenido_de(lib) == esperado, "the model differs from the file's bytes");
    exigir(lib.num_preguntas == static_cast<std::int32_t>(esperado.preguntas.size()), "num_preguntas");
    exigir(referencia::cadena_e_indice_coinciden(lib), "chain and index out of step");
    exigir(lectura.lineas == corpus::lineas_de_carga(esperado, declaradas), "lines of a load");
    exigir(recorrer_por_posiciones(lib) == esperado, "the records by position differ from the file's bytes");
}

void comprobar_ida_y_vuelta(libreria& cargada) {
    const auto escrita = flujos_en_memoria::bytes_de_libreria(cargada, cargada.checkid);
    exigir(escrita.correcto, "writing to memory failed");
    exigir(
        escrita.datos.size() == referencia::inicio_registro(static_cast<std::size_t>(cargada.num_preguntas)),
        "written size");
    libreria releida;
    const auto lectura = flujos_en_memoria::libreria_de_bytes(releida, escrita.datos);
    exigir(lectura.aceptado, "a written library was refused");
    exigir(referencia::contenido_de(releida) == referencia::contenido_de(cargada), "changed on the way back");
    exigir(flujos_en_memoria::bytes_de_libreria(releida, releida.checkid).datos == escrita.datos,
           "written again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    libreria lib;
    const auto lectura = flujos_en_memoria::libreria_de_bytes(lib, datos, largo);
    const bool aceptable = largo >= referencia::TAM_CABECERA && cuentas_en_rango(datos);
    exigir(lectura.aceptado == aceptable, "accepted or refused wrongly");
    if (!lectura.aceptado) {
        comprobar_rechazo(lib, lectura);
        return 0;
    }
    comprobar_carga(lib, lectura, datos, largo);
    comprobar_ida_y_vuelta(lib);
    return 0;
}
