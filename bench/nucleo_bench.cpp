// The core's writer and reader on a full library against plain stdio moving the same bytes in one call,
// in the same run: what the record-by-record encoding, decoding and logging cost on top of the file I/O.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/cronometro.h"
#include "bench/libreria_completa.h"
#include "core/lectura_escritura.h"

using namespace quizena;

namespace {

const sumidero_lineas SIN_LOG = [](const std::string&) {};

// The fixtures every benchmark shares: a full model, its file, and that file's bytes.
struct Material {
    CarpetaTemporal carpeta;
    libreria lib;
    std::string archivo_completo = carpeta.ruta("completa.lib");
    std::string archivo_salida = carpeta.ruta("salida.lib");
    std::vector<unsigned char> bytes;

    Material() {
        llenar_libreria(lib, MAX_PREGUNTAS);
        if (!carpeta.valida() || !escribir_archivo_libreria(archivo_completo, MAX_PREGUNTAS)) return;
        bytes.resize(TAM_LIBRERIA_COMPLETA + 1);
        std::FILE* archivo = std::fopen(archivo_completo.c_str(), "rb");
        if (archivo == nullptr) return;
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), archivo));
        std::fclose(archivo);
    }

    bool listo() const { return static_cast<long>(bytes.size()) == TAM_LIBRERIA_COMPLETA; }
};

Material& material() {
    static Material unico;
    return unico;
}

bool preparado(benchmark::State& state) {
    if (material().listo()) return true;
    state.SkipWithError("the full library file could not be written and read back");
    return false;
}

// Times opening the file, the work on the open stream and closing it, as one piece. Returns what the
// work returned; false when the file could not be opened.
template <class Trabajo>
bool cronometrar_con_archivo(benchmark::State& state, const std::string& ruta, const char* modo,
                             Trabajo&& trabajo) {
    bool hecho = false;
    cronometrar(state, [&] {
        std::FILE* archivo = std::fopen(ruta.c_str(), modo);
        if (archivo == nullptr) return;
        hecho = trabajo(archivo);
        std::fclose(archivo);
    });
    return hecho;
}

void escribir_libreria_completa(benchmark::State& state) {
    if (!preparado(state)) return;
    Material& m = material();
    for (auto _ : state) {
        const bool escrito = cronometrar_con_archivo(state, m.archivo_salida, "wb", [&](std::FILE* archivo) {
            return escribir_libreria(m.lib, archivo, CHECKID_DE_PRUEBA, SIN_LOG).correcto();
        });
        if (!escrito) return state.SkipWithError("escribir_libreria failed");
    }
    state.SetBytesProcessed(state.iterations() * TAM_LIBRERIA_COMPLETA);
}

// The same bytes in one fwrite; with `sincronizar`, flushed and synchronised to the disk before closing,
// as the core's writer does to see a full disk before it reports success.
void escribir_bytes(benchmark::State& state, bool sincronizar) {
    if (!preparado(state)) return;
    Material& m = material();
    for (auto _ : state) {
        const bool escrito = cronometrar_con_archivo(state, m.archivo_salida, "wb", [&](std::FILE* archivo) {
            const bool entero = std::fwrite(m.bytes.data(), 1, m.bytes.size(), archivo) == m.bytes.size();
            return entero && (!sincronizar || (std::fflush(archivo) == 0 && fsync(fileno(archivo)) == 0));
        });
        if (!escrito) return state.SkipWithError("fwrite failed");
    }
    state.SetBytesProcessed(state.iterations() * TAM_LIBRERIA_COMPLETA);
}

void fwrite_fflush_fsync(benchmark::State& state) { escribir_bytes(state, true); }
void fwrite_sin_fsync(benchmark::State& state) { escribir_bytes(state, false); }

// Drops the file's pages from the page cache, so that the next read has to come from the device. The file
// was synchronised when written, so its pages are clean and can be dropped.
bool sacar_de_cache(const std::string& ruta) {
    const int descriptor = open(ruta.c_str(), O_RDONLY);
    if (descriptor < 0) return false;
    const bool sacado = posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED) == 0;
    close(descriptor);
    return sacado;
}

// Before every read, the file is either left in the page cache (as just written) or dropped from it.
bool preparar_lectura(benchmark::State& state, bool desde_disco) {
    if (!desde_disco || sacar_de_cache(material().archivo_completo)) return true;
    state.SkipWithError("the file could not be dropped from the page cache");
    return false;
}

void leer_libreria_completa(benchmark::State& state, bool desde_disco) {
    if (!preparado(state)) return;
    Material& m = material();
    for (auto _ : state) {
        if (!preparar_lectura(state, desde_disco)) return;
        // A fresh model each time: the reader fills an empty one, and building or freeing it is not reading.
        auto lib = std::make_unique<libreria>();
        const bool leido = cronometrar_con_archivo(state, m.archivo_completo, "rb", [&](std::FILE* archivo) {
            return leer_libreria(*lib, archivo, SIN_LOG).correcto();
        });
        if (!leido || lib->num_preguntas != MAX_PREGUNTAS) return state.SkipWithError("leer_libreria failed");
    }
    state.SetBytesProcessed(state.iterations() * TAM_LIBRERIA_COMPLETA);
}

void fread_completo(benchmark::State& state, bool desde_disco) {
    if (!preparado(state)) return;
    Material& m = material();
    std::vector<unsigned char> destino(m.bytes.size());
    for (auto _ : state) {
        if (!preparar_lectura(state, desde_disco)) return;
        const bool leido = cronometrar_con_archivo(state, m.archivo_completo, "rb", [&](std::FILE* archivo) {
            return std::fread(destino.data(), 1, destino.size(), archivo) == destino.size();
        });
        benchmark::DoNotOptimize(destino.data());
        if (!leido) return state.SkipWithError("fread failed");
    }
    state.SetBytesProcessed(state.iterations() * TAM_LIBRERIA_COMPLETA);
}

// The least a reader into this model's records does, whatever its decoding: the header and the records
// read in the same batches as leer_libreria, and each record's 228 bytes of fields copied from its image
// into a record of a fresh block. A record in memory (240 bytes, with its link) is larger than its image
// (232 bytes), so the bytes cannot be read straight into the records and are copied twice.
void copiar_a_registros(benchmark::State& state) {
    if (!preparado(state)) return;
    constexpr std::size_t TANDA = 128;
    constexpr std::size_t CAMPOS = TAM_REGISTRO - sizeof(std::uint32_t);  // all but the link
    static_assert(sizeof(registro_pregunta) > TAM_REGISTRO);
    for (auto _ : state) {
        std::unique_ptr<std::byte[]> bloque;
        const bool leido =
            cronometrar_con_archivo(state, material().archivo_completo, "rb", [&](std::FILE* archivo) {
                bloque.reset(new std::byte[sizeof(registro_pregunta) * MAX_PREGUNTAS]);
                imagen_cabecera cabecera;
                if (std::fread(cabecera.data(), 1, cabecera.size(), archivo) != cabecera.size()) return false;
                std::array<imagen_registro, TANDA> tanda;
                for (std::size_t hechos = 0; hechos < MAX_PREGUNTAS; hechos += TANDA) {
                    if (std::fread(tanda.data(), TAM_REGISTRO, TANDA, archivo) != TANDA) return false;
                    for (std::size_t n = 0; n < TANDA; ++n)
                        std::memcpy(bloque.get() + sizeof(registro_pregunta) * (hechos + n), tanda[n].data(),
                                    CAMPOS);
                }
                return true;
            });
        benchmark::DoNotOptimize(bloque.get());
        if (!leido) return state.SkipWithError("copying into records failed");
    }
    state.SetBytesProcessed(state.iterations() * TAM_LIBRERIA_COMPLETA);
}

}  // namespace

BENCHMARK(escribir_libreria_completa)->UseManualTime();
BENCHMARK(fwrite_fflush_fsync)->UseManualTime();
BENCHMARK(fwrite_sin_fsync)->UseManualTime();
BENCHMARK_CAPTURE(leer_libreria_completa, en_cache, false)->UseManualTime();
BENCHMARK_CAPTURE(fread_completo, en_cache, false)->UseManualTime();
BENCHMARK(copiar_a_registros)->UseManualTime();
BENCHMARK_CAPTURE(leer_libreria_completa, desde_disco, true)->UseManualTime();
BENCHMARK_CAPTURE(fread_completo, desde_disco, true)->UseManualTime();

// glibc returns the top of the heap to the system once enough of it is free, and raises that limit when
// a large block is freed; so whether a freed model's memory comes back already mapped would depend on the
// order in which the benchmarks happen to run. With fixed limits, every benchmark reuses warm memory, as
// the baseline reuses its buffer, and the comparison is of the work alone.
int main(int argc, char** argv) {
    constexpr int LIMITE_FIJO = 64 << 20;
    mallopt(M_TRIM_THRESHOLD, LIMITE_FIJO);
    mallopt(M_MMAP_THRESHOLD, LIMITE_FIJO);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
