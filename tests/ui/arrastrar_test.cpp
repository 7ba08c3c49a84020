// Files dropped on the window, delivered as the platform delivers them: a drag entering the window at a
// point, then the drop there, both sent to the window's native window, which hands them to the control under
// the point or the nearest one around it that takes drops.

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "tests/ui/carga_en_ventana.h"

namespace quizena {

namespace {

class Arrastrar : public CargaEnVentana {
protected:
    void SetUp() override {
        CargaEnVentana::SetUp();
        libreria lib;
        lib.anadir_categoria("Cine");
        lib.anadir_pregunta(1, "pregunta", {"a", "b", "c", "d"}, 2);
        escribir_archivo(ruta("buena.lib"), flujos_en_memoria::bytes_de_libreria(lib, 555).datos);
        escribir_archivo(ruta("danado.lib"), bytes(100, 7));
    }

    // Drags `urls` onto the window and drops them at the centre of `sobre`; whether the drag was taken as
    // it entered.
    bool soltar(const QList<QUrl>& urls, QWidget* sobre) {
        QMimeData datos;
        datos.setUrls(urls);
        const QPoint punto = sobre->mapTo(f, sobre->rect().center());
        QDragEnterEvent entrada(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f->windowHandle(), &entrada);
        QDropEvent soltado(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f->windowHandle(), &soltado);
        return entrada.isAccepted();
    }
    QUrl local(const std::string& nombre) const { return QUrl::fromLocalFile(qruta(nombre)); }

    std::vector<std::string> lineas_de_carga_buena() const {
        return {linea_de_apertura(ruta("buena.lib")), " > INFO: Leida la cabecera del archivo",
                " > Leida categoria: 'Cine'", " > Leidas 1 preguntas"};
    }
};

TEST_F(Arrastrar, UnaLibreriaSeCargaComoAMano) {
    EXPECT_TRUE(soltar({local("buena.lib")}, control<ListaRegistro>("salida_texto")));
    EXPECT_EQ(log(), lineas_de_carga_buena());
    EXPECT_TRUE(control<BotonRadio>("RadioButton2")->seleccionado());
    EXPECT_EQ(control<CampoTexto>("filename_read")->texto_unicode(), qruta("buena.lib"));
    EXPECT_EQ(control<Etiqueta>("resultado_read")->texto(), "Se ha podido abrir el archivo del disco!");
    EXPECT_EQ(control<Lista>("categorias")->count(), 1);
    EXPECT_FALSE(control<BotonRadio>("RadioButton1")->isEnabled());
    EXPECT_TRUE(control<GrupoBox>("GroupBox6")->isEnabled());
}

TEST_F(Arrastrar, UnArchivoQueNoSePuedeCargarDejaLaVentanaComoUnFalloAMano) {
    soltar({local("no-existe.lib")}, f);
    EXPECT_EQ(log(), (std::vector<std::string>{" > ERROR: no se ha podido abrir el archivo"}));
    EXPECT_EQ(control<Etiqueta>("resultado_read")->texto(),
              "ERROR: No se ha podido abrir el archivo en disco!");
    EXPECT_TRUE(control<Boton>("Button2")->isEnabled());
    EXPECT_TRUE(control<Boton>("Button5")->isEnabled());
    // The dropped name is the one "..." keeps when the user then cancels it.
    respuestas_dialogo.push_back(std::nullopt);
    pulsar(control<Boton>("Button2"));
    EXPECT_EQ(control<CampoTexto>("filename_read")->texto_unicode(), qruta("no-existe.lib"));

    // An incorrect file leaves "Cargar libreria" disabled; the next drop still loads, as choosing the mode
    // again would allow by hand.
    soltar({local("danado.lib")}, f);
    EXPECT_EQ(control<Etiqueta>("resultado_read")->texto(), "ERROR: El archivo es incorrecto!");
    EXPECT_FALSE(control<Boton>("Button5")->isEnabled());
    const std::size_t antes = log().size();
    soltar({local("buena.lib")}, f);
    EXPECT_EQ(log_desde(antes), lineas_de_carga_buena());
    EXPECT_TRUE(control<GrupoBox>("GroupBox1")->isEnabled());
}

TEST_F(Arrastrar, LoQueNoEsUnSoloArchivoLocalSeIgnora) {
    const std::vector<QList<QUrl>> ignorados = {
        {local("buena.lib"), local("danado.lib")},
        {QUrl(QStringLiteral("https://www.example.org/buena.lib"))},
        {},
    };
    for (const QList<QUrl>& urls : ignorados) {
        EXPECT_FALSE(soltar(urls, f));
        EXPECT_TRUE(log().empty());
        EXPECT_TRUE(control<BotonRadio>("RadioButton1")->seleccionado());
        EXPECT_EQ(control<CampoTexto>("filename_read")->texto_unicode(), QString());
    }
}

TEST_F(Arrastrar, ConElModoFijadoSeRechazaConUnaLinea) {
    cargar_desde(ruta("buena.lib"));
    escribir(control<CampoTexto>("nueva_categoria"), QStringLiteral("Ciencia"));
    const std::size_t antes = log().size();
    // Dropped on an edit field too: a file is not text for the field, the window takes it.
    for (QWidget* sobre :
         {static_cast<QWidget*>(f), static_cast<QWidget*>(control<CampoTexto>("nueva_categoria"))}) {
        EXPECT_TRUE(soltar({local("danado.lib")}, sobre));
    }
    EXPECT_EQ(log_desde(antes), (std::vector<std::string>(
                                    2, " > ERROR: ya hay una libreria en edicion, no se puede abrir otra")));
    EXPECT_EQ(control<CampoTexto>("filename_read")->texto_unicode(), qruta("buena.lib"));
    EXPECT_EQ(control<CampoTexto>("nueva_categoria")->texto_unicode(), QStringLiteral("Ciencia"));
    EXPECT_EQ(control<Lista>("categorias")->count(), 1);
}

}  // namespace

}  // namespace quizena
