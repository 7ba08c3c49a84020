// Any bytes, as a library file loaded through a fresh editor window: "Abrir libreria existente", the open
// dialog answered with the file, "Cargar libreria". The window must report what a plain reader of whole
// records decides, and while ">", "<", "Restaurar" and "Aplicar" run it must show only records that exist.
// A loaded library is then written with "Finalizar archivo", and the core must read that file back as the
// library the window held. Any difference aborts, so libFuzzer reports it.

#include <QApplication>
#include <QTest>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/checkid.h"
#include "platform/plataforma.h"
#include "tests/apoyo_qt/control_por_nombre.h"
#include "tests/apoyo_qt/vista_editor.h"
#include "tests/fixtures/archivos.h"
#include "tests/fixtures/corpus.h"
#include "tests/fixtures/flujos_en_memoria.h"
#include "ui/TForm1.h"

using namespace quizena;

namespace fs = std::filesystem;

namespace {

// Where every input is written, every library saved, and "temporal_lib" made.
fs::path carpeta;
// The answer the next file dialog gets, as if the user had chosen it.
QString respuesta_dialogo;

void exigir(bool cumplido, const char* que) {
    if (cumplido) return;
    std::fprintf(stderr, "fuzz_ventana_cargar: %s\n", que);
    std::abort();
}

std::vector<std::string> log_desde(const TForm1& f, int desde) {
    std::vector<std::string> lineas;
    const ListaRegistro* registro = control_de<ListaRegistro>(f, "salida_texto");
    for (int i = desde; i < registro->cuenta(); ++i) lineas.push_back(registro->texto_en(i));
    return lineas;
}

// What loading must give: the library a plain reader of whole records finds, or nothing when the header
// is short or its counts are out of range.
std::optional<referencia::contenido> carga_esperada(const std::uint8_t* datos, std::size_t largo) {
    if (largo < referencia::TAM_CABECERA) return std::nullopt;
    const std::int32_t preguntas = referencia::sacar_entero(datos, referencia::EN_NUM_PREGUNTAS);
    const std::int32_t categorias = referencia::sacar_entero(datos, referencia::EN_NUM_CATEGORIAS);
    if (preguntas < 0 || preguntas > referencia::MAX_PREGUNTAS || categorias < 0 ||
        categorias > referencia::MAX_CATEGORIAS) {
        return std::nullopt;
    }
    return referencia::descodificar(datos, largo);
}

// A user's click on the window's control named `nombre`.
void pulsar(const TForm1& f, const char* nombre) {
    QTest::mouseClick(control_de<QWidget>(f, nombre), Qt::LeftButton);
}

void cargar(const TForm1& f, const fs::path& archivo) {
    pulsar(f, "RadioButton2");
    respuesta_dialogo = QString::fromStdString(archivo.string());
    pulsar(f, "Button2");
    pulsar(f, "Button5");
}

void comprobar_lineas_de_carga(const TForm1& f, const fs::path& archivo, const std::uint8_t* datos,
                               const std::optional<referencia::contenido>& esperado) {
    std::vector<std::string> lineas = {" > Cargador archivo para leer: '" + archivo.string() + "'"};
    if (esperado) {
        const std::int32_t declaradas = referencia::sacar_entero(datos, referencia::EN_NUM_PREGUNTAS);
        const std::vector<std::string> del_nucleo = corpus::lineas_de_carga(*esperado, declaradas);
        lineas.insert(lineas.end(), del_nucleo.begin(), del_nucleo.end());
    } else {
        lineas.push_back(corpus::LINEA_INCORRECTO);
    }
    exigir(log_desde(f, 0) == lineas, "the lines of the load");
    exigir(control_de<Etiqueta>(f, "resultado_read")->texto() ==
               (esperado ? "Se ha podido abrir el archivo del disco!" : "ERROR: El archivo es incorrecto!"),
           "the result label");
}

void comprobar_categorias(const TForm1& f, const std::vector<std::string>& nombres) {
    exigir(entradas_de(*control_de<Lista>(f, "categorias")) == nombres, "the category list");
    exigir(control_de<Etiqueta>(f, "total")->texto() == std::to_string(nombres.size()), "the category total");
    exigir(entradas_de(*control_de<ListaDesplegable>(f, "categoria_seleccionada")) == nombres &&
               entradas_de(*control_de<ListaDesplegable>(f, "categoria_edit")) == nombres,
           "the category pickers");
    exigir(control_de<ListaDesplegable>(f, "categoria_seleccionada")->seleccion() == -1,
           "the composer's picker has a pick");
}

// The editor shows the question at the current position and the counter says which, or, with no question,
// the editor is shut and shows what it showed before the load.
void comprobar_editor(const TForm1& f, const libreria& lib, const referencia::contenido& cargado,
                      const vista_editor& vacio) {
    const std::size_t total = cargado.preguntas.size();
    exigir(habilitado_propio(control_de<GrupoBox>(f, "GroupBox6")) == (total > 0),
           "the editor open exactly when there are questions");
    if (total == 0) {
        exigir(control_de<Etiqueta>(f, "num_pregunta")->isHidden(), "a counter without questions");
        exigir(vista_de(f) == vacio, "the editor shows a question that is not there");
        return;
    }
    const std::int32_t actual = lib.pregunta_actual;
    exigir(actual >= 0 && static_cast<std::size_t>(actual) < total, "the current position left the library");
    exigir(!control_de<Etiqueta>(f, "num_pregunta")->isHidden() &&
               control_de<Etiqueta>(f, "num_pregunta")->texto() == contador(actual, total),
           "the counter");
    const int categorias = static_cast<int>(cargado.categorias.size());
    exigir(vista_de(f) == vista_esperada(cargado.preguntas[static_cast<std::size_t>(actual)], categorias),
           "the editor shows another question than the current one");
}

// ">" to the end and once past it, "<" back to the start and once past it, "Restaurar", "Aplicar". The
// buttons are pressed whether or not the editor is open: with no question the presses land on a shut
// editor and must leave it as it was.
void recorrer(const TForm1& f, const libreria& lib, const referencia::contenido& cargado,
              const vista_editor& vacio) {
    comprobar_editor(f, lib, cargado, vacio);
    const std::size_t total = cargado.preguntas.size();
    for (std::size_t paso = 0; paso < total; ++paso) {
        pulsar(f, "Button10");
        comprobar_editor(f, lib, cargado, vacio);
    }
    exigir(lib.pregunta_actual == static_cast<std::int32_t>(total > 0 ? total - 1 : 0), "'>' to the end");
    for (std::size_t paso = 0; paso < total; ++paso) {
        pulsar(f, "Button9");
        comprobar_editor(f, lib, cargado, vacio);
    }
    exigir(lib.pregunta_actual == 0, "'<' back to the start");
    pulsar(f, "Button12");
    comprobar_editor(f, lib, cargado, vacio);
    pulsar(f, "Button11");
}

// After "Aplicar" on the first question left as shown, the library the window holds.
referencia::contenido tras_aplicar(referencia::contenido cargado) {
    if (!cargado.preguntas.empty()) {
        cargado.preguntas[0] = aplicada(cargado.preguntas[0], static_cast<int>(cargado.categorias.size()));
    }
    return cargado;
}

// "Finalizar archivo" to a new name; the file must read back as `esperado` with the Check-ID field's value.
void comprobar_guardado(const TForm1& f, referencia::contenido esperado) {
    const int antes = control_de<ListaRegistro>(f, "salida_texto")->cuenta();
    const fs::path nombre = carpeta / "guardada";
    fs::remove(nombre.string() + ".lib");  // the last input's save: a name that exists would be asked about
    respuesta_dialogo = QString::fromStdString(nombre.string());
    pulsar(f, "Button8");
    exigir(log_desde(f, antes) ==
               std::vector<std::string>{
                   nombre.string() + ".lib", " > Creado archivo para escribir: '" + nombre.string() + "'",
                   " > Guardando archivo ...", " > Escrita la cabecera del archivo correctamente",
                   " > TERMINADO: El archivo se ha creado correctamente"},
           "the lines of the save");
    const referencia::bytes escritos = leer_archivo(nombre.string() + ".lib");
    exigir(escritos.size() == referencia::inicio_registro(esperado.preguntas.size()), "the written size");
    libreria releida;
    exigir(flujos_en_memoria::libreria_de_bytes(releida, escritos).aceptado, "the written file was refused");
    esperado.checkid = CHECKID_POR_OMISION;
    exigir(referencia::contenido_de(releida) == esperado, "the written file holds another library");
}

// The window creates "temporal_lib" in the working directory; that goes to our folder, while libFuzzer
// keeps the working directory it was started in, where relative corpus paths point. The window is not
// shown: the clicks reach its controls all the same, and no input waits for painting.
std::unique_ptr<TForm1> ventana_nueva(libreria& lib) {
    const fs::path anterior = fs::current_path();
    fs::current_path(carpeta);
    auto ventana = std::make_unique<TForm1>(lib);
    fs::current_path(anterior);
    return ventana;
}

void probar(const std::uint8_t* datos, std::size_t largo) {
    const fs::path archivo = carpeta / "entrada.lib";
    exigir(escribir_archivo(archivo, std::string_view(reinterpret_cast<const char*>(datos), largo)),
           "could not write the input file");
    const std::optional<referencia::contenido> esperado = carga_esperada(datos, largo);

    libreria lib;
    const std::unique_ptr<TForm1> ventana = ventana_nueva(lib);
    TForm1& f = *ventana;
    const vista_editor vacio = vista_de(f);
    cargar(f, archivo);
    comprobar_lineas_de_carga(f, archivo, datos, esperado);
    exigir(habilitado_propio(control_de<GrupoBox>(f, "GroupBox1")) == esperado.has_value(),
           "the category group after the load");
    const referencia::contenido cargado = esperado.value_or(referencia::contenido{});
    exigir(referencia::contenido_de(lib) == cargado &&
               lib.num_preguntas == static_cast<std::int32_t>(cargado.preguntas.size()),
           "the model after the load");
    comprobar_categorias(f, cargado.categorias);
    recorrer(f, lib, cargado, vacio);
    if (!esperado) return;
    const referencia::contenido aplicado = tras_aplicar(cargado);
    exigir(referencia::contenido_de(lib) == aplicado, "'Aplicar' on an unchanged question changed it");
    comprobar_guardado(f, aplicado);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Qt picks its platform once, when the application object is made.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char nombre[] = "fuzz_ventana_cargar";
    static char* argv[] = {nombre, nullptr};
    static QApplication* aplicacion = new QApplication(argc, argv);
    (void)aplicacion;
    preparar_aplicacion();

    std::string plantilla = (fs::temp_directory_path() / "fuzz_ventana_cargar.XXXXXX").string();
    exigir(mkdtemp(plantilla.data()) != nullptr, "no temporary folder");
    carpeta = plantilla;
    std::atexit([] {
        std::error_code ignorado;
        fs::remove_all(carpeta, ignorado);
    });

    DialogoArchivo::responder_en_pruebas(
        [](const DialogoArchivo&) { return std::optional<QString>(respuesta_dialogo); });
    // Saves go to names that do not exist, so any question is a finding, not a box waiting for an answer.
    responder_preguntas_en_pruebas([](const QString& texto) -> bool {
        std::fprintf(stderr, "fuzz_ventana_cargar: unexpected question: %s\n",
                     texto.toLocal8Bit().constData());
        std::abort();
    });
    // An exception escaping a handler is a finding, not a message box.
    mostrar_errores_en_pruebas([](const QString&, const QString& texto) {
        std::fprintf(stderr, "fuzz_ventana_cargar: a handler failed: %s\n", texto.toLocal8Bit().constData());
        std::abort();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    probar(datos, largo);
    // Widgets that Qt deletes later go now, so that each input leaves nothing behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
