// The table of formats: how a file name or a --format name picks a row, and that every row's reader
// takes back what its writer wrote.

#include "formatos/tabla_formatos.h"

#include <gtest/gtest.h>

#include "formatos/conversion.h"

namespace quizena {

namespace {

TEST(TablaFormatos, LaExtensionEligeElFormatoEnCualquierCaja) {
    const std::pair<const char*, const char*> casos[] = {
        {"a.csv", "csv"},         {"A.CSV", "csv"},       {"q.json", "json"}, {"b.aiken", "aiken"},
        {"b.aiken.txt", "aiken"}, {"c.Gift.Txt", "gift"}, {"c.gift", "gift"}, {"moodle.XML", "moodlexml"},
        {"q.txt", nullptr},       {"a.csv.bak", nullptr}, {"csv", nullptr},   {"", nullptr},
    };
    for (const auto& [nombre, esperado] : casos) {
        const formato_texto* formato = formato_por_extension(nombre);
        if (esperado == nullptr) {
            EXPECT_EQ(formato, nullptr) << nombre;
        } else {
            ASSERT_NE(formato, nullptr) << nombre;
            EXPECT_EQ(formato->nombre, esperado) << nombre;
        }
    }
}

TEST(TablaFormatos, ElNombreDeFormatoEnCualquierCaja) {
    for (const formato_texto& formato : formatos_texto()) {
        std::string mayusculas(formato.nombre);
        for (char& c : mayusculas) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(formato_llamado(mayusculas), &formato) << formato.nombre;
        // The usual extension leads back to the same row.
        EXPECT_EQ(formato_por_extension("x" + std::string(formato.extensiones.front())), &formato);
    }
    EXPECT_EQ(formato_llamado("xls"), nullptr);
    EXPECT_EQ(formato_llamado(""), nullptr);
    EXPECT_TRUE(formato_exacto().copia_exacta);
}

// Each row wires a reader to the writer of the same format: what one writes, the other takes back whole
// (without categories where the format holds none, and the Check-ID given back as import's option).
TEST(TablaFormatos, CadaFilaLeeLoQueEscribe) {
    libreria lib;
    lib.anadir_categoria("Cine");
    lib.anadir_categoria("M\xFAsica / Arte");
    lib.anadir_pregunta(1, "Color del cielo?", {"Azul", "Rojo", "Verde", "Gris \x80"}, 1);
    lib.anadir_pregunta(2, "Compositor {de} \"=#~\"?", {"Bach", "Mozart", "Liszt", "Ravel"}, 4);
    lib.anadir_pregunta(0, "Sin categoria", {"a", "b", "c", "d"}, 2);
    lib.checkid = 4321;
    for (const formato_texto& formato : formatos_texto()) {
        const libreria& sola = lib;
        EXPECT_EQ(perdida_al_importar(sola, formato, exportar_texto(formato, sola)), std::nullopt)
            << formato.nombre;
    }
}

}  // namespace

}  // namespace quizena
