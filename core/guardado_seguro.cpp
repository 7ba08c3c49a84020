#include "guardado_seguro.h"

#include <cerrno>

#include "escritura_sin_conclusion.h"
#include "llamadas_sistema.h"

#ifdef QUIZENA_POSIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Links followed before giving up, as the system itself does.
constexpr int MAX_ENLACES_SEGUIDOS = 40;

// The system's last error; a failure that left none is an input/output error.
std::error_code ultimo_error() {
    return errno != 0 ? std::error_code(errno, std::generic_category())
                      : std::make_error_code(std::errc::io_error);
}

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

guardado_seguro::~guardado_seguro() { descartar(); }

bool guardado_seguro::abrir(const std::string& destino) {
    descartar();
    en_su_sitio_ = false;
    motivo_.clear();
    if (destino.empty()) return fallar(std::make_error_code(std::errc::no_such_file_or_directory));
    const destino_resuelto resuelto = resolver(destino);
    if (resuelto.error) return fallar(resuelto.error);
    if (resuelto.colgante) {
        return fallar(std::make_error_code(std::errc::no_such_file_or_directory),
                      "el enlace simbolico no lleva a ningun archivo");
    }
    ruta_final_ = resuelto.ruta;
    nombre_destino_ = ruta_final_.filename().string();
    existia_ = fs::exists(resuelto.estado);
    if (fs::is_directory(resuelto.estado) || nombre_destino_.empty()) {
        return fallar(std::make_error_code(std::errc::is_a_directory));
    }
    if (existia_ && !fs::is_regular_file(resuelto.estado)) {
        return fallar(std::make_error_code(std::errc::invalid_argument), "no es un archivo normal");
    }
    if (existia_ && !escribible(ruta_final_)) return fallar(ultimo_error());
    permisos_ = resuelto.estado.permissions();
    dueno_ = existia_ ? dueno_de(ruta_final_) : dueno_archivo{};
    if (!carpeta_.abrir(ruta_final_.parent_path())) return fallar(ultimo_error());
    nombre_temporal_ = nombre_temporal_de(nombre_destino_);
    carpeta_.borrar(nombre_temporal_);  // left behind by a save that was killed

    std::error_code sin_cuenta;
    const bool otros_enlaces = existia_ && fs::hard_link_count(ruta_final_, sin_cuenta) > 1 && !sin_cuenta;
    if (!otros_enlaces && abrir_temporal()) return true;
    if (!existia_) return fallar(ultimo_error());
    // Other hard links must see the new content, and a folder that takes no new file may still hold a
    // writable one: the new bytes are gathered first and then written over the file itself.
    en_su_sitio_ = true;
    archivo_ = archivo_abierto(std::tmpfile());
    return archivo_ || fallar(ultimo_error());
}

bool guardado_seguro::abrir_temporal() {
    archivo_ = carpeta_.crear_sin_nombre();
    if (!archivo_) {
        archivo_ = carpeta_.crear(nombre_temporal_);
        temporal_con_nombre_ = static_cast<bool>(archivo_);
    }
    if (!archivo_) return false;
    if (existia_ &&
        !dar_dueno_y_permisos(archivo_.flujo(), carpeta_.ruta_de(nombre_temporal_), dueno_, permisos_)) {
        descartar();
        return false;
    }
    return true;
}

bool guardado_seguro::confirmar(bool completo) {
    if (!archivo_) return false;
    const bool hecho = completo && (en_su_sitio_ ? escribir_en_su_sitio() : poner_temporal_en_su_sitio());
    const std::error_code error = ultimo_error();
    descartar();
    return hecho || fallar(error);
}

bool guardado_seguro::poner_temporal_en_su_sitio() {
    if (!volcar_a_disco(archivo_.flujo())) return false;
    if (!temporal_con_nombre_) {
        if (!carpeta_.dar_nombre(archivo_.flujo(), nombre_temporal_)) return false;
        temporal_con_nombre_ = true;
    }
    if (!archivo_.cerrar() || !carpeta_.reemplazar(nombre_temporal_, nombre_destino_)) return false;
    temporal_con_nombre_ = false;
    return carpeta_.sincronizar();
}

bool guardado_seguro::escribir_en_su_sitio() {
    std::string nuevos;
    if (std::fflush(archivo_.flujo()) != 0 || !leer_todo(archivo_.flujo(), nuevos)) return false;
    const archivo_abierto destino(std::fopen(ruta_final_.string().c_str(), "r+b"));
    if (!destino) return false;
    std::string anteriores;
    const bool leidos = leer_todo(destino.flujo(), anteriores);
    const bool escritos = leidos && sobrescribir(destino.flujo(), ruta_final_, nuevos);
    if (leidos && !escritos) {
        const int error = errno;
        sobrescribir(destino.flujo(), ruta_final_, anteriores);  // as far as the device still allows
        errno = error;
    }
    return escritos;
}

void guardado_seguro::descartar() {
    const int error = errno;
    archivo_ = archivo_abierto();
    if (temporal_con_nombre_) carpeta_.borrar(nombre_temporal_);
    temporal_con_nombre_ = false;
    carpeta_.cerrar();
    errno = error;
}

bool guardado_seguro::fallar(std::error_code error, const std::string& motivo) {
    motivo_ = motivo.empty() ? motivo_en_espanol(error) : motivo;
    poner_errno(error);
    return false;
}

std::string motivo_en_espanol(std::error_code error) {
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
    errno = resultado.error;  // a failed write is the reason confirmar keeps
    if (!destino.confirmar(resultado.correcto()) && resultado.correcto()) {
        resultado.fallo = fallo_libreria::no_puesto_en_su_sitio;
        resultado.error = errno;
    }
    sink(linea_de_conclusion(resultado));
    if (!resultado.correcto()) sink(" > ERROR: " + destino.motivo());
    return resultado;
}
