// The information log, and the file "temporal_lib" the window leaves in its working directory.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "tests/ui/ventana_en_pruebas.h"

namespace quizena {

using Registro = VentanaEnPruebas;

// Each string passed to anotar_info comes back unchanged: leading blanks, no prefix, non-ASCII
// bytes and an empty string alike.
TEST_F(Registro, CadaLineaTalCual) {
    // The literal is split after \xF1 because a hex escape would otherwise also swallow the
    // following 'a'.
    const std::vector<std::string> lineas = {" > Creado archivo para escribir: '/tmp/a'",
                                             "   tres blancos delante", "/sin/prefijo.lib",
                                             " > Anadida nueva categoria: 'Espa\xF1"
                                             "a \x80'",
                                             ""};
    for (const std::string& linea : lineas) form_->anotar_info(linea);
    // One row per call, the empty line included.
    ASSERT_EQ(control<ListaRegistro>("salida_texto")->cuenta(), static_cast<int>(lineas.size()));
    for (std::size_t i = 0; i < lineas.size(); ++i)
        EXPECT_EQ(control<ListaRegistro>("salida_texto")->texto_en(int(i)), lineas[i]);
    // linea_en gives the shown QString, which is compared with a Unicode literal, while texto_en
    // gave back the bytes as they were passed.
    EXPECT_EQ(control<ListaRegistro>("salida_texto")->linea_en(3),
              QStringLiteral(" > Anadida nueva categoria: 'Espa\u00F1a \u20AC'"));
}

TEST_F(Registro, CientosDeLineasEnOrdenSinSeleccionarNiDesplazar) {
    ListaRegistro* registro = control<ListaRegistro>("salida_texto");
    for (int i = 0; i < 300; ++i) form_->anotar_info(" > linea " + std::to_string(i));
    // Lets pending events run, so the scroll bar reflects the 300 rows before it is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(registro->cuenta(), 300);
    EXPECT_EQ(registro->texto_en(0), " > linea 0");
    EXPECT_EQ(registro->texto_en(299), " > linea 299");
    // Adding rows selects nothing and keeps the view at the top, although the visible scroll bar
    // shows that the rows overflow.
    EXPECT_EQ(registro->seleccion(), -1);
    EXPECT_EQ(registro->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(registro->verticalScrollBar()->isVisible());

    // Where the user scrolled to, the view stays.
    registro->verticalScrollBar()->setValue(120);
    for (int i = 300; i < 600; ++i) form_->anotar_info(" > linea " + std::to_string(i));
    QCoreApplication::processEvents();
    EXPECT_EQ(registro->verticalScrollBar()->value(), 120);
    // Samples every 37th row, 0, 37, up to 592, across both batches, to check their order.
    for (int i = 0; i < 600; i += 37) EXPECT_EQ(registro->texto_en(i), " > linea " + std::to_string(i));
}

namespace {

// Runs the body with `carpeta` as working directory.
template <class Cuerpo>
void en_carpeta(const QString& carpeta, Cuerpo cuerpo) {
    const QString anterior = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(carpeta));
    cuerpo();
    // Puts back the old directory, since the working directory is shared by the whole process and
    // later tests would see the change.
    QDir::setCurrent(anterior);
}

// The window is built on its own empty model and is destroyed when this returns, so the checks
// after en_carpeta look at the folder with no window open.
void abrir_ventana() {
    libreria modelo;
    TForm1 ventana(modelo);
    ventana.show();
    EXPECT_TRUE(ventana.isVisible());
}

}  // namespace

TEST(TemporalLib, SeCreaVacio) {
    QTemporaryDir carpeta;
    en_carpeta(carpeta.path(), abrir_ventana);
    const QFileInfo temporal(QDir(carpeta.path()).filePath(QStringLiteral("temporal_lib")));
    EXPECT_TRUE(temporal.isFile());
    // The file is created even when nothing has been written, with size 0.
    EXPECT_EQ(temporal.size(), 0);
}

TEST(TemporalLib, SeVaciaSiTeniaDatos) {
    QTemporaryDir carpeta;
    const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("temporal_lib"));
    QFile previo(ruta);
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("datos de una ejecucion anterior");
    previo.close();

    en_carpeta(carpeta.path(), abrir_ventana);
    // Earlier content is truncated to zero bytes rather than kept or appended to.
    EXPECT_EQ(QFileInfo(ruta).size(), 0);
}

TEST(TemporalLib, SiNoSePuedeCrearLaVentanaAbreIgualYNoCambiaNada) {
    // A folder in the way of the file: not even a privileged user can open it for writing.
    QTemporaryDir carpeta;
    QDir(carpeta.path()).mkdir(QStringLiteral("temporal_lib"));
    en_carpeta(carpeta.path(), abrir_ventana);
    const QDir dentro(carpeta.path());
    EXPECT_TRUE(QFileInfo(dentro.filePath(QStringLiteral("temporal_lib"))).isDir());
    // Listing hidden entries as well shows that the window left nothing else in the folder.
    EXPECT_EQ(dentro.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("temporal_lib")});
}

}  // namespace quizena
