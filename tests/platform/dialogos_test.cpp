/*
 * Tests for DialogoArchivo, for the error display reached through despachar and Boton, and for
 * preguntar_si_no, run either through test hooks that answer in place of a window or through real
 * Qt dialogs caught by al_aparecer as they appear. The fixture clears all three hooks after every
 * test, so an answer set up by one test never reaches another. Real-dialog tests read the dialog's
 * state and then accept, reject or click a button inside the al_aparecer callback, so the call
 * that showed the dialog can return its result.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>
#include <stdexcept>
#include <utility>

#include "platform/boton.h"
#include "platform/dialogo_archivo.h"
#include "platform/mensajes.h"
#include "tests/apoyo_qt/dialogos_en_pruebas.h"

namespace quizena {

namespace {

// Pairs are a shown name then its pattern, separated by '|'; the tests expect the names to become
// the file type choices and the first to be selected.
const QString FILTRO = QStringLiteral("Libreria Quizena PSP (*.lib)|*.lib|Todos los archivos|*.*");

// Undoes every answer a test set up, so no later test meets it.
class DialogosTest : public ::testing::Test {
protected:
    void TearDown() override {
        DialogoArchivo::responder_en_pruebas(nullptr);
        mostrar_errores_en_pruebas(nullptr);
        responder_preguntas_en_pruebas(nullptr);
    }
};

}  // namespace

TEST_F(DialogosTest, ElNombreSoloCambiaAlConfirmar) {
    // Each ejecutar call takes one answer in order: nullopt acts as a cancel returning false and
    // keeping the previous name, a path as a confirm. Trace: cancel leaves it empty, /tmp/a sets
    // it, cancel keeps /tmp/a, /tmp/b replaces it.
    std::deque<std::optional<QString>> respuestas = {std::nullopt, QStringLiteral("/tmp/a"), std::nullopt,
                                                     QStringLiteral("/tmp/b")};
    DialogoArchivo dialogo(nullptr, QStringLiteral("Guardar libreria ..."), FILTRO, true);
    QStringList titulos;
    // The hook receives the dialog, so its title is recorded to prove it ran once per call with
    // the constructor's title.
    DialogoArchivo::responder_en_pruebas([&](const DialogoArchivo& mostrado) {
        titulos << mostrado.titulo();
        auto respuesta = respuestas.front();
        respuestas.pop_front();
        return respuesta;
    });

    const QString esperados[] = {QString(), QStringLiteral("/tmp/a"), QStringLiteral("/tmp/a"),
                                 QStringLiteral("/tmp/b")};
    const bool confirmados[] = {false, true, false, true};
    for (int uso = 0; uso < 4; ++uso) {
        EXPECT_EQ(dialogo.ejecutar(), confirmados[uso]) << "use " << uso;
        EXPECT_EQ(dialogo.nombre_archivo(), esperados[uso]) << "use " << uso;
    }
    EXPECT_EQ(titulos.size(), 4);
    EXPECT_EQ(titulos.first(), QStringLiteral("Guardar libreria ..."));
}

TEST_F(DialogosTest, ElDialogoDeGuardarNoPreguntaNadaNiAnadeExtension) {
    DialogoArchivo guardar(nullptr, QStringLiteral("Guardar libreria ..."), FILTRO, true);
    // crear_dialogo returns the configured QFileDialog without showing it, so its settings can be
    // read directly.
    const auto dialogo = guardar.crear_dialogo();
    EXPECT_EQ(dialogo->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialogo->fileMode(), QFileDialog::AnyFile);
    EXPECT_TRUE(dialogo->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialogo->defaultSuffix(), QString());
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Guardar libreria ..."));
    EXPECT_EQ(dialogo->selectedNameFilter(), QStringLiteral("Libreria Quizena PSP (*.lib)"));

    // The open dialog also uses AnyFile, so a name for a missing file can be given.
    DialogoArchivo abrir(nullptr, QStringLiteral("Abrir libreria existente ..."), FILTRO, false);
    EXPECT_EQ(abrir.crear_dialogo()->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(abrir.crear_dialogo()->fileMode(), QFileDialog::AnyFile);  // the file need not exist
}

// The two choices show the names of the system's filter, and "*.*" lists every file, as in the system's
// dialogs: also a name without a dot.
TEST_F(DialogosTest, LosTiposDeArchivoSeVenComoEnElSistemaYTodosLosArchivosLosListaTodos) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // Three empty files: one matching *.lib, one with another extension, and a name without a dot,
    // which the second filter must still list.
    for (const char* nombre : {"a.lib", "b.txt", "sin_punto"}) {
        QFile archivo(carpeta.filePath(QString::fromLatin1(nombre)));
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    }
    DialogoArchivo abrir(nullptr, QStringLiteral("Abrir libreria existente ..."), FILTRO, false);
    const auto dialogo = abrir.crear_dialogo();
    dialogo->setDirectory(carpeta.path());
    dialogo->show();
    // The combo and list are found by the object names Qt's widget-based file dialog gives its
    // children; the ASSERTs stop the test if either is absent.
    auto* tipos = dialogo->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* vista = dialogo->findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(tipos, nullptr);
    ASSERT_NE(vista, nullptr);
    QStringList mostrados;
    for (int i = 0; i < tipos->count(); ++i) mostrados << tipos->itemText(i);
    EXPECT_EQ(mostrados, (QStringList{QStringLiteral("Libreria Quizena PSP (*.lib)"),
                                      QStringLiteral("Todos los archivos")}));
    EXPECT_EQ(tipos->currentIndex(), 0);

    // The list fills asynchronously, so the checks poll with qWaitFor; names are sorted because
    // row order is not under test.
    const auto listados = [&] {
        QStringList nombres;
        const QModelIndex raiz = vista->rootIndex();
        for (int fila = 0; fila < vista->model()->rowCount(raiz); ++fila) {
            nombres << vista->model()->index(fila, 0, raiz).data().toString();
        }
        nombres.sort();
        return nombres;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return listados() == QStringList{QStringLiteral("a.lib")}; }))
        << listados().join(QLatin1Char(' ')).toStdString();
    tipos->setFocus();
    // Down moves the focused combo to the second choice, which should relist the folder with every
    // file.
    QTest::keyClick(tipos, Qt::Key_Down);
    EXPECT_EQ(tipos->currentIndex(), 1);
    const QStringList todos = {QStringLiteral("a.lib"), QStringLiteral("b.txt"), QStringLiteral("sin_punto")};
    EXPECT_TRUE(QTest::qWaitFor([&] { return listados() == todos; }))
        << listados().join(QLatin1Char(' ')).toStdString();
}

// Cancel, Escape and the window's close button all cancel the real dialog.
TEST_F(DialogosTest, ElDialogoRealGuardaLaRutaConfirmadaYConservaLaAnteriorAlCancelar) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("nueva"));
    DialogoArchivo guardar(nullptr, QStringLiteral("Guardar libreria ..."), FILTRO, true);

    // The callback runs when the dialog appears, selecting the path and accepting so ejecutar
    // returns true with that name.
    al_aparecer<QFileDialog>([&](QFileDialog* dialogo) {
        dialogo->selectFile(ruta);
        static_cast<QDialog*>(dialogo)->accept();  // public in QDialog; runs the file dialog's own accept
    });
    EXPECT_TRUE(guardar.ejecutar());
    EXPECT_EQ(guardar.nombre_archivo(), ruta);

    // Each way of closing must make ejecutar return false and keep the earlier path; the dialog
    // must also open with that held path already selected.
    const std::pair<const char*, std::function<void(QFileDialog*)>> cancelaciones[] = {
        {"Cancel", [](QFileDialog* dialogo) { dialogo->reject(); }},
        {"Escape", [](QFileDialog* dialogo) { QTest::keyClick(dialogo, Qt::Key_Escape); }},
        {"close button", [](QFileDialog* dialogo) { dialogo->close(); }},
    };
    for (const auto& [como, cancelar] : cancelaciones) {
        QStringList ofrecido;
        // The init-capture copies cancelar, since before C++20 a structured binding cannot be
        // captured by name.
        al_aparecer<QFileDialog>([&ofrecido, cancelar = cancelar](QFileDialog* dialogo) {
            ofrecido = dialogo->selectedFiles();
            cancelar(dialogo);
        });
        EXPECT_FALSE(guardar.ejecutar()) << como;
        EXPECT_EQ(ofrecido, QStringList{ruta}) << como << ": it starts at the name it holds";
        EXPECT_EQ(guardar.nombre_archivo(), ruta) << como;
    }
}

// despachar runs the handler; an exception, whether a std::exception or not, goes to the error
// display with the title Quizena and its text ending in a period, and later calls still run. For
// throw 42 only that shape is checked: a period, and more than it.
TEST_F(DialogosTest, UnaExcepcionDeUnManejadorSeMuestraYElProgramaSigue) {
    QStringList vistos;
    mostrar_errores_en_pruebas(
        [&](const QString& titulo, const QString& texto) { vistos << titulo << texto; });

    despachar([] { throw std::runtime_error("Disco lleno"); });
    despachar([] { throw 42; });
    bool ejecutado = false;
    despachar([&] { ejecutado = true; });

    EXPECT_TRUE(ejecutado);
    ASSERT_EQ(vistos.size(), 4);
    EXPECT_EQ(vistos[0], QStringLiteral("Quizena"));
    EXPECT_EQ(vistos[1], QStringLiteral("Disco lleno."));
    EXPECT_TRUE(vistos[3].endsWith(QLatin1Char('.')));
    EXPECT_GT(vistos[3].size(), 1);
}

// The first click throws and is reported once; the second still reaches the handler, so a failing
// handler leaves the button working.
TEST_F(DialogosTest, UnBotonCuyoManejadorFallaSigueFuncionando) {
    int errores = 0;
    mostrar_errores_en_pruebas([&](const QString&, const QString&) { ++errores; });
    Boton boton(QStringLiteral("Crear archivo"), nullptr);
    int pulsaciones = 0;
    boton.al_pulsar([&] {
        if (++pulsaciones == 1) throw std::runtime_error("primera vez");
    });
    boton.click();
    boton.click();
    EXPECT_EQ(pulsaciones, 2);
    EXPECT_EQ(errores, 1);
}

TEST_F(DialogosTest, LaCajaDeErrorReal) {
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    QString titulo, texto;
    QMessageBox::StandardButtons botones;
    // With no display hook set, despachar shows a real QMessageBox; the callback records its
    // settings and clicks OK to close it.
    al_aparecer<QMessageBox>([&](QMessageBox* caja) {
        icono = caja->icon();
        titulo = caja->windowTitle();
        texto = caja->text();
        botones = caja->standardButtons();
        caja->button(QMessageBox::Ok)->click();
    });
    despachar([] { throw std::runtime_error("Fallo de lectura"); });
    EXPECT_EQ(icono, QMessageBox::Critical);
    EXPECT_EQ(titulo, QStringLiteral("Quizena"));
    EXPECT_EQ(texto, QStringLiteral("Fallo de lectura."));
    EXPECT_EQ(botones, QMessageBox::Ok);
}

TEST_F(DialogosTest, PreguntaSiNo) {
    for (const char* pulsado : {"Si", "No"}) {
        QStringList textos_botones;
        al_aparecer<QMessageBox>([&](QMessageBox* caja) {
            // Texts are collected in the order buttons() gives and sorted afterwards, since that
            // order is not part of the check.
            for (QAbstractButton* boton : caja->buttons()) {
                textos_botones << boton->text();
                if (boton->text() == QLatin1String(pulsado)) boton->click();
            }
        });
        const bool respuesta = preguntar_si_no(nullptr, QStringLiteral("Quizena"), QStringLiteral("Seguro?"));
        EXPECT_EQ(respuesta, QLatin1String(pulsado) == QLatin1String("Si"));
        textos_botones.sort();
        EXPECT_EQ(textos_botones, (QStringList{QStringLiteral("No"), QStringLiteral("Si")}));
    }

    // "No" is the default and the Escape answer: a key pressed without reading never replaces a file.
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Escape}) {
        QString boton_por_omision;
        // Return acts on the default button and Escape on the escape button, so both must give
        // false.
        al_aparecer<QMessageBox>([&](QMessageBox* caja) {
            boton_por_omision = caja->defaultButton() ? caja->defaultButton()->text() : QString();
            QTest::keyClick(caja, tecla);
        });
        EXPECT_FALSE(preguntar_si_no(nullptr, QStringLiteral("Quizena"), QStringLiteral("Seguro?"))) << tecla;
        EXPECT_EQ(boton_por_omision, QStringLiteral("No"));
    }

    QString preguntado;
    // With this hook set no box appears; the hook receives only the question text and its return
    // value becomes the answer.
    responder_preguntas_en_pruebas([&](const QString& texto) {
        preguntado = texto;
        return true;
    });
    EXPECT_TRUE(preguntar_si_no(nullptr, QStringLiteral("Quizena"), QStringLiteral("Sobrescribir?")));
    EXPECT_EQ(preguntado, QStringLiteral("Sobrescribir?"));
}

}  // namespace quizena
