#include "texto_1252.h"

#include <QFile>
#include <array>

namespace {

// Bytes 0x80 to 0x9F; every other byte has the same number as its character.
constexpr std::array<char16_t, 32> ZONA_80_9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t caracter_de_byte(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return ZONA_80_9F[byte - 0x80];
    return byte;
}

// The byte of a character, or 0 when the code page has none for it.
unsigned char byte_de_caracter(char32_t caracter) {
    if (caracter == 0) return 0;
    if (caracter < 0x80 || (caracter >= 0xA0 && caracter <= 0xFF))
        return static_cast<unsigned char>(caracter);
    for (std::size_t i = 0; i < ZONA_80_9F.size(); ++i) {
        if (ZONA_80_9F[i] == caracter) return static_cast<unsigned char>(0x80 + i);
    }
    return 0;
}

}  // namespace

std::string a_1252(const QString& texto) {
    std::string bytes;
    bytes.reserve(texto.size());
    for (char32_t caracter : texto.toUcs4()) {
        const unsigned char byte = byte_de_caracter(caracter);
        bytes.push_back(byte != 0 ? static_cast<char>(byte) : '?');
    }
    return bytes;
}

QString desde_1252(std::string_view bytes) {
    QString texto;
    texto.reserve(static_cast<qsizetype>(bytes.size()));
    for (char byte : bytes) texto.append(QChar(caracter_de_byte(static_cast<unsigned char>(byte))));
    return texto;
}

bool cabe_en_1252(char32_t caracter) { return byte_de_caracter(caracter) != 0; }

bool cabe_en_1252(QChar caracter) {
    // Half of a surrogate pair stands for a character far beyond the code page.
    return !caracter.isSurrogate() && cabe_en_1252(static_cast<char32_t>(caracter.unicode()));
}

std::string ruta_local(const QString& ruta) { return QFile::encodeName(ruta).toStdString(); }
