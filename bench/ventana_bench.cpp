// The window's handlers on a full library against the same handlers on the smallest library where they do
// their work, on Qt's offscreen platform. Each handler is run by a click on its button, as the user runs it,
// and timed twice: the click alone, and the click with the events it leaves behind (layouts, repaints) run
// to completion, which is what the user waits for before the window has caught up.

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bench/cronometro.h"
#include "bench/libreria_completa.h"
#include "platform/plataforma.h"
#include "tests/apoyo_qt/control_por_nombre.h"
#include "ui/TForm1.h"

using namespace quizena;

namespace {

// Lines of a full information log: a long editing session.
constexpr int LINEAS_LOG_LLENO = 10000;
const std::string LINEA_LOG = " > INFO: Aplicados los cambios a la pregunta";

// Runs the events waiting and those their handling posts in turn (a delayed layout posts its repaint),
// until a pass finds nothing more to do.
void asentar() {
    constexpr int PASADAS_MAXIMAS = 10;
    QAbstractEventDispatcher* despachador = QAbstractEventDispatcher::instance();
    for (int pasada = 0; pasada < PASADAS_MAXIMAS; ++pasada) {
        QCoreApplication::sendPostedEvents();
        if (!despachador->processEvents(QEventLoop::AllEvents)) return;
    }
}

// Files of every size the benchmarks load, written once into the working folder.
std::map<int, std::string> archivos_por_preguntas;

// A user's click on the window's control named `nombre`.
void pulsar_en(const TForm1& ventana, const char* nombre) {
    QTest::mouseClick(control_de<QWidget>(ventana, nombre), Qt::LeftButton);
}

// What a user types over the whole text of the field named `nombre`.
void reescribir(const TForm1& ventana, const char* nombre, const std::string& texto) {
    CampoTexto* campo = control_de<CampoTexto>(ventana, nombre);
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(campo, QString::fromStdString(texto));
}

// The editor window, shown and exposed, in the open-existing mode with the library of `preguntas`
// questions chosen in the open dialog, ready for "Cargar libreria".
class VentanaPreparada {
public:
    explicit VentanaPreparada(int preguntas) : ventana_(std::make_unique<TForm1>(modelo_)) {
        ventana_->show();
        expuesta_ = QTest::qWaitForWindowExposed(ventana_.get());
        pulsar_en(*ventana_, "RadioButton2");
        const QString ruta = QString::fromStdString(archivos_por_preguntas.at(preguntas));
        DialogoArchivo::responder_en_pruebas([ruta](const DialogoArchivo&) { return ruta; });
        pulsar_en(*ventana_, "Button2");
        DialogoArchivo::responder_en_pruebas(nullptr);
        asentar();
    }

    bool expuesta() const { return expuesta_; }

    // Loads the chosen library and lets the window settle; false when the load did not take all of it.
    bool cargar(int preguntas) {
        pulsar_en(*ventana_, "Button5");
        asentar();
        return expuesta_ && modelo_.num_preguntas == preguntas;
    }

    TForm1& operator*() { return *ventana_; }
    TForm1* operator->() { return ventana_.get(); }
    // The click on the button named `nombre`, as a handler is run by the user.
    void pulsar(const char* nombre) { pulsar_en(*ventana_, nombre); }
    libreria& modelo() { return modelo_; }

private:
    libreria modelo_;
    std::unique_ptr<TForm1> ventana_;
    bool expuesta_ = false;
};

// Runs the handler and, when asked, the events it posted; these always run before the next iteration.
template <class Manejador>
void medir_manejador(benchmark::State& state, bool con_eventos, Manejador&& manejador) {
    cronometrar(state, [&] {
        manejador();
        if (con_eventos) asentar();
    });
    if (!con_eventos) asentar();
}

void cargar_libreria(benchmark::State& state, int preguntas, bool con_eventos) {
    for (auto _ : state) {
        VentanaPreparada ventana(preguntas);
        if (!ventana.expuesta()) return state.SkipWithError("the window was not exposed");
        medir_manejador(state, con_eventos, [&] { ventana.pulsar("Button5"); });
        if (ventana.modelo().num_preguntas != preguntas) return state.SkipWithError("the load failed");
    }
}

// The composer filled in as the user would before pressing "Anadir pregunta": every text typed to the
// field's end, the first category picked from the keyboard, the second answer marked correct.
void rellenar_composicion(TForm1& f) {
    reescribir(f, "pregunta", std::string(LARGO_PREGUNTA - 1, 'P'));
    for (const char* campo : {"respuesta1", "respuesta2", "respuesta3", "respuesta4"}) {
        reescribir(f, campo, std::string(LARGO_RESPUESTA - 1, 'R'));
    }
    ListaDesplegable* categoria = control_de<ListaDesplegable>(f, "categoria_seleccionada");
    categoria->setFocus();
    QTest::keyClick(categoria, Qt::Key_Home);
    pulsar_en(f, "correcta2");
}

void anadir_pregunta(benchmark::State& state, int preguntas, bool con_eventos) {
    for (auto _ : state) {
        VentanaPreparada ventana(preguntas);
        if (!ventana.cargar(preguntas)) return state.SkipWithError("the load failed");
        rellenar_composicion(*ventana);
        asentar();
        medir_manejador(state, con_eventos, [&] { ventana.pulsar("Button1"); });
        if (ventana.modelo().num_preguntas != preguntas + 1) return state.SkipWithError("nothing was added");
    }
}

void siguiente_pregunta(benchmark::State& state, int preguntas, bool con_eventos) {
    VentanaPreparada ventana(preguntas);
    if (!ventana.cargar(preguntas)) return state.SkipWithError("the load failed");
    libreria& lib = ventana.modelo();
    for (auto _ : state) {
        // At the last question ">" does nothing; "<" goes back to the first, so that every step puts other
        // texts into the editor.
        if (lib.pregunta_actual == lib.num_preguntas - 1) {
            while (lib.pregunta_actual > 0) ventana.pulsar("Button9");
            asentar();
        }
        const int antes = lib.pregunta_actual;
        medir_manejador(state, con_eventos, [&] { ventana.pulsar("Button10"); });
        if (lib.pregunta_actual != antes + 1) return state.SkipWithError("\">\" did not move");
    }
}

void aplicar_cambios(benchmark::State& state, int preguntas, bool con_eventos) {
    VentanaPreparada ventana(preguntas);
    if (!ventana.cargar(preguntas)) return state.SkipWithError("the load failed");
    libreria& lib = ventana.modelo();
    // The last question, the one furthest along the chain.
    while (lib.pregunta_actual < preguntas - 1) ventana.pulsar("Button10");
    for (auto _ : state) {
        // Each press stores a text other than the one stored before.
        const std::string texto(LARGO_PREGUNTA - 1, state.iterations() % 2 == 0 ? 'E' : 'F');
        reescribir(*ventana, "pregunta_edit", texto);
        asentar();
        medir_manejador(state, con_eventos, [&] { ventana.pulsar("Button11"); });
        if (leer_texto(lib.pregunta_en(preguntas - 1)->pregunta) != texto) {
            return state.SkipWithError("\"Aplicar\" did not store the edited question");
        }
    }
}

// The log only grows, so each iteration adds to it: a run at size n ends with n plus the iterations' lines,
// besides the one line the window logged while it was prepared.
void anotar_info(benchmark::State& state, int lineas, bool con_eventos) {
    VentanaPreparada ventana(1);
    for (int i = 0; i < lineas; ++i) ventana->anotar_info(LINEA_LOG);
    asentar();
    const ListaRegistro* registro = control_de<ListaRegistro>(*ventana, "salida_texto");
    for (auto _ : state) {
        const int antes = registro->cuenta();
        medir_manejador(state, con_eventos, [&] { ventana->anotar_info(LINEA_LOG); });
        if (registro->cuenta() != antes + 1) return state.SkipWithError("no line was added");
    }
}

using medicion = void (*)(benchmark::State&, int, bool);

void registrar(const std::string& nombre, medicion medir, int tamano, int iteraciones) {
    for (const bool con_eventos : {false, true}) {
        const std::string completo = nombre + (con_eventos ? "+eventos/" : "/") + std::to_string(tamano);
        benchmark::RegisterBenchmark(completo.c_str(), medir, tamano, con_eventos)
            ->UseManualTime()
            ->Iterations(iteraciones)
            ->Unit(benchmark::kMicrosecond);
    }
}

void registrar_todo() {
    registrar("cargar_libreria", cargar_libreria, MAX_PREGUNTAS, 20);
    registrar("cargar_libreria", cargar_libreria, 1, 20);
    registrar("anadir_pregunta", anadir_pregunta, MAX_PREGUNTAS - 1, 20);
    registrar("anadir_pregunta", anadir_pregunta, 1, 20);
    registrar("siguiente_pregunta", siguiente_pregunta, MAX_PREGUNTAS, 500);
    registrar("siguiente_pregunta", siguiente_pregunta, 2, 500);
    registrar("aplicar_cambios", aplicar_cambios, MAX_PREGUNTAS, 500);
    registrar("aplicar_cambios", aplicar_cambios, 1, 500);
    registrar("anotar_info", anotar_info, LINEAS_LOG_LLENO, 30);
    registrar("anotar_info", anotar_info, 0, 30);
}

bool escribir_archivos(const CarpetaTemporal& carpeta) {
    for (const int preguntas : {MAX_PREGUNTAS, MAX_PREGUNTAS - 1, 2, 1}) {
        const auto ruta = carpeta.ruta("libreria_" + std::to_string(preguntas) + ".lib");
        if (!escribir_archivo_libreria(ruta, preguntas)) return false;
        archivos_por_preguntas[preguntas] = ruta.string();
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    // The window leaves "temporal_lib" in the working folder at every start: keep it in a folder of ours.
    CarpetaTemporal carpeta;
    if (!carpeta.valida() || !escribir_archivos(carpeta) ||
        !QDir::setCurrent(QString::fromStdString(carpeta.ruta("").string()))) {
        std::fputs("quizena_bench_ventana: the library files could not be written\n", stderr);
        return 1;
    }
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Quizena"));
    preparar_aplicacion();
    registrar_todo();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
