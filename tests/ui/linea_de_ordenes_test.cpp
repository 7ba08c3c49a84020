// The editor's command line, run as the real program: each row gives the arguments, the exit status or a
// window left running, what the program prints, and the log a running window shows (--print-log copies it
// to standard output). The program runs in a folder of its own, where only a window leaves "temporal_lib".

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <string>
#include <vector>

#include "tests/fixtures/archivos.h"
#include "tests/ui/ventana_de_prueba.h"

namespace quizena {

namespace {

constexpr int NINGUNO = -1;  // the window is still running: no exit status

struct caso_linea {
    const char* nombre;
    std::vector<std::string> argumentos;  // "@" stands for the test's folder
    int estado;
    std::string salida;  // the start of what is printed on standard output, or on standard error for status 2
    std::vector<std::string> registro;  // the log, with "@" for the test's folder
};

std::string con_carpeta(std::string texto, const std::string& carpeta) {
    for (std::size_t i; (i = texto.find('@')) != std::string::npos;) texto.replace(i, 1, carpeta);
    return texto;
}

std::vector<std::string> lineas_de(const QByteArray& salida) {
    std::vector<std::string> lineas;
    for (const QByteArray& linea : salida.split('\n'))
        if (!linea.isEmpty()) lineas.push_back(linea.toStdString());
    return lineas;
}

// A library of one category and one question, as the core writes it.
bytes libreria_pequena() {
    libreria lib;
    lib.anadir_categoria("Cine");
    lib.anadir_pregunta(1, "pregunta", {"a", "b", "c", "d"}, 2);
    return flujos_en_memoria::bytes_de_libreria(lib, 555).datos;
}

const std::string NO_ABIERTO = " > ERROR: no se ha podido abrir el archivo";

const std::vector<caso_linea> CASOS = {
    {"SinArgumentos", {}, NINGUNO, "", {}},
    {"UnaLibreria",
     {"@/buena.lib"},
     NINGUNO,
     "",
     {" > Cargador archivo para leer: '@/buena.lib'", " > INFO: Leida la cabecera del archivo",
      " > Leida categoria: 'Cine'", " > Leidas 1 preguntas"}},
    {"ConUnaOpcionDeQt",
     {"-style", "Fusion", "--reverse", "-stylesheet=", "@/buena.lib"},
     NINGUNO,
     "",
     {" > Cargador archivo para leer: '@/buena.lib'", " > INFO: Leida la cabecera del archivo",
      " > Leida categoria: 'Cine'", " > Leidas 1 preguntas"}},
    {"UnArchivoQueNoExiste", {"@/no-existe.lib"}, NINGUNO, "", {NO_ABIERTO}},
    {"UnaCarpeta", {"@"}, NINGUNO, "", {NO_ABIERTO}},
    {"UnArchivoIncorrecto",
     {"@/danado.lib"},
     NINGUNO,
     "",
     {" > Cargador archivo para leer: '@/danado.lib'", " > ERROR: El archivo es incorrecto"}},
    {"DosArchivos",
     {"@/buena.lib", "@/danado.lib"},
     2,
     "quizena: only one library can be opened at a time\n",
     {}},
    {"Ayuda", {"--help"}, 0, "Usage: quizena [OPTION]... [FILE]\n", {}},
    {"Version", {"--version"}, 0, "quizena " QUIZENA_VERSION_PROYECTO "\n", {}},
    {"OpcionDesconocida", {"--abrir", "@/buena.lib"}, 2, "quizena: unknown option '--abrir'\n", {}},
    {"OpcionDeQtConIgualQueNoLoAdmite",
     {"-platform=offscreen"},
     2,
     "quizena: unknown option '-platform=offscreen'\n",
     {}},
    {"OpcionDeQtSinValor",
     {"@/buena.lib", "-platform"},
     2,
     "quizena: option '-platform' needs a value\n",
     {}},
};

class LineaDeOrdenes : public ::testing::TestWithParam<caso_linea> {
protected:
    // Reads the log the running window prints until it holds `lineas` lines, or a few seconds pass.
    static QByteArray leer_registro(QProcess& editor, std::size_t lineas) {
        QByteArray salida;
        QElapsedTimer reloj;
        reloj.start();
        while (lineas_de(salida).size() < lineas && reloj.elapsed() < 10000) {
            editor.waitForReadyRead(200);
            salida += editor.readAllStandardOutput();
        }
        return salida;
    }

    carpeta_de_prueba carpeta_;
};

TEST_P(LineaDeOrdenes, EstadoSalidaYRegistro) {
    const caso_linea& caso = GetParam();
    const std::string carpeta = carpeta_.ruta().string();
    escribir_archivo(carpeta_.ruta() / "buena.lib", libreria_pequena());
    escribir_archivo(carpeta_.ruta() / "danado.lib", bytes(100, 7));
    QStringList argumentos{QStringLiteral("--print-log")};
    for (const std::string& argumento : caso.argumentos)
        argumentos << QString::fromStdString(con_carpeta(argumento, carpeta));

    QProcess editor;
    editor.setWorkingDirectory(QString::fromStdString(carpeta));
    editor.start(QStringLiteral(QUIZENA_EDITOR), argumentos);
    ASSERT_TRUE(editor.waitForStarted());
    if (caso.estado == NINGUNO) {
        const QByteArray salida = leer_registro(editor, caso.registro.size());
        // The window has come up: its creation leaves "temporal_lib"; then any further line would show.
        for (int espera = 0; espera < 50 && !fs::exists(carpeta_.ruta() / "temporal_lib"); ++espera)
            editor.waitForFinished(100);
        EXPECT_FALSE(editor.waitForFinished(300)) << "the editor ended by itself";
        std::vector<std::string> esperado;
        for (const std::string& linea : caso.registro) esperado.push_back(con_carpeta(linea, carpeta));
        EXPECT_EQ(lineas_de(salida + editor.readAllStandardOutput()), esperado);
        EXPECT_TRUE(fs::exists(carpeta_.ruta() / "temporal_lib"));
        editor.kill();
        editor.waitForFinished();
        return;
    }
    ASSERT_TRUE(editor.waitForFinished(10000));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), caso.estado);
    const QByteArray dicha =
        caso.estado == 0 ? editor.readAllStandardOutput() : editor.readAllStandardError();
    EXPECT_TRUE(dicha.startsWith(QByteArray::fromStdString(caso.salida))) << dicha.toStdString();
    EXPECT_FALSE(fs::exists(carpeta_.ruta() / "temporal_lib")) << "a window was opened";
}

INSTANTIATE_TEST_SUITE_P(Casos, LineaDeOrdenes, ::testing::ValuesIn(CASOS),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace

}  // namespace quizena
