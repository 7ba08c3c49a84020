#include "core/lectura_escritura.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "core/interno/escritura_sin_conclusion.h"
#include "core/interno/llamadas_sistema.h"

#ifdef QUIZENA_POSIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <filesystem>
#endif

namespace quizena {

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

// Images are read and written as runs of bytes.
static_assert(sizeof(imagen_registro) == TAM_REGISTRO);
// Records are read this many at a time (see leer_registros): 29,696 bytes, within the first-level cache
// of common processors; smaller batches measured slower (more calls), larger ones no faster.
constexpr std::size_t REGISTROS_POR_TANDA = 128;

// The system's error behind a stream's error indicator; none when the stream only ended.
int error_de(std::FILE* archivo) { return std::ferror(archivo) ? errno : 0; }

resultado_libreria fallar(resultado_libreria resultado, fallo_libreria fallo, int error) {
    resultado.fallo = fallo;
    resultado.error = error;
    return resultado;
}

// Writes the chain's records in order with one call, so that the stream hands them to the file in as few
// writes as it can, counting those that reached the stream; false when any did not, with the failure's
// error in `error`.
bool escribir_registros(const libreria& lib, std::FILE* archivo, std::int32_t& escritos, int& error) {
    std::vector<imagen_registro> imagenes;
    imagenes.reserve(static_cast<std::size_t>(std::clamp(lib.num_preguntas, 0, MAX_PREGUNTAS)));
    for (const registro_pregunta& registro : lib.preguntas()) {
        imagenes.push_back(codificar_registro(registro, registro.enlace != nullptr));
    }
    errno = 0;
    const std::size_t llegados = std::fwrite(imagenes.data(), TAM_REGISTRO, imagenes.size(), archivo);
    escritos = static_cast<std::int32_t>(llegados);
    if (llegados < imagenes.size()) error = errno;
    return llegados == imagenes.size();
}

// Makes a record of each image, in file order, in the model's storage, each record's storage wanted in
// turn. A record without storage is dropped and counted, and the rest go on.
void tomar_registros(libreria& lib, std::span<const imagen_registro> imagenes,
                     resultado_libreria& resultado) {
    for (const imagen_registro& imagen : imagenes) {
        registro_pregunta* registro = lib.reservar_registro_sin_limpiar();
        if (registro == nullptr) {
            ++resultado.sin_memoria;
            continue;
        }
        decodificar_registro(imagen, *registro);
        lib.enlazar_pregunta(registro);
        ++resultado.registros;
    }
}

// Reads the records the header counts and links them in file order; the records after the first one that
// is not whole are not taken. They are read a batch at a time into a buffer small enough to stay in the
// processor's cache, and each batch is decoded while it is there: the bytes go from the system into the
// cache and then once into their records, instead of out to memory and back.
void leer_registros(libreria& lib, std::FILE* archivo, resultado_libreria& resultado) {
    std::array<imagen_registro, REGISTROS_POR_TANDA> tanda;
    auto faltan = static_cast<std::size_t>(resultado.declaradas);
    while (faltan > 0) {
        const std::size_t pedidos = std::min(faltan, tanda.size());
        errno = 0;
        // fread counts whole records only, so a record cut short by the end of the file is not taken.
        const std::size_t enteros = std::fread(tanda.data(), TAM_REGISTRO, pedidos, archivo);
        const int error = error_de(archivo);
        tomar_registros(lib, std::span(tanda.data(), enteros), resultado);
        if (enteros < pedidos) {
            resultado = fallar(resultado, fallo_libreria::registros_incompletos, error);
            return;
        }
        faltan -= pedidos;
    }
}

// The lines that tell what became of the records the header counts.
void anotar_registros(const resultado_libreria& resultado, const sumidero_lineas& sink) {
    sink(" > Leidas " + std::to_string(resultado.registros) + " preguntas");
    if (resultado.sin_memoria > 0) {
        sink(" > ERROR: no hay memoria para " + std::to_string(resultado.sin_memoria) + " preguntas");
    }
    if (resultado.faltan() > 0) {
        sink(" > ERROR: El archivo esta incompleto, faltan " + std::to_string(resultado.faltan()) +
             " preguntas");
    }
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

const std::string& linea_de_conclusion(const resultado_libreria& resultado) {
    return resultado.correcto() ? LINEA_TERMINADO : LINEA_NO_GUARDADO;
}

resultado_libreria escribir_sin_conclusion(libreria& lib, std::FILE* archivo, std::int32_t checkid,
                                           const sumidero_lineas& sink) {
    resultado_libreria resultado;
    sink(LINEA_GUARDANDO);
    lib.checkid = checkid;
    const cabecera_libreria cabecera = cabecera_de(lib);
    resultado.declaradas = cabecera.num_preguntas;
    errno = 0;
    if (!escribir_imagen(archivo, codificar_cabecera(cabecera)) || std::ferror(archivo)) {
        return fallar(resultado, fallo_libreria::cabecera_no_escrita, errno);
    }
    sink(LINEA_CABECERA_ESCRITA);
    int error_registros = 0;
    const bool registros_escritos = escribir_registros(lib, archivo, resultado.registros, error_registros);
    errno = 0;
    const bool volcado = volcar_a_disco(archivo);
    if (!registros_escritos) return fallar(resultado, fallo_libreria::registros_no_escritos, error_registros);
    if (!volcado) return fallar(resultado, fallo_libreria::no_volcado, errno);
    if (std::ferror(archivo)) return fallar(resultado, fallo_libreria::registros_no_escritos, 0);
    return resultado;
}

resultado_libreria escribir_libreria(libreria& lib, std::FILE* archivo, std::int32_t checkid,
                                     const sumidero_lineas& sink) {
    const resultado_libreria resultado = escribir_sin_conclusion(lib, archivo, checkid, sink);
    sink(linea_de_conclusion(resultado));
    return resultado;
}

#ifdef QUIZENA_POSIX
archivo_abierto abrir_para_leer(const std::string& ruta) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer; a regular file ignores the flag.
    const int descriptor = open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return {};
    struct stat datos {};
    std::FILE* archivo =
        fstat(descriptor, &datos) == 0 && S_ISREG(datos.st_mode) ? fdopen(descriptor, "rb") : nullptr;
    if (archivo == nullptr) close(descriptor);
    return archivo_abierto(archivo);
}
#else
archivo_abierto abrir_para_leer(const std::string& ruta) {
    std::error_code error;
    return archivo_abierto(std::filesystem::is_regular_file(ruta, error) ? std::fopen(ruta.c_str(), "rb")
                                                                         : nullptr);
}
#endif

resultado_libreria leer_libreria(libreria& lib, std::FILE* archivo, const sumidero_lineas& sink) {
    resultado_libreria resultado;
    imagen_cabecera imagen{};
    errno = 0;
    const bool cabecera_entera = leer_imagen(archivo, imagen);
    const cabecera_libreria cabecera = decodificar_cabecera(imagen);
    if (!cabecera_entera || !cuentas_validas(cabecera)) {
        resultado = cabecera_entera
                        ? fallar(resultado, fallo_libreria::cuentas_fuera_de_rango, 0)
                        : fallar(resultado, fallo_libreria::cabecera_incompleta, error_de(archivo));
        sink(LINEA_INCORRECTO);
        return resultado;
    }
    resultado.declaradas = cabecera.num_preguntas;
    sink(LINEA_CABECERA_LEIDA);
    for (int slot = 0; slot < cabecera.num_categorias; ++slot) {
        sink(" > Leida categoria: '" + leer_texto(cabecera.nombres_categorias[slot]) + "'");
    }

    lib.reiniciar();
    lib.num_categorias = cabecera.num_categorias;
    lib.checkid = cabecera.checkid;
    lib.nombres_categorias = cabecera.nombres_categorias;
    leer_registros(lib, archivo, resultado);
    lib.num_preguntas = resultado.registros;
    lib.reconstruir_indice();
    anotar_registros(resultado, sink);
    return resultado;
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

}  // namespace quizena
