// The category panel: adding, listing and renaming categories, and the two category pickers.

#include <string>

#include "TForm1.h"
#include "paneles.h"

namespace {

constexpr char ENTER = 13;

void rellenar(ListaDesplegable& destino, int cuantos, const auto& texto_en) {
    destino.vaciar();
    for (int i = 0; i < cuantos; ++i) destino.anadir(texto_en(i));
}

void copiar_lista_a_composicion(TForm1& f) {
    rellenar(*f.categoria_seleccionada, f.categorias->cuenta(),
             [&](int i) { return f.categorias->texto_en(i); });
}

void copiar_composicion_a_edicion(TForm1& f) {
    rellenar(*f.categoria_edit, f.categoria_seleccionada->cuenta(),
             [&](int i) { return f.categoria_seleccionada->texto_en(i); });
}

// An empty field or a full table: nothing at all happens, and the field keeps its text.
void anadir_categoria_del_campo(TForm1& f) {
    const std::string nombre = f.nueva_categoria->texto();
    if (nombre.empty() || f.lib.num_categorias >= MAX_CATEGORIAS) return;
    f.categorias->anadir(nombre);
    copiar_lista_a_composicion(f);
    f.lib.anadir_categoria(nombre);
    f.total->poner_texto(std::to_string(f.lib.num_categorias));
    f.anotar_info(" > Anadida nueva categoria: '" + nombre + "'");
    f.nueva_categoria->vaciar();
    f.Button1->setEnabled(true);
    copiar_composicion_a_edicion(f);
    f.cambios_sin_guardar = true;
}

// The entry is replaced by inserting the new name above it and removing the old one, which leaves the
// list with no selection: the next rename needs a new selection.
void renombrar_categoria_seleccionada(TForm1& f) {
    const std::string nombre = f.nombre_edit->texto();
    const int posicion = f.categorias->seleccion();
    if (nombre.empty() || posicion < 0) return;
    f.lib.renombrar_categoria(posicion, nombre);
    // The entry shows the slot as stored: a full-width name left as shown keeps its last byte.
    f.categorias->insertar(posicion, leer_texto(f.lib.nombres_categorias[posicion]));
    f.categorias->quitar(posicion + 1);
    f.nombre_edit->vaciar();
    f.Button14->setEnabled(false);
    f.nombre_edit->setEnabled(false);
    f.copiar_categorias();
    f.cambios_sin_guardar = true;
}

}  // namespace

void TForm1::Button4Click() { anadir_categoria_del_campo(*this); }

void TForm1::nueva_categoriaKeyPress(char tecla) {
    if (tecla == ENTER) anadir_categoria_del_campo(*this);
}

void TForm1::categoriasClick() {
    Button14->setEnabled(true);
    nombre_edit->setEnabled(true);
    const int posicion = categorias->seleccion();
    if (posicion >= 0) nombre_edit->poner_texto(categorias->texto_en(posicion));
}

void TForm1::Button14Click() { renombrar_categoria_seleccionada(*this); }

void TForm1::nombre_editKeyPress(char tecla) {
    if (tecla == ENTER) renombrar_categoria_seleccionada(*this);
}

void TForm1::copiar_categorias() {
    copiar_lista_a_composicion(*this);
    copiar_composicion_a_edicion(*this);
}
