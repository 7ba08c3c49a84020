// Saving over every kind of destination a user may pick, and telling whether two names are the same file.
// Each save is checked on disk: what every name in the folders holds afterwards (bytes, or where a link
// leads), so that leftovers and links turned into files show; the mode and the owner of the file
// replaced; and, after a full device partway, the earlier content.

#include "core/guardado_seguro.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <functional>
#include <iostream>

#include "tests/core/fallos_en_pruebas.h"
#include "tests/fixtures/otro_usuario.h"

namespace quizena {

namespace {

using namespace fallos;

const std::string TERMINADO = " > TERMINADO: El archivo se ha creado correctamente";
const std::string NO_GUARDADO = " > ERROR: El archivo no se ha podido guardar";

// The earlier content is shorter than the new one, so that a full device can fall between the two.
const bytes ANTERIOR(3000, 'v');
constexpr rlim_t LIMITE_ENTRE_LOS_DOS = 5000;

void llenar(libreria& lib) {
    lib.anadir_categoria("Cine");
    for (int p = 0; p < 40; ++p)
        lib.anadir_pregunta(1, "Pregunta " + std::to_string(p), {"a", "b", "c", "d"}, 1);
}

// Every name under `raiz`, by path relative to it: regular files by their bytes, links by where they lead.
std::map<std::string, std::string> foto_plana(const fs::path& raiz) {
    std::map<std::string, std::string> foto;
    for (const auto& entrada : fs::recursive_directory_iterator(raiz)) {
        const std::string nombre = entrada.path().lexically_relative(raiz).string();
        if (entrada.is_symlink()) {
            foto[nombre] = "link to " + fs::read_symlink(entrada.path()).string();
        } else if (entrada.is_regular_file()) {
            foto[nombre] = huella(leer_archivo(entrada.path()));
        } else if (entrada.is_directory()) {
            foto[nombre] = "folder";
        }
    }
    return foto;
}

struct stat estado_de(const fs::path& ruta) {
    struct stat datos {};
    stat(ruta.c_str(), &datos);
    return datos;
}

mode_t modo_por_omision() {
    const mode_t mascara = umask(0);
    umask(mascara);
    return 0666 & ~mascara;
}

struct tipo_de_destino {
    const char* nombre;
    // Makes the folder's files; false when this system cannot (the case is then reported skipped).
    std::function<bool(carpeta_temporal&)> preparar;
    std::string destino;             // the name saved to, within the folder
    std::string real;                // the file that gets the new bytes; empty when the save is refused
    std::vector<std::string> ven;    // other names that must show the new bytes: links, hard links
    std::string motivo = {};         // refused: the reason given
    bool solo_sin_permisos = false;  // refused only where the process's permissions count (not root)
};

// What opening `destino` for a save says: its refusal in Spanish, or that it opened.
std::string motivo_al_abrir(const std::string& destino) {
    guardado_seguro guardado;
    const resultado_guardado abierto = guardado.abrir(destino);
    if (abierto.correcto()) return "(opened)";
    if (guardado.archivo() != nullptr) return "(refused, yet with a stream open)";
    return abierto.motivo();
}

fs::path en(const carpeta_temporal& t, const std::string& nombre) { return t.carpeta / nombre; }

bool archivo_con_modo(const fs::path& ruta, mode_t modo) {
    escribir_archivo(ruta, ANTERIOR);
    return chmod(ruta.c_str(), modo) == 0;
}

#ifdef QUIZENA_PORTABLE_ONLY
constexpr bool DUENO_CONSERVABLE = false;
#else
constexpr bool DUENO_CONSERVABLE = true;
#endif

const std::string NOMBRE_255 = std::string(251, 'n') + ".lib";
const std::string NOMBRE_256 = std::string(252, 'n') + ".lib";

std::vector<tipo_de_destino> tipos_de_destino() {
    return {
        {"nombre_nuevo", [](carpeta_temporal&) { return true; }, "nueva.lib", "nueva.lib", {}},
        {"archivo_0600",
         [](carpeta_temporal& t) { return archivo_con_modo(en(t, "a.lib"), 0600); },
         "a.lib",
         "a.lib",
         {}},
        {"archivo_0444",
         [](carpeta_temporal& t) { return archivo_con_modo(en(t, "a.lib"), 0444); },
         "a.lib",
         "a.lib",
         {},
         "permiso denegado",
         true},
        {"enlace_simbolico",
         [](carpeta_temporal& t) {
             fs::create_symlink("real.lib", en(t, "enlace.lib"));
             return archivo_con_modo(en(t, "real.lib"), 0640);
         },
         "enlace.lib",
         "real.lib",
         {}},
        {"cadena_de_dos_enlaces_a_otra_carpeta",
         [](carpeta_temporal& t) {
             fs::create_directory(en(t, "otra"));
             fs::create_symlink("intermedio.lib", en(t, "enlace.lib"));
             fs::create_symlink(en(t, "otra/real.lib"), en(t, "intermedio.lib"));
             return archivo_con_modo(en(t, "otra/real.lib"), 0604);
         },
         "enlace.lib",
         "otra/real.lib",
         {}},
        {"enlace_colgante",
         [](carpeta_temporal& t) {
             fs::create_symlink("nada.lib", en(t, "colgante.lib"));
             return true;
         },
         "colgante.lib",
         "",
         {},
         "el enlace simbolico no lleva a ningun archivo"},
        {"dos_enlaces_duros",
         [](carpeta_temporal& t) {
             escribir_archivo(en(t, "a.lib"), ANTERIOR);
             fs::create_hard_link(en(t, "a.lib"), en(t, "b.lib"));
             return true;
         },
         "a.lib",
         "a.lib",
         {"b.lib"}},
        {"nombre_de_255_bytes",
         [](carpeta_temporal& t) { return archivo_con_modo(en(t, NOMBRE_255), 0620); },
         NOMBRE_255,
         NOMBRE_255,
         {}},
        {"nombre_de_256_bytes",
         [](carpeta_temporal&) { return true; },
         NOMBRE_256,
         "",
         {},
         "nombre demasiado largo"},
        // The immutable attribute stops even root from creating a file in the folder.
        {"carpeta_sin_escritura_con_archivo_escribible",
         [](carpeta_temporal& t) { return archivo_con_modo(en(t, "a.lib"), 0600) && t.inmutable(t.carpeta); },
         "a.lib",
         "a.lib",
         {}},
        {"carpeta_sin_escritura_y_nombre_nuevo",
         [](carpeta_temporal& t) { return t.inmutable(t.carpeta); },
         "nueva.lib",
         "",
         {},
         "permiso denegado"},
    };
}

TEST(GuardadoSeguro, CadaTipoDeDestino) {
    const bool root = geteuid() == 0;
    libreria lib;
    llenar(lib);
    const bytes nuevos = flujos_en_memoria::bytes_de_libreria(lib, 7).datos;
    ASSERT_GT(nuevos.size(), LIMITE_ENTRE_LOS_DOS);
    casos_sin_correr sin_correr;
    for (tipo_de_destino tipo : tipos_de_destino()) {
        SCOPED_TRACE(tipo.nombre);
        carpeta_temporal t;
        if (!tipo.preparar(t)) {
            sin_correr.anotar(tipo.nombre, "cannot be set up here");
            continue;
        }
        const fs::path real = en(t, tipo.real);
        const bool existia = !tipo.real.empty() && fs::exists(real);
        // Another owner, so that keeping it shows; only root may give one.
        const bool con_otro_dueno =
            DUENO_CONSERVABLE && root && existia && chown(real.c_str(), 1234, 4321) == 0;
        const mode_t modo = existia ? (estado_de(real).st_mode & 07777) : modo_por_omision();
        const auto antes = foto_plana(t.carpeta);
        const std::string destino = en(t, tipo.destino).string();

        if (tipo.solo_sin_permisos && root) {
            // Root may write it: a user without root's rights is refused, and root's save is checked below.
            const std::optional<std::string> motivo =
                como_otro_usuario(t.raiz, [&] { return motivo_al_abrir(destino); });
            if (motivo)
                EXPECT_EQ(*motivo, tipo.motivo);
            else
                sin_correr.anotar(tipo.nombre, "refused only to a user without root's rights; none at hand");
            EXPECT_EQ(foto_plana(t.carpeta), antes);
            tipo.motivo.clear();
        }
        if (!tipo.motivo.empty()) {
            EXPECT_EQ(motivo_al_abrir(destino), tipo.motivo);
            EXPECT_EQ(foto_plana(t.carpeta), antes);
            continue;
        }

        {
            guardado_seguro guardado;
            ASSERT_TRUE(guardado.abrir(destino).correcto());
            registro_lineas log;
            disco_lleno_a_partir_de limite(LIMITE_ENTRE_LOS_DOS);
            const resultado_libreria resultado = guardar_libreria(lib, guardado, 7, log.sink());
            EXPECT_FALSE(resultado.correcto());
            EXPECT_EQ(resultado.error, EFBIG);
            ASSERT_GE(log.lineas.size(), 2u);
            EXPECT_EQ(log.lineas[log.lineas.size() - 2], NO_GUARDADO);
            EXPECT_EQ(log.lineas.back(), " > ERROR: archivo demasiado grande");
        }
        EXPECT_EQ(foto_plana(t.carpeta), antes) << "a full device leaves every file as it was, nothing added";

        guardado_seguro guardado;
        ASSERT_TRUE(guardado.abrir(destino).correcto());
        registro_lineas log;
        EXPECT_TRUE(guardar_libreria(lib, guardado, 7, log.sink()).correcto());
        EXPECT_EQ(log.lineas.back(), TERMINADO);
        auto esperada = antes;
        esperada[tipo.real] = huella(nuevos);
        for (const std::string& otro : tipo.ven) esperada[otro] = huella(nuevos);
        EXPECT_EQ(foto_plana(t.carpeta), esperada) << "links stay links, and nothing is left behind";
        const struct stat despues = estado_de(real);
        EXPECT_EQ(despues.st_mode & 07777, modo);
        if (con_otro_dueno) {
            EXPECT_EQ(despues.st_uid, 1234u);
            EXPECT_EQ(despues.st_gid, 4321u);
        }
    }
    if (!DUENO_CONSERVABLE) sin_correr.anotar("owner kept", "standard C++ cannot give a file an owner");
    if (!root) sin_correr.anotar("owner kept", "only root can give the file another owner");
    sin_correr.informar();
}

// A file written in place that meets a full device gets its earlier bytes back.
TEST(GuardadoSeguro, EnSuSitioUnFalloDevuelveLosBytesAnteriores) {
    carpeta_temporal t;
    escribir_archivo(t.destino, ANTERIOR);
    fs::create_hard_link(t.destino, t.carpeta / "otro.lib");
    const auto antes = foto_plana(t.carpeta);
    libreria lib;
    llenar(lib);
    guardado_seguro guardado;
    ASSERT_TRUE(guardado.abrir(t.destino).correcto());
    registro_lineas log;
    ASSERT_TRUE(escribir_libreria(lib, guardado.archivo(), 7, log.sink()).correcto());
    resultado_guardado puesto;
    {
        disco_lleno_a_partir_de limite(LIMITE_ENTRE_LOS_DOS);
        puesto = guardado.confirmar();
    }
    EXPECT_FALSE(puesto.correcto());
    EXPECT_EQ(puesto.motivo(), "archivo demasiado grande");
    EXPECT_EQ(foto_plana(t.carpeta), antes);
    EXPECT_EQ(estado_de(t.destino).st_nlink, 2u);
}

// A save killed before it was committed leaves, where the system offers unnamed files, nothing; elsewhere
// a file that the next save of the same destination removes.
TEST(GuardadoSeguro, UnGuardadoInterrumpidoNoDejaRastroTrasElSiguiente) {
    carpeta_temporal t;
    escribir_archivo(t.destino, ANTERIOR);
    const auto antes = foto_plana(t.carpeta);
    libreria lib;
    llenar(lib);
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        guardado_seguro guardado;
        registro_lineas log;
        if (guardado.abrir(t.destino).correcto()) escribir_libreria(lib, guardado.archivo(), 7, log.sink());
        _exit(0);  // no destructor runs, as when the process is killed
    }
    int estado = 0;
    waitpid(hijo, &estado, 0);
    const auto tras_interrumpir = foto_plana(t.carpeta);
#ifdef QUIZENA_PORTABLE_ONLY
    EXPECT_EQ(tras_interrumpir.size(), antes.size() + 1) << "the named temporary file stays";
#else
    EXPECT_EQ(tras_interrumpir, antes);
#endif
    guardado_seguro guardado;
    ASSERT_TRUE(guardado.abrir(t.destino).correcto());
    registro_lineas log;
    ASSERT_TRUE(guardar_libreria(lib, guardado, 7, log.sink()).correcto());
    EXPECT_EQ(foto_plana(t.carpeta),
              (std::map<std::string, std::string>{
                  {"biblioteca.lib", huella(flujos_en_memoria::bytes_de_libreria(lib, 7).datos)}}));
}

TEST(GuardadoSeguro, MotivosEnEspanol) {
    EXPECT_EQ(motivo_en_espanol(std::make_error_code(std::errc::permission_denied)), "permiso denegado");
    EXPECT_EQ(motivo_en_espanol(std::error_code(ENOSPC, std::system_category())), "disco lleno");
    EXPECT_EQ(motivo_en_espanol(std::make_error_code(std::errc::filename_too_long)),
              "nombre demasiado largo");
    const std::error_code otro = std::make_error_code(std::errc::connection_refused);
    EXPECT_EQ(motivo_en_espanol(otro), otro.message()) << "the system's own message";
    // The safe save's own refusals have words of their own, and stand for the system's error that says the
    // same where errors are worded the system's way.
    const std::error_code colgante = fallo_guardado::enlace_colgante;
    EXPECT_EQ(motivo_en_espanol(colgante), "el enlace simbolico no lleva a ningun archivo");
    EXPECT_EQ(colgante, std::errc::no_such_file_or_directory);
    const std::error_code no_normal = fallo_guardado::no_es_archivo_normal;
    EXPECT_EQ(motivo_en_espanol(no_normal), "no es un archivo normal");
    EXPECT_EQ(no_normal, std::errc::invalid_argument);
}

TEST(MismoArchivo, ComparaArchivosNoNombres) {
    carpeta_temporal t;
    const auto c = [&](const std::string& nombre) { return en(t, nombre).string(); };
    escribir_archivo(c("a.lib"), ANTERIOR);
    escribir_archivo(c("b.lib"), ANTERIOR);
    fs::create_directory(c("sub"));
    fs::create_symlink(c("a.lib"), c("enlace.lib"));
    fs::create_symlink(c("enlace.lib"), c("enlace_de_enlace.lib"));
    fs::create_hard_link(c("a.lib"), c("duro.lib"));
    fs::create_symlink(c("nada.lib"), c("colgante.lib"));
    struct caso {
        std::string otro;
        bool mismo;
    };
    const caso casos[] = {
        {c("a.lib"), true},         {c("sub/../a.lib"), true},
        {c("enlace.lib"), true},    {c("enlace_de_enlace.lib"), true},
        {c("duro.lib"), true},      {c("b.lib"), false},  // same bytes, another file
        {c("nada.lib"), false},                           // missing
        {c("colgante.lib"), false},                       // dangling link
    };
    for (const caso& k : casos) {
        EXPECT_EQ(mismo_archivo(c("a.lib"), k.otro), k.mismo) << k.otro;
        EXPECT_EQ(mismo_archivo(k.otro, c("a.lib")), k.mismo) << k.otro;
    }
    EXPECT_FALSE(mismo_archivo(c("nada.lib"), c("nada.lib"))) << "a missing file cannot be examined";
    EXPECT_FALSE(mismo_archivo("", ""));
}

}  // namespace

}  // namespace quizena
