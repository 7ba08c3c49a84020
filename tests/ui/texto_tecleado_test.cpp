// Text a user types or pastes into the window's fields, the category pickers with very long names, and the
// typed work that closing the window asks about.

#include <QClipboard>
#include <QToolTip>
#include <functional>

#include "tests/apoyo_qt/vista_editor.h"
#include "tests/ui/carga_en_ventana.h"

namespace quizena {

namespace {

// The exact wording the window must ask with when closing over unsaved work; the close tests
// compare the questions they collect against a one-element list holding this text, so any change
// in wording fails them.
const QString PREGUNTA_AL_CERRAR =
    QStringLiteral("Hay cambios sin guardar en la libreria. Desea salir sin guardar?");

// Adds paste, clear, a loaded two-category sample and a close-answering-No helper to
// CargaEnVentana; `cerrada` carries the outcome of the last such close from the helper to the
// test's checks.
class TextoTecleado : public CargaEnVentana {
protected:
    // Pastes as a user does: the field is focused, the clipboard filled, then Ctrl+V is sent to
    // the field.
    void pegar(QLineEdit* campo, const QString& texto) {
        campo->setFocus();
        // The clipboard belongs to the whole application, so each paste overwrites whatever the
        // previous one left there.
        QGuiApplication::clipboard()->setText(texto);
        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
    }
    // Ctrl+A and Delete: the field emptied as a user empties it.
    void borrar(QLineEdit* campo) {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Delete);
    }
    // Two categories and two questions, loaded through "Cargar libreria": nothing left to save.
    void cargar_ejemplo() {
        libreria origen;
        origen.anadir_categoria("Cine");
        origen.anadir_categoria("Ciencia");
        origen.anadir_pregunta(2, "pregunta 1", {"a", "b", "c", "d"}, 3);
        origen.anadir_pregunta(1, "pregunta 2", {"e", "f", "g", "h"}, 1);
        // The sample goes through real file bytes and the window's own load path, so the window
        // starts from a state with nothing left to save.
        escribir_archivo(ruta("ejemplo.lib"), flujos_en_memoria::bytes_de_libreria(origen, 555).datos);
        cargar_desde(ruta("ejemplo.lib"));
        // GroupBox6 opens disabled, so it being enabled here shows the load reached the editor
        // before any helper acts on its controls.
        ASSERT_TRUE(control<GrupoBox>("GroupBox6")->isEnabled());
    }
    // Closes the window, the question answered "No"; returns the questions asked.
    std::vector<QString> cerrar_respondiendo_no() {
        std::vector<QString> preguntas;
        // Records each question asked and answers it No, in place of whatever answerer was set
        // before.
        responder_preguntas_en_pruebas([&](const QString& texto) {
            preguntas.push_back(texto);
            return false;
        });
        // The close is refused when the answer is No, so `cerrada` stays false in that case.
        cerrada = f->close();
        // Cleared at once because the lambda holds a reference to the local vector, which ends
        // when this function returns.
        responder_preguntas_en_pruebas(nullptr);
        // A close that went through hid the window; showing it again lets the same test go on to
        // its next case with visible controls.
        if (cerrada) {
            f->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        }
        return preguntas;
    }

    bool cerrada = false;
};

TEST_F(TextoTecleado, UnaAConAcentoDescompuestoSeGuardaComoE1EnCadaCampo) {
    // The letter a followed by the combining acute accent: two code points the window must turn
    // into one stored byte.
    const QString a_aguda = QStringLiteral("a\u0301");
    crear_libreria();
    pegar(control<CampoTexto>("nueva_categoria"), a_aguda);
    pulsar(control<Boton>("Button4"));
    ASSERT_EQ(lib.num_categorias, 1);
    // One byte, 0xE1, not two: the name was composed before it was stored.
    EXPECT_EQ(leer_texto(lib.nombres_categorias[0]), "\xE1");

    // The same decomposed text goes into the question and all four answers of the composer.
    for (QLineEdit* campo : {control<CampoTexto>("pregunta"), control<CampoTexto>("respuesta1"),
                             control<CampoTexto>("respuesta2"), control<CampoTexto>("respuesta3"),
                             control<CampoTexto>("respuesta4")})
        pegar(campo, a_aguda);
    pulsar(control<Boton>("Button1"));
    ASSERT_EQ(lib.num_preguntas, 1);
    const registro_pregunta* registro = lib.pregunta_en(0);
    EXPECT_EQ(leer_texto(registro->pregunta), "\xE1");
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(leer_texto(registro->respuesta(n)), "\xE1") << n;

    // In the editor the pasted text replaces the selected one.
    for (QLineEdit* campo : {control<CampoTexto>("pregunta_edit"), control<CampoTexto>("respuesta1_edit"),
                             control<CampoTexto>("respuesta2_edit"), control<CampoTexto>("respuesta3_edit"),
                             control<CampoTexto>("respuesta4_edit")}) {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        pegar(campo, QStringLiteral("e") + a_aguda);
    }
    // Button11 applies all five editor fields to the first stored question; each must come back as
    // 'e' followed by the single composed byte.
    pulsar(control<Boton>("Button11"));
    EXPECT_EQ(leer_texto(registro->pregunta), "e\xE1");
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(leer_texto(registro->respuesta(n)), "e\xE1") << n;

    // Row 0 is the category the rename acts on; its name field is selected whole so the paste
    // replaces it rather than adding to it.
    elegir_en_lista(control<Lista>("categorias"), 0);
    QTest::keyClick(control<CampoTexto>("nombre_edit"), Qt::Key_A, Qt::ControlModifier);
    pegar(control<CampoTexto>("nombre_edit"), QStringLiteral("c") + a_aguda);
    pulsar(control<Boton>("Button14"));
    EXPECT_EQ(leer_texto(lib.nombres_categorias[0]), "c\xE1");
    // Both the stored name and the list's shown entry carry the new name.
    EXPECT_EQ(control<Lista>("categorias")->texto_en(0), "c\xE1");
}

TEST_F(TextoTecleado, LoNoAdmitidoSeAvisaEnElCampoYSeGuardaLoQueCabe) {
    crear_libreria();
    anadir_categoria("Cine");
    // Counted before any paste, so the later check shows that refused text adds no log line.
    const std::size_t lineas_antes = log().size();

    // The careless user's answer: every character but the blank is refused.
    pegar(control<CampoTexto>("respuesta1"), QStringLiteral("日本語のテキスト 中文测试题目"));
    // Only the blank between the two runs survives, so the field keeps a single space rather than
    // becoming empty.
    EXPECT_EQ(control<CampoTexto>("respuesta1")->texto(), " ");
    EXPECT_TRUE(QToolTip::isVisible());
    // The tooltip quotes only the first three refused characters and then an ellipsis, not the
    // whole refused text.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Caracteres no admitidos en la libreria: 日本語\u2026"));

    pegar(control<CampoTexto>("pregunta"),
          QStringLiteral("Cuanto es \U0001F600? ") + QString(100, QLatin1Char('x')));
    // After the emoji is dropped, "Cuanto es ? " is 12 characters, so under the 99-character limit
    // only 87 of the 100 x's fit: 12 + 87 = 99.
    EXPECT_EQ(control<CampoTexto>("pregunta")->texto(), "Cuanto es ? " + std::string(99 - 12, 'x'));
    EXPECT_TRUE(QToolTip::isVisible());
    // Both problems of one paste are reported together, one per line, the refused characters
    // first.
    EXPECT_EQ(QToolTip::text(),
              QStringLiteral("Caracteres no admitidos en la libreria: \U0001F600\nMaximo 99 caracteres"));
    EXPECT_EQ(log().size(), lineas_antes) << "a refusal is not logged";

    // Answers 2 to 4 get plain text so the question can be added with answer 1 still holding its
    // lone blank.
    for (QLineEdit* campo : {control<CampoTexto>("respuesta2"), control<CampoTexto>("respuesta3"),
                             control<CampoTexto>("respuesta4")})
        escribir(campo, "r");
    pulsar(control<Boton>("Button1"));
    ASSERT_EQ(lib.num_preguntas, 1);
    EXPECT_EQ(leer_texto(lib.pregunta_en(0)->pregunta), "Cuanto es ? " + std::string(99 - 12, 'x'));
    // The blank-only answer is stored as it stands, not trimmed to empty.
    EXPECT_EQ(leer_texto(lib.pregunta_en(0)->respuesta(1)), " ");
}

TEST_F(TextoTecleado, TeclearMasAllaDeLaCapacidadLaAvisa) {
    cargar_ejemplo();
    // A category is selected first because nombre_edit opens disabled, and keystrokes sent to a
    // disabled field would be lost.
    elegir_en_lista(control<Lista>("categorias"), 1);
    const struct {
        QLineEdit* campo;
        int capacidad;
    } campos[] = {
        {control<CampoTexto>("nueva_categoria"), 255}, {control<CampoTexto>("nombre_edit"), 255},
        {control<CampoTexto>("pregunta"), 99},         {control<CampoTexto>("respuesta2"), 29},
        {control<CampoTexto>("pregunta_edit"), 99},    {control<CampoTexto>("respuesta4_edit"), 29}};
    // For each field one key more than it holds is typed; for respuesta2 that is 30 k's, of which
    // 29 stay.
    for (const auto& [campo, capacidad] : campos) {
        borrar(campo);
        // Hidden before typing, so a visible tooltip below can only come from this field's extra
        // keystroke and not from the previous field.
        QToolTip::hideText();
        QTest::keyClicks(campo, QString(capacidad + 1, QLatin1Char('k')));
        EXPECT_EQ(campo->text(), QString(capacidad, QLatin1Char('k'))) << campo->objectName().toStdString();
        EXPECT_TRUE(QToolTip::isVisible()) << campo->objectName().toStdString();
        EXPECT_EQ(QToolTip::text(), QStringLiteral("Maximo %1 caracteres").arg(capacidad))
            << campo->objectName().toStdString();
    }
}

TEST_F(TextoTecleado, CerrarPreguntaPorLoTecleadoSinAnadirNiAplicar) {
    cargar_ejemplo();
    // Each case pairs a change with a step that takes it back to the loaded state, so a close
    // should ask after the first and not after the second.
    struct Caso {
        const char* nombre;
        std::function<void()> cambiar;
        std::function<void()> deshacer;
    };
    const Caso casos[] = {
        {"composer question typed", [&] { escribir(control<CampoTexto>("pregunta"), "sin anadir"); },
         [&] { borrar(control<CampoTexto>("pregunta")); }},
        {"composer answer typed", [&] { escribir(control<CampoTexto>("respuesta4"), "x"); },
         [&] { QTest::keyClick(control<CampoTexto>("respuesta4"), Qt::Key_Backspace); }},
        {"editor text typed", [&] { escribir(control<CampoTexto>("respuesta2_edit"), "x"); },
         [&] { QTest::keyClick(control<CampoTexto>("respuesta2_edit"), Qt::Key_Backspace); }},
        {"editor text emptied", [&] { borrar(control<CampoTexto>("pregunta_edit")); },
         [&] { QTest::keyClick(control<CampoTexto>("pregunta_edit"), Qt::Key_Z, Qt::ControlModifier); }},
        {"editor correct answer", [&] { pulsar(control<BotonRadio>("correcta1_edit")); },
         [&] { pulsar(control<BotonRadio>("correcta3_edit")); }},
        {"editor category",
         [&] {
             // Up on the focused, closed drop-down moves it to another category without opening
             // its list; the undo is Button12 rather than a second key.
             control<ListaDesplegable>("categoria_edit")->setFocus();
             QTest::keyClick(control<ListaDesplegable>("categoria_edit"), Qt::Key_Up);
         },
         [&] { pulsar(control<Boton>("Button12")); }},
    };
    for (const Caso& caso : casos) {
        caso.cambiar();
        const vista_editor editor = vista_de(*f);
        // The composer's typed text is captured as well, since a refused close must keep that text
        // too.
        const QString composicion =
            control<CampoTexto>("pregunta")->text() + control<CampoTexto>("respuesta4")->text();
        EXPECT_EQ(cerrar_respondiendo_no(), std::vector<QString>{PREGUNTA_AL_CERRAR}) << caso.nombre;
        EXPECT_FALSE(cerrada) << caso.nombre;
        EXPECT_TRUE(f->isVisible()) << caso.nombre;
        EXPECT_EQ(vista_de(*f), editor) << "\"No\" keeps everything: " << caso.nombre;
        EXPECT_EQ(control<CampoTexto>("pregunta")->text() + control<CampoTexto>("respuesta4")->text(),
                  composicion)
            << caso.nombre;

        // Typing and taking it back again leaves nothing to ask about.
        caso.deshacer();
        // After the undo nothing is asked and the close goes through; the helper shows the window
        // again so the next case starts on a visible window.
        EXPECT_TRUE(cerrar_respondiendo_no().empty()) << caso.nombre;
        EXPECT_TRUE(cerrada) << caso.nombre;
    }
}

TEST_F(TextoTecleado, UnTextoQueLlenaSuCampoGuardadoNoCuentaComoCambio) {
    // Stored texts one byte longer than the editor's fields show: the editor shows them cut, untouched.
    cargar_desde(fs::path(QUIZENA_CARPETA_CORPUS) / "textos_sin_terminador.lib");
    ASSERT_TRUE(control<GrupoBox>("GroupBox6")->isEnabled());
    // Loading alone leaves nothing to save, so the close asks nothing and goes through.
    EXPECT_TRUE(cerrar_respondiendo_no().empty());
    EXPECT_TRUE(cerrada);
}

TEST_F(TextoTecleado, LaListaAbiertaDeUnaCategoriaLargaNoPasaDeLaVentana) {
    crear_libreria();
    std::vector<QString> nombres;
    for (int i = 0; i < MAX_CATEGORIAS; ++i) {
        // Each name is 255 copies of a different letter, 'A' for the first, 'B' for the next, so
        // every entry is distinct and fills the field's capacity.
        nombres.push_back(QString(255, QLatin1Char('A' + i)));
        pegar(control<CampoTexto>("nueva_categoria"), nombres.back());
        pulsar(control<Boton>("Button4"));
    }
    ASSERT_EQ(lib.num_categorias, MAX_CATEGORIAS);
    // One question is added so the editor group turns enabled and its categoria_edit can be opened
    // as well.
    anadir_pregunta("p", {"a", "b", "c", "d"}, 1, 0);
    ASSERT_TRUE(control<GrupoBox>("GroupBox6")->isEnabled());

    // In global coordinates, because the opened list is its own top-level window placed on the
    // screen.
    const QRect ventana(f->mapToGlobal(QPoint(0, 0)), f->size());
    for (ListaDesplegable* selector :
         {control<ListaDesplegable>("categoria_seleccionada"), control<ListaDesplegable>("categoria_edit")}) {
        const std::string nombre = selector->objectName().toStdString();
        pulsar(selector);
        // The window holding the list view is the popup whose bounds are checked against the
        // editor window.
        const QWidget* abierta = selector->view()->window();
        ASSERT_TRUE(abierta->isVisible()) << nombre;
        EXPECT_LE(abierta->width(), f->width()) << nombre;
        EXPECT_GE(abierta->x(), ventana.left()) << nombre;
        // QRect::right() is left + width − 1 on both rectangles, so the comparison allows the
        // popup to end on the window's last pixel column.
        EXPECT_LE(abierta->geometry().right(), ventana.right()) << nombre;
        for (int i = 0; i < selector->cuenta(); ++i) {
            // The entry is cut to the list's width, so its text is drawn shortened; the tooltip has it all.
            const QModelIndex entrada = selector->model()->index(i, 0);
            // Each entry's drawn rectangle ends inside the view's visible area, so no entry widens
            // the list past it.
            EXPECT_LE(selector->view()->visualRect(entrada).right(), selector->view()->viewport()->width())
                << nombre << ' ' << i;
            EXPECT_EQ(entrada.data(Qt::ToolTipRole).toString(), nombres[static_cast<std::size_t>(i)])
                << nombre << ' ' << i;
        }
        // Escape closes the list without picking, so the selection is the same for the next
        // selector.
        QTest::keyClick(selector->view(), Qt::Key_Escape);
        EXPECT_FALSE(abierta->isVisible()) << nombre;
    }
}

}  // namespace

}  // namespace quizena
