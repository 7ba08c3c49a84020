// Mode choice, a new library from "Crear archivo" to "Finalizar archivo", and the category panel.

#include <map>

#include "tests/ui/ventana_de_prueba.h"
#include "ui/colores.h"

namespace quizena {

namespace {

// How a control looks to the user: "si" usable, "no" disabled by itself, "grupo" enabled by itself
// inside a disabled group; then "/oculto" when hidden.
std::string estado(const QWidget* control) {
    // QWidget::isEnabled() is false whenever an ancestor is disabled, so a control whose own flag
    // is set but which still reports disabled must sit in a disabled group; in ABIERTA this gives
    // Button4 "grupo" inside GroupBox1 "no".
    std::string texto = !habilitado_propio(control) ? "no" : control->isEnabled() ? "si" : "grupo";
    // The hidden mark is appended to any of the three states, so Button8 reads "no/oculto" while
    // disabled and hidden, and "si/oculto" once enabled but still hidden.
    if (control->isHidden()) texto += "/oculto";
    return texto;
}

using estados = std::map<std::string, std::string>;

// Takes one snapshot of the window keyed by control name; as a std::map, EXPECT_EQ against the
// tables below compares every key and value, so each table must name exactly these controls.
estados estados_de(const TForm1& f) {
    estados vistos;
    for (const char* nombre :
         {"RadioButton1", "RadioButton2", "Button6", "Button7", "Button2", "Button5", "GroupBox1", "Button4",
          "GroupBox2", "Button1", "Button3", "Button8", "GroupBox6", "Button9", "Button12", "Button13"}) {
        vistos[nombre] = estado(control_de<QWidget>(f, nombre));
    }
    // These two groups are judged by background colour, not by enabled state: only
    // COLOR_GRUPO_ACTIVO reads "activo" and any other colour reads "ventana", which shows which
    // mode's group is highlighted.
    for (const char* grupo : {"GroupBox3", "GroupBox5"}) {
        vistos[grupo] =
            control_de<GrupoBox>(f, grupo)->color_fondo() == COLOR_GRUPO_ACTIVO ? "activo" : "ventana";
    }
    // Only the counter's visibility is recorded; its text is checked separately where questions
    // are counted.
    vistos["num_pregunta"] = control_de<Etiqueta>(f, "num_pregunta")->isHidden() ? "oculto" : "visible";
    // The result text is kept verbatim, so the 14 spaces of a fresh window and each exact message
    // count.
    vistos["resultado"] = control_de<Etiqueta>(f, "resultado")->texto();
    return vistos;
}

// The window's states through a whole new-library run, one column per event.
const estados ABIERTA = {
    {"RadioButton1", "si"},     {"RadioButton2", "si"},
    {"GroupBox3", "activo"},    {"Button6", "si"},
    {"Button7", "si"},          {"GroupBox5", "ventana"},
    {"Button2", "no"},          {"Button5", "no"},
    {"GroupBox1", "no"},        {"Button4", "grupo"},
    {"GroupBox2", "no"},        {"Button1", "no"},
    {"Button3", "no"},          {"Button8", "no/oculto"},
    {"GroupBox6", "no"},        {"Button9", "grupo"},
    {"Button12", "grupo"},      {"Button13", "no"},
    {"num_pregunta", "oculto"}, {"resultado", std::string(14, ' ')},
};

// Takes the base by value, so the named table stays untouched, and overwrites only the listed
// keys; con(CREADO, {{"Button1", "si"}}) differs from CREADO in that one entry, while a key absent
// from the base would be added and never match a snapshot.
estados con(estados base, const estados& cambios) {
    for (const auto& [control, valor] : cambios) base[control] = valor;
    return base;
}

// The open mode moves the highlight from GroupBox3 to GroupBox5, swaps which pair of
// Button6/Button7 and Button2/Button5 is usable, and swaps which of Button3 and Button8 is hidden,
// both staying disabled.
const estados ABRIR_ELEGIDO = con(ABIERTA, {{"GroupBox3", "ventana"},
                                            {"Button6", "no"},
                                            {"Button7", "no"},
                                            {"GroupBox5", "activo"},
                                            {"Button2", "si"},
                                            {"Button5", "si"},
                                            {"Button3", "no/oculto"},
                                            {"Button8", "no"}});
// Built from ABIERTA: the mode radios and Button6/Button7 go disabled, and enabling GroupBox1 and
// GroupBox2 turns Button4 from "grupo" to "si".
const estados CREADO = con(ABIERTA, {{"RadioButton1", "no"},
                                     {"RadioButton2", "no"},
                                     {"Button6", "no"},
                                     {"Button7", "no"},
                                     {"GroupBox1", "si"},
                                     {"Button4", "si"},
                                     {"GroupBox2", "si"},
                                     {"resultado", "Se ha podido crear el archivo en disco!"}});
// The first category enables Button1 and nothing else.
const estados CON_CATEGORIA = con(CREADO, {{"Button1", "si"}});
// Enabling GroupBox6 turns Button9 and Button12 from "grupo" to "si"; Button8 becomes enabled
// while staying hidden.
const estados CON_PREGUNTA = con(CON_CATEGORIA, {{"Button3", "si"},
                                                 {"Button8", "si/oculto"},
                                                 {"GroupBox6", "si"},
                                                 {"Button9", "si"},
                                                 {"Button12", "si"},
                                                 {"num_pregunta", "visible"}});
// Button9 and Button12 now read "no" by their own flags, not just through GroupBox6, while
// GroupBox1 and GroupBox2 stay enabled.
const estados FINALIZADO = con(CON_PREGUNTA, {{"Button1", "no"},
                                              {"Button4", "no"},
                                              {"Button3", "no"},
                                              {"GroupBox6", "no"},
                                              {"Button9", "no"},
                                              {"Button12", "no"}});

class NuevaLibreria : public VentanaDePrueba {};

// Walks one run in order, since each expected table assumes the steps before it; the final Button3
// press is the one that finishes the file.
TEST_F(NuevaLibreria, LosEstadosDeLosControlesALoLargoDeUnaLibreriaNueva) {
    EXPECT_EQ(estados_de(*f), ABIERTA);
    // Switching to the open mode and straight back must restore ABIERTA exactly, so the switch
    // leaves no trace in any tracked control.
    pulsar(control<BotonRadio>("RadioButton2"));
    EXPECT_EQ(estados_de(*f), ABRIR_ELEGIDO);
    pulsar(control<BotonRadio>("RadioButton1"));
    EXPECT_EQ(estados_de(*f), ABIERTA);
    crear_libreria();
    EXPECT_EQ(estados_de(*f), CREADO);
    anadir_categoria("Cine");
    EXPECT_EQ(estados_de(*f), CON_CATEGORIA);
    anadir_pregunta("Color del cielo?", {"Azul", "Rojo", "Verde", "Gris"});
    EXPECT_EQ(estados_de(*f), CON_PREGUNTA);
    pulsar(control<Boton>("Button3"));
    EXPECT_EQ(estados_de(*f), FINALIZADO);
}

TEST_F(NuevaLibreria, CambiarDeModoNoTocaNombresEtiquetasNiRegistro) {
    pulsar(control<Boton>("Button7"));  // no name yet: leaves a result text and a log line behind
    // The queued answer is what the next file dialog returns; with the queue empty the dialog
    // counts as cancelled.
    respuestas_dialogo.push_back(qruta("a"));
    pulsar(control<Boton>("Button6"));
    const auto log_antes = log();
    const estados antes = estados_de(*f);
    pulsar(control<BotonRadio>("RadioButton2"));
    pulsar(control<BotonRadio>("RadioButton2"));  // the selected one again: nothing runs
    pulsar(control<BotonRadio>("RadioButton1"));
    // Neither the log, the chosen name nor any tracked control may differ after the three radio
    // presses, and no category appears in the library.
    EXPECT_EQ(log(), log_antes);
    EXPECT_EQ(control<CampoTexto>("filename")->texto_unicode(), qruta("a"));
    EXPECT_EQ(estados_de(*f), antes);
    EXPECT_EQ(lib.num_categorias, 0);
}

TEST_F(NuevaLibreria, CrearArchivoSinNombreOEnUnaCarpetaQueNoExiste) {
    const estados antes = estados_de(*f);
    pulsar(control<Boton>("Button7"));
    // The first press had no name; this path lies in a folder that does not exist, so the second
    // press fails for another reason.
    respuestas_dialogo.push_back(qruta("no-existe/nueva"));
    pulsar(control<Boton>("Button6"));
    pulsar(control<Boton>("Button7"));
    const std::string error = " > ERROR: no se ha podido crear el archivo";
    // The creation error appears once per failed press and only the missing folder adds a reason
    // line; apart from the result text no tracked control changes, so a failed creation enables
    // nothing.
    EXPECT_EQ(log(), (std::vector<std::string>{error, error, " > ERROR: no existe el archivo o la carpeta"}));
    EXPECT_EQ(estados_de(*f),
              con(antes, {{"resultado", "ERROR: No se ha podido crear el archivo en disco!"}}));
}

TEST_F(NuevaLibreria, ElDialogoCanceladoConservaElNombre) {
    pulsar(control<Boton>("Button6"));  // cancelled the first time: stays empty
    EXPECT_TRUE(control<CampoTexto>("filename")->texto_unicode().isEmpty());
    // The next press takes this answer and the one after finds the queue empty, which cancels.
    respuestas_dialogo.push_back(qruta("elegido"));
    pulsar(control<Boton>("Button6"));
    pulsar(control<Boton>("Button6"));  // cancelled: keeps the name chosen before
    EXPECT_EQ(control<CampoTexto>("filename")->texto_unicode(), qruta("elegido"));
}

TEST_F(NuevaLibreria, UnNombreAcabadoEnLibRecibeOtraExtension) {
    // The chosen name already ends in ".lib", and the window appends ".lib" again.
    respuestas_dialogo.push_back(qruta("nombre.lib"));
    pulsar(control<Boton>("Button6"));
    pulsar(control<Boton>("Button7"));
    // The file exists right after creation but holds no bytes yet.
    EXPECT_EQ(fs::file_size(ruta("nombre.lib.lib")), 0u);
    EXPECT_FALSE(fs::exists(ruta("nombre.lib")));
    // The log names the path as chosen, without the second extension, and the INFO line ends in a
    // stray quote; both are compared exactly as printed.
    EXPECT_EQ(log(), (std::vector<std::string>{
                         " > Creado archivo para escribir: '" + ruta("nombre.lib").string() + "'",
                         " > INFO: Ya se pueden anadir categorias y preguntas'"}));
}

TEST_F(NuevaLibreria, FinalizarEscribeLoMismoQueElNucleoConSuCheckid) {
    crear_libreria();
    anadir_categoria("Cine");
    anadir_categoria("Ciencia");
    // The third argument is the correct answer and the fourth the category's row in the selector;
    // row 0 is "Cine", which the core numbers 1, since 0 there means no category.
    anadir_pregunta("Color del cielo?", {"Azul", "Rojo", "Verde", "Gris"}, 1, 0);
    anadir_pregunta("2+2", {"3", "4", "5", "6"}, 2);  // the composer keeps the category picked before
    const std::size_t antes = log().size();
    pulsar(control<Boton>("Button3"));

    EXPECT_EQ(log_desde(antes), LINEAS_GUARDADO_CORRECTO);
    libreria esperada;
    esperada.anadir_categoria("Cine");
    esperada.anadir_categoria("Ciencia");
    esperada.anadir_pregunta(1, "Color del cielo?", {"Azul", "Rojo", "Verde", "Gris"}, 1);
    esperada.anadir_pregunta(1, "2+2", {"3", "4", "5", "6"}, 2);
    // 12349 is the checkid given to the core here, so the window's file must carry that same value
    // for the bytes to match.
    EXPECT_SAME_BYTES(leer_archivo(ruta("nueva.lib")),
                      flujos_en_memoria::bytes_de_libreria(esperada, 12349).datos);
}

TEST_F(NuevaLibreria, UnCheckidVacioSeGuardaComoCero) {
    crear_libreria();
    anadir_categoria("c");
    anadir_pregunta("p", {"a", "b", "c", "d"});
    control<CampoCheckid>("checkid")->selectAll();
    QTest::keyClick(control<CampoCheckid>("checkid"), Qt::Key_Delete);
    pulsar(control<Boton>("Button3"));
    const bytes archivo = leer_archivo(ruta("nueva.lib"));
    // The size is asserted first so the four bytes at offset 8 exist; those bytes must all be
    // zero.
    ASSERT_EQ(archivo.size(), 2576u + 232u);
    EXPECT_EQ((bytes{archivo.begin() + 8, archivo.begin() + 12}), (bytes{0, 0, 0, 0}));
}

TEST_F(NuevaLibreria, UnSegundoFinalizarReescribeElArchivoEntero) {
    crear_libreria();
    anadir_categoria("Uno");
    anadir_pregunta("p1", {"a", "b", "c", "d"});
    pulsar(control<Boton>("Button3"));
    // After finishing, Enter still adds a category, and a question enables "Finalizar archivo" again.
    escribir(control<CampoTexto>("nueva_categoria"), "Dos");
    enter(control<CampoTexto>("nueva_categoria"));
    // Row 1 is "Dos", the category added after finishing.
    anadir_pregunta("p2", {"e", "f", "g", "h"}, 3, 1);
    ASSERT_TRUE(control<Boton>("Button3")->isEnabled());
    const std::size_t antes = log().size();
    pulsar(control<Boton>("Button3"));

    EXPECT_EQ(log_desde(antes).back(), " > TERMINADO: El archivo se ha creado correctamente");
    // Compared against the core's bytes for the whole live library, so the second finish rewrites
    // the file with both categories and questions rather than adding to it.
    EXPECT_SAME_BYTES(leer_archivo(ruta("nueva.lib")),
                      flujos_en_memoria::bytes_de_libreria(lib, 12349).datos);
    EXPECT_EQ(lib.num_preguntas, 2);
    EXPECT_EQ(lib.num_categorias, 2);
    EXPECT_FALSE(control<Boton>("Button3")->isEnabled());
}

TEST_F(NuevaLibreria, UnSegundoFinalizarQueNoPuedeCrearNoPierdeElPrimero) {
    crear_libreria();
    anadir_categoria("Uno");
    anadir_pregunta("p1", {"a", "b", "c", "d"});
    pulsar(control<Boton>("Button3"));
    const bytes primero = leer_archivo(ruta("nueva.lib"));
    escribir(control<CampoTexto>("nueva_categoria"), "Dos");
    enter(control<CampoTexto>("nueva_categoria"));
    anadir_pregunta("p2", {"e", "f", "g", "h"});
    fs::remove(ruta("nueva.lib"));
    fs::create_directory(ruta("nueva.lib"));  // now a folder: cannot be written
    const std::size_t antes = log().size();
    pulsar(control<Boton>("Button3"));
    // The failure logs the creation error followed by the folder reason, and nothing else.
    EXPECT_EQ(log_desde(antes), (std::vector<std::string>{" > ERROR: no se ha podido crear el archivo",
                                                          " > ERROR: es una carpeta"}));
    EXPECT_TRUE(control<Boton>("Button3")->isEnabled()) << "nothing else changes: another try is possible";
    fs::remove(ruta("nueva.lib"));
    escribir_archivo(ruta("nueva.lib"), primero);
    pulsar(control<Boton>("Button3"));
    // The retry over the restored first file writes the full library, second category and question
    // included.
    EXPECT_SAME_BYTES(leer_archivo(ruta("nueva.lib")),
                      flujos_en_memoria::bytes_de_libreria(lib, 12349).datos);
}

// Every test starts with a created library, because the category controls stay disabled until then
// (GroupBox1 is "no" in ABIERTA and "si" in CREADO).
class Categorias : public VentanaDePrueba {
protected:
    void SetUp() override {
        VentanaDePrueba::SetUp();
        crear_libreria();
    }
    // Two overloads because Lista and ListaDesplegable are separate types; both offer the cuenta
    // and texto_en calls used here.
    std::vector<std::string> entradas(const Lista* lista) const {
        std::vector<std::string> textos;
        for (int i = 0; i < lista->cuenta(); ++i) textos.push_back(lista->texto_en(i));
        return textos;
    }
    std::vector<std::string> entradas(const ListaDesplegable* lista) const {
        std::vector<std::string> textos;
        for (int i = 0; i < lista->cuenta(); ++i) textos.push_back(lista->texto_en(i));
        return textos;
    }
    // Both drop-downs must list the category list's entries in order, and neither may keep a
    // selection, which reads as -1.
    void esperar_selectores_iguales_a_la_lista() {
        EXPECT_EQ(entradas(control<ListaDesplegable>("categoria_seleccionada")),
                  entradas(control<Lista>("categorias")));
        EXPECT_EQ(entradas(control<ListaDesplegable>("categoria_edit")),
                  entradas(control<Lista>("categorias")));
        EXPECT_EQ(control<ListaDesplegable>("categoria_seleccionada")->seleccion(), -1);
        EXPECT_EQ(control<ListaDesplegable>("categoria_edit")->seleccion(), -1);
    }
};

TEST_F(Categorias, HastaDiezConBotonOEnterYLaOnceNoHaceNada) {
    EXPECT_FALSE(control<Boton>("Button1")->isEnabled());
    // Even rounds add with Button4 and odd rounds with Enter: c0 by button, c1 by Enter, and so
    // on, five of each.
    for (int i = 0; i < 10; ++i) {
        escribir(control<CampoTexto>("nueva_categoria"), QString("c%1").arg(i));
        if (i % 2)
            enter(control<CampoTexto>("nueva_categoria"));
        else
            pulsar(control<Boton>("Button4"));
    }
    EXPECT_TRUE(control<Boton>("Button1")->isEnabled());
    EXPECT_EQ(control<Etiqueta>("total")->texto(), "10");
    // An eleventh name through either path must change nothing: no log line, no new entry, the
    // typed text stays, and the library still holds 10.
    const auto log_antes = log();
    escribir(control<CampoTexto>("nueva_categoria"), "once");
    pulsar(control<Boton>("Button4"));
    enter(control<CampoTexto>("nueva_categoria"));
    EXPECT_EQ(log(), log_antes);
    EXPECT_EQ(control<Lista>("categorias")->cuenta(), 10);
    EXPECT_EQ(control<Etiqueta>("total")->texto(), "10");
    EXPECT_EQ(control<CampoTexto>("nueva_categoria")->texto(), "once");
    EXPECT_EQ(lib.num_categorias, 10);
    esperar_selectores_iguales_a_la_lista();
}

TEST_F(Categorias, NombresRepetidosYEnBlancoSeAceptanTalCual) {
    // Names go in as typed: repeats are kept, and blanks are neither trimmed nor rejected.
    for (const char* nombre : {"Cine", "Cine", "   ", " con blancos "}) anadir_categoria(nombre);
    EXPECT_EQ(entradas(control<Lista>("categorias")),
              (std::vector<std::string>{"Cine", "Cine", "   ", " con blancos "}));
    // log_desde(2) skips the two lines that creating the library in SetUp leaves.
    EXPECT_EQ(log_desde(2).back(), " > Anadida nueva categoria: ' con blancos '");
    EXPECT_EQ(leer_texto(lib.nombres_categorias[3]), " con blancos ");
    pulsar(control<Boton>("Button4"));  // empty field: nothing
    EXPECT_EQ(control<Lista>("categorias")->cuenta(), 4);
}

TEST_F(Categorias, AnadirDejaLosSelectoresSinEleccion) {
    anadir_categoria("A");
    elegir_en_desplegable(control<ListaDesplegable>("categoria_seleccionada"), 0);
    anadir_categoria("B");
    esperar_selectores_iguales_a_la_lista();
}

TEST_F(Categorias, RenombrarConservaElOrdenYNoDejaNadaSeleccionado) {
    for (const char* nombre : {"A", "B", "C"}) anadir_categoria(nombre);
    const std::size_t lineas = log().size();
    // Selecting row 1 copies its name "B" into the rename field.
    elegir_en_lista(control<Lista>("categorias"), 1);
    EXPECT_EQ(control<CampoTexto>("nombre_edit")->texto(), "B");
    escribir(control<CampoTexto>("nombre_edit"), "x");  // typed after the selection's text
    elegir_en_lista(control<Lista>("categorias"), 2);
    EXPECT_EQ(control<CampoTexto>("nombre_edit")->texto(), "C") << "a selection replaces what was typed";
    // Cleared first, since typing only adds after the text the selection put there.
    vaciar(control<CampoTexto>("nombre_edit"));
    escribir(control<CampoTexto>("nombre_edit"), "Nueva C");
    enter(control<CampoTexto>("nombre_edit"));

    EXPECT_EQ(entradas(control<Lista>("categorias")), (std::vector<std::string>{"A", "B", "Nueva C"}));
    // After a rename nothing stays selected, the field is emptied, and both the field and Button14
    // are disabled by their own flags.
    EXPECT_EQ(control<Lista>("categorias")->seleccion(), -1);
    EXPECT_EQ(control<CampoTexto>("nombre_edit")->texto(), "");
    EXPECT_FALSE(habilitado_propio(control<CampoTexto>("nombre_edit")));
    EXPECT_FALSE(habilitado_propio(control<Boton>("Button14")));
    EXPECT_EQ(leer_texto(lib.nombres_categorias[2]), "Nueva C");
    EXPECT_EQ(control<Etiqueta>("total")->texto(), "3");
    EXPECT_EQ(log().size(), lineas) << "a rename is not logged";
    esperar_selectores_iguales_a_la_lista();
}

TEST_F(Categorias, RenombrarSinSeleccionNoHaceNada) {
    anadir_categoria("A");
    // A row is selected and the selection then cleared directly on the list, so Button14 finds no
    // selected row and the typed "B" stays in the field.
    elegir_en_lista(control<Lista>("categorias"), 0);
    control<Lista>("categorias")->clearSelection();
    vaciar(control<CampoTexto>("nombre_edit"));
    escribir(control<CampoTexto>("nombre_edit"), "B");
    pulsar(control<Boton>("Button14"));
    EXPECT_EQ(entradas(control<Lista>("categorias")), (std::vector<std::string>{"A"}));
    EXPECT_EQ(control<CampoTexto>("nombre_edit")->texto(), "B");
}

TEST_F(Categorias, UnNombreDe255CaracteresSeMuestraYGuardaIgual) {
    const QString largo(300, QChar(0xE9));  // é, one byte each in the file
    anadir_categoria(largo);
    const std::string guardado = leer_texto(lib.nombres_categorias[0]);
    // 300 characters go in and only 255 bytes are stored, so the last 45 are dropped; the list,
    // the drop-down and the log line must all show the stored 255.
    EXPECT_EQ(guardado.size(), 255u);
    EXPECT_EQ(control<Lista>("categorias")->texto_en(0), guardado);
    EXPECT_EQ(control<ListaDesplegable>("categoria_seleccionada")->texto_en(0), guardado);
    EXPECT_EQ(log().back(), " > Anadida nueva categoria: '" + guardado + "'");
}

}  // namespace

}  // namespace quizena
