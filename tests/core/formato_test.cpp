// The byte images of the header and of a record, checked at their offsets.

#include "core/formato.h"

#include <gtest/gtest.h>

#include "tests/core/ayudas.h"

namespace quizena {

namespace {

// One category, Cine, and two questions: the example every reader of the format can check by hand.
void construir_ejemplo(libreria& lib) {
    // The category goes to slot 0, yet the first question names category 1; the test expects that
    // number stored as given, at offset 2576.
    lib.anadir_categoria("Cine");
    lib.anadir_pregunta(1, "Color del cielo?", {"Azul", "Rojo", "Verde", "Gris"}, 1);
    lib.anadir_pregunta(0, "2+2", {"3", "4", "5", "6"}, 2);
}

// Checks the half-open range [desde, hasta); an empty range counts as all zero.
bool todo_cero(const bytes& contenido, std::size_t desde, std::size_t hasta) {
    for (std::size_t i = desde; i < hasta; ++i) {
        if (contenido[i] != 0) return false;
    }
    return true;
}

TEST(Formato, EjemploDeDosPreguntasByteAByte) {
    libreria lib;
    construir_ejemplo(lib);
    // A checkid whose four bytes all differ, so offset 8 shows their order: least significant
    // first.
    const bytes archivo = flujos_en_memoria::bytes_de_libreria(lib, 0x01020304).datos;

    // 3040 is a 2576-byte header plus two records of 232 bytes each.
    ASSERT_EQ(archivo.size(), 3040u);
    EXPECT_EQ(entero_en(archivo, 0), 2);
    EXPECT_EQ(entero_en(archivo, 4), 1);
    EXPECT_EQ((bytes{archivo.begin() + 8, archivo.begin() + 12}), (bytes{0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(texto_en(archivo, 12), "Cine");
    // "Cine" fills 12 to 15 and its terminator is at 16; ten 256-byte name slots end at 12 + 2560
    // = 2572, where the header's link field sits.
    EXPECT_TRUE(todo_cero(archivo, 17, 2572)) << "rest of slot 0 and slots 1 to 9";
    EXPECT_NE(entero_en(archivo, 2572), 0);

    struct campo {
        std::size_t desplazamiento;
        std::string texto;
    };
    // Records start at 2576 and 2808; within one, the question is at +4 (100 bytes) and the four
    // answers at +104, 30 bytes apart.
    const campo textos[] = {{2580, "Color del cielo?"},
                            {2680, "Azul"},
                            {2710, "Rojo"},
                            {2740, "Verde"},
                            {2770, "Gris"},
                            {2812, "2+2"},
                            {2912, "3"},
                            {2942, "4"},
                            {2972, "5"},
                            {3002, "6"}};
    for (const auto& [desplazamiento, texto] : textos) EXPECT_EQ(texto_en(archivo, desplazamiento), texto);
    // Each record's category is at +0, its correct answer at +224 and its link at +228: the first
    // links on, the last has zero.
    EXPECT_EQ(entero_en(archivo, 2576), 1);
    EXPECT_EQ(entero_en(archivo, 2800), 1);
    EXPECT_NE(entero_en(archivo, 2804), 0);
    EXPECT_EQ(entero_en(archivo, 2808), 0);
    EXPECT_EQ(entero_en(archivo, 3032), 2);
    EXPECT_EQ(entero_en(archivo, 3036), 0);
    // The 16-byte question runs from 2580 to 2595 with its terminator at 2596; the rest of its
    // field, up to 2680, must be zero.
    EXPECT_TRUE(todo_cero(archivo, 2597, 2680)) << "bytes after the first question's terminator";
}

TEST(Formato, TamanosDeLaCabeceraYLosRegistros) {
    libreria vacia;
    const bytes sin_preguntas = flujos_en_memoria::bytes_de_libreria(vacia, 12349).datos;
    // A header alone, whose link at 2572 is zero because nothing follows.
    EXPECT_EQ(sin_preguntas.size(), 2576u);
    EXPECT_EQ(entero_en(sin_preguntas, 2572), 0) << "no first record";

    libreria tres;
    for (int i = 0; i < 3; ++i) tres.anadir_pregunta(0, "p", {"a", "b", "c", "d"}, 1);
    // 2576 + 3 × 232.
    EXPECT_EQ(flujos_en_memoria::bytes_de_libreria(tres, 1).datos.size(), 3272u);
}

TEST(Formato, TextosDeAnchoCompletoLlevanElTerminadorEnElUltimoByte) {
    registro_pregunta registro;
    escribir_texto(registro.pregunta, std::string(120, 'q'));  // longer than the field: cut to 99
    // 29 letters fill a 30-byte answer field up to its last byte, where the terminator goes.
    for (int n = 1; n <= 4; ++n) escribir_texto(registro.respuesta(n), std::string(29, 'a' + n));
    const imagen_registro imagen = codificar_registro(registro, false);
    EXPECT_EQ(imagen[4 + 98], 'q');
    EXPECT_EQ(imagen[4 + 99], 0);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(imagen[104 + 30 * n + 28], 'b' + n);
        EXPECT_EQ(imagen[104 + 30 * n + 29], 0);
    }

    cabecera_libreria cabecera;
    cabecera.num_categorias = 1;
    // 255 letters in a 256-byte slot leave the terminator at 12 + 255.
    escribir_texto(cabecera.nombres_categorias[0], std::string(255, 'n'));
    const imagen_cabecera imagen_c = codificar_cabecera(cabecera);
    EXPECT_EQ(imagen_c[12 + 254], 'n');
    EXPECT_EQ(imagen_c[12 + 255], 0);
}

TEST(Formato, UnaImagenVuelveIgualSalvoLoQueHayTrasElTerminadorYElEnlace) {
    imagen_registro original{};
    for (std::size_t i = 0; i < original.size(); ++i)
        original[i] = static_cast<unsigned char>(1 + i * 7 % 255);
    original[4 + 10] = 0;   // question: 10 bytes, then noise after the terminator
    original[104 + 5] = 0;  // answer 1: 5 bytes
    for (int n = 1; n < 4; ++n) original[104 + 30 * n + 29] = 0;  // answers 2-4 end at the last byte
    original[228] = 0x55;                                         // a nonzero link of another writer

    // Decoding keeps each text up to its terminator; encoding zero-fills after it and writes its
    // own link in place of the one read.
    const imagen_registro otra_vez = codificar_registro(decodificar_registro(original), true);

    imagen_registro esperada = original;
    // Expected: zeros after the question's and the first answer's terminators, ENLACE_PRESENTE at
    // 228 and zeros from 229 to 231.
    std::fill(esperada.begin() + 4 + 10, esperada.begin() + 104, 0);
    std::fill(esperada.begin() + 104 + 5, esperada.begin() + 134, 0);
    esperada[228] = ENLACE_PRESENTE;
    esperada[229] = esperada[230] = esperada[231] = 0;
    EXPECT_EQ(otra_vez, esperada);
}

TEST(Formato, UnCampoSinTerminadorSeLeeEnteroYSeEscribeEntero) {
    imagen_registro original{};
    // A question with no terminator is read as all 100 bytes and written back unchanged; the link
    // written for false matches the original's zero.
    std::fill(original.begin() + 4, original.begin() + 104, 'x');
    const registro_pregunta registro = decodificar_registro(original);
    EXPECT_EQ(leer_texto(registro.pregunta), std::string(100, 'x'));
    EXPECT_EQ(codificar_registro(registro, false), original);
}

TEST(Formato, LasRanurasSinUsoSeEscribenACero) {
    cabecera_libreria cabecera;
    // Every slot holds "viejo" but only two count: the second starts at 12 + 256, and all later
    // slots must come out zero up to 2572.
    cabecera.num_categorias = 2;
    for (auto& nombre : cabecera.nombres_categorias) escribir_texto(nombre, "viejo");
    const imagen_cabecera imagen = codificar_cabecera(cabecera);
    EXPECT_EQ(imagen[12 + 256], 'v');
    for (int i = 12 + 2 * 256; i < 2572; ++i) ASSERT_EQ(imagen[i], 0) << "offset " << i;
}

}  // namespace

}  // namespace quizena
