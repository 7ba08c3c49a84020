#include "core/guardado_seguro.h"

#include <cerrno>

#include "core/interno/carpeta_destino.h"
#include "core/interno/escritura_sin_conclusion.h"
#include "core/interno/llamadas_sistema.h"

#ifdef QUIZENA_POSIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quizena {

namespace fs = std::filesystem;

namespace {

// Links followed before giving up, as the system itself does.
constexpr int MAX_ENLACES_SEGUIDOS = 40;

// The system's last error, read right after the call that failed.
std::error_code ultimo_error() { return error_de_sistema(errno); }

// The helpers below report as the system calls they stand beside do, in errno.
void poner_errno(std::error_code error) { errno = error.default_error_condition().value(); }

struct destino_resuelto {
    fs::path ruta;
    fs::file_status estado;
    std::error_code error;
    bool colgante = false;  // a link that leads to nothing
};

// Follows symbolic links from `ruta` to the file they lead to. A relative link is taken from its own
// folder, as the system takes it.
destino_resuelto resolver(fs::path ruta) {
    destino_resuelto resuelto;
    for (int saltos = 0;; ++saltos) {
        resuelto.ruta = ruta;
        resuelto.estado = fs::symlink_status(ruta, resuelto.error);
        if (resuelto.estado.type() == fs::file_type::not_found) {
            resuelto.error.clear();
            resuelto.colgante = saltos > 0;
            return resuelto;
        }
        if (resuelto.error || !fs::is_symlink(resuelto.estado)) return resuelto;
        if (saltos == MAX_ENLACES_SEGUIDOS) {
            resuelto.error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            return resuelto;
        }
        const fs::path apunta = fs::read_symlink(ruta, resuelto.error);
        if (resuelto.error) return resuelto;
        ruta = apunta.is_absolute() ? apunta : ruta.parent_path() / apunta;
    }
}

// Opened for writing without truncating it: the same test the system makes when the file is written.
bool escribible(const fs::path& ruta) {
    return static_cast<bool>(archivo_abierto(std::fopen(ruta.string().c_str(), "r+b")));
}

// A short name of its own for a destination's temporary file, the same at every save of that
// destination, so that the next save removes one that a killed process left behind.
std::string nombre_temporal_de(const std::string& destino) {
    std::uint32_t huella = 2166136261u;  // FNV-1a: stable across builds and runs
    for (const unsigned char c : destino) huella = (huella ^ c) * 16777619u;
    char cifras[9];
    std::snprintf(cifras, sizeof cifras, "%08x", static_cast<unsigned>(huella));
    return ".quizena-" + std::string(cifras) + ".tmp";
}

// Everything a stream holds, from its start.
bool leer_todo(std::FILE* archivo, std::string& bytes) {
    std::rewind(archivo);
    bytes.clear();
    char bloque[1 << 16];
    for (std::size_t leidos; (leidos = std::fread(bloque, 1, sizeof bloque, archivo)) > 0;) {
        bytes.append(bloque, leidos);
    }
    return !std::ferror(archivo);
}

// Writes `bytes` over the whole file open as `archivo` at `ruta`, cut to their length, down to the disk.
bool sobrescribir(std::FILE* archivo, const fs::path& ruta, const std::string& bytes) {
    std::rewind(archivo);
    if (std::fwrite(bytes.data(), 1, bytes.size(), archivo) != bytes.size() || !volcar_a_disco(archivo)) {
        return false;
    }
    std::error_code error;
    fs::resize_file(ruta, bytes.size(), error);
    if (error) {
        poner_errno(error);
        return false;
    }
    return volcar_a_disco(archivo);
}

dueno_archivo dueno_de([[maybe_unused]] const fs::path& ruta) {
#ifdef QUIZENA_POSIX
    struct stat datos {};
    if (::stat(ruta.c_str(), &datos) == 0) return {true, datos.st_uid, datos.st_gid};
#endif
    return {};
}

// Gives a new file the owner and the mode of the file it replaces. The owner (or else the group) is kept
// where the process may set it and silently left otherwise; the mode always, so that a private library
// never becomes readable by everyone. `ruta` names the file where the system has no other way to reach it.
bool dar_dueno_y_permisos(std::FILE* archivo, [[maybe_unused]] const fs::path& ruta,
                          [[maybe_unused]] const dueno_archivo& dueno, fs::perms permisos) {
#ifdef QUIZENA_POSIX
    const int descriptor = fileno(archivo);
    if (dueno.conocido && ::fchown(descriptor, dueno.usuario, dueno.grupo) != 0 &&
        ::fchown(descriptor, static_cast<uid_t>(-1), dueno.grupo) != 0) {
        // Neither may be set: the new file keeps the process's own.
    }
    return ::fchmod(descriptor, static_cast<mode_t>(permisos & fs::perms::mask)) == 0;
#else
    (void)archivo;
    std::error_code error;
    fs::permissions(ruta, permisos, error);
    if (error) poner_errno(error);
    return !error;
#endif
}

#ifdef QUIZENA_POSIX
// A buffered stream over a descriptor just created, which is closed if no stream can be made.
archivo_abierto flujo_de(int descriptor) {
    if (descriptor < 0) return {};
    std::FILE* archivo = ::fdopen(descriptor, "wb");
    if (archivo == nullptr) ::close(descriptor);
    return archivo_abierto(archivo);
}
#endif

}  // namespace

bool carpeta_destino::abrir(const fs::path& ruta) {
    cerrar();
    ruta_ = ruta.empty() ? fs::path(".") : ruta;
#ifdef QUIZENA_POSIX
    descriptor_ = ::open(ruta_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return descriptor_ >= 0;
#else
    std::error_code error;
    const bool carpeta = fs::is_directory(ruta_, error);
    if (!carpeta) poner_errno(error ? error : std::make_error_code(std::errc::not_a_directory));
    return carpeta;
#endif
}

void carpeta_destino::cerrar() {
#ifdef QUIZENA_POSIX
    if (descriptor_ >= 0) ::close(descriptor_);
#endif
    descriptor_ = -1;
}

fs::path carpeta_destino::ruta_de(const std::string& nombre) const { return ruta_ / nombre; }

archivo_abierto carpeta_destino::crear_sin_nombre() const {
#if defined(QUIZENA_POSIX) && defined(O_TMPFILE)
    return flujo_de(::openat(descriptor_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
#else
    return {};
#endif
}

archivo_abierto carpeta_destino::crear(const std::string& nombre) const {
#ifdef QUIZENA_POSIX
    archivo_abierto archivo =
        flujo_de(::openat(descriptor_, nombre.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!archivo && errno != EEXIST) borrar(nombre);  // made but without a stream
    return archivo;
#else
    return archivo_abierto(
        std::fopen(ruta_de(nombre).string().c_str(), "wbx"));  // "x": never a file that exists
#endif
}

bool carpeta_destino::dar_nombre([[maybe_unused]] std::FILE* archivo,
                                 [[maybe_unused]] const std::string& nombre) const {
#if defined(QUIZENA_POSIX) && defined(O_TMPFILE)
    const std::string propio = "/proc/self/fd/" + std::to_string(fileno(archivo));
    return ::linkat(AT_FDCWD, propio.c_str(), descriptor_, nombre.c_str(), AT_SYMLINK_FOLLOW) == 0;
#else
    errno = ENOTSUP;                                           // crear_sin_nombre never made a file here
    return false;
#endif
}

bool carpeta_destino::reemplazar(const std::string& origen, const std::string& destino) const {
#ifdef QUIZENA_POSIX
    return ::renameat(descriptor_, origen.c_str(), descriptor_, destino.c_str()) == 0;
#else
    std::error_code error;
    fs::rename(ruta_de(origen), ruta_de(destino), error);
    if (error) poner_errno(error);
    return !error;
#endif
}

void carpeta_destino::borrar(const std::string& nombre) const {
    const int anterior = errno;
#ifdef QUIZENA_POSIX
    ::unlinkat(descriptor_, nombre.c_str(), 0);
#else
    std::remove(ruta_de(nombre).string().c_str());
#endif
    errno = anterior;
}

bool carpeta_destino::sincronizar() const {
#ifdef QUIZENA_POSIX
    // EINVAL: a file system that has nothing to synchronise for folders.
    return ::fsync(descriptor_) == 0 || errno == EINVAL;
#else
    return true;  // standard C++ has no way to reach a folder's entries
#endif
}

// Everything a save holds from abrir to confirmar. A failed step leaves its reason in errno, which the
// public steps turn into their outcome.
struct guardado_seguro::en_curso {
    en_curso() = default;
    en_curso(const en_curso&) = delete;
    en_curso& operator=(const en_curso&) = delete;
    ~en_curso() { descartar(); }

    // The work of abrir: none, or why `destino` cannot be replaced.
    std::error_code preparar(const std::string& destino);
    bool abrir_temporal();
    bool escribir_en_su_sitio();
    bool poner_temporal_en_su_sitio();
    // Closes the stream and removes a temporary file never committed; errno stays as it was.
    void descartar();

    carpeta_destino carpeta;
    fs::path ruta_final;               // the file the links lead to
    std::string nombre_destino;        // within the folder
    std::string nombre_temporal;       // within the folder
    bool temporal_con_nombre = false;  // a named temporary file exists, to remove unless committed
    bool existia = false;
    bool en_su_sitio = false;  // the bytes are gathered here and written over the destination
    fs::perms permisos = fs::perms::none;
    dueno_archivo dueno;
    archivo_abierto archivo;
};

guardado_seguro::guardado_seguro() : en_curso_(std::make_unique<en_curso>()) {}

guardado_seguro::~guardado_seguro() = default;

std::FILE* guardado_seguro::archivo() const { return en_curso_->archivo.flujo(); }

resultado_guardado guardado_seguro::abrir(const std::string& destino) {
    en_curso_ = std::make_unique<en_curso>();  // the earlier save, if any, is given up
    return {en_curso_->preparar(destino)};
}

resultado_guardado guardado_seguro::confirmar(std::error_code al_escribir) {
    en_curso& guardado = *en_curso_;
    if (!guardado.archivo) return {std::make_error_code(std::errc::bad_file_descriptor)};
    std::error_code error = al_escribir;
    if (!error &&
        !(guardado.en_su_sitio ? guardado.escribir_en_su_sitio() : guardado.poner_temporal_en_su_sitio())) {
        error = ultimo_error();
    }
    guardado.descartar();
    return {error};
}

std::error_code guardado_seguro::en_curso::preparar(const std::string& destino) {
    if (destino.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
    const destino_resuelto resuelto = resolver(destino);
    if (resuelto.error) return resuelto.error;
    if (resuelto.colgante) return fallo_guardado::enlace_colgante;
    ruta_final = resuelto.ruta;
    nombre_destino = ruta_final.filename().string();
    existia = fs::exists(resuelto.estado);
    if (fs::is_directory(resuelto.estado) || nombre_destino.empty()) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    if (existia && !fs::is_regular_file(resuelto.estado)) return fallo_guardado::no_es_archivo_normal;
    if (existia && !escribible(ruta_final)) return ultimo_error();
    permisos = resuelto.estado.permissions();
    dueno = existia ? dueno_de(ruta_final) : dueno_archivo{};
    if (!carpeta.abrir(ruta_final.parent_path())) return ultimo_error();
    nombre_temporal = nombre_temporal_de(nombre_destino);
    carpeta.borrar(nombre_temporal);  // left behind by a save that was killed

    std::error_code sin_cuenta;
    const bool otros_enlaces = existia && fs::hard_link_count(ruta_final, sin_cuenta) > 1 && !sin_cuenta;
    if (!otros_enlaces && abrir_temporal()) return {};
    if (!existia) return ultimo_error();
    // Other hard links must see the new content, and a folder that takes no new file may still hold a
    // writable one: the new bytes are gathered first and then written over the file itself.
    en_su_sitio = true;
    archivo = archivo_abierto(std::tmpfile());
    return archivo ? std::error_code() : ultimo_error();
}

bool guardado_seguro::en_curso::abrir_temporal() {
    archivo = carpeta.crear_sin_nombre();
    if (!archivo) {
        archivo = carpeta.crear(nombre_temporal);
        temporal_con_nombre = static_cast<bool>(archivo);
    }
    if (!archivo) return false;
    if (existia &&
        !dar_dueno_y_permisos(archivo.flujo(), carpeta.ruta_de(nombre_temporal), dueno, permisos)) {
        descartar();
        return false;
    }
    return true;
}

bool guardado_seguro::en_curso::poner_temporal_en_su_sitio() {
    if (!volcar_a_disco(archivo.flujo())) return false;
    if (!temporal_con_nombre) {
        if (!carpeta.dar_nombre(archivo.flujo(), nombre_temporal)) return false;
        temporal_con_nombre = true;
    }
    if (!archivo.cerrar() || !carpeta.reemplazar(nombre_temporal, nombre_destino)) return false;
    temporal_con_nombre = false;
    return carpeta.sincronizar();
}

bool guardado_seguro::en_curso::escribir_en_su_sitio() {
    std::string nuevos;
    if (std::fflush(archivo.flujo()) != 0 || !leer_todo(archivo.flujo(), nuevos)) return false;
    const archivo_abierto destino(std::fopen(ruta_final.string().c_str(), "r+b"));
    if (!destino) return false;
    std::string anteriores;
    const bool leidos = leer_todo(destino.flujo(), anteriores);
    const bool escritos = leidos && sobrescribir(destino.flujo(), ruta_final, nuevos);
    if (leidos && !escritos) {
        const int error = errno;
        sobrescribir(destino.flujo(), ruta_final, anteriores);  // as far as the device still allows
        errno = error;
    }
    return escritos;
}

void guardado_seguro::en_curso::descartar() {
    const int error = errno;
    archivo = archivo_abierto();
    if (temporal_con_nombre) carpeta.borrar(nombre_temporal);
    temporal_con_nombre = false;
    carpeta.cerrar();
    errno = error;
}

namespace {

// The safe save's own refusals, worded in Spanish as motivo_en_espanol words the system's errors.
class categoria_guardado final : public std::error_category {
public:
    const char* name() const noexcept override { return "guardado_seguro"; }
    std::string message(int fallo) const override {
        return fallo == static_cast<int>(fallo_guardado::enlace_colgante)
                   ? "el enlace simbolico no lleva a ningun archivo"
                   : "no es un archivo normal";
    }
    std::error_condition default_error_condition(int fallo) const noexcept override {
        return fallo == static_cast<int>(fallo_guardado::enlace_colgante)
                   ? std::make_error_condition(std::errc::no_such_file_or_directory)
                   : std::make_error_condition(std::errc::invalid_argument);
    }
};

const categoria_guardado CATEGORIA_GUARDADO;

}  // namespace

std::error_code make_error_code(fallo_guardado fallo) {
    return {static_cast<int>(fallo), CATEGORIA_GUARDADO};
}

std::error_code error_de_sistema(int numero) {
    return numero != 0 ? std::error_code(numero, std::generic_category())
                       : std::make_error_code(std::errc::io_error);
}

std::error_code fallo_al_escribir(const resultado_libreria& escrita) {
    return escrita.correcto() ? std::error_code() : error_de_sistema(escrita.error);
}

std::string motivo_en_espanol(std::error_code error) {
    if (error.category() == CATEGORIA_GUARDADO) return error.message();
    struct traduccion {
        std::errc codigo;
        const char* texto;
    };
    static constexpr traduccion TRADUCCIONES[] = {
        {std::errc::permission_denied, "permiso denegado"},
        {std::errc::operation_not_permitted, "permiso denegado"},
        {std::errc::no_space_on_device, "disco lleno"},
        {std::errc::file_too_large, "archivo demasiado grande"},
        {std::errc::filename_too_long, "nombre demasiado largo"},
        {std::errc::no_such_file_or_directory, "no existe el archivo o la carpeta"},
        {std::errc::not_a_directory, "una parte de la ruta no es una carpeta"},
        {std::errc::is_a_directory, "es una carpeta"},
        {std::errc::file_exists, "ya hay un archivo o una carpeta con ese nombre"},
        {std::errc::read_only_file_system, "disco de solo lectura"},
        {std::errc::too_many_symbolic_link_levels, "demasiados enlaces simbolicos seguidos"},
        {std::errc::io_error, "error de entrada o salida del disco"},
    };
    for (const traduccion& t : TRADUCCIONES) {
        if (error == t.codigo) return t.texto;
    }
    return error.message();
}

bool mismo_archivo(const std::string& a, const std::string& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

resultado_libreria guardar_libreria(libreria& lib, guardado_seguro& destino, std::int32_t checkid,
                                    const sumidero_lineas& sink) {
    resultado_libreria resultado = escribir_sin_conclusion(lib, destino.archivo(), checkid, sink);
    const resultado_guardado puesto = destino.confirmar(fallo_al_escribir(resultado));
    if (!puesto.correcto() && resultado.correcto()) {
        resultado.fallo = fallo_libreria::no_puesto_en_su_sitio;
        resultado.error = puesto.error.default_error_condition().value();
    }
    sink(linea_de_conclusion(resultado));
    if (!resultado.correcto()) sink(" > ERROR: " + puesto.motivo());
    return resultado;
}

}  // namespace quizena
