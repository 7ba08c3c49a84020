// Opening an existing library, writing it to a chosen file, and closing the window.

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>

#include "tests/ui/carga_en_ventana.h"
#include "ui/colores.h"

namespace quizena {

namespace {

// Three categories and five questions, the third with no category.
bytes libreria_de_ejemplo(std::int32_t checkid = 555) {
    // The library is built in memory with categories in the order Cine, Ciencia, Deporte, then
    // serialized; the question loop gives the file a known layout for the load and save checks
    // below.
    libreria lib;
    for (const char* nombre : {"Cine", "Ciencia", "Deporte"}) lib.anadir_categoria(nombre);
    for (int i = 0; i < 5; ++i) {
        // Category and correct answer come from i. For i=0 they are category 1 (Cine) and correct
        // answer 1+1%4=2. For i=1 they are 2 and 3, for i=2 they are 0 and 4, for i=3 they are 1
        // and 1, and for i=4 they are 2 and 2. This is why the load test expects Cine and
        // correcta2_edit for the first question.
        lib.anadir_pregunta(i == 2 ? 0 : 1 + i % 3, "pregunta " + std::to_string(i + 1), {"a", "b", "c", "d"},
                            1 + (i + 1) % 4);
    }
    // Only the serialized bytes are kept; checkid goes into them, so callers can build the same
    // library with a different Check-ID and compare files byte for byte.
    return flujos_en_memoria::bytes_de_libreria(lib, checkid).datos;
}

// The fixture resolves every file name against the test's own directory through ruta, and builds
// the exact log lines a successful save is expected to produce.
class Abrir : public CargaEnVentana {
protected:
    void cargar(const std::string& nombre) { cargar_desde(ruta(nombre)); }
    // The dialog's name gets ".lib" appended even when it already has it. For "copia.lib", the
    // first expected line is the path of "copia.lib.lib" and the second quotes "copia.lib" as
    // given; the test for that name reads back copia.lib.lib.
    std::vector<std::string> lineas_de_guardado(const std::string& nombre) const {
        std::vector<std::string> lineas = {
            ruta(nombre + ".lib").string(),
            " > Creado archivo para escribir: '" + ruta(nombre).string() + "'"};
        // The fixed lines of a successful save always follow the two lines that name the file.
        lineas.insert(lineas.end(), LINEAS_GUARDADO_CORRECTO.begin(), LINEAS_GUARDADO_CORRECTO.end());
        return lineas;
    }
};

// A load with no file chosen and a load of a path that does not exist log the same error. Neither
// disables the picking, loading or mode controls, so the user can try again at once.
TEST_F(Abrir, CargarSinArchivoOConUnoQueNoExiste) {
    pulsar(control<BotonRadio>("RadioButton2"));
    pulsar(control<Boton>("Button5"));
    // This queued answer is what the file dialog opened by Button2 returns, standing in for the
    // user's choice.
    respuestas_dialogo.push_back(qruta("no-existe.lib"));
    pulsar(control<Boton>("Button2"));
    pulsar(control<Boton>("Button5"));
    const std::string error = " > ERROR: no se ha podido abrir el archivo";
    EXPECT_EQ(log(), (std::vector<std::string>{error, error}));
    EXPECT_EQ(control<Etiqueta>("resultado_read")->texto(),
              "ERROR: No se ha podido abrir el archivo en disco!");
    EXPECT_TRUE(control<Boton>("Button2")->isEnabled());
    EXPECT_TRUE(control<Boton>("Button5")->isEnabled());
    EXPECT_TRUE(control<BotonRadio>("RadioButton1")->isEnabled());
}

// An empty file and a file of 2575 bytes of value 1 must both be rejected the same way. Each pass
// also checks that the log gets exactly two new lines.
TEST_F(Abrir, UnArchivoIncorrectoDejaCargarDeNuevoTrasCambiarDeModo) {
    for (std::size_t largo : {0u, 2575u}) {
        escribir_archivo(ruta("malo"), bytes(largo, 1));
        const std::size_t antes = log().size();
        cargar("malo");
        EXPECT_EQ(log_desde(antes),
                  (std::vector<std::string>{" > Cargador archivo para leer: '" + ruta("malo").string() + "'",
                                            " > ERROR: El archivo es incorrecto"}));
        EXPECT_EQ(control<Etiqueta>("resultado_read")->texto(), "ERROR: El archivo es incorrecto!");
        // Unlike a file that cannot be opened, an incorrect file disables loading and the
        // categories group. Only switching mode away and back enables them again.
        EXPECT_FALSE(control<Boton>("Button2")->isEnabled());
        EXPECT_FALSE(control<Boton>("Button5")->isEnabled());
        EXPECT_FALSE(control<GrupoBox>("GroupBox1")->isEnabled());
        // Picking the create mode keeps RadioButton2 usable, which is the only way back to
        // loading.
        pulsar(control<BotonRadio>("RadioButton1"));
        EXPECT_TRUE(control<BotonRadio>("RadioButton2")->isEnabled());
    }
    // Returning to open mode is what enables Button2 and Button5 again after the rejected files.
    pulsar(control<BotonRadio>("RadioButton2"));
    EXPECT_TRUE(control<Boton>("Button2")->isEnabled());
    EXPECT_TRUE(control<Boton>("Button5")->isEnabled());
}

// A correct file logs its header, then each category in stored order, then one line with the
// number of questions read.
TEST_F(Abrir, UnaLibreriaDeTresCategoriasYCincoPreguntas) {
    escribir_archivo(ruta("ejemplo.lib"), libreria_de_ejemplo());
    cargar("ejemplo.lib");
    EXPECT_EQ(log(), (std::vector<std::string>{
                         " > Cargador archivo para leer: '" + ruta("ejemplo.lib").string() + "'",
                         " > INFO: Leida la cabecera del archivo", " > Leida categoria: 'Cine'",
                         " > Leida categoria: 'Ciencia'", " > Leida categoria: 'Deporte'",
                         " > Leidas 5 preguntas"}));
    EXPECT_EQ(control<Etiqueta>("resultado_read")->texto(), "Se ha podido abrir el archivo del disco!");
    EXPECT_EQ(control<Lista>("categorias")->cuenta(), 3);
    EXPECT_EQ(control<Lista>("categorias")->texto_en(2), "Deporte");
    EXPECT_EQ(control<Etiqueta>("total")->texto(), "3");
    EXPECT_EQ(control<ListaDesplegable>("categoria_seleccionada")->cuenta(), 3);
    // The creation drop-down is filled with the categories but left with nothing picked, while the
    // editor below shows the first stored question.
    EXPECT_EQ(control<ListaDesplegable>("categoria_seleccionada")->seleccion(), -1);
    EXPECT_EQ(control<ListaDesplegable>("categoria_edit")->cuenta(), 3);
    EXPECT_EQ(control<ListaDesplegable>("categoria_edit")->texto_mostrado(), "Cine")
        << "the first question's category";
    EXPECT_EQ(control<CampoTexto>("pregunta_edit")->texto(), "pregunta 1");
    EXPECT_TRUE(control<BotonRadio>("correcta2_edit")->seleccionado());
    EXPECT_EQ(control<CampoTexto>("respuesta2_edit")->color_fondo(), COLOR_CORRECTA);
    EXPECT_EQ(control<CampoTexto>("respuesta1_edit")->color_fondo(), COLOR_INCORRECTA);
    EXPECT_EQ(control<Etiqueta>("num_pregunta")->texto(), " > Editando pregunta 1 de 5");
    // After a successful load, the editing controls are enabled and the mode and load controls are
    // disabled. A second library cannot be loaded into the same window.
    for (QWidget* usable : std::initializer_list<QWidget*>{
             control<GrupoBox>("GroupBox1"), control<Boton>("Button1"), control<Boton>("Button8"),
             control<GrupoBox>("GroupBox6"), control<Boton>("Button10")}) {
        EXPECT_TRUE(usable->isEnabled()) << usable->objectName().toStdString();
    }
    for (QWidget* fijo : std::initializer_list<QWidget*>{
             control<BotonRadio>("RadioButton1"), control<BotonRadio>("RadioButton2"),
             control<Boton>("Button2"), control<Boton>("Button5")}) {
        EXPECT_FALSE(fijo->isEnabled()) << fijo->objectName().toStdString();
    }
}

// A library with a category and no questions enables category work and finishing, but keeps the
// question editor disabled and its counter hidden. The first added question opens the editor on
// itself as question 1 of 1.
TEST_F(Abrir, UnaLibreriaSinPreguntasDejaElEditorCerradoHastaLaPrimera) {
    libreria vacia;
    vacia.anadir_categoria("Solo");
    escribir_archivo(ruta("vacia.lib"), flujos_en_memoria::bytes_de_libreria(vacia, 1).datos);
    cargar("vacia.lib");
    EXPECT_TRUE(control<GrupoBox>("GroupBox1")->isEnabled());
    EXPECT_TRUE(control<Boton>("Button8")->isEnabled());
    EXPECT_FALSE(control<GrupoBox>("GroupBox6")->isEnabled());
    EXPECT_TRUE(control<Etiqueta>("num_pregunta")->isHidden());
    EXPECT_EQ(control<CampoTexto>("pregunta_edit")->texto(), "");
    anadir_pregunta("primera", {"a", "b", "c", "d"});
    EXPECT_TRUE(control<GrupoBox>("GroupBox6")->isEnabled());
    EXPECT_EQ(control<CampoTexto>("pregunta_edit")->texto(), "primera");
    EXPECT_EQ(control<Etiqueta>("num_pregunta")->texto(), " > Editando pregunta 1 de 1");
}

// The file is written with Check-ID 555, but the field shows 12349 after loading. The saved copy
// equals the library serialized with 12349, so a save takes the field's value, not the loaded one.
TEST_F(Abrir, FinalizarConNombreElegidoYElCheckidDelCampo) {
    escribir_archivo(ruta("ejemplo.lib"), libreria_de_ejemplo(555));
    cargar("ejemplo.lib");
    EXPECT_EQ(control<CampoCheckid>("checkid")->texto(), "12349") << "the loaded Check-ID is not shown";
    const std::size_t antes = log().size();
    finalizar_como("copia.lib");
    EXPECT_EQ(log_desde(antes), lineas_de_guardado("copia.lib"));
    EXPECT_SAME_BYTES(leer_archivo(ruta("copia.lib.lib")), libreria_de_ejemplo(12349));
    // Finishing disables further finishing, editing and adding questions until something changes.
    EXPECT_FALSE(control<Boton>("Button8")->isEnabled());
    EXPECT_FALSE(control<GrupoBox>("GroupBox6")->isEnabled());
    EXPECT_FALSE(control<Boton>("Button1")->isEnabled());
}

// A cancelled save dialog writes no file, adds no log line, and leaves finishing enabled. This
// holds both before any save and after one whose name the dialog still remembers.
TEST_F(Abrir, ElDialogoCanceladoNoHaceNadaTengaONoUnNombreAnterior) {
    escribir_archivo(ruta("ejemplo.lib"), libreria_de_ejemplo());
    cargar("ejemplo.lib");
    const auto log_antes = log();
    finalizar_como(std::nullopt);
    EXPECT_EQ(log(), log_antes);
    EXPECT_TRUE(control<Boton>("Button8")->isEnabled());

    finalizar_como("primera");
    const bytes primera = leer_archivo(ruta("primera.lib"));
    escribir(control<CampoTexto>("nueva_categoria"),
             "otra");  // after finishing, only Enter adds a category...
    enter(control<CampoTexto>("nueva_categoria"));
    anadir_pregunta("otra", {"a", "b", "c", "d"});  // ...which makes adding a question possible again
    ASSERT_TRUE(control<Boton>("Button8")->isEnabled());
    const std::size_t antes = log().size();
    finalizar_como(std::nullopt);  // the dialog still holds "primera", which the user did not choose now
    EXPECT_TRUE(log_desde(antes).empty());
    EXPECT_SAME_BYTES(leer_archivo(ruta("primera.lib")), primera);
    EXPECT_TRUE(control<Boton>("Button8")->isEnabled());
}

// Saving under the loaded file's own name replaces it with the edited library, here with four
// categories. Nothing whose name contains ".tmp" may remain in the directory.
TEST_F(Abrir, SobrescribirElArchivoCargado) {
    escribir_archivo(ruta("propia.lib"), libreria_de_ejemplo());
    cargar("propia.lib");
    anadir_categoria("Nueva");
    finalizar_como("propia");
    EXPECT_SAME_BYTES(leer_archivo(ruta("propia.lib")),
                      flujos_en_memoria::bytes_de_libreria(lib, 12349).datos);
    EXPECT_EQ(lib.num_categorias, 4);
    // The directory must be non-empty, or the loop below would check nothing.
    EXPECT_EQ(fs::directory_iterator(ruta(".")) == fs::directory_iterator(), false);
    for (const auto& entrada : fs::directory_iterator(ruta("."))) {
        EXPECT_EQ(entrada.path().string().find(".tmp"), std::string::npos) << "no temporary file left behind";
    }
}

// An existing folder named carpeta.lib and a path inside a missing folder are both refused. Each
// logs the target path, a generic error and then the system's reason. Finishing stays enabled and
// the folder is left in place.
TEST_F(Abrir, UnDestinoQueNoSePuedeEscribirSeRechazaSinTocarNada) {
    escribir_archivo(ruta("ejemplo.lib"), libreria_de_ejemplo());
    cargar("ejemplo.lib");
    fs::create_directory(ruta("carpeta.lib"));
    const std::size_t antes = log().size();
    finalizar_como("carpeta");
    finalizar_como("no-existe/x");
    EXPECT_EQ(
        log_desde(antes),
        (std::vector<std::string>{ruta("carpeta.lib").string(), " > ERROR: no se ha podido crear el archivo",
                                  " > ERROR: es una carpeta", ruta("no-existe/x.lib").string(),
                                  " > ERROR: no se ha podido crear el archivo",
                                  " > ERROR: no existe el archivo o la carpeta"}));
    EXPECT_TRUE(control<Boton>("Button8")->isEnabled());
    EXPECT_TRUE(fs::is_directory(ruta("carpeta.lib")));
}

// A file size limit makes the system refuse writes past it, as a full disk does.
class LimiteDeTamano {
public:
    // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending the
    // test process. Only the soft limit is lowered, and the previous limits are kept for the
    // destructor.
    explicit LimiteDeTamano(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &anterior_);
        rlimit limite = anterior_;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    // The limit is restored when the object leaves scope, so later tests can write files of any
    // size.
    ~LimiteDeTamano() { setrlimit(RLIMIT_FSIZE, &anterior_); }

private:
    rlimit anterior_{};
};

// With a 3000-byte file limit in place, saving over ejemplo.lib must fail. It logs a save error
// followed by the system's reason, never logs a finished save, and leaves the old file's bytes
// untouched.
TEST_F(Abrir, UnGuardadoQueFallaConservaElArchivoAnterior) {
    const bytes anterior = libreria_de_ejemplo();
    escribir_archivo(ruta("ejemplo.lib"), anterior);
    cargar("ejemplo.lib");
    anadir_pregunta("nueva", {"a", "b", "c", "d"});
    const std::size_t antes = log().size();
    {
        LimiteDeTamano disco_lleno(3000);
        finalizar_como("ejemplo");
    }
    const auto lineas = log_desde(antes);
    // This guard makes the size()-2 index below valid.
    ASSERT_GE(lineas.size(), 2u);
    EXPECT_EQ(lineas[lineas.size() - 2], " > ERROR: El archivo no se ha podido guardar");
    EXPECT_EQ(lineas.back(), " > ERROR: archivo demasiado grande")
        << "the file size limit stands in for a full disk";
    for (const auto& linea : lineas) EXPECT_EQ(linea.find("TERMINADO"), std::string::npos);
    EXPECT_SAME_BYTES(leer_archivo(ruta("ejemplo.lib")), anterior);
    std::size_t archivos = 0;
    for ([[maybe_unused]] const auto& entrada : fs::directory_iterator(ruta("."))) ++archivos;
    EXPECT_EQ(archivos, 2u) << "ejemplo.lib and temporal_lib; the temporary file is removed";
}

// Cerrar reuses the Abrir fixture; the separate name only groups the closing cases in the test
// output.
class Cerrar : public Abrir {};

// The callback records every question the window asks and answers no. Closing before any library
// exists, and right after a load, must ask nothing.
TEST_F(Cerrar, SinCambiosSeCierraAlMomento) {
    std::vector<QString> preguntas;
    responder_preguntas_en_pruebas([&](const QString& texto) {
        preguntas.push_back(texto);
        return false;
    });
    EXPECT_TRUE(f->close()) << "before any library exists";
    // close hid the window, so it is shown again before loading.
    f->show();
    escribir_archivo(ruta("ejemplo.lib"), libreria_de_ejemplo());
    cargar("ejemplo.lib");
    EXPECT_TRUE(f->close()) << "right after a load";
    EXPECT_TRUE(preguntas.empty());
}

// The callback reads respuesta by reference at the moment of asking. Setting it to true later
// changes the answer without installing a new callback.
TEST_F(Cerrar, ConCambiosPreguntaYNoMantieneLaVentana) {
    std::vector<QString> preguntas;
    bool respuesta = false;
    responder_preguntas_en_pruebas([&](const QString& texto) {
        preguntas.push_back(texto);
        return respuesta;
    });
    escribir_archivo(ruta("ejemplo.lib"), libreria_de_ejemplo());
    cargar("ejemplo.lib");
    pulsar(control<Boton>("Button11"));  // an applied question counts as a change
    // Answering no keeps the window: close returns false and the window stays visible.
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    ASSERT_EQ(preguntas.size(), 1u);
    EXPECT_EQ(preguntas[0], "Hay cambios sin guardar en la libreria. Desea salir sin guardar?");

    // A save clears the pending changes, so the next close asks nothing and the question count
    // stays at 1.
    finalizar_como("guardada");
    EXPECT_TRUE(f->close()) << "saved: nothing to ask";
    EXPECT_EQ(preguntas.size(), 1u);

    // Adding a category after the save counts as a new change. Closing then asks a second time,
    // and the yes answer lets the window close.
    f->show();
    escribir(control<CampoTexto>("nueva_categoria"), "otra");
    enter(control<CampoTexto>("nueva_categoria"));
    respuesta = true;
    EXPECT_TRUE(f->close());
    EXPECT_EQ(preguntas.size(), 2u);
}

// A stored category that is not in the list and a correct answer outside 1 to 4 show as no category picked
// and no answer marked. "Aplicar" then stores no category, keeps the stored correct answer, and takes the
// texts the user emptied.
TEST_F(Abrir, AplicarAdmiteVaciosSinCategoriaYSinRespuestaMarcada) {
    // The question stores category 3 while only two categories exist, and correct answer 7.
    libreria origen;
    for (const char* nombre : {"Cine", "Ciencia"}) origen.anadir_categoria(nombre);
    origen.anadir_pregunta(3, "p", {"a", "b", "c", "d"}, 7);
    escribir_archivo(ruta("fuera.lib"), flujos_en_memoria::bytes_de_libreria(origen, 555).datos);
    cargar("fuera.lib");
    // The editor shows neither case: no category is picked and no correct-answer radio button is
    // checked.
    ASSERT_EQ(control<ListaDesplegable>("categoria_edit")->seleccion(), -1);
    for (const char* boton : {"correcta1_edit", "correcta2_edit", "correcta3_edit", "correcta4_edit"}) {
        ASSERT_FALSE(control<BotonRadio>(boton)->seleccionado()) << boton;
    }
    vaciar(control<CampoTexto>("pregunta_edit"));
    vaciar(control<CampoTexto>("respuesta2_edit"));
    pulsar(control<Boton>("Button11"));
    EXPECT_EQ(log().back(), " > INFO: Aplicados los cambios a la pregunta");
    // The first record is read back from the library itself, not from the window.
    const registro_pregunta* r = lib.pregunta_en(0);
    EXPECT_EQ(leer_texto(r->pregunta), "");
    EXPECT_EQ(leer_texto(r->respuesta2), "");
    EXPECT_EQ(leer_texto(r->respuesta1), "a");
    EXPECT_EQ(r->categoria, 0);
    EXPECT_EQ(r->correcta, 7) << "no answer marked keeps the stored one";
}

// Button10 moves the editor to the second question, index 1. Drop-down index 2 is stored as
// category 3, and index 0 in anadir_pregunta as category 1. The expected library below repeats the
// example with record 1 replaced and the new question appended.
TEST_F(Abrir, CargarEditarAnadirYFinalizarEsLoQueEscribeElNucleo) {
    escribir_archivo(ruta("ejemplo.lib"), libreria_de_ejemplo());
    cargar("ejemplo.lib");
    pulsar(control<Boton>("Button10"));
    vaciar(control<CampoTexto>("pregunta_edit"));
    escribir(control<CampoTexto>("pregunta_edit"), "corregida");
    elegir_en_desplegable(control<ListaDesplegable>("categoria_edit"), 2);
    pulsar(control<BotonRadio>("correcta4_edit"));
    pulsar(control<Boton>("Button11"));
    anadir_pregunta("nueva", {"w", "x", "y", "z"}, 3, 0);
    finalizar_como("final");

    libreria esperada;
    for (const char* nombre : {"Cine", "Ciencia", "Deporte"}) esperada.anadir_categoria(nombre);
    for (int i = 0; i < 5; ++i) {
        if (i == 1) {
            esperada.anadir_pregunta(3, "corregida", {"a", "b", "c", "d"}, 4);
        } else {
            esperada.anadir_pregunta(i == 2 ? 0 : 1 + i % 3, "pregunta " + std::to_string(i + 1),
                                     {"a", "b", "c", "d"}, 1 + (i + 1) % 4);
        }
    }
    // The new question is appended after the five loaded ones, with category 1 from drop-down
    // index 0.
    esperada.anadir_pregunta(1, "nueva", {"w", "x", "y", "z"}, 3);
    // The field's Check-ID 12349 is what the saved file carries.
    EXPECT_SAME_BYTES(leer_archivo(ruta("final.lib")),
                      flujos_en_memoria::bytes_de_libreria(esperada, 12349).datos);
}

// Damaged files: whatever the window shows comes from a record that exists.
struct caso_danado {
    const char* nombre;
    bytes contenido;
    bool cargado;
    int preguntas;
    // Google Test prints the case by its name instead of dumping the whole byte vector.
    friend void PrintTo(const caso_danado& caso, std::ostream* os) { *os << caso.nombre; }
};

// The value is written little-endian: byte i takes bits 8i to 8i+7, so 0x80000000 becomes 00 00 00
// 80 and -1u becomes ff ff ff ff. The offset plus 4 must lie within contenido.
bytes con_entero(bytes contenido, std::size_t desplazamiento, std::uint32_t valor) {
    for (int i = 0; i < 4; ++i) contenido[desplazamiento + i] = static_cast<unsigned char>(valor >> (8 * i));
    return contenido;
}

// Two fixed byte ranges are filled with non-zero letters, so the texts in them have no terminator.
// 'x' fills one range and 'n' the other, which is what TextosSinTerminador's checks look for.
bytes sin_terminadores(bytes contenido) {
    std::fill(contenido.begin() + 2576 + 4, contenido.begin() + 2576 + 224, 'x');
    std::fill(contenido.begin() + 12, contenido.begin() + 12 + 256, 'n');
    return contenido;
}

bytes cortado(bytes contenido, std::size_t largo) {
    contenido.resize(largo);
    return contenido;
}

class ArchivoDanado : public Abrir, public testing::WithParamInterface<caso_danado> {};

// Each case loads the damaged file. A rejected file must show the incorrect-file error. An
// accepted file then has the editor moved, restored and applied, and the counter and editor state
// must match the number of records actually held.
TEST_P(ArchivoDanado, LaVentanaSoloMuestraLoQueExiste) {
    escribir_archivo(ruta("danado.lib"), GetParam().contenido);
    cargar("danado.lib");
    ASSERT_EQ(control<GrupoBox>("GroupBox1")->isEnabled(), GetParam().cargado);
    if (!GetParam().cargado) {
        EXPECT_EQ(control<Etiqueta>("resultado_read")->texto(), "ERROR: El archivo es incorrecto!");
        return;
    }
    ASSERT_EQ(lib.num_preguntas, GetParam().preguntas);
    // Three presses of next, then three of previous. The counter check that follows expects
    // question 1 afterwards in every case, including the one with a single question.
    for (int paso = 0; paso < 6; ++paso)
        pulsar(paso < 3 ? control<Boton>("Button10") : control<Boton>("Button9"));
    pulsar(control<Boton>("Button12"));
    pulsar(control<Boton>("Button11"));
    const std::string contador = " > Editando pregunta 1 de " + std::to_string(lib.num_preguntas);
    EXPECT_EQ(control<Etiqueta>("num_pregunta")->texto(),
              lib.num_preguntas ? contador : "> Editando pregunta XX de YY");
    EXPECT_EQ(control<GrupoBox>("GroupBox6")->isEnabled(), lib.num_preguntas > 0);
}

// The cuenta_* cases and once_categorias change an integer the loader must reject. The truncated
// file must keep the one whole record it contains. A count of 9 with five records must keep five.
// Texts without terminators and out-of-range fields must still load all five. The lambda names
// each instance by its case.
INSTANTIATE_TEST_SUITE_P(
    Archivos, ArchivoDanado,
    testing::Values(
        caso_danado{"cuenta_negativa", con_entero(libreria_de_ejemplo(), 0, -1u), false, 0},
        caso_danado{"cuenta_enorme", con_entero(libreria_de_ejemplo(), 0, 0x7fffffff), false, 0},
        caso_danado{"once_categorias", con_entero(libreria_de_ejemplo(), 4, 11), false, 0},
        caso_danado{"registros_cortados", cortado(libreria_de_ejemplo(), 2576 + 232 + 100), true, 1},
        caso_danado{"cuenta_mayor_que_los_registros", con_entero(libreria_de_ejemplo(), 0, 9), true, 5},
        caso_danado{"textos_sin_terminador", sin_terminadores(libreria_de_ejemplo()), true, 5},
        caso_danado{"categoria_y_correcta_fuera_de_rango",
                    con_entero(con_entero(libreria_de_ejemplo(), 2576, 0x80000000u), 2576 + 224, 77), true,
                    5}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A folder, a device, a pipe with no writer and a socket hold no library: each is a file that cannot be
// opened, and the user may pick another one at once.
TEST_F(Abrir, LoQueNoEsUnArchivoNoSeAbreYLosBotonesSiguenUsables) {
    // This creates a folder, a FIFO and a bound Unix socket in the test directory. Together with
    // /dev/null, none of them is a regular file.
    fs::create_directory(ruta("carpeta"));
    ASSERT_EQ(mkfifo(ruta("tuberia").c_str(), 0600), 0);
    const int enchufe = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(enchufe, 0);
    sockaddr_un direccion{};
    direccion.sun_family = AF_UNIX;
    const std::string ruta_enchufe = ruta("enchufe").string();
    // direccion is zero-initialised and copy adds no terminator, so the path must be strictly
    // shorter than sun_path to keep a trailing NUL.
    ASSERT_LT(ruta_enchufe.size(), sizeof direccion.sun_path);
    ruta_enchufe.copy(direccion.sun_path, ruta_enchufe.size());
    // Binding is what creates the socket's entry at that path.
    ASSERT_EQ(bind(enchufe, reinterpret_cast<const sockaddr*>(&direccion), sizeof direccion), 0);

    for (const fs::path& no_archivo :
         {ruta("carpeta"), fs::path("/dev/null"), ruta("tuberia"), ruta("enchufe")}) {
        const std::size_t antes = log().size();
        // Each one must log exactly one open error and leave picking and loading usable.
        cargar_desde(no_archivo);
        EXPECT_EQ(log_desde(antes), std::vector<std::string>{" > ERROR: no se ha podido abrir el archivo"})
            << no_archivo;
        EXPECT_EQ(control<Etiqueta>("resultado_read")->texto(),
                  "ERROR: No se ha podido abrir el archivo en disco!")
            << no_archivo;
        EXPECT_TRUE(control<Boton>("Button2")->isEnabled()) << no_archivo;
        EXPECT_TRUE(control<Boton>("Button5")->isEnabled()) << no_archivo;
        EXPECT_TRUE(control<BotonRadio>("RadioButton1")->isEnabled()) << no_archivo;
    }
    close(enchufe);

    // A correct library still loads after all the refused paths.
    escribir_archivo(ruta("ejemplo.lib"), libreria_de_ejemplo());
    cargar("ejemplo.lib");
    EXPECT_EQ(control<Etiqueta>("resultado_read")->texto(), "Se ha podido abrir el archivo del disco!");
    EXPECT_EQ(lib.num_preguntas, 5);
}

// Five records with one storage request refused give "Leidas 4 preguntas" plus a separate line for
// the 1 question without memory. The editor counts 4.
TEST_F(Abrir, SinMemoriaParaUnaPreguntaLoDiceConSuPropiaLinea) {
    escribir_archivo(ruta("ejemplo.lib"), libreria_de_ejemplo());
    int reservas = 0;  // the first record's storage is refused, then given for the rest
    // reservas is captured by reference and counts every request. Only the first returns nullptr;
    // later ones go to the system allocator.
    lib.usar_reservador([&reservas](std::size_t bytes) {
        return ++reservas == 1 ? nullptr : libreria::reservar_del_sistema(bytes);
    });
    cargar("ejemplo.lib");
    EXPECT_EQ(log(), (std::vector<std::string>{
                         " > Cargador archivo para leer: '" + ruta("ejemplo.lib").string() + "'",
                         " > INFO: Leida la cabecera del archivo", " > Leida categoria: 'Cine'",
                         " > Leida categoria: 'Ciencia'", " > Leida categoria: 'Deporte'",
                         " > Leidas 4 preguntas", " > ERROR: no hay memoria para 1 preguntas"}));
    EXPECT_EQ(control<Etiqueta>("num_pregunta")->texto(), " > Editando pregunta 1 de 4");
}

// A library written by another program: the first record's question and answers fill their fields with no
// terminator, and so does the first category's name. The editor shows each one character short, as its
// fields hold no more than a typed text can; the bytes stay as they were unless the user edits them.
class TextosSinTerminador : public Abrir {
protected:
    static constexpr std::size_t RESPUESTA2 = 2576 + 104 + 30;  // in the file: the first record's answer 2

    // The base SetUp must run first so the window exists. The editor then shows the 100-byte
    // question as 99 letters and the 30-byte answer as 29.
    void SetUp() override {
        Abrir::SetUp();
        escribir_archivo(ruta("ajena.lib"), original);
        cargar("ajena.lib");
        ASSERT_EQ(control<CampoTexto>("pregunta_edit")->texto(), std::string(99, 'x'));
        ASSERT_EQ(control<CampoTexto>("respuesta2_edit")->texto(), std::string(29, 'x'));
    }

    // original is built during construction, before SetUp runs, and uses 12349 so that a save with
    // the field's Check-ID can reproduce it exactly.
    const bytes original = sin_terminadores(libreria_de_ejemplo(12349));
};

// Applying an unedited question and pressing Cambiar on an unedited name must keep every byte. The
// list shows the full 256-letter name, while the edit field holds 255.
TEST_F(TextosSinTerminador, AplicarYCambiarSinEditarDejanCadaByte) {
    pulsar(control<Boton>("Button11"));
    elegir_en_lista(control<Lista>("categorias"), 0);
    EXPECT_EQ(control<CampoTexto>("nombre_edit")->texto(), std::string(255, 'n'));
    pulsar(control<Boton>("Button14"));
    // Cambiar with an untouched field does not replace the stored name with the shortened text.
    EXPECT_EQ(control<Lista>("categorias")->texto_en(0), std::string(256, 'n'));
    finalizar_como("copia");
    EXPECT_SAME_BYTES(leer_archivo(ruta("copia.lib")), original);
}

// Replacing answer 2 must change only that field in the saved file.
TEST_F(TextosSinTerminador, EditarUnaRespuestaSoloCambiaEsaRespuesta) {
    pulsar(control<CampoTexto>("respuesta2_edit"));
    QTest::keyClick(control<CampoTexto>("respuesta2_edit"), Qt::Key_A, Qt::ControlModifier);  // select all
    teclear(control<CampoTexto>("respuesta2_edit"), QStringLiteral("nueva"));
    pulsar(control<Boton>("Button11"));
    finalizar_como("copia");

    bytes esperado = original;
    // The whole field is zeroed first, so "nueva" ends with a terminator and the field's remaining
    // bytes are zero.
    std::fill_n(esperado.begin() + RESPUESTA2, 30, 0);
    std::copy_n("nueva", 5, esperado.begin() + RESPUESTA2);
    EXPECT_SAME_BYTES(leer_archivo(ruta("copia.lib")), esperado);
}

}  // namespace

}  // namespace quizena
