// The window as it opens: every control in its place with its text and state, the frame, colours, fonts,
// pictures and tab order.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "tests/ui/ventana_en_pruebas.h"
#include "ui/colores.h"
#include "ui/textos_ventana.h"

namespace quizena {

namespace {

namespace fs = std::filesystem;

// One control as the window opens.
struct Control {
    // The object name looked up in the window; each must match exactly one control.
    const char* nombre;
    // The full class name as the meta-object reports it, namespace included.
    const char* clase;
    const char* padre;  // the group box's name; none for the window itself
    // Geometry relative to the parent, as QWidget::geometry gives it.
    QRect sitio;
    // Compared through texto_de; kinds with no text there, such as images and lists, carry an
    // empty string.
    const char* texto;
    // The control's own enabled flag; it can be true while the control still takes no input
    // because its group is disabled.
    bool habilitado_propio;
    // What isEnabled reports, false whenever any ancestor is disabled, as for Button4 inside the
    // disabled GroupBox1.
    bool habilitado_efectivo;
    // What isVisible reports, which needs the control and every ancestor shown.
    bool visible;
};

// Picks the text a user sees for each kind: a button's or label's caption, a field's contents, a
// group's title or a drop-down's current entry; any other kind gives an empty string.
QString texto_de(const QWidget* control) {
    if (auto* boton = qobject_cast<const QAbstractButton*>(control)) return boton->text();
    if (auto* etiqueta = qobject_cast<const QLabel*>(control)) return etiqueta->text();
    if (auto* campo = qobject_cast<const QLineEdit*>(control)) return campo->text();
    if (auto* grupo = qobject_cast<const QGroupBox*>(control)) return grupo->title();
    // For a drop-down this is the current entry, empty while it holds no entries.
    if (auto* lista = qobject_cast<const QComboBox*>(control)) return lista->currentText();
    return {};
}

// Kinds of control, as the layer names them (its classes, in the project's namespace).
constexpr char IMG[] = "quizena::Imagen", ETQ[] = "quizena::Etiqueta", RAD[] = "quizena::BotonRadio",
               GRP[] = "quizena::GrupoBox", BTN[] = "quizena::Boton", CAM[] = "quizena::CampoTexto",
               LST[] = "quizena::Lista", DES[] = "quizena::ListaDesplegable", CHK[] = "quizena::CampoCheckid",
               REG[] = "quizena::ListaRegistro";
// One-letter names keep the table's three boolean columns narrow enough to read in line.
constexpr bool S = true, N = false;

// clang-format off
std::vector<Control> controles_al_abrir() {
    // A null parent, w, marks a control placed directly on the window rather than in a group.
    const char *w = nullptr, *g1 = "GroupBox1", *g2 = "GroupBox2", *g3 = "GroupBox3", *g4 = "GroupBox4",
               *g5 = "GroupBox5", *g6 = "GroupBox6";
    // Button3 and Button8 share place and text; only the visibility column tells them apart, and
    // only Button3 is shown. Controls in GroupBox1, GroupBox2 and GroupBox6 have their own flag
    // set but take no input, because their groups open disabled.
    return {
        // name, kind, parent, left/top/width/height, text, own enabled, takes input, visible
        {"Image1", IMG, w, {0, 0, 394, 50}, "", S, S, S},
        {"Image2", IMG, w, {8, 60, 137, 41}, "", S, S, S},
        {"Label1", ETQ, w, {408, 8, 215, 13}, "web:  www.example.org/quizena", S, S, S},
        {"Label12", ETQ, w, {408, 24, 281, 13}, "email: quizena@example.org", S, S, S},
        {"RadioButton1", RAD, w, {152, 60, 113, 17}, "Crear nueva libreria", S, S, S},
        {"RadioButton2", RAD, w, {152, 76, 121, 17}, "Abrir libreria existente", S, S, S},
        {"GroupBox3", GRP, w, {8, 112, 377, 89}, "  >  Crear nueva libreria  ", S, S, S},
        {"GroupBox5", GRP, w, {392, 112, 377, 89}, "  >  Abrir libreria existente  ", S, S, S},
        {"GroupBox1", GRP, w, {8, 208, 377, 193}, "  >  Categorias  ", N, N, S},
        {"GroupBox6", GRP, w, {392, 208, 377, 241}, "  > Editar preguntas creadas  ", N, N, S},
        {"GroupBox2", GRP, w, {8, 408, 377, 217}, "  > Crear nuevas preguntas  ", N, N, S},
        {"GroupBox4", GRP, w, {392, 456, 377, 169}, "  > Informacion  ", S, S, S},

        {"Button7", BTN, g3, {16, 48, 97, 33}, "Crear archivo", S, S, S},
        {"filename", CAM, g3, {16, 24, 289, 19}, "", N, N, S},
        {"Button6", BTN, g3, {312, 21, 49, 25}, "...", S, S, S},
        {"resultado", ETQ, g3, {120, 48, 241, 33}, "              ", S, S, S},

        {"filename_read", CAM, g5, {16, 24, 289, 19}, "", N, N, S},
        {"Button2", BTN, g5, {312, 21, 49, 25}, "...", N, N, S},
        {"Button5", BTN, g5, {16, 48, 97, 33}, "Cargar libreria", N, N, S},
        {"resultado_read", ETQ, g5, {120, 48, 241, 33}, "              ", S, S, S},

        {"Label8", ETQ, g1, {16, 24, 79, 13}, "Nueva categoria", S, N, S},
        {"nueva_categoria", CAM, g1, {112, 24, 185, 19}, "", S, N, S},
        {"Button4", BTN, g1, {304, 21, 57, 25}, "Anadir", S, N, S},
        {"Label9", ETQ, g1, {16, 48, 89, 13}, "Lista de categorias", S, N, S},
        {"categorias", LST, g1, {112, 48, 249, 137}, "", S, N, S},
        {"Label10", ETQ, g1, {16, 64, 27, 13}, "Total:", S, N, S},
        {"total", ETQ, g1, {48, 64, 6, 13}, "0", S, N, S},
        {"Label19", ETQ, g1, {16, 80, 68, 13}, "Editar nombre:", S, N, S},
        {"nombre_edit", CAM, g1, {16, 96, 89, 19}, "", N, N, S},
        {"Button14", BTN, g1, {16, 120, 75, 25}, "Cambiar", N, N, S},
        {"Label11", ETQ, g1, {16, 150, 48, 13}, "Check-ID:", S, N, S},
        {"checkid", CHK, g1, {16, 166, 41, 19}, "12349", S, N, S},

        {"Label2", ETQ, g2, {16, 28, 43, 13}, "Pregunta", S, N, S},
        {"pregunta", CAM, g2, {88, 22, 265, 19}, "", S, N, S},
        {"Label3", ETQ, g2, {16, 52, 45, 13}, "Categoria", S, N, S},
        {"categoria_seleccionada", DES, g2, {88, 45, 265, 22}, "", S, N, S},
        {"Label4", ETQ, g2, {16, 76, 60, 13}, "Respuesta 1", S, N, S},
        {"respuesta1", CAM, g2, {88, 70, 241, 19}, "", S, N, S},
        {"Label5", ETQ, g2, {16, 100, 60, 13}, "Respuesta 2", S, N, S},
        {"respuesta2", CAM, g2, {88, 94, 241, 19}, "", S, N, S},
        {"Label6", ETQ, g2, {16, 124, 60, 13}, "Respuesta 3", S, N, S},
        {"respuesta3", CAM, g2, {88, 118, 241, 19}, "", S, N, S},
        {"Label7", ETQ, g2, {16, 148, 60, 13}, "Respuesta 4", S, N, S},
        {"respuesta4", CAM, g2, {88, 142, 241, 19}, "", S, N, S},
        {"correcta1", RAD, g2, {335, 72, 18, 17}, "correcta1", S, N, S},
        {"correcta2", RAD, g2, {335, 96, 18, 17}, "correcta2", S, N, S},
        {"correcta3", RAD, g2, {335, 120, 18, 17}, "correcta3", S, N, S},
        {"correcta4", RAD, g2, {335, 144, 18, 17}, "correcta4", S, N, S},
        {"Button1", BTN, g2, {16, 173, 169, 33}, "Anadir pregunta", N, N, S},
        {"Button3", BTN, g2, {192, 173, 169, 33}, "Finalizar archivo", N, N, S},
        {"Button8", BTN, g2, {192, 173, 169, 33}, "Finalizar archivo", N, N, N},

        {"Label13", ETQ, g6, {16, 28, 43, 13}, "Pregunta", S, N, S},
        {"pregunta_edit", CAM, g6, {88, 24, 265, 19}, "", S, N, S},
        {"Label14", ETQ, g6, {16, 52, 45, 13}, "Categoria", S, N, S},
        {"categoria_edit", DES, g6, {88, 45, 265, 19}, "", S, N, S},
        {"Label15", ETQ, g6, {16, 76, 60, 13}, "Respuesta 1", S, N, S},
        {"respuesta1_edit", CAM, g6, {88, 72, 241, 19}, "", S, N, S},
        {"Label16", ETQ, g6, {16, 100, 60, 13}, "Respuesta 2", S, N, S},
        {"respuesta2_edit", CAM, g6, {88, 96, 241, 19}, "", S, N, S},
        {"Label17", ETQ, g6, {16, 124, 60, 13}, "Respuesta 3", S, N, S},
        {"respuesta3_edit", CAM, g6, {88, 120, 241, 19}, "", S, N, S},
        {"Label18", ETQ, g6, {16, 148, 60, 13}, "Respuesta 4", S, N, S},
        {"respuesta4_edit", CAM, g6, {88, 144, 241, 19}, "", S, N, S},
        {"correcta1_edit", RAD, g6, {336, 72, 16, 17}, "", S, N, S},
        {"correcta2_edit", RAD, g6, {336, 96, 16, 17}, "", S, N, S},
        {"correcta3_edit", RAD, g6, {336, 120, 16, 17}, "", S, N, S},
        {"correcta4_edit", RAD, g6, {336, 144, 16, 17}, "", S, N, S},
        {"num_pregunta", ETQ, g6, {24, 176, 145, 13}, "> Editando pregunta XX de YY",
         S, N, N},
        {"Button9", BTN, g6, {24, 200, 41, 25}, "<", S, N, S},
        {"Button10", BTN, g6, {72, 200, 41, 25}, ">", S, N, S},
        {"Button11", BTN, g6, {120, 200, 75, 25}, "Aplicar", S, N, S},
        {"Button12", BTN, g6, {200, 200, 75, 25}, "Restaurar", S, N, S},
        {"Button13", BTN, g6, {280, 200, 75, 25}, "Eliminar", N, N, S},

        {"salida_texto", REG, g4, {8, 24, 361, 128}, "", S, S, S},
    };
}
// clang-format on

// The files inside `carpeta` that this process holds open.
std::vector<fs::path> abiertos_en(const fs::path& carpeta) {
    // Each open descriptor of the process appears as a symbolic link whose target is the path of
    // what it refers to.
    std::vector<fs::path> abiertos;
    for (const fs::directory_entry& descriptor : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // The error-code overload keeps a descriptor that cannot be read as a link, or closes
        // during the walk, from throwing; such entries are skipped.
        const fs::path destino = fs::read_symlink(descriptor.path(), error);
        // The added slash keeps a sibling folder whose name merely starts with the same text from
        // matching; link targets are resolved paths, so the folder passed in must be resolved too.
        if (!error && destino.string().starts_with(carpeta.string() + "/")) abiertos.push_back(destino);
    }
    return abiertos;
}

// Window tests that read pixels from one grab of the window, taken on first use.
class VentanaInicial : public VentanaEnPruebas {
protected:
    // The colour the user sees at a point of a control.
    QColor color_en(const QWidget* control, QPoint punto) {
        // Grabbed once and cached, so every colour read in one test comes from the window as it
        // looked at the first read.
        if (captura_.isNull()) captura_ = form_->grab().toImage();
        // mapTo turns the control's point into window coordinates, where the grabbed image's
        // pixels lie.
        return captura_.pixelColor(control->mapTo(form_.get(), punto));
    }

    // The colour inside an edit, right of any text and clear of the frame.
    QColor fondo_de_campo(const QWidget* campo) {
        // Five pixels in from the right edge at mid height: right of left-aligned text and inside
        // the frame; for a 185×19 field that is point (180, 9).
        return color_en(campo, {campo->width() - 5, campo->height() / 2});
    }

    // Null until color_en first runs in a test.
    QImage captura_;
};

}  // namespace

TEST_F(VentanaInicial, CadaControlEnSuSitioConSuTextoYSuEstado) {
    const std::vector<Control> tabla = controles_al_abrir();
    for (const Control& fila : tabla) {
        // Every failure inside the loop is tagged with the control's name.
        SCOPED_TRACE(fila.nombre);
        // Each name finds one control: the name is how everything outside the window reaches it.
        const QList<QWidget*> con_el_nombre = form_->findChildren<QWidget*>(QLatin1String(fila.nombre));
        // findChildren searches every depth, so a control nested anywhere counts; this assertion
        // ends the whole test at the first row that fails it.
        ASSERT_EQ(con_el_nombre.size(), 1);
        const QWidget* hallado = con_el_nombre.front();
        // The class name includes the namespace, which is why the kind constants carry the prefix.
        EXPECT_STREQ(hallado->metaObject()->className(), fila.clase);
        const QWidget* padre = form_.get();
        // Controls listed in a group must have that group box as their direct parent, not just as
        // an ancestor.
        if (fila.padre != nullptr) padre = control<GrupoBox>(fila.padre);
        EXPECT_EQ(hallado->parentWidget(), padre);
        EXPECT_EQ(hallado->geometry(), fila.sitio);
        EXPECT_EQ(texto_de(hallado), QLatin1String(fila.texto));
        EXPECT_EQ(habilitado_propio(hallado), fila.habilitado_propio);
        // Button4's own flag is set, but GroupBox1 is disabled, so this reads false, as its row
        // expects.
        EXPECT_EQ(hallado->isEnabled(), fila.habilitado_efectivo);
        EXPECT_EQ(hallado->isVisible(), fila.visible);
    }
    // No other control of the layer's kinds: the table covers the whole window.
    const QStringList clases = {IMG, ETQ, RAD, GRP, BTN, CAM, LST, DES, CHK, REG};
    QStringList de_mas;
    // All descendants, including Qt's internal children of composite controls; only those whose
    // class is one of the project's kinds are checked, so the internal ones are ignored.
    for (const QWidget* hijo : form_->findChildren<QWidget*>()) {
        const bool en_tabla = std::any_of(tabla.begin(), tabla.end(), [hijo](const Control& fila) {
            return hijo->objectName() == QLatin1String(fila.nombre);
        });
        if (!en_tabla && clases.contains(QLatin1String(hijo->metaObject()->className()))) {
            de_mas << hijo->objectName();
        }
    }
    // Comparing with an empty list prints the names of any extra controls when it fails.
    EXPECT_EQ(de_mas, QStringList());
}

TEST_F(VentanaInicial, SeleccionesYListasAlAbrir) {
    const std::vector<std::pair<const char*, bool>> radios = {
        {"RadioButton1", true},    {"RadioButton2", false},   {"correcta1", true},
        {"correcta2", false},      {"correcta3", false},      {"correcta4", false},
        {"correcta1_edit", true},  {"correcta2_edit", false}, {"correcta3_edit", false},
        {"correcta4_edit", false},
    };
    for (const auto& [radio, seleccionado] : radios) {
        // In each radio group only the first button starts selected.
        EXPECT_EQ(control<BotonRadio>(radio)->seleccionado(), seleccionado) << radio;
    }
    EXPECT_EQ(control<Lista>("categorias")->cuenta(), 0);
    // -1 means no row is selected.
    EXPECT_EQ(control<Lista>("categorias")->seleccion(), -1);
    EXPECT_EQ(control<ListaRegistro>("salida_texto")->cuenta(), 0);
    EXPECT_EQ(control<ListaRegistro>("salida_texto")->seleccion(), -1);
    for (const ListaDesplegable* lista :
         {control<ListaDesplegable>("categoria_seleccionada"), control<ListaDesplegable>("categoria_edit")}) {
        EXPECT_EQ(lista->cuenta(), 0);
        EXPECT_EQ(lista->seleccion(), -1);
        // Not editable, so a category can only be picked, never typed.
        EXPECT_FALSE(lista->isEditable());
    }
    EXPECT_EQ(control<CampoCheckid>("checkid")->texto(), "12349");
    EXPECT_TRUE(control<CampoTexto>("filename")->isReadOnly());
    EXPECT_TRUE(control<CampoTexto>("filename_read")->isReadOnly());
    // "temporal_lib", made as the window opens, is closed again: no file is held open before the user asks.
    EXPECT_EQ(abiertos_en(fs::canonical(carpeta_.ruta())), std::vector<fs::path>());
}

TEST_F(VentanaInicial, LosDialogosDeArchivo) {
    // Pairs of description and pattern separated by bars; both dialogs share the same filter.
    const QString filtro = QStringLiteral("Libreria Quizena PSP (*.lib)|*.lib|Todos los archivos|*.*");
    EXPECT_EQ(control<DialogoArchivo>("SaveDialog1")->titulo(), QStringLiteral("Guardar libreria ..."));
    EXPECT_EQ(control<DialogoArchivo>("SaveDialog1")->filtro(), filtro);
    EXPECT_TRUE(control<DialogoArchivo>("SaveDialog1")->para_guardar());
    EXPECT_EQ(control<DialogoArchivo>("OpenDialog1")->titulo(),
              QStringLiteral("Abrir libreria existente ..."));
    EXPECT_EQ(control<DialogoArchivo>("OpenDialog1")->filtro(), filtro);
    EXPECT_FALSE(control<DialogoArchivo>("OpenDialog1")->para_guardar());
    // Neither dialog has a file name before the user picks one.
    EXPECT_EQ(control<DialogoArchivo>("SaveDialog1")->nombre_archivo(), QString());
    EXPECT_EQ(control<DialogoArchivo>("OpenDialog1")->nombre_archivo(), QString());
}

TEST_F(VentanaInicial, MarcoTamanoTituloYPosicion) {
    EXPECT_TRUE(form_->isWindow());
    // The version is the project's, as the build knows it.
    EXPECT_EQ(form_->windowTitle(),
              QStringLiteral("Editor Librerias Quizena - Arbelio 2010 - version: " QUIZENA_VERSION_PROYECTO
                             " beta"));
    // Size, minimum and maximum are all equal, so the window cannot be resized.
    EXPECT_EQ(form_->size(), QSize(777, 634));
    EXPECT_EQ(form_->minimumSize(), QSize(777, 634));
    EXPECT_EQ(form_->maximumSize(), QSize(777, 634));

    const Qt::WindowFlags marco = form_->windowFlags();
    EXPECT_TRUE(marco.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(marco.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(marco.testFlag(Qt::WindowCloseButtonHint));
    // With CustomizeWindowHint set, only the hints given are shown, which leaves out minimize and
    // maximize.
    EXPECT_FALSE(marco.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(marco.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(marco.testFlag(Qt::CustomizeWindowHint));  // only the hints asked for

    const QPoint centro_pantalla = form_->screen()->availableGeometry().center();
    // A total distance of 1 allows for the integer halving in QRect::center on both rectangles.
    EXPECT_LE((form_->geometry().center() - centro_pantalla).manhattanLength(), 1);
}

// The title bar shows the same icon the desktop installs, drawn for each size it asks for rather than scaled.
TEST_F(VentanaInicial, IconoDelPrograma) {
    const QIcon icono = form_->windowIcon();
    ASSERT_FALSE(icono.isNull());
    // One check per size the icon must provide, from 16 to 256 pixels square.
    for (const int lado : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(lado);
        const QSize tamano(lado, lado);
        // Each size is listed as available, so it is drawn at that size rather than scaled from
        // another.
        EXPECT_TRUE(icono.availableSizes().contains(tamano));
        const QImage instalado(QStringLiteral(QUIZENA_CARPETA_ICONOS "/quizena-%1.png").arg(lado));
        // A missing file loads as a null 0×0 image, so this stops the size before any pixel
        // comparison.
        ASSERT_EQ(instalado.size(), tamano);
        // Both through a pixmap, so both take the display's pixel format the same way.
        EXPECT_TRUE(icono.pixmap(tamano).toImage() == QPixmap::fromImage(instalado).toImage());
    }
}

TEST_F(VentanaInicial, ColoresQueSeVen) {
    // (600, 80) lies right of the radio buttons, below the two labels and above the groups, where
    // only the window's background shows.
    EXPECT_EQ(color_en(form_.get(), {600, 80}), QColor(156, 182, 181));                   // window
    // GroupBox3 shows the active group's colour because RadioButton1 starts selected; (8, 60) lies
    // left of its controls and below its title.
    EXPECT_EQ(color_en(control<GrupoBox>("GroupBox3"), {8, 60}), QColor(158, 219, 155));  // active mode group
    EXPECT_EQ(color_en(control<GrupoBox>("GroupBox5"), {8, 60}), QColor(156, 182, 181));
    EXPECT_EQ(color_en(control<GrupoBox>("GroupBox1"), {8, 60}), QColor(156, 182, 181));
    EXPECT_EQ(fondo_de_campo(control<CampoTexto>("nueva_categoria")), QColor(206, 215, 215));
    EXPECT_EQ(fondo_de_campo(control<CampoTexto>("pregunta_edit")), QColor(206, 215, 215));
    // Answer 1's fields are green because correcta1 and correcta1_edit start selected; the other
    // answers show the pink below.
    EXPECT_EQ(fondo_de_campo(control<CampoTexto>("respuesta1")), QColor(119, 255, 119));
    EXPECT_EQ(fondo_de_campo(control<CampoTexto>("respuesta1_edit")), QColor(119, 255, 119));
    for (const CampoTexto* incorrecta :
         {control<CampoTexto>("respuesta2"), control<CampoTexto>("respuesta3"),
          control<CampoTexto>("respuesta4"), control<CampoTexto>("respuesta4_edit")}) {
        EXPECT_EQ(fondo_de_campo(incorrecta), QColor(255, 159, 159))
            << incorrecta->objectName().toStdString();
    }
    // The check-ID field keeps a white background unlike the other fields.
    EXPECT_EQ(fondo_de_campo(control<CampoCheckid>("checkid")), QColor(Qt::white));
    // The log is empty and frameless, so a point inside it shows the window's colour.
    EXPECT_EQ(color_en(control<ListaRegistro>("salida_texto"), {180, 64}), QColor(156, 182, 181));
}

TEST_F(VentanaInicial, ColoresDeTextoYDeFondoDeLosCampos) {
    // The colours held by the controls are compared with the named constants, alongside the pixel
    // reads above.
    EXPECT_EQ(control<GrupoBox>("GroupBox3")->color_fondo(), COLOR_GRUPO_ACTIVO);
    EXPECT_EQ(control<GrupoBox>("GroupBox5")->color_fondo(), COLOR_VENTANA);
    EXPECT_EQ(control<CampoTexto>("respuesta1")->color_fondo(), COLOR_CORRECTA);
    EXPECT_EQ(control<CampoTexto>("respuesta2_edit")->color_fondo(), COLOR_INCORRECTA);
    for (const QWidget* campo : std::initializer_list<const QWidget*>{
             control<CampoTexto>("nueva_categoria"), control<Lista>("categorias"),
             control<ListaDesplegable>("categoria_seleccionada"), control<CampoTexto>("pregunta"),
             control<CampoTexto>("respuesta3"), control<CampoTexto>("respuesta4_edit"),
             control<ListaDesplegable>("categoria_edit"), control<CampoTexto>("nombre_edit"),
             control<CampoTexto>("filename")}) {
        // The text colour of the active palette group, used while the window has focus.
        EXPECT_EQ(campo->palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 160))
            << campo->objectName().toStdString();
    }
    EXPECT_EQ(control<ListaRegistro>("salida_texto")->palette().color(QPalette::Active, QPalette::Text),
              QColor(1, 77, 90));
    // No frame is what lets the log blend into the window in the pixel test above.
    EXPECT_EQ(control<ListaRegistro>("salida_texto")->frameShape(), QFrame::NoFrame);
    for (const Etiqueta* etiqueta : {control<Etiqueta>("Label1"), control<Etiqueta>("Label12")}) {
        // The two header labels are white and bold.
        EXPECT_EQ(etiqueta->palette().color(QPalette::WindowText), QColor(Qt::white));
        EXPECT_TRUE(etiqueta->font().bold());
    }
}

TEST_F(VentanaInicial, Fuentes) {
    const QFont ventana = form_->font();
    EXPECT_EQ(ventana.families().value(0), QStringLiteral("MS Sans Serif"));
    // Pixel size, not point size, so the height does not depend on the screen's resolution.
    EXPECT_EQ(ventana.pixelSize(), 11);
    EXPECT_FALSE(ventana.bold());
    // QFontInfo reports the family actually used; where the requested family is missing, the one
    // fallback accepted below is allowed instead.
    const QString resuelta = QFontInfo(control<Etiqueta>("Label8")->font()).family();
    EXPECT_TRUE(resuelta == QStringLiteral("MS Sans Serif") || resuelta == QStringLiteral("DejaVu Sans"))
        << resuelta.toStdString();

    for (const GrupoBox* grupo :
         {control<GrupoBox>("GroupBox1"), control<GrupoBox>("GroupBox2"), control<GrupoBox>("GroupBox3"),
          control<GrupoBox>("GroupBox4"), control<GrupoBox>("GroupBox5"), control<GrupoBox>("GroupBox6")}) {
        // Group titles are bold through their own title font, while the controls inside keep the
        // normal weight checked below.
        EXPECT_TRUE(grupo->fuente_titulo().bold()) << grupo->objectName().toStdString();
    }
    for (const QWidget* normal : std::initializer_list<const QWidget*>{
             control<Etiqueta>("Label8"), control<Boton>("Button4"), control<CampoTexto>("nueva_categoria"),
             control<Lista>("categorias"), control<CampoTexto>("pregunta_edit"), control<Boton>("Button7"),
             control<BotonRadio>("correcta1"), control<BotonRadio>("RadioButton1"),
             control<ListaDesplegable>("categoria_edit")}) {
        EXPECT_FALSE(normal->font().bold()) << normal->objectName().toStdString();
        EXPECT_EQ(normal->font().pixelSize(), 11) << normal->objectName().toStdString();
    }
    EXPECT_TRUE(control<Etiqueta>("resultado")->font().bold());
    EXPECT_TRUE(control<Etiqueta>("resultado_read")->font().bold());
    // The result label wraps long messages inside its fixed 241×33 area.
    EXPECT_TRUE(control<Etiqueta>("resultado")->wordWrap());
    // The log uses a larger 13-pixel font than the 11 pixels of the rest of the window.
    EXPECT_EQ(control<ListaRegistro>("salida_texto")->font().pixelSize(), 13);
    EXPECT_FALSE(control<ListaRegistro>("salida_texto")->font().bold());
}

TEST_F(VentanaInicial, LasImagenesTienenElTamanoDeSuControlYSuDibujo) {
    const QImage titulo = control<Imagen>("Image1")->pixmap().toImage();
    const QImage inicio = control<Imagen>("Image2")->pixmap().toImage();
    // Each picture matches its control's size in the table, so it is shown unscaled.
    EXPECT_EQ(titulo.size(), QSize(394, 50));
    EXPECT_EQ(inicio.size(), QSize(137, 41));

    // The arrow: yellow-green pixels in the right half of the start picture, none in its left half.
    auto verde_amarillo = [](QColor c) { return c.green() > 180 && c.red() > 120 && c.blue() < 90; };
    int flecha = 0, izquierda = 0;
    for (int y = 0; y < inicio.height(); ++y) {
        for (int x = 0; x < inicio.width(); ++x) {
            if (!verde_amarillo(inicio.pixelColor(x, y))) continue;
            (x > inicio.width() / 2 ? flecha : izquierda) += 1;
        }
    }
    // More than 200 matching pixels rules out a few stray dots passing for the arrow.
    EXPECT_GT(flecha, 200);
    EXPECT_EQ(izquierda, 0);
    EXPECT_NE(titulo.pixelColor(2, 2), titulo.pixelColor(390, 46));  // a gradient, not one colour
}

namespace {

// Starting at `inicio`, presses Tab and records the focused control's name each step, until focus
// comes back to the start or is lost, or 60 steps have passed.
QStringList recorrido_con_tabulador(QWidget* inicio) {
    QStringList nombres;
    // TabFocusReason makes the start take focus as if reached by Tab.
    inicio->setFocus(Qt::TabFocusReason);
    QWidget* actual = QApplication::focusWidget();
    // The 60-step cap ends a walk whose cycle never returns to the start.
    for (int paso = 0; paso < 60 && actual != nullptr; ++paso) {
        nombres << actual->objectName();
        QTest::keyClick(actual, Qt::Key_Tab);
        actual = QApplication::focusWidget();
        // Stops when focus comes back, so the start is recorded only once, at the head of the
        // list.
        if (actual == inicio) break;
    }
    return nombres;
}

}  // namespace

TEST_F(VentanaInicial, ElTabuladorSaltaLosGruposDeshabilitados) {
    // The window must be active for its focus to be the application's focus widget, which the walk
    // reads after each Tab.
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    // Only controls in enabled groups are reached: GroupBox3's two buttons and the log, with
    // filename skipped because it is disabled.
    EXPECT_EQ(recorrido_con_tabulador(control<BotonRadio>("RadioButton1")),
              (QStringList{"RadioButton1", "Button7", "Button6", "salida_texto"}));
}

TEST_F(VentanaInicial, ElTabuladorRecorreCadaGrupoEnSuOrden) {
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    for (const char* nombre : {"GroupBox1", "GroupBox2", "GroupBox6", "Button1", "Button3", "nombre_edit",
                               "Button14", "Button2", "Button5", "Button13"}) {
        // The groups and the buttons disabled on their own are enabled by hand so every stop can
        // be reached; controls whose own flag is set follow their group.
        control<QWidget>(nombre)->setEnabled(true);
    }
    // A radio group is one stop, at its selected button.
    const QStringList esperado = {
        "RadioButton1",
        // GroupBox2
        "pregunta", "respuesta1", "respuesta2", "respuesta3", "respuesta4", "Button1", "Button3", "correcta1",
        "categoria_seleccionada",
        // GroupBox1
        "nueva_categoria", "Button4", "categorias", "checkid", "nombre_edit", "Button14",
        // GroupBox3, GroupBox4, GroupBox5 (the file name fields stay disabled)
        "Button7", "Button6", "salida_texto", "Button2", "Button5",
        // GroupBox6
        "pregunta_edit", "respuesta1_edit", "respuesta2_edit", "respuesta3_edit", "respuesta4_edit",
        "categoria_edit", "correcta1_edit", "Button9", "Button10", "Button11", "Button12", "Button13"};
    // Groups are visited in the window's tab order, GroupBox2 before GroupBox1, and not in the
    // order their names suggest.
    EXPECT_EQ(recorrido_con_tabulador(control<BotonRadio>("RadioButton1")), esperado);
}

}  // namespace quizena
