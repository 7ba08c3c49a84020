// The category panel: adding, listing and renaming categories, and the two category pickers.

#include <string>

#include "ui/TForm1.h"
#include "ui/paneles.h"

namespace quizena {

namespace {

constexpr char ENTER = 13;

void rellenar(ListaDesplegable& destino, int cuantos, const auto& texto_en) {
    destino.vaciar();
    for (int i = 0; i < cuantos; ++i) destino.anadir(texto_en(i));
}

}  // namespace

void TForm1::copiar_lista_a_composicion() {
    rellenar(*categoria_seleccionada, categorias->cuenta(), [&](int i) { return categorias->texto_en(i); });
}

void TForm1::copiar_composicion_a_edicion() {
    rellenar(*categoria_edit, categoria_seleccionada->cuenta(),
             [&](int i) { return categoria_seleccionada->texto_en(i); });
}

// An empty field or a full table: nothing at all happens, and the field keeps its text.
void TForm1::anadir_categoria_del_campo() {
    const std::string nombre = nueva_categoria->texto();
    if (nombre.empty() || lib.num_categorias >= MAX_CATEGORIAS) return;
    categorias->anadir(nombre);
    copiar_lista_a_composicion();
    lib.anadir_categoria(nombre);
    total->poner_texto(std::to_string(lib.num_categorias));
    anotar_info(" > Anadida nueva categoria: '" + nombre + "'");
    nueva_categoria->vaciar();
    Button1->setEnabled(true);
    copiar_composicion_a_edicion();
    cambios_sin_guardar = true;
}

// The entry is replaced by inserting the new name above it and removing the old one, which leaves the
// list with no selection: the next rename needs a new selection.
void TForm1::renombrar_categoria_seleccionada() {
    const std::string nombre = nombre_edit->texto();
    const int posicion = categorias->seleccion();
    if (nombre.empty() || posicion < 0) return;
    lib.renombrar_categoria(posicion, nombre);
    // The entry shows the slot as stored: a full-width name left as shown keeps its last byte.
    categorias->insertar(posicion, leer_texto(lib.nombres_categorias[posicion]));
    categorias->quitar(posicion + 1);
    nombre_edit->vaciar();
    Button14->setEnabled(false);
    nombre_edit->setEnabled(false);
    categorias->setFocus();  // the next rename starts by picking an entry
    copiar_categorias();
    cambios_sin_guardar = true;
}

void TForm1::Button4Click() { anadir_categoria_del_campo(); }

void TForm1::nueva_categoriaKeyPress(char tecla) {
    if (tecla == ENTER) anadir_categoria_del_campo();
}

void TForm1::categoriasClick() {
    Button14->setEnabled(true);
    nombre_edit->setEnabled(true);
    const int posicion = categorias->seleccion();
    if (posicion >= 0) nombre_edit->poner_texto(categorias->texto_en(posicion));
}

void TForm1::Button14Click() { renombrar_categoria_seleccionada(); }

void TForm1::nombre_editKeyPress(char tecla) {
    if (tecla == ENTER) renombrar_categoria_seleccionada();
}

void TForm1::copiar_categorias() {
    copiar_lista_a_composicion();
    copiar_composicion_a_edicion();
}

}  // namespace quizena
