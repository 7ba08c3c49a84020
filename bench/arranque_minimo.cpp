// The smallest Qt Widgets program that shows a window like the editor's: one empty window of the same
// size, shown the same way and ended the same way once exposed. The editor's start-up is measured
// against it. With --etiqueta the window shows one line of text in a label, so that the table tells how
// much of the editor's start-up is the toolkit drawing text at all (loading fonts, shaping, glyphs). With
// --controles it shows plain Qt widgets of the kinds, number, places, captions and states of the editor's
// window, in the editor's font, so that the table tells how much of the editor's start-up any Qt program
// with such a window pays, and how much is the editor's own.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <cstring>
#include <vector>

#include "bench/salir_al_exponer.h"

using namespace quizena;

namespace {
// The editor window's client area; kept apart from the window's headers so this program links Qt alone.
constexpr int ANCHO_VENTANA = 777;
constexpr int ALTO_VENTANA = 634;

enum class Clase {
    boton,
    campo,
    etiqueta,
    negrita,
    radio,
    radio_marcado,
    lista,
    desplegable,
    imagen,
    registro
};

// Where a control goes: the window itself (-1) or one of GRUPOS.
struct Control {
    Clase clase;
    const char* texto;
    int grupo;
    QRect sitio;
    bool habilitado = true;
    bool visible = true;
};

struct Grupo {
    const char* titulo;
    QRect sitio;
    bool habilitado;
};

// The editor's six group boxes, in the order it makes them.
const Grupo GRUPOS[] = {
    {"  >  Crear nueva libreria  ", {8, 112, 377, 89}, true},
    {"  >  Abrir libreria existente  ", {392, 112, 377, 89}, true},
    {"  >  Categorias  ", {8, 208, 377, 193}, false},
    {"  > Editar preguntas creadas  ", {392, 208, 377, 241}, false},
    {"  > Crear nuevas preguntas  ", {8, 408, 377, 217}, false},
    {"  > Informacion  ", {392, 456, 377, 169}, true},
};
enum { NUEVA, ABRIR, CATEGORIAS, EDICION, COMPOSICION, INFORMACION };

// The rest of the editor's window as it first shows: its pictures, texts, fields, lists and buttons.
const std::vector<Control>& controles() {
    static const std::vector<Control> todos = {
        {Clase::imagen, "", -1, {0, 0, 394, 50}},
        {Clase::imagen, "", -1, {8, 60, 137, 41}},
        {Clase::negrita, "web:  www.example.org/quizena", -1, {408, 8, 215, 13}},
        {Clase::negrita, "email: quizena@example.org", -1, {408, 24, 281, 13}},
        {Clase::radio_marcado, "Crear nueva libreria", -1, {152, 60, 113, 17}},
        {Clase::radio, "Abrir libreria existente", -1, {152, 76, 121, 17}},

        {Clase::boton, "Crear archivo", NUEVA, {16, 48, 97, 33}},
        {Clase::campo, "", NUEVA, {16, 24, 289, 19}, false},
        {Clase::boton, "...", NUEVA, {312, 21, 49, 25}},
        {Clase::negrita, "              ", NUEVA, {120, 48, 241, 33}},

        {Clase::campo, "", ABRIR, {16, 24, 289, 19}, false},
        {Clase::boton, "...", ABRIR, {312, 21, 49, 25}, false},
        {Clase::boton, "Cargar libreria", ABRIR, {16, 48, 97, 33}, false},
        {Clase::negrita, "              ", ABRIR, {120, 48, 241, 33}},

        {Clase::etiqueta, "Nueva categoria", CATEGORIAS, {16, 24, 79, 13}},
        {Clase::campo, "", CATEGORIAS, {112, 24, 185, 19}},
        {Clase::boton, "Anadir", CATEGORIAS, {304, 21, 57, 25}},
        {Clase::etiqueta, "Lista de categorias", CATEGORIAS, {16, 48, 89, 13}},
        {Clase::lista, "", CATEGORIAS, {112, 48, 249, 137}},
        {Clase::etiqueta, "Total:", CATEGORIAS, {16, 64, 27, 13}},
        {Clase::etiqueta, "0", CATEGORIAS, {48, 64, 6, 13}},
        {Clase::etiqueta, "Editar nombre:", CATEGORIAS, {16, 80, 68, 13}},
        {Clase::campo, "", CATEGORIAS, {16, 96, 89, 19}, false},
        {Clase::boton, "Cambiar", CATEGORIAS, {16, 120, 75, 25}, false},
        {Clase::etiqueta, "Check-ID:", CATEGORIAS, {16, 150, 48, 13}},
        {Clase::campo, "12349", CATEGORIAS, {16, 166, 41, 19}},

        {Clase::etiqueta, "Pregunta", COMPOSICION, {16, 28, 43, 13}},
        {Clase::campo, "", COMPOSICION, {88, 22, 265, 19}},
        {Clase::etiqueta, "Categoria", COMPOSICION, {16, 52, 45, 13}},
        {Clase::desplegable, "", COMPOSICION, {88, 45, 265, 22}},
        {Clase::etiqueta, "Respuesta 1", COMPOSICION, {16, 76, 60, 13}},
        {Clase::campo, "", COMPOSICION, {88, 70, 241, 19}},
        {Clase::etiqueta, "Respuesta 2", COMPOSICION, {16, 100, 60, 13}},
        {Clase::campo, "", COMPOSICION, {88, 94, 241, 19}},
        {Clase::etiqueta, "Respuesta 3", COMPOSICION, {16, 124, 60, 13}},
        {Clase::campo, "", COMPOSICION, {88, 118, 241, 19}},
        {Clase::etiqueta, "Respuesta 4", COMPOSICION, {16, 148, 60, 13}},
        {Clase::campo, "", COMPOSICION, {88, 142, 241, 19}},
        {Clase::radio_marcado, "correcta1", COMPOSICION, {335, 72, 18, 17}},
        {Clase::radio, "correcta2", COMPOSICION, {335, 96, 18, 17}},
        {Clase::radio, "correcta3", COMPOSICION, {335, 120, 18, 17}},
        {Clase::radio, "correcta4", COMPOSICION, {335, 144, 18, 17}},
        {Clase::boton, "Anadir pregunta", COMPOSICION, {16, 173, 169, 33}, false},
        {Clase::boton, "Finalizar archivo", COMPOSICION, {192, 173, 169, 33}, false},
        {Clase::boton, "Finalizar archivo", COMPOSICION, {192, 173, 169, 33}, false, false},

        {Clase::etiqueta, "Pregunta", EDICION, {16, 28, 43, 13}},
        {Clase::campo, "", EDICION, {88, 24, 265, 19}},
        {Clase::etiqueta, "Categoria", EDICION, {16, 52, 45, 13}},
        {Clase::desplegable, "", EDICION, {88, 45, 265, 19}},
        {Clase::etiqueta, "Respuesta 1", EDICION, {16, 76, 60, 13}},
        {Clase::campo, "", EDICION, {88, 72, 241, 19}},
        {Clase::etiqueta, "Respuesta 2", EDICION, {16, 100, 60, 13}},
        {Clase::campo, "", EDICION, {88, 96, 241, 19}},
        {Clase::etiqueta, "Respuesta 3", EDICION, {16, 124, 60, 13}},
        {Clase::campo, "", EDICION, {88, 120, 241, 19}},
        {Clase::etiqueta, "Respuesta 4", EDICION, {16, 148, 60, 13}},
        {Clase::campo, "", EDICION, {88, 144, 241, 19}},
        {Clase::radio_marcado, "", EDICION, {336, 72, 16, 17}},
        {Clase::radio, "", EDICION, {336, 96, 16, 17}},
        {Clase::radio, "", EDICION, {336, 120, 16, 17}},
        {Clase::radio, "", EDICION, {336, 144, 16, 17}},
        {Clase::etiqueta, "> Editando pregunta XX de YY", EDICION, {24, 176, 145, 13}, true, false},
        {Clase::boton, "<", EDICION, {24, 200, 41, 25}},
        {Clase::boton, ">", EDICION, {72, 200, 41, 25}},
        {Clase::boton, "Aplicar", EDICION, {120, 200, 75, 25}},
        {Clase::boton, "Restaurar", EDICION, {200, 200, 75, 25}},
        {Clase::boton, "Eliminar", EDICION, {280, 200, 75, 25}, false},

        {Clase::registro, "", INFORMACION, {8, 24, 361, 128}},
    };
    return todos;
}

// The editor's font: 11 pixels, its substitute narrowed to the original's widths.
QFont fuente(bool negrita) {
    QFont resultado;
    resultado.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    resultado.setStyleHint(QFont::SansSerif);
    resultado.setPixelSize(11);
    resultado.setStretch(82);
    resultado.setBold(negrita);
    return resultado;
}

QWidget* crear(const Control& control, QWidget* padre) {
    const QString texto = QString::fromLatin1(control.texto);
    switch (control.clase) {
        case Clase::boton:
            return new QPushButton(texto, padre);
        case Clase::campo:
            return new QLineEdit(texto, padre);
        case Clase::etiqueta:
            return new QLabel(texto, padre);
        case Clase::negrita: {
            auto* etiqueta = new QLabel(texto, padre);
            etiqueta->setFont(fuente(true));
            etiqueta->setWordWrap(true);
            return etiqueta;
        }
        case Clase::radio:
            return new QRadioButton(texto, padre);
        case Clase::radio_marcado: {
            auto* radio = new QRadioButton(texto, padre);
            radio->setChecked(true);
            return radio;
        }
        case Clase::lista:
            return new QListWidget(padre);
        case Clase::desplegable:
            return new QComboBox(padre);
        case Clase::imagen: {
            auto* imagen = new QLabel(padre);
            QPixmap dibujo(control.sitio.size());
            dibujo.fill(Qt::darkCyan);
            imagen->setPixmap(dibujo);
            return imagen;
        }
        case Clase::registro: {
            auto* registro = new QListWidget(padre);
            registro->setFrameShape(QFrame::NoFrame);
            return registro;
        }
    }
    return nullptr;
}

void poner_controles(QWidget& ventana) {
    ventana.setFont(fuente(false));
    std::vector<QWidget*> grupos;
    for (const Grupo& grupo : GRUPOS) {
        auto* caja = new QGroupBox(QString::fromLatin1(grupo.titulo), &ventana);
        caja->setGeometry(grupo.sitio);
        caja->setEnabled(grupo.habilitado);
        grupos.push_back(caja);
    }
    for (const Control& control : controles()) {
        QWidget* hecho = crear(control, control.grupo < 0 ? &ventana : grupos[control.grupo]);
        hecho->setGeometry(control.sitio);
        hecho->setEnabled(control.habilitado);
        if (!control.visible) hecho->hide();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication aplicacion(argc, argv);
    QWidget ventana;
    ventana.setFixedSize(ANCHO_VENTANA, ALTO_VENTANA);
    if (argc > 1 && std::strcmp(argv[1], "--etiqueta") == 0) {
        auto* etiqueta = new QLabel(QStringLiteral("Cargar libreria"), &ventana);
        etiqueta->move(10, 10);
    }
    if (argc > 1 && std::strcmp(argv[1], "--controles") == 0) poner_controles(ventana);
    ventana.show();
    salir_al_exponer(ventana);
    return QApplication::exec();
}
