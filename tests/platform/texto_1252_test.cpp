#include "platform/texto_1252.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace quizena {

// One character per byte, each through the code page's table, and back to the same bytes; a byte the code
// page leaves undefined too.
TEST(Texto1252, CadaByteEsUnCaracterYVuelveIgual) {
    const std::string bytes = "A\x01\x80\x81\x9F\xA0\xF1\xFF";
    const QString texto = desde_1252(bytes);
    EXPECT_EQ(texto, QStringLiteral("A\u0001\u20AC\u0081\u0178\u00A0\u00F1\u00FF"));
    EXPECT_EQ(a_1252(texto), bytes);
    for (QChar caracter : texto) EXPECT_TRUE(cabe_en_1252(caracter)) << int(caracter.unicode());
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

}  // namespace quizena
