#include "lectura_escritura.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <limits>
#include <vector>

#include "llamadas_sistema.h"

#ifdef QUIZENA_POSIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <filesystem>
#endif

namespace {

const std::string LINEA_GUARDANDO = " > Guardando archivo ...";
const std::string LINEA_CABECERA_ESCRITA = " > Escrita la cabecera del archivo correctamente";
const std::string LINEA_TERMINADO = " > TERMINADO: El archivo se ha creado correctamente";
const std::string LINEA_NO_GUARDADO = " > ERROR: El archivo no se ha podido guardar";
const std::string LINEA_INCORRECTO = " > ERROR: El archivo es incorrecto";
const std::string LINEA_CABECERA_LEIDA = " > INFO: Leida la cabecera del archivo";

template <std::size_t N>
bool escribir_imagen(std::FILE* archivo, const std::array<unsigned char, N>& imagen) {
    return std::fwrite(imagen.data(), 1, N, archivo) == N;
}

template <std::size_t N>
bool leer_imagen(std::FILE* archivo, std::array<unsigned char, N>& imagen) {
    return std::fread(imagen.data(), 1, N, archivo) == N && !std::ferror(archivo);
}

bool cuentas_validas(const cabecera_libreria& cabecera) {
    return cabecera.num_categorias >= 0 && cabecera.num_categorias <= MAX_CATEGORIAS &&
           cabecera.num_preguntas >= 0 && cabecera.num_preguntas <= MAX_PREGUNTAS;
}

// Records move between the file and memory this many at a time: one call per block instead of one per
// record, since each call that reaches the system costs as much as copying thousands of bytes. A block
// (116 KiB) stays under the size from which glibc gives each allocation fresh pages (128 KiB), which would
// cost a page fault per 4 KiB at every save and load.
constexpr std::int32_t REGISTROS_POR_BLOQUE = 512;
// A block is read and written as one run of bytes.
static_assert(sizeof(imagen_registro) == TAM_REGISTRO);

// Writes the chain's records in order; false when any did not reach the stream.
bool escribir_registros(const libreria& lib, std::FILE* archivo) {
    std::vector<imagen_registro> bloque;
    bloque.reserve(REGISTROS_POR_BLOQUE);
    bool escritos = true;
    for (const registro_pregunta* registro = lib.primera_pregunta; registro != nullptr;
         registro = registro->enlace) {
        bloque.push_back(codificar_registro(*registro, registro->enlace != nullptr));
        if (bloque.size() == REGISTROS_POR_BLOQUE || registro->enlace == nullptr) {
            escritos =
                std::fwrite(bloque.data(), TAM_REGISTRO, bloque.size(), archivo) == bloque.size() && escritos;
            bloque.clear();
        }
    }
    return escritos;
}

// The records taken from a file, and how many whole records of it found no storage.
struct registros_leidos {
    std::vector<std::unique_ptr<registro_pregunta>> registros;
    std::int32_t sin_memoria = 0;
};

// Reads up to `cuantos` records; stops at the first one that is not whole, since the stream's sticky
// indicators would drop every later one too. A record without storage is dropped and counted, and the
// rest go on.
registros_leidos leer_registros(const libreria& lib, std::FILE* archivo, std::int32_t cuantos) {
    registros_leidos leidos;
    leidos.registros.reserve(static_cast<std::size_t>(cuantos));
    std::vector<imagen_registro> bloque(static_cast<std::size_t>(std::min(cuantos, REGISTROS_POR_BLOQUE)));
    for (std::int32_t pendientes = cuantos; pendientes > 0;) {
        const auto pedidos = static_cast<std::size_t>(std::min(pendientes, REGISTROS_POR_BLOQUE));
        // fread counts whole records only, so a record cut short by the end of the file is not taken.
        const std::size_t enteros = std::fread(bloque.data(), TAM_REGISTRO, pedidos, archivo);
        for (std::size_t i = 0; i < enteros; ++i) {
            auto registro = lib.reservar_registro();
            if (!registro) {
                ++leidos.sin_memoria;
                continue;
            }
            decodificar_registro(bloque[i], *registro);
            leidos.registros.push_back(std::move(registro));
        }
        if (enteros < pedidos) break;
        pendientes -= static_cast<std::int32_t>(pedidos);
    }
    return leidos;
}

}  // namespace

// Streams without a descriptor (memory) and descriptors that cannot be synchronised (pipes, character
// devices) only need the flush.
bool volcar_a_disco(std::FILE* archivo) {
    if (std::fflush(archivo) != 0) return false;
#ifdef QUIZENA_POSIX
    const int descriptor = fileno(archivo);
    if (descriptor >= 0 && fsync(descriptor) != 0 && errno != EINVAL && errno != EROFS) return false;
#endif
    return true;
}

cabecera_libreria cabecera_de(const libreria& lib) {
    cabecera_libreria cabecera;
    cabecera.num_preguntas = lib.num_preguntas;
    cabecera.num_categorias = lib.num_categorias;
    cabecera.checkid = lib.checkid;
    cabecera.nombres_categorias = lib.nombres_categorias;
    cabecera.enlace = lib.primera_pregunta != nullptr;
    return cabecera;
}

bool escribir_sin_concluir(libreria& lib, std::FILE* archivo, std::int32_t checkid,
                           const sumidero_lineas& sink) {
    sink(LINEA_GUARDANDO);
    lib.checkid = checkid;
    if (!escribir_imagen(archivo, codificar_cabecera(cabecera_de(lib))) || std::ferror(archivo)) return false;
    sink(LINEA_CABECERA_ESCRITA);
    const bool registros_escritos = escribir_registros(lib, archivo);
    return volcar_a_disco(archivo) && registros_escritos && !std::ferror(archivo);
}

void concluir_escritura(bool escrita, const sumidero_lineas& sink) {
    sink(escrita ? LINEA_TERMINADO : LINEA_NO_GUARDADO);
}

bool escribir_libreria(libreria& lib, std::FILE* archivo, std::int32_t checkid, const sumidero_lineas& sink) {
    const bool escrita = escribir_sin_concluir(lib, archivo, checkid, sink);
    concluir_escritura(escrita, sink);
    return escrita;
}

#ifdef QUIZENA_POSIX
std::FILE* abrir_para_leer(const std::string& ruta) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer; a regular file ignores the flag.
    const int descriptor = open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat datos {};
    std::FILE* archivo =
        fstat(descriptor, &datos) == 0 && S_ISREG(datos.st_mode) ? fdopen(descriptor, "rb") : nullptr;
    if (archivo == nullptr) close(descriptor);
    return archivo;
}
#else
std::FILE* abrir_para_leer(const std::string& ruta) {
    std::error_code error;
    return std::filesystem::is_regular_file(ruta, error) ? std::fopen(ruta.c_str(), "rb") : nullptr;
}
#endif

bool leer_libreria(libreria& lib, std::FILE* archivo, const sumidero_lineas& sink) {
    imagen_cabecera imagen{};
    const bool cabecera_entera = leer_imagen(archivo, imagen);
    const cabecera_libreria cabecera = decodificar_cabecera(imagen);
    if (!cabecera_entera || !cuentas_validas(cabecera)) {
        sink(LINEA_INCORRECTO);
        return false;
    }
    sink(LINEA_CABECERA_LEIDA);
    for (int slot = 0; slot < cabecera.num_categorias; ++slot) {
        sink(" > Leida categoria: '" + leer_texto(cabecera.nombres_categorias[slot]) + "'");
    }

    registros_leidos leidos = leer_registros(lib, archivo, cabecera.num_preguntas);
    const auto leidas = static_cast<std::int32_t>(leidos.registros.size());

    lib.num_preguntas = leidas;
    lib.num_categorias = cabecera.num_categorias;
    lib.checkid = cabecera.checkid;
    lib.nombres_categorias = cabecera.nombres_categorias;
    lib.primera_pregunta = nullptr;
    lib.ultima_pregunta = nullptr;
    for (auto& registro : leidos.registros) lib.enlazar_pregunta(std::move(registro));
    lib.reconstruir_indice();

    sink(" > Leidas " + std::to_string(leidas) + " preguntas");
    if (leidos.sin_memoria > 0) {
        sink(" > ERROR: no hay memoria para " + std::to_string(leidos.sin_memoria) + " preguntas");
    }
    const std::int32_t en_el_archivo = leidas + leidos.sin_memoria;
    if (en_el_archivo < cabecera.num_preguntas) {
        sink(" > ERROR: El archivo esta incompleto, faltan " +
             std::to_string(cabecera.num_preguntas - en_el_archivo) + " preguntas");
    }
    return true;
}

std::int32_t convertir_checkid(std::string_view texto) {
    std::size_t i = 0;
    while (i < texto.size() && std::isspace(static_cast<unsigned char>(texto[i]))) ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
    std::int64_t valor = 0;
    constexpr std::int64_t limite = std::numeric_limits<std::int32_t>::max() + std::int64_t{1};
    for (; i < texto.size() && std::isdigit(static_cast<unsigned char>(texto[i])); ++i) {
        valor = std::min(valor * 10 + (texto[i] - '0'), limite);
    }
    if (negativo) return static_cast<std::int32_t>(-valor);
    return static_cast<std::int32_t>(std::min(valor, limite - 1));
}
