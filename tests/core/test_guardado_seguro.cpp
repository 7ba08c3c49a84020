// Saving over files of every kind a user may pick, and telling whether two names are the same file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "guardado_seguro.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder, removed with everything in it when the object goes.
class carpeta_de_prueba {
public:
    // mkdtemp fills in the six X characters of the template in place, so raiz is set only when the
    // folder was really created.
    carpeta_de_prueba() {
        std::string plantilla = (fs::temp_directory_path() / "quizena_seguro_XXXXXX").string();
        if (mkdtemp(plantilla.data()) != nullptr) raiz = plantilla;
    }
    ~carpeta_de_prueba() {
        std::error_code ignorado;
        // The error_code overload keeps removal failures from throwing out of the destructor.
        fs::remove_all(raiz, ignorado);
    }
    // Copying is deleted so that no two objects remove the same folder.
    carpeta_de_prueba(const carpeta_de_prueba&) = delete;
    carpeta_de_prueba& operator=(const carpeta_de_prueba&) = delete;

    // Returns a string so each path can be handed straight to functions that take names as
    // strings.
    std::string operator/(const std::string& nombre) const { return (raiz / nombre).string(); }

    fs::path raiz;
};

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before the next line reads it.
void escribir_texto(const std::string& ruta, const std::string& texto) { std::ofstream(ruta) << texto; }

TEST(MismoArchivo, ComparaArchivosNoNombres) {
    carpeta_de_prueba c;
    escribir_texto(c / "a.lib", "uno");
    escribir_texto(c / "b.lib", "uno");
    fs::create_directory(c / "sub");
    fs::create_symlink(c / "a.lib", c / "enlace.lib");
    // A link to a link, so the name must be followed through two steps to reach a.lib.
    fs::create_symlink(c / "enlace.lib", c / "enlace_de_enlace.lib");
    // A hard link is a second name for the same file, with no link to follow.
    fs::create_hard_link(c / "a.lib", c / "duro.lib");
    // Points at nada.lib, which is never created.
    fs::create_symlink(c / "nada.lib", c / "colgante.lib");
    struct caso {
        std::string otro;
        bool mismo;
    };
    const caso casos[] = {
        {c / "a.lib", true},         {c / "sub/../a.lib", true},
        {c / "enlace.lib", true},    {c / "enlace_de_enlace.lib", true},
        {c / "duro.lib", true},      {c / "b.lib", false},  // same bytes, another file
        {c / "nada.lib", false},                            // missing
        {c / "colgante.lib", false},                        // dangling link
    };
    // Each case is checked in both argument orders, so the answer must not depend on which name
    // comes first.
    for (const caso& k : casos) {
        EXPECT_EQ(mismo_archivo(c / "a.lib", k.otro), k.mismo) << k.otro;
        EXPECT_EQ(mismo_archivo(k.otro, c / "a.lib"), k.mismo) << k.otro;
    }
    // Even the very same name gives false when nothing exists there.
    EXPECT_FALSE(mismo_archivo(c / "nada.lib", c / "nada.lib")) << "a missing file cannot be examined";
    EXPECT_FALSE(mismo_archivo("", ""));
}

}  // namespace
