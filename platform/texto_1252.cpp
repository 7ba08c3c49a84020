/*
 * Converts between QString and Windows-1252 bytes one character at a time through the windows1252
 * table, where a zero byte means the character has no place in the code page.
 */
#include "platform/texto_1252.h"

#include <QFile>

#include "core/codigo_1252.h"

namespace quizena {

std::string a_1252(const QString& texto) {
    std::string bytes;
    // Each UTF-16 unit yields at most one byte, since a surrogate pair is one UCS-4 character and
    // one byte, so this never undershoots.
    bytes.reserve(texto.size());
    for (char32_t caracter : texto.toUcs4()) {
        const unsigned char byte = windows1252::byte(caracter);
        // A character the table cannot hold, U+0000 included, becomes '?'.
        bytes.push_back(byte != 0 ? static_cast<char>(byte) : '?');
    }
    return bytes;
}

QString desde_1252(std::string_view bytes) {
    QString texto;
    texto.reserve(static_cast<qsizetype>(bytes.size()));
    for (char byte : bytes) texto.append(QChar(windows1252::caracter(static_cast<unsigned char>(byte))));
    return texto;
}

bool cabe_en_1252(char32_t caracter) { return windows1252::byte(caracter) != 0; }

bool cabe_en_1252(QChar caracter) {
    // Half of a surrogate pair stands for a character far beyond the code page.
    return !caracter.isSurrogate() && cabe_en_1252(static_cast<char32_t>(caracter.unicode()));
}

std::string ruta_local(const QString& ruta) { return QFile::encodeName(ruta).toStdString(); }

}  // namespace quizena
