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
#include <vector>

#include "colores.h"
#include "textos_ventana.h"
#include "ventana_en_pruebas.h"

namespace {

// One control as the window opens.
struct Control {
    QWidget* control;
    const char* nombre;
    const char* clase;
    QWidget* padre;
    QRect sitio;
    const char* texto;
    bool habilitado_propio;
    bool habilitado_efectivo;
    bool visible;
};

QString texto_de(const QWidget* control) {
    if (auto* boton = qobject_cast<const QAbstractButton*>(control)) return boton->text();
    if (auto* etiqueta = qobject_cast<const QLabel*>(control)) return etiqueta->text();
    if (auto* campo = qobject_cast<const QLineEdit*>(control)) return campo->text();
    if (auto* grupo = qobject_cast<const QGroupBox*>(control)) return grupo->title();
    if (auto* lista = qobject_cast<const QComboBox*>(control)) return lista->currentText();
    return {};
}

// Kinds of control, as the layer names them.
constexpr char IMG[] = "Imagen", ETQ[] = "Etiqueta", RAD[] = "BotonRadio", GRP[] = "GrupoBox",
               BTN[] = "Boton", CAM[] = "CampoTexto", LST[] = "Lista", DES[] = "ListaDesplegable",
               CHK[] = "CampoCheckid", REG[] = "ListaRegistro";
constexpr bool S = true, N = false;

// clang-format off
std::vector<Control> controles_al_abrir(const TForm1& f) {
    QWidget* w = const_cast<TForm1*>(&f);
    QWidget *g1 = f.GroupBox1, *g2 = f.GroupBox2, *g3 = f.GroupBox3, *g4 = f.GroupBox4, *g5 = f.GroupBox5,
            *g6 = f.GroupBox6;
    return {
        // control, name, kind, parent, left/top/width/height, text, own enabled, takes input, visible
        {f.Image1, "Image1", IMG, w, {0, 0, 394, 50}, "", S, S, S},
        {f.Image2, "Image2", IMG, w, {8, 60, 137, 41}, "", S, S, S},
        {f.Label1, "Label1", ETQ, w, {408, 8, 215, 13}, "web:  www.example.org/quizena", S, S, S},
        {f.Label12, "Label12", ETQ, w, {408, 24, 281, 13}, "email: quizena@example.org", S, S, S},
        {f.RadioButton1, "RadioButton1", RAD, w, {152, 60, 113, 17}, "Crear nueva libreria", S, S, S},
        {f.RadioButton2, "RadioButton2", RAD, w, {152, 76, 121, 17}, "Abrir libreria existente", S, S, S},
        {f.GroupBox3, "GroupBox3", GRP, w, {8, 112, 377, 89}, "  >  Crear nueva libreria  ", S, S, S},
        {f.GroupBox5, "GroupBox5", GRP, w, {392, 112, 377, 89}, "  >  Abrir libreria existente  ", S, S, S},
        {f.GroupBox1, "GroupBox1", GRP, w, {8, 208, 377, 193}, "  >  Categorias  ", N, N, S},
        {f.GroupBox6, "GroupBox6", GRP, w, {392, 208, 377, 241}, "  > Editar preguntas creadas  ", N, N, S},
        {f.GroupBox2, "GroupBox2", GRP, w, {8, 408, 377, 217}, "  > Crear nuevas preguntas  ", N, N, S},
        {f.GroupBox4, "GroupBox4", GRP, w, {392, 456, 377, 169}, "  > Informacion  ", S, S, S},

        {f.Button7, "Button7", BTN, g3, {16, 48, 97, 33}, "Crear archivo", S, S, S},
        {f.filename, "filename", CAM, g3, {16, 24, 289, 19}, "", N, N, S},
        {f.Button6, "Button6", BTN, g3, {312, 21, 49, 25}, "...", S, S, S},
        {f.resultado, "resultado", ETQ, g3, {120, 48, 241, 33}, "              ", S, S, S},

        {f.filename_read, "filename_read", CAM, g5, {16, 24, 289, 19}, "", N, N, S},
        {f.Button2, "Button2", BTN, g5, {312, 21, 49, 25}, "...", N, N, S},
        {f.Button5, "Button5", BTN, g5, {16, 48, 97, 33}, "Cargar libreria", N, N, S},
        {f.resultado_read, "resultado_read", ETQ, g5, {120, 48, 241, 33}, "              ", S, S, S},

        {f.Label8, "Label8", ETQ, g1, {16, 24, 79, 13}, "Nueva categoria", S, N, S},
        {f.nueva_categoria, "nueva_categoria", CAM, g1, {112, 24, 185, 19}, "", S, N, S},
        {f.Button4, "Button4", BTN, g1, {304, 21, 57, 25}, "Anadir", S, N, S},
        {f.Label9, "Label9", ETQ, g1, {16, 48, 89, 13}, "Lista de categorias", S, N, S},
        {f.categorias, "categorias", LST, g1, {112, 48, 249, 137}, "", S, N, S},
        {f.Label10, "Label10", ETQ, g1, {16, 64, 27, 13}, "Total:", S, N, S},
        {f.total, "total", ETQ, g1, {48, 64, 6, 13}, "0", S, N, S},
        {f.Label19, "Label19", ETQ, g1, {16, 80, 68, 13}, "Editar nombre:", S, N, S},
        {f.nombre_edit, "nombre_edit", CAM, g1, {16, 96, 89, 19}, "", N, N, S},
        {f.Button14, "Button14", BTN, g1, {16, 120, 75, 25}, "Cambiar", N, N, S},
        {f.Label11, "Label11", ETQ, g1, {16, 150, 48, 13}, "Check-ID:", S, N, S},
        {f.checkid, "checkid", CHK, g1, {16, 166, 41, 19}, "12349", S, N, S},

        {f.Label2, "Label2", ETQ, g2, {16, 28, 43, 13}, "Pregunta", S, N, S},
        {f.pregunta, "pregunta", CAM, g2, {88, 22, 265, 19}, "", S, N, S},
        {f.Label3, "Label3", ETQ, g2, {16, 52, 45, 13}, "Categoria", S, N, S},
        {f.categoria_seleccionada, "categoria_seleccionada", DES, g2, {88, 45, 265, 22}, "", S, N, S},
        {f.Label4, "Label4", ETQ, g2, {16, 76, 60, 13}, "Respuesta 1", S, N, S},
        {f.respuesta1, "respuesta1", CAM, g2, {88, 70, 241, 19}, "", S, N, S},
        {f.Label5, "Label5", ETQ, g2, {16, 100, 60, 13}, "Respuesta 2", S, N, S},
        {f.respuesta2, "respuesta2", CAM, g2, {88, 94, 241, 19}, "", S, N, S},
        {f.Label6, "Label6", ETQ, g2, {16, 124, 60, 13}, "Respuesta 3", S, N, S},
        {f.respuesta3, "respuesta3", CAM, g2, {88, 118, 241, 19}, "", S, N, S},
        {f.Label7, "Label7", ETQ, g2, {16, 148, 60, 13}, "Respuesta 4", S, N, S},
        {f.respuesta4, "respuesta4", CAM, g2, {88, 142, 241, 19}, "", S, N, S},
        {f.correcta1, "correcta1", RAD, g2, {335, 72, 18, 17}, "correcta1", S, N, S},
        {f.correcta2, "correcta2", RAD, g2, {335, 96, 18, 17}, "correcta2", S, N, S},
        {f.correcta3, "correcta3", RAD, g2, {335, 120, 18, 17}, "correcta3", S, N, S},
        {f.correcta4, "correcta4", RAD, g2, {335, 144, 18, 17}, "correcta4", S, N, S},
        {f.Button1, "Button1", BTN, g2, {16, 173, 169, 33}, "Anadir pregunta", N, N, S},
        {f.Button3, "Button3", BTN, g2, {192, 173, 169, 33}, "Finalizar archivo", N, N, S},
        {f.Button8, "Button8", BTN, g2, {192, 173, 169, 33}, "Finalizar archivo", N, N, N},

        {f.Label13, "Label13", ETQ, g6, {16, 28, 43, 13}, "Pregunta", S, N, S},
        {f.pregunta_edit, "pregunta_edit", CAM, g6, {88, 24, 265, 19}, "", S, N, S},
        {f.Label14, "Label14", ETQ, g6, {16, 52, 45, 13}, "Categoria", S, N, S},
        {f.categoria_edit, "categoria_edit", DES, g6, {88, 45, 265, 19}, "", S, N, S},
        {f.Label15, "Label15", ETQ, g6, {16, 76, 60, 13}, "Respuesta 1", S, N, S},
        {f.respuesta1_edit, "respuesta1_edit", CAM, g6, {88, 72, 241, 19}, "", S, N, S},
        {f.Label16, "Label16", ETQ, g6, {16, 100, 60, 13}, "Respuesta 2", S, N, S},
        {f.respuesta2_edit, "respuesta2_edit", CAM, g6, {88, 96, 241, 19}, "", S, N, S},
        {f.Label17, "Label17", ETQ, g6, {16, 124, 60, 13}, "Respuesta 3", S, N, S},
        {f.respuesta3_edit, "respuesta3_edit", CAM, g6, {88, 120, 241, 19}, "", S, N, S},
        {f.Label18, "Label18", ETQ, g6, {16, 148, 60, 13}, "Respuesta 4", S, N, S},
        {f.respuesta4_edit, "respuesta4_edit", CAM, g6, {88, 144, 241, 19}, "", S, N, S},
        {f.correcta1_edit, "correcta1_edit", RAD, g6, {336, 72, 16, 17}, "", S, N, S},
        {f.correcta2_edit, "correcta2_edit", RAD, g6, {336, 96, 16, 17}, "", S, N, S},
        {f.correcta3_edit, "correcta3_edit", RAD, g6, {336, 120, 16, 17}, "", S, N, S},
        {f.correcta4_edit, "correcta4_edit", RAD, g6, {336, 144, 16, 17}, "", S, N, S},
        {f.num_pregunta, "num_pregunta", ETQ, g6, {24, 176, 145, 13}, "> Editando pregunta XX de YY",
         S, N, N},
        {f.Button9, "Button9", BTN, g6, {24, 200, 41, 25}, "<", S, N, S},
        {f.Button10, "Button10", BTN, g6, {72, 200, 41, 25}, ">", S, N, S},
        {f.Button11, "Button11", BTN, g6, {120, 200, 75, 25}, "Aplicar", S, N, S},
        {f.Button12, "Button12", BTN, g6, {200, 200, 75, 25}, "Restaurar", S, N, S},
        {f.Button13, "Button13", BTN, g6, {280, 200, 75, 25}, "Eliminar", N, N, S},

        {f.salida_texto, "salida_texto", REG, g4, {8, 24, 361, 128}, "", S, S, S},
    };
}
// clang-format on

class VentanaInicial : public VentanaEnPruebas {
protected:
    // The colour the user sees at a point of a control.
    QColor color_en(const QWidget* control, QPoint punto) {
        if (captura_.isNull()) captura_ = form_->grab().toImage();
        return captura_.pixelColor(control->mapTo(form_.get(), punto));
    }

    // The colour inside an edit, right of any text and clear of the frame.
    QColor fondo_de_campo(const QWidget* campo) {
        return color_en(campo, {campo->width() - 5, campo->height() / 2});
    }

    QImage captura_;
};

}  // namespace

TEST_F(VentanaInicial, CadaControlEnSuSitioConSuTextoYSuEstado) {
    const std::vector<Control> tabla = controles_al_abrir(*form_);
    for (const Control& fila : tabla) {
        SCOPED_TRACE(fila.nombre);
        ASSERT_NE(fila.control, nullptr);
        EXPECT_EQ(fila.control->objectName(), QLatin1String(fila.nombre));
        EXPECT_EQ(form_->findChild<QWidget*>(QLatin1String(fila.nombre)), fila.control);
        EXPECT_STREQ(fila.control->metaObject()->className(), fila.clase);
        EXPECT_EQ(fila.control->parentWidget(), fila.padre);
        EXPECT_EQ(fila.control->geometry(), fila.sitio);
        EXPECT_EQ(texto_de(fila.control), QLatin1String(fila.texto));
        EXPECT_EQ(habilitado_propio(fila.control), fila.habilitado_propio);
        EXPECT_EQ(fila.control->isEnabled(), fila.habilitado_efectivo);
        EXPECT_EQ(fila.control->isVisible(), fila.visible);
    }
    // No other control of the layer's kinds: the table covers the whole window.
    const QStringList clases = {IMG, ETQ, RAD, GRP, BTN, CAM, LST, DES, CHK, REG};
    QStringList de_mas;
    for (const QWidget* hijo : form_->findChildren<QWidget*>()) {
        const bool en_tabla = std::any_of(tabla.begin(), tabla.end(),
                                          [hijo](const Control& fila) { return fila.control == hijo; });
        if (!en_tabla && clases.contains(QLatin1String(hijo->metaObject()->className()))) {
            de_mas << hijo->objectName();
        }
    }
    EXPECT_EQ(de_mas, QStringList());
}

TEST_F(VentanaInicial, SeleccionesYListasAlAbrir) {
    const TForm1& f = *form_;
    const std::vector<std::pair<BotonRadio*, bool>> radios = {
        {f.RadioButton1, true},    {f.RadioButton2, false},   {f.correcta1, true},
        {f.correcta2, false},      {f.correcta3, false},      {f.correcta4, false},
        {f.correcta1_edit, true},  {f.correcta2_edit, false}, {f.correcta3_edit, false},
        {f.correcta4_edit, false},
    };
    for (const auto& [radio, seleccionado] : radios) {
        EXPECT_EQ(radio->seleccionado(), seleccionado) << radio->objectName().toStdString();
    }
    EXPECT_EQ(f.categorias->cuenta(), 0);
    EXPECT_EQ(f.categorias->seleccion(), -1);
    EXPECT_EQ(f.salida_texto->cuenta(), 0);
    EXPECT_EQ(f.salida_texto->seleccion(), -1);
    for (const ListaDesplegable* lista : {f.categoria_seleccionada, f.categoria_edit}) {
        EXPECT_EQ(lista->cuenta(), 0);
        EXPECT_EQ(lista->seleccion(), -1);
        EXPECT_FALSE(lista->isEditable());
    }
    EXPECT_EQ(f.checkid->texto(), "12349");
    EXPECT_TRUE(f.filename->isReadOnly());
    EXPECT_TRUE(f.filename_read->isReadOnly());
    EXPECT_FALSE(f.archivo_libreria);
}

TEST_F(VentanaInicial, LosDialogosDeArchivo) {
    const QString filtro = QStringLiteral("Libreria Quizena PSP (*.lib)|*.lib|Todos los archivos|*.*");
    EXPECT_EQ(form_->findChild<DialogoArchivo*>(QStringLiteral("SaveDialog1")), form_->SaveDialog1);
    EXPECT_EQ(form_->SaveDialog1->titulo(), QStringLiteral("Guardar libreria ..."));
    EXPECT_EQ(form_->SaveDialog1->filtro(), filtro);
    EXPECT_TRUE(form_->SaveDialog1->para_guardar());
    EXPECT_EQ(form_->findChild<DialogoArchivo*>(QStringLiteral("OpenDialog1")), form_->OpenDialog1);
    EXPECT_EQ(form_->OpenDialog1->titulo(), QStringLiteral("Abrir libreria existente ..."));
    EXPECT_EQ(form_->OpenDialog1->filtro(), filtro);
    EXPECT_FALSE(form_->OpenDialog1->para_guardar());
    EXPECT_EQ(form_->SaveDialog1->nombre_archivo(), QString());
    EXPECT_EQ(form_->OpenDialog1->nombre_archivo(), QString());
}

TEST_F(VentanaInicial, MarcoTamanoTituloYPosicion) {
    EXPECT_TRUE(form_->isWindow());
    // The version is the project's, as the build knows it.
    EXPECT_EQ(form_->windowTitle(),
              QStringLiteral("Editor Librerias Quizena - Arbelio 2010 - version: " QUIZENA_VERSION_PROYECTO
                             " beta"));
    EXPECT_EQ(form_->size(), QSize(777, 634));
    EXPECT_EQ(form_->minimumSize(), QSize(777, 634));
    EXPECT_EQ(form_->maximumSize(), QSize(777, 634));

    const Qt::WindowFlags marco = form_->windowFlags();
    EXPECT_TRUE(marco.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(marco.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(marco.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(marco.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(marco.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(marco.testFlag(Qt::CustomizeWindowHint));  // only the hints asked for

    const QPoint centro_pantalla = form_->screen()->availableGeometry().center();
    EXPECT_LE((form_->geometry().center() - centro_pantalla).manhattanLength(), 1);
}

// The title bar shows the same icon the desktop installs, drawn for each size it asks for rather than scaled.
TEST_F(VentanaInicial, IconoDelPrograma) {
    const QIcon icono = form_->windowIcon();
    ASSERT_FALSE(icono.isNull());
    for (const int lado : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(lado);
        const QSize tamano(lado, lado);
        EXPECT_TRUE(icono.availableSizes().contains(tamano));
        const QImage instalado(QStringLiteral(QUIZENA_CARPETA_ICONOS "/quizena-%1.png").arg(lado));
        ASSERT_EQ(instalado.size(), tamano);
        // Both through a pixmap, so both take the display's pixel format the same way.
        EXPECT_TRUE(icono.pixmap(tamano).toImage() == QPixmap::fromImage(instalado).toImage());
    }
}

TEST_F(VentanaInicial, ColoresQueSeVen) {
    const TForm1& f = *form_;
    EXPECT_EQ(color_en(form_.get(), {600, 80}), QColor(156, 182, 181));  // window
    EXPECT_EQ(color_en(f.GroupBox3, {8, 60}), QColor(158, 219, 155));    // active mode group
    EXPECT_EQ(color_en(f.GroupBox5, {8, 60}), QColor(156, 182, 181));
    EXPECT_EQ(color_en(f.GroupBox1, {8, 60}), QColor(156, 182, 181));
    EXPECT_EQ(fondo_de_campo(f.nueva_categoria), QColor(206, 215, 215));
    EXPECT_EQ(fondo_de_campo(f.pregunta_edit), QColor(206, 215, 215));
    EXPECT_EQ(fondo_de_campo(f.respuesta1), QColor(119, 255, 119));
    EXPECT_EQ(fondo_de_campo(f.respuesta1_edit), QColor(119, 255, 119));
    for (const CampoTexto* incorrecta : {f.respuesta2, f.respuesta3, f.respuesta4, f.respuesta4_edit}) {
        EXPECT_EQ(fondo_de_campo(incorrecta), QColor(255, 159, 159))
            << incorrecta->objectName().toStdString();
    }
    EXPECT_EQ(fondo_de_campo(f.checkid), QColor(Qt::white));
    EXPECT_EQ(color_en(f.salida_texto, {180, 64}), QColor(156, 182, 181));
}

TEST_F(VentanaInicial, ColoresDeTextoYDeFondoDeLosCampos) {
    const TForm1& f = *form_;
    EXPECT_EQ(f.GroupBox3->color_fondo(), COLOR_GRUPO_ACTIVO);
    EXPECT_EQ(f.GroupBox5->color_fondo(), COLOR_VENTANA);
    EXPECT_EQ(f.respuesta1->color_fondo(), COLOR_CORRECTA);
    EXPECT_EQ(f.respuesta2_edit->color_fondo(), COLOR_INCORRECTA);
    for (const QWidget* campo : std::initializer_list<const QWidget*>{
             f.nueva_categoria, f.categorias, f.categoria_seleccionada, f.pregunta, f.respuesta3,
             f.respuesta4_edit, f.categoria_edit, f.nombre_edit, f.filename}) {
        EXPECT_EQ(campo->palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 160))
            << campo->objectName().toStdString();
    }
    EXPECT_EQ(f.salida_texto->palette().color(QPalette::Active, QPalette::Text), QColor(1, 77, 90));
    EXPECT_EQ(f.salida_texto->frameShape(), QFrame::NoFrame);
    for (const Etiqueta* etiqueta : {f.Label1, f.Label12}) {
        EXPECT_EQ(etiqueta->palette().color(QPalette::WindowText), QColor(Qt::white));
        EXPECT_TRUE(etiqueta->font().bold());
    }
}

TEST_F(VentanaInicial, Fuentes) {
    const TForm1& f = *form_;
    const QFont ventana = form_->font();
    EXPECT_EQ(ventana.families().value(0), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(ventana.pixelSize(), 11);
    EXPECT_FALSE(ventana.bold());
    const QString resuelta = QFontInfo(f.Label8->font()).family();
    EXPECT_TRUE(resuelta == QStringLiteral("MS Sans Serif") || resuelta == QStringLiteral("DejaVu Sans"))
        << resuelta.toStdString();

    for (const GrupoBox* grupo :
         {f.GroupBox1, f.GroupBox2, f.GroupBox3, f.GroupBox4, f.GroupBox5, f.GroupBox6}) {
        EXPECT_TRUE(grupo->fuente_titulo().bold()) << grupo->objectName().toStdString();
    }
    for (const QWidget* normal : std::initializer_list<const QWidget*>{
             f.Label8, f.Button4, f.nueva_categoria, f.categorias, f.pregunta_edit, f.Button7, f.correcta1,
             f.RadioButton1, f.categoria_edit}) {
        EXPECT_FALSE(normal->font().bold()) << normal->objectName().toStdString();
        EXPECT_EQ(normal->font().pixelSize(), 11) << normal->objectName().toStdString();
    }
    EXPECT_TRUE(f.resultado->font().bold());
    EXPECT_TRUE(f.resultado_read->font().bold());
    EXPECT_TRUE(f.resultado->wordWrap());
    EXPECT_EQ(f.salida_texto->font().pixelSize(), 13);
    EXPECT_FALSE(f.salida_texto->font().bold());
}

TEST_F(VentanaInicial, LasImagenesTienenElTamanoDeSuControlYSuDibujo) {
    const QImage titulo = form_->Image1->pixmap().toImage();
    const QImage inicio = form_->Image2->pixmap().toImage();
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
    EXPECT_GT(flecha, 200);
    EXPECT_EQ(izquierda, 0);
    EXPECT_NE(titulo.pixelColor(2, 2), titulo.pixelColor(390, 46));  // a gradient, not one colour
}

namespace {

QStringList recorrido_con_tabulador(QWidget* inicio) {
    QStringList nombres;
    inicio->setFocus(Qt::TabFocusReason);
    QWidget* actual = QApplication::focusWidget();
    for (int paso = 0; paso < 60 && actual != nullptr; ++paso) {
        nombres << actual->objectName();
        QTest::keyClick(actual, Qt::Key_Tab);
        actual = QApplication::focusWidget();
        if (actual == inicio) break;
    }
    return nombres;
}

}  // namespace

TEST_F(VentanaInicial, ElTabuladorSaltaLosGruposDeshabilitados) {
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    EXPECT_EQ(recorrido_con_tabulador(form_->RadioButton1),
              (QStringList{"RadioButton1", "Button7", "Button6", "salida_texto"}));
}

TEST_F(VentanaInicial, ElTabuladorRecorreCadaGrupoEnSuOrden) {
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    TForm1& f = *form_;
    for (QWidget* control :
         std::initializer_list<QWidget*>{f.GroupBox1, f.GroupBox2, f.GroupBox6, f.Button1, f.Button3,
                                         f.nombre_edit, f.Button14, f.Button2, f.Button5, f.Button13}) {
        control->setEnabled(true);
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
    EXPECT_EQ(recorrido_con_tabulador(f.RadioButton1), esperado);
}
