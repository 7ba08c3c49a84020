// Replacing a file the user did not open is asked first, in the real question box, and "No" changes
// nothing; the loaded file itself, under any name or link, is saved over without a question. Every
// replaced file keeps its mode, and a link stays a link.

#include <sys/stat.h>

#include <QMessageBox>
#include <QPushButton>

#include "tests/apoyo_qt/dialogos_en_pruebas.h"
#include "tests/ui/carga_en_ventana.h"

namespace quizena {

namespace {

// What the question box showed.
struct caja_vista {
    QString titulo;
    QString texto;
    QString por_omision;
};

// A file that is no library, so that any library written over it shows.
const bytes ANTERIOR(3000, 'v');

bytes libreria_vacia() {
    libreria vacia;
    return flujos_en_memoria::bytes_de_libreria(vacia, 1).datos;
}

class ReemplazarArchivo : public CargaEnVentana {
protected:
    // Clicks `control`, which must ask one question in the real box; the box is answered by clicking
    // its button `boton`.
    caja_vista pulsar_y_responder(QWidget* control, const QString& boton) {
        caja_vista vista;
        responder_preguntas_en_pruebas(nullptr);
        al_aparecer<QMessageBox>([&vista, boton](QMessageBox* caja) {
            vista = {caja->windowTitle(), caja->text(),
                     caja->defaultButton() ? caja->defaultButton()->text() : QString()};
            for (QAbstractButton* b : caja->buttons()) {
                if (b->text() == boton) QTest::mouseClick(b, Qt::LeftButton);
            }
        });
        pulsar(control);
        vigilar_preguntas();
        return vista;
    }

    // The user's steps of a new library up to "Crear archivo" over the existing `nombre`.lib.
    caja_vista crear_sobre(const std::string& nombre, const QString& respuesta) {
        respuestas_dialogo.push_back(qruta(nombre));
        pulsar(control<Boton>("Button6"));
        return pulsar_y_responder(control<Boton>("Button7"), respuesta);
    }

    void escribir_existente(const std::string& nombre, mode_t modo) {
        escribir_archivo(ruta(nombre), ANTERIOR);
        ASSERT_EQ(chmod(ruta(nombre).c_str(), modo), 0);
    }

    void comprobar_caja(const caja_vista& vista, const QString& texto) {
        EXPECT_EQ(vista.titulo, f->windowTitle());
        EXPECT_EQ(vista.texto, texto);
        EXPECT_EQ(vista.por_omision, "No");
    }
};

TEST_F(ReemplazarArchivo, CrearSobreUnaLibreriaExistenteYNoNoCambiaNada) {
    escribir_existente("existente.lib", 0600);
    respuestas_dialogo.push_back(qruta("existente"));
    pulsar(control<Boton>("Button6"));
    const auto estado = [&] {
        return std::vector<bool>{
            control<Boton>("Button7")->isEnabled(), control<Boton>("Button6")->isEnabled(),
            control<GrupoBox>("GroupBox1")->isEnabled(), control<GrupoBox>("GroupBox2")->isEnabled(),
            control<BotonRadio>("RadioButton1")->isEnabled()};
    };
    const auto antes = estado();
    const auto resultado_antes = control<Etiqueta>("resultado")->texto();
    comprobar_caja(pulsar_y_responder(control<Boton>("Button7"), "No"),
                   "El archivo '" + qruta("existente") + ".lib' ya existe. Desea reemplazarlo al finalizar?");
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(control<Etiqueta>("resultado")->texto(), resultado_antes);
    EXPECT_SAME_BYTES(leer_archivo(ruta("existente.lib")), ANTERIOR);
}

TEST_F(ReemplazarArchivo, CrearSobreUnaLibreriaExistenteYSiLaReemplazaSoloAlFinalizar) {
    escribir_existente("existente.lib", 0600);
    comprobar_caja(crear_sobre("existente", "Si"),
                   "El archivo '" + qruta("existente") + ".lib' ya existe. Desea reemplazarlo al finalizar?");
    EXPECT_EQ(control<Etiqueta>("resultado")->texto(), "Se ha podido crear el archivo en disco!");
    EXPECT_EQ(log(), (std::vector<std::string>{
                         " > Creado archivo para escribir: '" + ruta("existente").string() + "'",
                         " > INFO: Ya se pueden anadir categorias y preguntas'"}));
    EXPECT_TRUE(control<GrupoBox>("GroupBox1")->isEnabled());
    anadir_categoria("Cine");
    anadir_pregunta("p", {"a", "b", "c", "d"});
    EXPECT_SAME_BYTES(leer_archivo(ruta("existente.lib")), ANTERIOR);  // untouched until the finish

    const std::size_t antes = log().size();
    pulsar(control<Boton>("Button3"));
    EXPECT_EQ(log_desde(antes), LINEAS_GUARDADO_CORRECTO);
    EXPECT_SAME_BYTES(leer_archivo(ruta("existente.lib")),
                      flujos_en_memoria::bytes_de_libreria(lib, 12349).datos);
    EXPECT_EQ(modo_de(ruta("existente.lib")), 0600u);
    EXPECT_FALSE(control<Boton>("Button3")->isEnabled());
}

TEST_F(ReemplazarArchivo, CrearSobreUnaLibreriaExistenteYCerrarSinFinalizarLaDejaComoEstaba) {
    escribir_existente("existente.lib", 0640);
    crear_sobre("existente", "Si");
    anadir_categoria("Cine");
    anadir_pregunta("p", {"a", "b", "c", "d"});
    responder_preguntas_en_pruebas([](const QString&) { return true; });  // leave without saving
    EXPECT_TRUE(f->close());
    EXPECT_SAME_BYTES(leer_archivo(ruta("existente.lib")), ANTERIOR);
    EXPECT_EQ(modo_de(ruta("existente.lib")), 0640u);
}

TEST_F(ReemplazarArchivo, FinalizarSobreOtraLibreriaExistente) {
    escribir_archivo(ruta("cargada.lib"), libreria_vacia());
    escribir_existente("otra.lib", 0604);
    cargar_desde(ruta("cargada.lib"));
    anadir_categoria("Cine");
    const std::string pregunta =
        "El archivo '" + ruta("otra.lib").string() + "' ya existe. Desea reemplazarlo?";

    const auto log_antes = log();
    respuestas_dialogo.push_back(qruta("otra"));
    comprobar_caja(pulsar_y_responder(control<Boton>("Button8"), "No"), QString::fromStdString(pregunta));
    EXPECT_EQ(log(), log_antes);
    EXPECT_TRUE(control<Boton>("Button8")->isEnabled());
    EXPECT_TRUE(control<Boton>("Button4")->isEnabled());
    EXPECT_SAME_BYTES(leer_archivo(ruta("otra.lib")), ANTERIOR);

    respuestas_dialogo.push_back(qruta("otra"));
    comprobar_caja(pulsar_y_responder(control<Boton>("Button8"), "Si"), QString::fromStdString(pregunta));
    EXPECT_EQ(log_desde(log_antes.size()).back(), " > TERMINADO: El archivo se ha creado correctamente");
    EXPECT_SAME_BYTES(leer_archivo(ruta("otra.lib")), flujos_en_memoria::bytes_de_libreria(lib, 12349).datos);
    EXPECT_EQ(modo_de(ruta("otra.lib")), 0604u);
    EXPECT_FALSE(control<Boton>("Button8")->isEnabled());
}

// The loaded file reached through a link is the loaded file: no question (the fixture reports any), the
// link stays a link and the file it leads to gets the library with its mode.
TEST_F(ReemplazarArchivo, FinalizarSobreLaCargadaPorUnEnlaceNoPregunta) {
    fs::create_directory(ruta("tarjeta"));
    escribir_archivo(ruta("tarjeta/real.lib"), libreria_vacia());
    ASSERT_EQ(chmod(ruta("tarjeta/real.lib").c_str(), 0640), 0);
    fs::create_symlink(ruta("tarjeta/real.lib"), ruta("enlace.lib"));
    cargar_desde(ruta("tarjeta/real.lib"));
    anadir_categoria("Cine");
    finalizar_como("enlace");
    EXPECT_EQ(log().back(), " > TERMINADO: El archivo se ha creado correctamente");
    EXPECT_TRUE(fs::is_symlink(ruta("enlace.lib")));
    EXPECT_EQ(fs::read_symlink(ruta("enlace.lib")), ruta("tarjeta/real.lib"));
    EXPECT_SAME_BYTES(leer_archivo(ruta("tarjeta/real.lib")),
                      flujos_en_memoria::bytes_de_libreria(lib, 12349).datos);
    EXPECT_EQ(modo_de(ruta("tarjeta/real.lib")), 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(ruta("tarjeta")), fs::directory_iterator()), 1)
        << "nothing left beside the file";
}

}  // namespace

}  // namespace quizena
