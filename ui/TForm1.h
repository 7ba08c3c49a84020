#pragma once
// The editor's one window: its controls, in their layout, the information log and the event handlers.
// The layout and the log are in TForm1.cpp; the handlers, grouped by panel, in panel_*.cpp.
// Its controls, handlers and state are its own: whatever works the window from outside finds a control by its
// objectName and drives it with input events, as a user would.

#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/archivo_abierto.h"
#include "core/libreria.h"
#include "platform/plataforma.h"
#include "ui/campo_checkid.h"

namespace quizena {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    static constexpr int ANCHO = 777;
    static constexpr int ALTO = 634;

    explicit TForm1(libreria& modelo, QWidget* padre = nullptr);

    // Appends one line (Windows-1252 bytes) to the information log, as it is; neither selects nor scrolls.
    // The log is the line sink of the panels' shared pieces and of the library's reading and writing.
    void anotar_info(const std::string& linea);
    // Every line the log receives from now on is also handed, as the log shows it, to `copia`.
    void copiar_registro_en(std::function<void(const QString&)> copia);

    // Opens a library from outside the window (command line, file manager) as the user would by hand:
    // "Abrir libreria existente", the path in its name field, "Cargar libreria". Once a library has been
    // created or loaded the mode is fixed, and the request is refused with a line in the log.
    void abrir_libreria(const QString& ruta);

protected:
    // One local file dropped on the window is opened as abrir_libreria opens it; anything else is ignored.
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

    // Closing with unsaved changes, in the library or typed into the question panels, asks first.
    void closeEvent(QCloseEvent* evento) override;

private:
    // Controls, each with its member name as objectName. They belong to the window.
    GrupoBox* GroupBox1;
    GrupoBox* GroupBox2;
    CampoTexto* nueva_categoria;
    Etiqueta* Label8;
    Lista* categorias;
    Etiqueta* Label9;
    Boton* Button4;
    CampoTexto* pregunta;
    CampoTexto* respuesta1;
    CampoTexto* respuesta3;
    CampoTexto* respuesta4;
    Boton* Button1;
    Boton* Button3;
    Etiqueta* Label2;
    Etiqueta* Label4;
    CampoTexto* respuesta2;
    Etiqueta* Label5;
    Etiqueta* Label6;
    Etiqueta* Label7;
    BotonRadio* correcta2;
    BotonRadio* correcta3;
    BotonRadio* correcta4;
    BotonRadio* correcta1;
    ListaDesplegable* categoria_seleccionada;
    Etiqueta* Label3;
    GrupoBox* GroupBox3;
    CampoTexto* filename;
    Boton* Button6;
    DialogoArchivo* SaveDialog1;
    Boton* Button7;
    Etiqueta* resultado;
    Etiqueta* Label10;
    Etiqueta* total;
    CampoCheckid* checkid;
    Etiqueta* Label11;
    GrupoBox* GroupBox4;
    ListaRegistro* salida_texto;
    Imagen* Image1;
    GrupoBox* GroupBox5;
    CampoTexto* filename_read;
    Boton* Button2;
    Boton* Button5;
    DialogoArchivo* OpenDialog1;
    BotonRadio* RadioButton1;
    BotonRadio* RadioButton2;
    GrupoBox* GroupBox6;
    Etiqueta* resultado_read;
    Imagen* Image2;
    Etiqueta* Label1;
    Etiqueta* Label12;
    Boton* Button8;
    CampoTexto* pregunta_edit;
    CampoTexto* respuesta1_edit;
    CampoTexto* respuesta2_edit;
    CampoTexto* respuesta3_edit;
    CampoTexto* respuesta4_edit;
    ListaDesplegable* categoria_edit;
    Etiqueta* Label13;
    Etiqueta* Label14;
    Etiqueta* Label15;
    Etiqueta* Label16;
    Etiqueta* Label17;
    Etiqueta* Label18;
    BotonRadio* correcta1_edit;
    BotonRadio* correcta2_edit;
    BotonRadio* correcta3_edit;
    BotonRadio* correcta4_edit;
    Boton* Button9;
    Boton* Button10;
    Boton* Button11;
    Boton* Button12;
    Boton* Button13;
    Etiqueta* num_pregunta;
    CampoTexto* nombre_edit;
    Etiqueta* Label19;
    Boton* Button14;

    // Event handlers, grouped by panel in panel_*.cpp.
    void RadioButton1Click();
    void RadioButton2Click();
    void Button6Click();
    void Button7Click();
    void Button3Click();
    void Button4Click();
    void nueva_categoriaKeyPress(char tecla);
    void categoriasClick();
    void Button14Click();
    void nombre_editKeyPress(char tecla);
    void copiar_categorias();
    void correcta1Click();
    void correcta2Click();
    void correcta3Click();
    void correcta4Click();
    void Button1Click();
    void correcta1_editClick();
    void correcta2_editClick();
    void correcta3_editClick();
    void correcta4_editClick();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void mostrar_pregunta_actual();
    void actualizar_contador();
    void Button2Click();
    void Button5Click();
    void Button8Click();

    // Pieces the handlers share, beside the handlers of their panel.
    void elegir_modo(bool crear);
    void anadir_categoria_del_campo();
    void renombrar_categoria_seleccionada();
    void copiar_lista_a_composicion();
    void copiar_composicion_a_edicion();
    std::array<CampoTexto*, 4> respuestas_composicion() const;
    std::array<CampoTexto*, 4> respuestas_edicion() const;
    std::array<BotonRadio*, 4> correctas_composicion() const;
    std::array<BotonRadio*, 4> correctas_edicion() const;
    void mostrar_libreria_cargada();

    // The library being edited; it outlives the window.
    libreria& lib;
    // The new library's file from "Crear archivo" to "Finalizar archivo"; the loaded file while it is read.
    archivo_abierto archivo_libreria;
    // Where "Crear archivo" created the new library, so that a later finish can save it again.
    std::string ruta_nueva_libreria;
    // Receives a copy of each log line, when asked for.
    std::function<void(const QString&)> copia_registro_;
    // Whether the library holds changes that no successful finish or load has written.
    bool cambios_sin_guardar = false;
    // Text typed into the composer and not added as a question.
    bool hay_texto_sin_anadir() const;
    // Changes in the editor that "Aplicar" has not stored: a field, the category or the correct answer
    // that differs from the question shown.
    bool hay_cambios_sin_aplicar() const;

    // Creates, or empties, "temporal_lib" in the working directory; a failure goes unnoticed.
    void FormCreate();

    // Connects the controls' events to the handlers (panel_eventos.cpp).
    void conectar_eventos();

    void construir_ventana();
    void construir_cabecera();
    void construir_grupos();
    void construir_nueva_libreria();
    void construir_abrir_libreria();
    void construir_categorias();
    void construir_composicion();
    void construir_edicion();
    void construir_informacion();
    void fijar_orden_tabulacion();
    void centrar_en_pantalla();

    // Names the control after its member, places it in its parent and, when `tab` is not negative, gives it
    // that place in its parent's tab order.
    template <class Control>
    Control* situar(Control* control, const char* nombre, const QRect& sitio, int tab = -1);

    struct ParadaTab {
        QWidget* control;
        int orden;
    };
    void anadir_cadena_tab(QWidget* padre, std::vector<QWidget*>& cadena) const;

    std::vector<ParadaTab> paradas_tab_;
};

}  // namespace quizena
