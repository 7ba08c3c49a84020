// Which handler each control's event runs.

#include "ui/TForm1.h"

namespace quizena {

// Binds each control's event to the TForm1 handler of the same name; every lambda captures only
// this and passes its argument on unchanged.
void TForm1::conectar_eventos() {
    // Both radio buttons end in elegir_modo, with true for the first and false for the second.
    RadioButton1->al_seleccionar([this] { RadioButton1Click(); });
    RadioButton2->al_seleccionar([this] { RadioButton2Click(); });
    Button6->al_pulsar([this] { Button6Click(); });
    Button7->al_pulsar([this] { Button7Click(); });
    Button3->al_pulsar([this] { Button3Click(); });

    // Enter in nueva_categoria or nombre_edit runs the same add or rename as Button4 or Button14,
    // since each key handler calls the method its button calls.
    Button4->al_pulsar([this] { Button4Click(); });
    nueva_categoria->al_pulsar_tecla([this](char tecla) { nueva_categoriaKeyPress(tecla); });
    categorias->al_seleccionar([this] { categoriasClick(); });
    Button14->al_pulsar([this] { Button14Click(); });
    nombre_edit->al_pulsar_tecla([this](char tecla) { nombre_editKeyPress(tecla); });

    Button1->al_pulsar([this] { Button1Click(); });
    correcta1->al_seleccionar([this] { correcta1Click(); });
    correcta2->al_seleccionar([this] { correcta2Click(); });
    correcta3->al_seleccionar([this] { correcta3Click(); });
    correcta4->al_seleccionar([this] { correcta4Click(); });
    // The editor's radio buttons recolour the editor's answer fields, and the composer's ones the
    // composer's.
    correcta1_edit->al_seleccionar([this] { correcta1_editClick(); });
    correcta2_edit->al_seleccionar([this] { correcta2_editClick(); });
    correcta3_edit->al_seleccionar([this] { correcta3_editClick(); });
    correcta4_edit->al_seleccionar([this] { correcta4_editClick(); });
    Button9->al_pulsar([this] { Button9Click(); });
    Button10->al_pulsar([this] { Button10Click(); });
    Button11->al_pulsar([this] { Button11Click(); });
    Button12->al_pulsar([this] { Button12Click(); });

    Button2->al_pulsar([this] { Button2Click(); });
    Button5->al_pulsar([this] { Button5Click(); });
    Button8->al_pulsar([this] { Button8Click(); });
}

}  // namespace quizena
