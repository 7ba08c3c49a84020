// Writes that fail: a full device, a stream that refuses writes, a destination that cannot be replaced
// and a folder that goes away while a save is under way. Each must say so in the log, never claim to have
// finished, and leave the file that was there before with its bytes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <iostream>

#include "core/guardado_seguro.h"
#include "tests/core/ayudas.h"
#include "tests/core/fallos_en_pruebas.h"
#include "tests/fixtures/corpus.h"

namespace quizena {

namespace {

using namespace fallos;
using lineas = std::vector<std::string>;

const std::string GUARDANDO = " > Guardando archivo ...";
const std::string CABECERA_ESCRITA = " > Escrita la cabecera del archivo correctamente";
const std::string NO_GUARDADO = " > ERROR: El archivo no se ha podido guardar";

// The file a failed save must leave alone.
const bytes ANTERIOR = referencia::codificar(corpus::ejemplo());

void llenar(libreria& lib, int preguntas) {
    lib.anadir_categoria("Cine");
    for (int p = 0; p < preguntas; ++p) {
        lib.anadir_pregunta(1, "Pregunta " + std::to_string(p), {"a", "b", "c", "d"}, 1 + p % 4);
    }
}

// Streams whose writes fail, through the core alone.
TEST(FalloDeEscritura, ElFlujoQueRechazaEscriturasDaErrorYNoTerminado) {
    carpeta_temporal t;
    escribir_archivo(t.destino, ANTERIOR);
    struct caso {
        const char* nombre;
        const char* ruta;
        const char* modo;
        fallo_libreria fallo;
        int error;
        lineas esperadas;
    };
    const caso casos[] = {
        // The header fits the stream's buffer; a later record does not, and /dev/full fails it.
        {"dispositivo_lleno_a_mitad_de_los_registros",
         "/dev/full",
         "wb",
         fallo_libreria::registros_no_escritos,
         ENOSPC,
         {GUARDANDO, CABECERA_ESCRITA, NO_GUARDADO}},
        {"flujo_abierto_para_leer",
         t.destino.c_str(),
         "rb",
         fallo_libreria::cabecera_no_escrita,
         EBADF,
         {GUARDANDO, NO_GUARDADO}},
    };
    for (const caso& c : casos) {
        libreria lib;
        llenar(lib, 40);
        const referencia::contenido antes = referencia::contenido_de(lib);
        const archivo_abierto archivo(std::fopen(c.ruta, c.modo));
        ASSERT_TRUE(archivo) << c.nombre;
        registro_lineas log;
        const resultado_libreria escrito = escribir_libreria(lib, archivo.flujo(), 0, log.sink());
        EXPECT_EQ(escrito.fallo, c.fallo) << c.nombre;
        EXPECT_EQ(escrito.error, c.error) << c.nombre;
        EXPECT_EQ(log.lineas, c.esperadas) << c.nombre;
        EXPECT_EQ(referencia::contenido_de(lib), antes) << c.nombre << ": the model is left as it was";
    }
    EXPECT_EQ(leer_archivo(t.destino), ANTERIOR);
}

// The whole library fits in the stream's buffer, so only the flush before the final test can meet the
// full disk; a check made before flushing would log "TERMINADO" for a file that never reached the disk.
TEST(GuardadoConFallos, DiscoLlenoDaErrorYDejaElArchivoAnterior) {
    carpeta_temporal t;
    escribir_archivo(t.destino, ANTERIOR);
    const auto antes = foto_de(t.carpeta);
    libreria lib;
    llenar(lib, 3);
    guardado_seguro guardado;
    ASSERT_TRUE(guardado.abrir(t.destino).correcto());
    registro_lineas log;
    resultado_libreria escrita;
    {
        disco_lleno_a_partir_de limite(1000);
        escrita = escribir_libreria(lib, guardado.archivo(), 0, log.sink());
    }
    EXPECT_FALSE(escrita.correcto());
    EXPECT_EQ(log.lineas, (lineas{GUARDANDO, CABECERA_ESCRITA, NO_GUARDADO}));
    EXPECT_EQ(guardado.confirmar(fallo_al_escribir(escrita)).error, std::errc::file_too_large)
        << "the write's own failure is the outcome";
    EXPECT_EQ(foto_de(t.carpeta), antes) << "the earlier file is intact and no temporary file is left";
}

// Destinations that even root cannot replace: each is refused before anything is written.
TEST(GuardadoConFallos, UnDestinoQueNoSePuedeSustituirSeRechazaSinTocarNada) {
    struct caso {
        const char* nombre;
        std::function<bool(carpeta_temporal&)> preparar;  // false: not possible on this system
    };
    const caso casos[] = {
        {"destino_que_es_una_carpeta",
         [](carpeta_temporal& t) {
             fs::create_directory(t.destino);
             escribir_archivo(t.destino / "dentro.lib", ANTERIOR);
             return true;
         }},
        {"destino_que_es_una_tuberia",
         [](carpeta_temporal& t) { return mkfifo(t.destino.c_str(), 0600) == 0; }},
        {"destino_inmutable",
         [](carpeta_temporal& t) {
             escribir_archivo(t.destino, ANTERIOR);
             return t.inmutable(t.destino);
         }},
    };
    casos_sin_correr sin_correr;
    for (const caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        carpeta_temporal t;
        if (!c.preparar(t)) {
            sin_correr.anotar(c.nombre, "cannot be set up here");
            continue;
        }
        const auto antes = foto_de(t.carpeta);
        guardado_seguro guardado;
        EXPECT_FALSE(guardado.abrir(t.destino.string()).correcto());
        EXPECT_EQ(guardado.archivo(), nullptr);
        EXPECT_FALSE(guardado.confirmar().correcto());
        EXPECT_EQ(foto_de(t.carpeta), antes);
    }
    sin_correr.informar();
}

// The folder goes away after the temporary file was created in it. The write still lands in that file,
// since it is open, but the rename that would put it in place fails and no folder is made again.
TEST(GuardadoConFallos, SiLaCarpetaSeBorraNoSeConfirmaNiSeRehace) {
    carpeta_temporal t;
    escribir_archivo(t.destino, ANTERIOR);
    libreria lib;
    llenar(lib, 3);
    guardado_seguro guardado;
    ASSERT_TRUE(guardado.abrir(t.destino.string()).correcto());
    fs::remove_all(t.carpeta);
    registro_lineas log;
    const resultado_libreria escrita = escribir_libreria(lib, guardado.archivo(), 0, log.sink());
    EXPECT_FALSE(guardado.confirmar(fallo_al_escribir(escrita)).correcto());
    EXPECT_FALSE(fs::exists(t.carpeta));
}

// The folder is moved elsewhere between opening and confirming. Whether the save then follows the
// folder or is given up, the folder must end with one whole library under the destination's name (the
// earlier one or the new one) and no temporary file beside it.
TEST(GuardadoConFallos, SiLaCarpetaSeMueveQuedaUnaLibreriaEnteraYNingunTemporal) {
#ifdef QUIZENA_PORTABLE_ONLY
    GTEST_SKIP() << "standard C++ reaches the folder only by its path, which the move takes away";
#endif
    carpeta_temporal t;
    escribir_archivo(t.destino, ANTERIOR);
    libreria lib;
    llenar(lib, 3);
    const bytes nueva = flujos_en_memoria::bytes_de_libreria(lib, 0).datos;
    guardado_seguro guardado;
    ASSERT_TRUE(guardado.abrir(t.destino.string()).correcto());
    const fs::path movida = t.raiz / "movida";
    fs::rename(t.carpeta, movida);
    registro_lineas log;
    const bool confirmado =
        guardado.confirmar(fallo_al_escribir(escribir_libreria(lib, guardado.archivo(), 0, log.sink())))
            .correcto();
    const std::string esperado = huella(confirmado ? nueva : ANTERIOR);
    EXPECT_EQ(foto_de(movida), (std::map<std::string, std::string>{{"biblioteca.lib", esperado}}));
    EXPECT_FALSE(fs::exists(t.carpeta));
}

}  // namespace

}  // namespace quizena
