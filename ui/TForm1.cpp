/*
 * Builds the fixed-size main window over a libreria passed in by the caller. The constructor runs
 * the build steps in a set order: group boxes first, since the other controls are created inside
 * them; each control is placed by situar, which also records its tab place; then the tab chain is
 * built from those records, the window is centred, events are connected, and FormCreate runs last.
 * Beyond building, the window keeps an information log through anotar_info, which can also pass
 * each new line on to a function set with copiar_registro_en.
 */
#include "ui/TForm1.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <utility>

#include "ui/colores.h"
#include "ui/imagenes.h"
#include "ui/textos_ventana.h"

namespace quizena {

namespace {

// Sizes given to fuente_ventana: the first for the whole window, the second only for the
// information log.
constexpr int ALTO_FUENTE = 11;
constexpr int ALTO_FUENTE_INFORMACION = 13;

// Works on a copy of the control's own palette and sets it back, so only these four roles change
// and every other role stays as the control had it.
void colorear_campo(QWidget* campo, const QColor& fondo, const QColor& texto) {
    // Base and Text colour edits and lists; a drop-down list that takes no typing is drawn with Button.
    QPalette paleta = campo->palette();
    cambiar_color(paleta, QPalette::Base, fondo);
    cambiar_color(paleta, QPalette::Button, fondo);
    cambiar_color(paleta, QPalette::Text, texto);
    cambiar_color(paleta, QPalette::ButtonText, texto);
    campo->setPalette(paleta);
}

// Captions are decoded as Latin-1.
Boton* nuevo_boton(const char* texto, QWidget* padre) { return new Boton(QString::fromLatin1(texto), padre); }

Etiqueta* nueva_etiqueta(const char* texto, QWidget* padre) {
    // Plain labels fit their width to their text; the result labels made below do not, and keep
    // the size situar gives them.
    Etiqueta* etiqueta = new Etiqueta(texto, padre);
    etiqueta->ajustar_ancho_al_texto(true);
    return etiqueta;
}

// The labels that show the outcome of a file operation: fixed size, wrapped, bold as their group's caption.
Etiqueta* nueva_etiqueta_resultado(GrupoBox* grupo) {
    // Takes the group's caption font, so the outcome reads in the same bold as the group's title.
    Etiqueta* etiqueta = new Etiqueta(RESULTADO_INICIAL, grupo);
    etiqueta->setFont(grupo->fuente_titulo());
    etiqueta->setWordWrap(true);
    etiqueta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return etiqueta;
}

// fondo defaults to COLOR_CAMPO; the answer fields pass COLOR_CORRECTA for the first answer and
// COLOR_INCORRECTA for the other three.
CampoTexto* nuevo_campo(int capacidad, QWidget* padre, const QColor& fondo = COLOR_CAMPO) {
    CampoTexto* campo = new CampoTexto(capacidad, padre);
    colorear_campo(campo, fondo, COLOR_TEXTO_CAMPO);
    return campo;
}

// The fields only a file dialog fills.
CampoTexto* nuevo_campo_archivo(QWidget* padre) {
    // Capacity 0, read-only and disabled, so the user can neither type in it nor give it focus;
    // only text set by code appears.
    CampoTexto* campo = nuevo_campo(0, padre);
    campo->setReadOnly(true);
    campo->setEnabled(false);
    return campo;
}

BotonRadio* nuevo_radio(const char* texto, QWidget* padre) {
    return new BotonRadio(QString::fromLatin1(texto), padre);
}

Lista* nueva_lista(QWidget* padre) {
    Lista* lista = new Lista(padre);
    colorear_campo(lista, COLOR_CAMPO, COLOR_TEXTO_CAMPO);
    return lista;
}

ListaDesplegable* nueva_lista_desplegable(int altura_elementos, QWidget* padre) {
    ListaDesplegable* lista = new ListaDesplegable(padre);
    colorear_campo(lista, COLOR_CAMPO, COLOR_TEXTO_CAMPO);
    // Item height as given by the caller: 16 for the composer's list, 13 for the editor's.
    lista->fijar_altura_elementos(altura_elementos);
    return lista;
}

DialogoArchivo* nuevo_dialogo(const char* nombre, const char* titulo, bool para_guardar, QWidget* padre) {
    // Built once and shared by every dialog this creates.
    static const QString filtro = QStringLiteral("Libreria Quizena PSP (*.lib)|*.lib|Todos los archivos|*.*");
    auto* dialogo = new DialogoArchivo(padre, QString::fromLatin1(titulo), filtro, para_guardar);
    // Named like the controls, so that it can be looked up by object name.
    dialogo->setObjectName(QString::fromLatin1(nombre));
    return dialogo;
}

// A file-name field has no label of its own; it and its "..." are named for what they are.
void nombrar_eleccion_de_archivo(CampoTexto* campo, Boton* elegir, const char* nombre_campo) {
    // The "..." button takes a generic name and carries the field's name as its description, so
    // both pickers are told apart.
    campo->setAccessibleName(QString::fromLatin1(nombre_campo));
    elegir->setAccessibleName(QStringLiteral("Elegir archivo"));
    elegir->setAccessibleDescription(QString::fromLatin1(nombre_campo));
}

// The correct-answer buttons show no caption: each is named after its answer, so that which answer is
// right is heard as well as seen.
void rotular_respuestas(const std::array<Etiqueta*, 4>& etiquetas, const std::array<CampoTexto*, 4>& campos,
                        const std::array<BotonRadio*, 4>& correctas) {
    // rotular runs before the radio's name is read, because that name is built from the field's
    // accessible name as it stands after the call; for instance, a field named "Respuesta 2" gives
    // a radio named "Respuesta 2 correcta".
    for (std::size_t n = 0; n < 4; ++n) {
        etiquetas[n]->rotular(campos[n]);
        correctas[n]->setAccessibleName(campos[n]->accessibleName() + QStringLiteral(" correcta"));
    }
}

}  // namespace

// The order of these calls matters: controls need their group boxes, the tab chain needs every
// stop recorded, and centring uses the size fixed in construir_ventana.
TForm1::TForm1(libreria& modelo, QWidget* padre) : QWidget(padre), lib(modelo) {
    construir_ventana();
    construir_grupos();
    construir_cabecera();
    construir_nueva_libreria();
    construir_abrir_libreria();
    construir_categorias();
    construir_composicion();
    construir_edicion();
    construir_informacion();
    fijar_orden_tabulacion();
    centrar_en_pantalla();
    conectar_eventos();
    FormCreate();
}

template <class Control>
Control* TForm1::situar(Control* control, const char* nombre, const QRect& sitio, int tab) {
    control->setObjectName(QString::fromLatin1(nombre));
    control->setGeometry(sitio);
    if (tab >= 0) paradas_tab_.push_back({control, tab});
    return control;
}

void TForm1::anotar_info(const std::string& linea) {
    salida_texto->anadir(linea);
    // The copy receives the line read back from the log's last entry, in the form the log stores
    // it, not the std::string passed in; nothing is copied while no copy function is set.
    if (copia_registro_) copia_registro_(salida_texto->linea_en(salida_texto->cuenta() - 1));
}

void TForm1::copiar_registro_en(std::function<void(const QString&)> copia) {
    // Replaces any earlier copy function; an empty one stops the copying.
    copia_registro_ = std::move(copia);
}

void TForm1::FormCreate() {
    // Creates or empties a file named temporal_lib in the current working directory; if it cannot
    // be opened, nothing happens and nothing is reported.
    if (std::FILE* temporal = std::fopen("temporal_lib", "wb")) std::fclose(temporal);
}

void TForm1::construir_ventana() {
    setWindowTitle(QString::fromLatin1(TITULO_VENTANA));
    setWindowIcon(icono_programa());
    // A fixed frame: title bar with system menu and close button, no minimise or maximise, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The size is fixed, so the hard-coded geometry of every control always fits.
    setFixedSize(ANCHO, ALTO);
    setAcceptDrops(true);
    setFont(fuente_ventana(ALTO_FUENTE));
    // Without auto-fill the Window colour set below would not be painted behind the controls.
    setAutoFillBackground(true);
    QPalette paleta = palette();
    cambiar_color(paleta, QPalette::Window, COLOR_VENTANA);
    // The style's grey for disabled text is too light to read on the window's colour.
    for (QPalette::ColorRole papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        // Only the Disabled group changes; enabled text keeps the style's colours.
        paleta.setColor(QPalette::Disabled, papel, COLOR_TEXTO_DESHABILITADO);
    }
    setPalette(paleta);
}

// The six group boxes first: the other controls are placed inside them. Their tab places order the groups
// within the window.
void TForm1::construir_grupos() {
    // With the places given here, Tab goes RadioButton1 (0), RadioButton2 (1), then the contents
    // of GroupBox2 (2), GroupBox1 (3), GroupBox3 (4), GroupBox4 (5), GroupBox5 (6) and GroupBox6
    // (7).
    GroupBox3 = situar(new GrupoBox(QStringLiteral("  >  Crear nueva libreria  "), this), "GroupBox3",
                       {8, 112, 377, 89}, 4);
    // Only this group starts in the active colour, matching RadioButton1, which is selected below.
    GroupBox3->poner_color_fondo(COLOR_GRUPO_ACTIVO);
    GroupBox5 = situar(new GrupoBox(QStringLiteral("  >  Abrir libreria existente  "), this), "GroupBox5",
                       {392, 112, 377, 89}, 6);
    GroupBox5->poner_color_fondo(COLOR_VENTANA);
    GroupBox1 =
        situar(new GrupoBox(QStringLiteral("  >  Categorias  "), this), "GroupBox1", {8, 208, 377, 193}, 3);
    // Disabling a group box also disables every control inside it, so categories, editing and
    // composing start unusable.
    GroupBox1->setEnabled(false);
    GroupBox6 = situar(new GrupoBox(QStringLiteral("  > Editar preguntas creadas  "), this), "GroupBox6",
                       {392, 208, 377, 241}, 7);
    GroupBox6->setEnabled(false);
    GroupBox2 = situar(new GrupoBox(QStringLiteral("  > Crear nuevas preguntas  "), this), "GroupBox2",
                       {8, 408, 377, 217}, 2);
    GroupBox2->setEnabled(false);
    GroupBox4 =
        situar(new GrupoBox(QStringLiteral("  > Informacion  "), this), "GroupBox4", {392, 456, 377, 169}, 5);
}

void TForm1::construir_cabecera() {
    // No tab place: the pictures are not focus stops. Their sizes are the same constants the
    // picture-drawing tool draws at.
    Image1 = situar(new Imagen(this), "Image1", {QPoint(0, 0), TAMANO_TITULO});
    Image1->poner_imagen(imagen_titulo());
    Image2 = situar(new Imagen(this), "Image2", {QPoint(8, 60), TAMANO_INICIO});
    Image2->poner_imagen(imagen_inicio());
    // What the pictures show, for whoever cannot see them.
    Image1->setAccessibleName(QStringLiteral("Quizena"));
    Image2->setAccessibleName(QStringLiteral("START"));

    Label1 = situar(new Etiqueta(std::string("web:  ") + DIRECCION_WEB, this), "Label1", {408, 8, 215, 13});
    Label12 =
        situar(new Etiqueta(std::string("email: ") + DIRECCION_EMAIL, this), "Label12", {408, 24, 281, 13});
    // Both header lines get the italic window font and white text.
    for (Etiqueta* etiqueta : {Label1, Label12}) {
        etiqueta->setFont(fuente_ventana(ALTO_FUENTE, true));
        poner_color(etiqueta, QPalette::WindowText, COLOR_BLANCO);
    }

    RadioButton1 = situar(nuevo_radio("Crear nueva libreria", this), "RadioButton1", {152, 60, 113, 17}, 0);
    RadioButton2 =
        situar(nuevo_radio("Abrir libreria existente", this), "RadioButton2", {152, 76, 121, 17}, 1);
    // Selects the new-library mode to start with, which is the mode whose group is coloured
    // active.
    RadioButton1->seleccionar();
}

void TForm1::construir_nueva_libreria() {
    QWidget* grupo = GroupBox3;
    // Button7 takes tab place 0 although it sits below the file field, so Tab reaches it first
    // within the group.
    Button7 = situar(nuevo_boton("Crear archivo", grupo), "Button7", {16, 48, 97, 33}, 0);
    filename = situar(nuevo_campo_archivo(grupo), "filename", {16, 24, 289, 19}, 1);
    Button6 = situar(nuevo_boton("...", grupo), "Button6", {312, 21, 49, 25}, 2);
    // A result label is not a tab stop.
    resultado = situar(nueva_etiqueta_resultado(GroupBox3), "resultado", {120, 48, 241, 33});
    nombrar_eleccion_de_archivo(filename, Button6, "Archivo de la nueva libreria");
    SaveDialog1 = nuevo_dialogo("SaveDialog1", "Guardar libreria ...", true, this);
}

void TForm1::construir_abrir_libreria() {
    QWidget* grupo = GroupBox5;
    filename_read = situar(nuevo_campo_archivo(grupo), "filename_read", {16, 24, 289, 19}, 0);
    Button2 = situar(nuevo_boton("...", grupo), "Button2", {312, 21, 49, 25}, 1);
    // The open group itself is enabled, but its "..." and "Cargar libreria" buttons start
    // disabled.
    Button2->setEnabled(false);
    Button5 = situar(nuevo_boton("Cargar libreria", grupo), "Button5", {16, 48, 97, 33}, 2);
    Button5->setEnabled(false);
    resultado_read = situar(nueva_etiqueta_resultado(GroupBox5), "resultado_read", {120, 48, 241, 33});
    nombrar_eleccion_de_archivo(filename_read, Button2, "Archivo de la libreria existente");
    OpenDialog1 = nuevo_dialogo("OpenDialog1", "Abrir libreria existente ...", false, this);
}

void TForm1::construir_categorias() {
    QWidget* grupo = GroupBox1;
    Label8 = situar(nueva_etiqueta("Nueva categoria", grupo), "Label8", {16, 24, 79, 13});
    // The field's capacity is given as LARGO_NOMBRE - 1; nombre_edit below uses the same value.
    nueva_categoria = situar(nuevo_campo(LARGO_NOMBRE - 1, grupo), "nueva_categoria", {112, 24, 185, 19}, 0);
    Button4 = situar(nuevo_boton("Anadir", grupo), "Button4", {304, 21, 57, 25}, 1);
    Label9 = situar(nueva_etiqueta("Lista de categorias", grupo), "Label9", {16, 48, 89, 13});
    categorias = situar(nueva_lista(grupo), "categorias", {112, 48, 249, 137}, 2);
    Label10 = situar(nueva_etiqueta("Total:", grupo), "Label10", {16, 64, 27, 13});
    // Starts at "0" for an empty list.
    total = situar(nueva_etiqueta("0", grupo), "total", {48, 64, 6, 13});
    Label19 = situar(nueva_etiqueta("Editar nombre:", grupo), "Label19", {16, 80, 68, 13});
    nombre_edit = situar(nuevo_campo(LARGO_NOMBRE - 1, grupo), "nombre_edit", {16, 96, 89, 19}, 4);
    nombre_edit->setEnabled(false);
    Button14 = situar(nuevo_boton("Cambiar", grupo), "Button14", {16, 120, 75, 25}, 5);
    Button14->setEnabled(false);
    Label11 = situar(nueva_etiqueta("Check-ID:", grupo), "Label11", {16, 150, 48, 13});
    Label11->setWordWrap(true);
    // Tab order in this group: nueva_categoria, Button4, categorias, checkid, nombre_edit,
    // Button14, so checkid comes before the fields above it.
    checkid = situar(new CampoCheckid(grupo), "checkid", {16, 166, 41, 19}, 3);
    const QPalette sistema = QApplication::palette();
    // Unlike the other fields, checkid takes the application's default Base and Text colours
    // instead of COLOR_CAMPO.
    colorear_campo(checkid, sistema.color(QPalette::Base), sistema.color(QPalette::Text));

    Label8->rotular(nueva_categoria);
    Label9->rotular(categorias);
    Label19->rotular(nombre_edit);
    Label11->rotular(checkid);
}

void TForm1::construir_composicion() {
    QWidget* grupo = GroupBox2;
    Label2 = situar(nueva_etiqueta("Pregunta", grupo), "Label2", {16, 28, 43, 13});
    pregunta = situar(nuevo_campo(LARGO_PREGUNTA - 1, grupo), "pregunta", {88, 22, 265, 19}, 0);
    Label3 = situar(nueva_etiqueta("Categoria", grupo), "Label3", {16, 52, 45, 13});
    // Tab place 11 puts the category list near the end of this group: pregunta, the four answers,
    // Button1, Button3, correcta2 to correcta4, correcta1, this list, then Button8.
    categoria_seleccionada =
        situar(nueva_lista_desplegable(16, grupo), "categoria_seleccionada", {88, 45, 265, 22}, 11);

    Label4 = situar(nueva_etiqueta("Respuesta 1", grupo), "Label4", {16, 76, 60, 13});
    respuesta1 =
        situar(nuevo_campo(LARGO_RESPUESTA - 1, grupo, COLOR_CORRECTA), "respuesta1", {88, 70, 241, 19}, 1);
    Label5 = situar(nueva_etiqueta("Respuesta 2", grupo), "Label5", {16, 100, 60, 13});
    respuesta2 =
        situar(nuevo_campo(LARGO_RESPUESTA - 1, grupo, COLOR_INCORRECTA), "respuesta2", {88, 94, 241, 19}, 2);
    Label6 = situar(nueva_etiqueta("Respuesta 3", grupo), "Label6", {16, 124, 60, 13});
    respuesta3 = situar(nuevo_campo(LARGO_RESPUESTA - 1, grupo, COLOR_INCORRECTA), "respuesta3",
                        {88, 118, 241, 19}, 3);
    Label7 = situar(nueva_etiqueta("Respuesta 4", grupo), "Label7", {16, 148, 60, 13});
    respuesta4 = situar(nuevo_campo(LARGO_RESPUESTA - 1, grupo, COLOR_INCORRECTA), "respuesta4",
                        {88, 142, 241, 19}, 4);

    // The captions do not fit: only the circles show.
    correcta1 = situar(nuevo_radio("correcta1", grupo), "correcta1", {335, 72, 18, 17}, 10);
    correcta2 = situar(nuevo_radio("correcta2", grupo), "correcta2", {335, 96, 18, 17}, 7);
    correcta3 = situar(nuevo_radio("correcta3", grupo), "correcta3", {335, 120, 18, 17}, 8);
    correcta4 = situar(nuevo_radio("correcta4", grupo), "correcta4", {335, 144, 18, 17}, 9);
    // The first answer starts marked correct, matching the COLOR_CORRECTA background of
    // respuesta1.
    correcta1->seleccionar();

    Label2->rotular(pregunta);
    Label3->rotular(categoria_seleccionada);
    // The field and radio arrays returned here have to be in answer order, so that each label
    // names its own field and radio.
    rotular_respuestas({Label4, Label5, Label6, Label7}, respuestas_composicion(), correctas_composicion());

    Button1 = situar(nuevo_boton("Anadir pregunta", grupo), "Button1", {16, 173, 169, 33}, 5);
    Button1->setEnabled(false);
    // Button3 and Button8 share one place; only the one of the current mode is visible.
    Button3 = situar(nuevo_boton("Finalizar archivo", grupo), "Button3", {192, 173, 169, 33}, 6);
    Button3->setEnabled(false);
    // Hidden at first, as only Button3's mode is current at the start.
    Button8 = situar(nuevo_boton("Finalizar archivo", grupo), "Button8", {192, 173, 169, 33}, 12);
    Button8->setEnabled(false);
    Button8->hide();
}

void TForm1::construir_edicion() {
    QWidget* grupo = GroupBox6;
    Label13 = situar(nueva_etiqueta("Pregunta", grupo), "Label13", {16, 28, 43, 13});
    pregunta_edit = situar(nuevo_campo(LARGO_PREGUNTA - 1, grupo), "pregunta_edit", {88, 24, 265, 19}, 0);
    Label14 = situar(nueva_etiqueta("Categoria", grupo), "Label14", {16, 52, 45, 13});
    // Here the category list comes right after the four answers (place 5) and before the four
    // radios (6 to 9).
    categoria_edit = situar(nueva_lista_desplegable(13, grupo), "categoria_edit", {88, 45, 265, 19}, 5);

    Label15 = situar(nueva_etiqueta("Respuesta 1", grupo), "Label15", {16, 76, 60, 13});
    respuesta1_edit = situar(nuevo_campo(LARGO_RESPUESTA - 1, grupo, COLOR_CORRECTA), "respuesta1_edit",
                             {88, 72, 241, 19}, 1);
    Label16 = situar(nueva_etiqueta("Respuesta 2", grupo), "Label16", {16, 100, 60, 13});
    respuesta2_edit = situar(nuevo_campo(LARGO_RESPUESTA - 1, grupo, COLOR_INCORRECTA), "respuesta2_edit",
                             {88, 96, 241, 19}, 2);
    Label17 = situar(nueva_etiqueta("Respuesta 3", grupo), "Label17", {16, 124, 60, 13});
    respuesta3_edit = situar(nuevo_campo(LARGO_RESPUESTA - 1, grupo, COLOR_INCORRECTA), "respuesta3_edit",
                             {88, 120, 241, 19}, 3);
    Label18 = situar(nueva_etiqueta("Respuesta 4", grupo), "Label18", {16, 148, 60, 13});
    respuesta4_edit = situar(nuevo_campo(LARGO_RESPUESTA - 1, grupo, COLOR_INCORRECTA), "respuesta4_edit",
                             {88, 144, 241, 19}, 4);

    // Empty captions; the names these radios carry come from rotular_respuestas below.
    correcta1_edit = situar(nuevo_radio("", grupo), "correcta1_edit", {336, 72, 16, 17}, 6);
    correcta2_edit = situar(nuevo_radio("", grupo), "correcta2_edit", {336, 96, 16, 17}, 7);
    correcta3_edit = situar(nuevo_radio("", grupo), "correcta3_edit", {336, 120, 16, 17}, 8);
    correcta4_edit = situar(nuevo_radio("", grupo), "correcta4_edit", {336, 144, 16, 17}, 9);
    correcta1_edit->seleccionar();

    Label13->rotular(pregunta_edit);
    Label14->rotular(categoria_edit);
    rotular_respuestas({Label15, Label16, Label17, Label18}, respuestas_edicion(), correctas_edicion());
    // The editor's fields carry the composer's names; the description tells them apart.
    for (QWidget* control : std::initializer_list<QWidget*>{
             pregunta_edit, categoria_edit, respuesta1_edit, respuesta2_edit, respuesta3_edit,
             respuesta4_edit, correcta1_edit, correcta2_edit, correcta3_edit, correcta4_edit}) {
        control->setAccessibleDescription(QStringLiteral("pregunta guardada"));
    }

    // The placeholder text is never shown as is: the label starts hidden.
    num_pregunta =
        situar(nueva_etiqueta("> Editando pregunta XX de YY", grupo), "num_pregunta", {24, 176, 145, 13});
    num_pregunta->hide();
    Button9 = situar(nuevo_boton("<", grupo), "Button9", {24, 200, 41, 25}, 10);
    // Tab places continue 10 to 14 along the row: "<", ">", Aplicar, Restaurar, Eliminar.
    Button10 = situar(nuevo_boton(">", grupo), "Button10", {72, 200, 41, 25}, 11);
    Button9->setAccessibleName(QStringLiteral("Pregunta anterior"));
    Button10->setAccessibleName(QStringLiteral("Pregunta siguiente"));
    Button11 = situar(nuevo_boton("Aplicar", grupo), "Button11", {120, 200, 75, 25}, 12);
    Button12 = situar(nuevo_boton("Restaurar", grupo), "Button12", {200, 200, 75, 25}, 13);
    // "Eliminar" has no operation behind it and stays disabled.
    Button13 = situar(nuevo_boton("Eliminar", grupo), "Button13", {280, 200, 75, 25}, 14);
    Button13->setEnabled(false);
}

void TForm1::construir_informacion() {
    // The information log, where every step the user takes is reported.
    salida_texto = situar(new ListaRegistro(GroupBox4), "salida_texto", {8, 24, 361, 128}, 0);
    // The log uses a larger font than the rest of the window.
    salida_texto->setFont(fuente_ventana(ALTO_FUENTE_INFORMACION));
    salida_texto->setFrameShape(QFrame::NoFrame);
    // Coloured like the window and frameless, so the log blends into its group.
    colorear_campo(salida_texto, COLOR_VENTANA, COLOR_TEXTO_INFO);
    salida_texto->setAccessibleName(QStringLiteral("Informacion"));
}

// Tab moves through the window's own controls and group boxes in their tab places; inside a group box it
// moves through the group's controls in theirs before going on to the next place of the window.
void TForm1::fijar_orden_tabulacion() {
    std::vector<QWidget*> cadena;
    // Gathers the stops depth-first, starting from the window itself.
    anadir_cadena_tab(this, cadena);
    // Links each stop to the next; a chain of n stops makes n - 1 calls, and one stop or none
    // makes no call.
    for (std::size_t i = 1; i < cadena.size(); ++i) setTabOrder(cadena[i - 1], cadena[i]);
}

void TForm1::anadir_cadena_tab(QWidget* padre, std::vector<QWidget*>& cadena) const {
    std::vector<ParadaTab> hijos;
    // Keeps only stops whose direct parent is padre; a stop is reached only if its parent is the
    // window or a recorded group box.
    std::copy_if(paradas_tab_.begin(), paradas_tab_.end(), std::back_inserter(hijos),
                 [padre](const ParadaTab& parada) { return parada.control->parentWidget() == padre; });
    std::sort(hijos.begin(), hijos.end(),
              [](const ParadaTab& a, const ParadaTab& b) { return a.orden < b.orden; });
    for (const ParadaTab& parada : hijos) {
        // A group box stands in for its contents: its own stops are spliced in at its place, and
        // the box itself is not a stop.
        if (qobject_cast<GrupoBox*>(parada.control) != nullptr) {
            anadir_cadena_tab(parada.control, cadena);
        } else {
            cadena.push_back(parada.control);
        }
    }
}

void TForm1::centrar_en_pantalla() {
    // screen() can be null before the window is shown, so the primary screen is used then; with
    // neither, the window keeps its position.
    const QScreen* pantalla = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (pantalla == nullptr) return;
    // The client area is centred; the system adds its frame around it.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), pantalla->availableGeometry()));
}

}  // namespace quizena
