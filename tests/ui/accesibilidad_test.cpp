// The window as assistive technology sees it, through Qt's accessibility interfaces (what the platform's
// screen-reader bridge reads): every control's role, name and states, the log's lines as items, and the
// events that let a screen reader announce a new log line and an outcome.

#include <QAccessible>
#include <QAccessibleInterface>
#include <map>
#include <set>

#include "tests/ui/ventana_de_prueba.h"

namespace quizena {

namespace {

QAccessibleInterface* accesible(QObject* objeto) { return QAccessible::queryAccessibleInterface(objeto); }

// The labels a control is labelled by (Qt also counts the group box around it, which is no label).
std::vector<QAccessibleInterface*> etiquetas_de(QAccessibleInterface* control) {
    std::vector<QAccessibleInterface*> etiquetas;
    for (const auto& [etiqueta, relacion] : control->relations(QAccessible::Label)) {
        if (etiqueta->role() == QAccessible::StaticText) etiquetas.push_back(etiqueta);
    }
    return etiquetas;
}

std::vector<QString> rotulos_de(QAccessibleInterface* control) {
    std::vector<QString> rotulos;
    for (QAccessibleInterface* etiqueta : etiquetas_de(control))
        rotulos.push_back(etiqueta->text(QAccessible::Name));
    return rotulos;
}

// The window's controls as the accessibility tree holds them: the window's children and, inside each group,
// the group's children.
void recoger_controles(QAccessibleInterface* padre, std::vector<QAccessibleInterface*>& controles) {
    for (int i = 0; i < padre->childCount(); ++i) {
        QAccessibleInterface* hijo = padre->child(i);
        controles.push_back(hijo);
        if (hijo->role() == QAccessible::Grouping) recoger_controles(hijo, controles);
    }
}

struct ControlEsperado {
    const char* nombre_objeto;
    QAccessible::Role papel;
    const char* nombre;  // for a drop-down list, the text of the label it is labelled by
    const char* descripcion = "";
};

// What a screen reader says of each control of the window as it opens.
const std::vector<ControlEsperado> CONTROLES = {
    {"Image1", QAccessible::Graphic, "Quizena"},
    {"Image2", QAccessible::Graphic, "START"},
    {"RadioButton1", QAccessible::RadioButton, "Crear nueva libreria"},
    {"RadioButton2", QAccessible::RadioButton, "Abrir libreria existente"},
    {"GroupBox3", QAccessible::Grouping, "Crear nueva libreria"},
    {"filename", QAccessible::EditableText, "Archivo de la nueva libreria"},
    {"Button6", QAccessible::Button, "Elegir archivo", "Archivo de la nueva libreria"},
    {"Button7", QAccessible::Button, "Crear archivo"},
    {"GroupBox5", QAccessible::Grouping, "Abrir libreria existente"},
    {"filename_read", QAccessible::EditableText, "Archivo de la libreria existente"},
    {"Button2", QAccessible::Button, "Elegir archivo", "Archivo de la libreria existente"},
    {"Button5", QAccessible::Button, "Cargar libreria"},
    {"GroupBox1", QAccessible::Grouping, "Categorias"},
    {"nueva_categoria", QAccessible::EditableText, "Nueva categoria"},
    {"Button4", QAccessible::Button, "Anadir"},
    {"categorias", QAccessible::List, "Lista de categorias"},
    {"nombre_edit", QAccessible::EditableText, "Editar nombre"},
    {"Button14", QAccessible::Button, "Cambiar"},
    {"checkid", QAccessible::EditableText, "Check-ID"},
    {"GroupBox2", QAccessible::Grouping, "Crear nuevas preguntas"},
    {"pregunta", QAccessible::EditableText, "Pregunta"},
    {"categoria_seleccionada", QAccessible::ComboBox, "Categoria"},
    {"respuesta1", QAccessible::EditableText, "Respuesta 1"},
    {"respuesta2", QAccessible::EditableText, "Respuesta 2"},
    {"respuesta3", QAccessible::EditableText, "Respuesta 3"},
    {"respuesta4", QAccessible::EditableText, "Respuesta 4"},
    {"correcta1", QAccessible::RadioButton, "Respuesta 1 correcta"},
    {"correcta2", QAccessible::RadioButton, "Respuesta 2 correcta"},
    {"correcta3", QAccessible::RadioButton, "Respuesta 3 correcta"},
    {"correcta4", QAccessible::RadioButton, "Respuesta 4 correcta"},
    {"Button1", QAccessible::Button, "Anadir pregunta"},
    {"Button3", QAccessible::Button, "Finalizar archivo"},
    {"Button8", QAccessible::Button, "Finalizar archivo"},
    {"GroupBox6", QAccessible::Grouping, "Editar preguntas creadas"},
    {"pregunta_edit", QAccessible::EditableText, "Pregunta", "pregunta guardada"},
    {"categoria_edit", QAccessible::ComboBox, "Categoria", "pregunta guardada"},
    {"respuesta1_edit", QAccessible::EditableText, "Respuesta 1", "pregunta guardada"},
    {"respuesta2_edit", QAccessible::EditableText, "Respuesta 2", "pregunta guardada"},
    {"respuesta3_edit", QAccessible::EditableText, "Respuesta 3", "pregunta guardada"},
    {"respuesta4_edit", QAccessible::EditableText, "Respuesta 4", "pregunta guardada"},
    {"correcta1_edit", QAccessible::RadioButton, "Respuesta 1 correcta", "pregunta guardada"},
    {"correcta2_edit", QAccessible::RadioButton, "Respuesta 2 correcta", "pregunta guardada"},
    {"correcta3_edit", QAccessible::RadioButton, "Respuesta 3 correcta", "pregunta guardada"},
    {"correcta4_edit", QAccessible::RadioButton, "Respuesta 4 correcta", "pregunta guardada"},
    {"Button9", QAccessible::Button, "Pregunta anterior"},
    {"Button10", QAccessible::Button, "Pregunta siguiente"},
    {"Button11", QAccessible::Button, "Aplicar"},
    {"Button12", QAccessible::Button, "Restaurar"},
    {"Button13", QAccessible::Button, "Eliminar"},
    {"GroupBox4", QAccessible::Grouping, "Informacion"},
    {"salida_texto", QAccessible::List, "Informacion"},
};

// The radio buttons selected when the window opens.
const std::set<std::string> MARCADOS_AL_ABRIR = {"RadioButton1", "correcta1", "correcta1_edit"};

class Accesibilidad : public VentanaDePrueba {};

// Captures the accessibility events the window raises while it lives.
class EventosAccesibles : public VentanaDePrueba {
protected:
    struct Evento {
        QObject* objeto;
        QAccessible::Event tipo;
        int hijo;
        bool operator==(const Evento&) const = default;
    };

    void SetUp() override {
        VentanaDePrueba::SetUp();
        // Qt raises no accessibility event without an active bridge to a screen reader's bus: the offscreen
        // platform has none, and these cases are skipped there. eventos_en_x.sh runs them under a virtual X
        // server with a session bus, setting QUIZENA_EXIGIR_EVENTOS; the bridge comes up once the bus
        // answers.
        if (qEnvironmentVariableIsSet("QUIZENA_EXIGIR_EVENTOS")) {
            ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
                << "the accessibility bridge did not come up";
        } else if (!QAccessible::isActive()) {
            GTEST_SKIP() << "the platform " << QGuiApplication::platformName().toStdString()
                         << " has no active accessibility bridge";
        }
        recibidos_ = &eventos;
        QAccessible::installUpdateHandler([](QAccessibleEvent* evento) {
            recibidos_->push_back({evento->object(), evento->type(), evento->child()});
        });
    }

    void TearDown() override {
        VentanaDePrueba::TearDown();
        QAccessible::installUpdateHandler(nullptr);
    }

    bool recibido(const Evento& buscado) const {
        return std::find(eventos.begin(), eventos.end(), buscado) != eventos.end();
    }

    std::vector<Evento> eventos;

private:
    inline static std::vector<Evento>* recibidos_ = nullptr;
};

}  // namespace

// Every control in the tree has a role and a name saying what it is (a drop-down list, named by its value
// on Linux, is labelled by its visible label instead), its disabled state as shown, and the known controls
// the role, name and description listed; a control added without a name fails here.
TEST_F(Accesibilidad, CadaControlTieneSuPapelSuNombreYSusEstados) {
    std::vector<QAccessibleInterface*> controles;
    recoger_controles(accesible(f), controles);
    std::map<std::string, QAccessibleInterface*> por_nombre;
    for (QAccessibleInterface* control : controles) {
        const std::string objeto = control->object() ? control->object()->objectName().toStdString() : "";
        SCOPED_TRACE(objeto);
        ASSERT_FALSE(objeto.empty()) << "a control of the tree is no named widget";
        EXPECT_NE(control->role(), QAccessible::Client);
        EXPECT_NE(control->role(), QAccessible::NoRole);
        if (control->role() == QAccessible::ComboBox) {
            EXPECT_EQ(rotulos_de(control).size(), 1u);
        } else if (control->role() == QAccessible::StaticText) {
            // A label says what it shows, nothing while it shows nothing.
            EXPECT_EQ(control->text(QAccessible::Name), qobject_cast<QLabel*>(control->object())->text());
        } else {
            EXPECT_FALSE(control->text(QAccessible::Name).trimmed().isEmpty());
        }
        EXPECT_EQ(control->state().disabled, !static_cast<QWidget*>(control->object())->isEnabled());
        if (control->role() == QAccessible::RadioButton) {
            EXPECT_EQ(control->state().checked, MARCADOS_AL_ABRIR.count(objeto) == 1);
        }
        por_nombre[objeto] = control;
    }
    for (const ControlEsperado& esperado : CONTROLES) {
        SCOPED_TRACE(esperado.nombre_objeto);
        ASSERT_EQ(por_nombre.count(esperado.nombre_objeto), 1u) << "not in the accessibility tree";
        QAccessibleInterface* control = por_nombre[esperado.nombre_objeto];
        EXPECT_EQ(control->role(), esperado.papel);
        const QString nombre = QString::fromLatin1(esperado.nombre);
        if (esperado.papel == QAccessible::ComboBox) {
            EXPECT_EQ(rotulos_de(control), std::vector<QString>{nombre});
        } else {
            EXPECT_EQ(control->text(QAccessible::Name), nombre);
        }
        EXPECT_EQ(control->text(QAccessible::Description), QString::fromLatin1(esperado.descripcion));
    }
}

// A field with a visible label is labelled by it, so a screen reader can go from one to the other, and the
// label says which control it labels.
TEST_F(Accesibilidad, LosCamposEstanRotuladosPorSuEtiquetaVisible) {
    // Qt's item views report no labelled-by relation; the category list has its label's name all the same.
    const std::vector<std::pair<const char*, const char*>> rotulados = {
        {"nueva_categoria", "Label8"}, {"nombre_edit", "Label19"},           {"checkid", "Label11"},
        {"pregunta", "Label2"},        {"categoria_seleccionada", "Label3"}, {"respuesta4", "Label7"},
        {"pregunta_edit", "Label13"},  {"respuesta1_edit", "Label15"}};
    for (const auto& [campo, etiqueta] : rotulados) {
        SCOPED_TRACE(campo);
        const auto rotulos = etiquetas_de(accesible(control<QWidget>(campo)));
        ASSERT_EQ(rotulos.size(), 1u);
        EXPECT_EQ(rotulos.front()->object(), control<QWidget>(etiqueta));
        const auto rotulados_por_ella =
            accesible(control<QWidget>(etiqueta))->relations(QAccessible::Labelled);
        ASSERT_EQ(rotulados_por_ella.size(), 1);
        EXPECT_EQ(rotulados_por_ella.front().first->object(), control<QWidget>(campo));
    }
}

// The correct answer is heard: moving it moves the checked state, which a screen reader reads with the name.
TEST_F(Accesibilidad, LaRespuestaCorrectaSeOyeComoBotonDeRadioMarcado) {
    crear_libreria();
    pulsar(control<BotonRadio>("correcta3"));
    for (const auto& [nombre, marcado] : std::vector<std::pair<const char*, bool>>{
             {"correcta1", false}, {"correcta2", false}, {"correcta3", true}, {"correcta4", false}}) {
        SCOPED_TRACE(nombre);
        const QAccessible::State estado = accesible(control<BotonRadio>(nombre))->state();
        EXPECT_TRUE(estado.checkable);
        EXPECT_EQ(estado.checked, marcado);
    }
}

// The log's lines are the list's items, in order, named by their texts; an item answers for its place.
TEST_F(Accesibilidad, ElRegistroMuestraSusLineasComoElementos) {
    crear_libreria();
    for (int i = 0; i < 40; ++i) f->anotar_info(" > linea " + std::to_string(i));
    const std::vector<std::string> lineas = log();
    QAccessibleInterface* registro = accesible(control<ListaRegistro>("salida_texto"));
    ASSERT_EQ(registro->childCount(), static_cast<int>(lineas.size()));
    for (int fila = 0; fila < registro->childCount(); ++fila) {
        QAccessibleInterface* linea = registro->child(fila);
        ASSERT_NE(linea, nullptr);
        EXPECT_EQ(linea->role(), QAccessible::ListItem);
        EXPECT_EQ(linea->text(QAccessible::Name).toStdString(), lineas[static_cast<std::size_t>(fila)]);
        EXPECT_EQ(registro->indexOfChild(linea), fila);
        EXPECT_EQ(linea->parent(), registro);
    }
    EXPECT_EQ(registro->child(registro->childCount()), nullptr);

    // The first line is in view at its place on the screen; the last is scrolled out of view.
    QAccessibleInterface* primera = registro->child(0);
    EXPECT_FALSE(primera->state().invisible);
    EXPECT_EQ(registro->childAt(primera->rect().center().x(), primera->rect().center().y()), primera);
    QAccessibleInterface* ultima = registro->child(registro->childCount() - 1);
    EXPECT_TRUE(ultima->state().offscreen);

    // Selected with the keyboard, the last line is in view and selected.
    control<ListaRegistro>("salida_texto")->setFocus();
    QTest::keyClick(control<ListaRegistro>("salida_texto"), Qt::Key_End);
    EXPECT_TRUE(ultima->state().selected);
    EXPECT_FALSE(ultima->state().offscreen);
}

// A new log line is announced as an item created in the log; a result label and the question counter as a
// change of their names.
TEST_F(EventosAccesibles, LineaNuevaResultadoYContadorSeAnuncian) {
    auto* registro = control<ListaRegistro>("salida_texto");
    crear_libreria();
    EXPECT_TRUE(recibido({registro, QAccessible::ObjectCreated, registro->cuenta() - 1}));
    EXPECT_TRUE(recibido({control<Etiqueta>("resultado"), QAccessible::NameChanged, -1}));

    anadir_categoria(QStringLiteral("Historia"));
    eventos.clear();
    anadir_pregunta(QStringLiteral("P"),
                    {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    EXPECT_TRUE(recibido({control<Etiqueta>("num_pregunta"), QAccessible::NameChanged, -1}));
    EXPECT_TRUE(recibido({registro, QAccessible::ObjectCreated, registro->cuenta() - 1}));
    EXPECT_EQ(accesible(registro)->child(registro->cuenta() - 1)->text(QAccessible::Name).toStdString(),
              log().back());
}

TEST_F(EventosAccesibles, ElResultadoDeUnaCargaSeAnuncia) {
    pulsar(control<BotonRadio>("RadioButton2"));
    pulsar(control<Boton>("Button5"));  // no file chosen: the load fails, and says so
    EXPECT_TRUE(recibido({control<Etiqueta>("resultado_read"), QAccessible::NameChanged, -1}));
}

// Moving through the log with the keys makes the line reached the focus a screen reader reads.
TEST_F(EventosAccesibles, MoverseEnElRegistroLeeLaLineaAlcanzada) {
    crear_libreria();
    auto* registro = control<ListaRegistro>("salida_texto");
    registro->setFocus();
    QTest::keyClick(registro, Qt::Key_Home);
    QTest::keyClick(registro, Qt::Key_Down);
    EXPECT_TRUE(recibido({registro, QAccessible::Focus, 1}));
    QTest::keyClick(registro, Qt::Key_End);
    EXPECT_TRUE(recibido({registro, QAccessible::Focus, registro->cuenta() - 1}));
}

}  // namespace quizena
