// The committed corpus of library files: each file is what the generator makes, and loading it gives
// the outcome its table row names.

#include "tests/fixtures/corpus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/core/ayudas.h"
#include "tests/fixtures/archivos.h"

namespace quizena {

namespace {

const std::filesystem::path CARPETA = QUIZENA_CARPETA_CORPUS;

TEST(Corpus, LosArchivosGuardadosSonLosQueHaceElGenerador) {
    std::set<std::string> en_la_tabla;
    for (const corpus::caso& caso : corpus::casos()) {
        en_la_tabla.insert(caso.archivo);
        EXPECT_EQ(leer_archivo(CARPETA / caso.archivo), caso.datos)
            << caso.archivo << " differs from the generator; run quizena_generar_corpus " << CARPETA;
    }
    std::set<std::string> en_la_carpeta;
    for (const auto& entrada : std::filesystem::directory_iterator(CARPETA)) {
        en_la_carpeta.insert(entrada.path().filename().string());
    }
    EXPECT_EQ(en_la_carpeta, en_la_tabla) << "a file in the folder without a row, or a row without its file";
}

class CargaDelCorpus : public testing::TestWithParam<corpus::caso> {};

TEST_P(CargaDelCorpus, ResultadoLineasYContenido) {
    const corpus::caso& caso = GetParam();
    // A model with a header of its own, so that a refusal that touched it would show.
    libreria lib;
    lib.anadir_categoria("Previa");
    lib.checkid = 77;
    const referencia::contenido antes = referencia::contenido_de(lib);

    const archivo_abierto archivo = abrir_para_leer((CARPETA / caso.archivo).string());
    ASSERT_TRUE(archivo);
    registro_lineas log;
    const resultado_libreria leido = leer_libreria(lib, archivo.flujo(), log.sink());
    const long posicion = std::ftell(archivo.flujo());

    ASSERT_EQ(leido.aceptada(), caso.aceptado);
    EXPECT_EQ(log.lineas, caso.lineas);
    if (!caso.aceptado) {
        EXPECT_EQ(referencia::contenido_de(lib), antes);
        EXPECT_EQ(lib.num_preguntas, 0);
        return;
    }
    EXPECT_EQ(referencia::contenido_de(lib), caso.esperado);
    EXPECT_EQ(lib.num_preguntas, static_cast<std::int32_t>(caso.esperado.preguntas.size()));
    EXPECT_TRUE(referencia::cadena_e_indice_coinciden(lib));
    // Nothing is read past the records the header counts.
    const std::size_t contadas = referencia::inicio_registro(static_cast<std::size_t>(caso.declaradas));
    EXPECT_EQ(static_cast<std::size_t>(posicion), std::min(caso.datos.size(), contadas));
}

INSTANTIATE_TEST_SUITE_P(Archivos, CargaDelCorpus, testing::ValuesIn(corpus::casos()), [](const auto& info) {
    std::string nombre = info.param.archivo;
    std::replace(nombre.begin(), nombre.end(), '.', '_');
    return nombre;
});

}  // namespace

}  // namespace quizena
