#include "texto_1252.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

TEST(Texto1252, CadaByteDel1Al255VuelveIgual) {
    std::string todos;
    for (int byte = 1; byte <= 255; ++byte) todos.push_back(static_cast<char>(byte));
    const QString texto = desde_1252(todos);
    ASSERT_EQ(texto.size(), 255);
    EXPECT_EQ(a_1252(texto), todos);
    for (QChar caracter : texto) EXPECT_TRUE(cabe_en_1252(caracter)) << int(caracter.unicode());
}

TEST(Texto1252, BytesYCaracteres) {
    struct Caso {
        unsigned char byte;
        char16_t caracter;
    };
    const Caso casos[] = {
        {0x41, u'A'},      {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x8D, u'\u008D'}, {0x8F, u'\u008F'},
        {0x90, u'\u0090'}, {0x9D, u'\u009D'}, {0x8A, u'\u0160'}, {0x99, u'\u2122'}, {0x9F, u'\u0178'},
        {0xA0, u'\u00A0'}, {0xF1, u'\u00F1'}, {0xFF, u'\u00FF'},
    };
    for (const Caso& caso : casos) {
        const std::string byte(1, static_cast<char>(caso.byte));
        EXPECT_EQ(desde_1252(byte), QString(QChar(caso.caracter))) << int(caso.byte);
        EXPECT_EQ(a_1252(QString(QChar(caso.caracter))), byte) << int(caso.byte);
    }
}

TEST(Texto1252, LoQueNoCabeSeVuelveInterrogacion) {
    // An emoji is two UTF-16 units but one character: one '?'.
    const QString texto = QStringLiteral("a\u03B1\u20AC\U0001F600\u0100b");
    EXPECT_EQ(a_1252(texto), std::string("a?\x80??b"));
    for (char16_t fuera :
         {char16_t(0x0000), char16_t(0x03B1), char16_t(0x0100), char16_t(0xD83D), char16_t(0xFFFD)}) {
        EXPECT_FALSE(cabe_en_1252(QChar(fuera))) << int(fuera);
    }
}

TEST(Texto1252, RutaLocalAbreElArchivoQueNombraElDialogo) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("caf\u00E9 \u03B1\u03B2.lib"));
    std::FILE* archivo = std::fopen(ruta_local(ruta).c_str(), "wb");
    ASSERT_NE(archivo, nullptr);
    std::fclose(archivo);
    EXPECT_TRUE(QFileInfo::exists(ruta));
}
