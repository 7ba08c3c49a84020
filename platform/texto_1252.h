#pragma once
// The one crossing between the window's Unicode text and the Windows-1252 bytes the library files hold.

#include <QChar>
#include <QString>
#include <string>
#include <string_view>

namespace quizena {

// Every character that Windows-1252 holds becomes its byte; the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) travel as U+0081 and so on, so every byte 1 to 255 comes back unchanged.
// A character the code page cannot hold becomes '?'.
std::string a_1252(const QString& texto);
QString desde_1252(std::string_view bytes);

// Whether a character can be stored as one byte 1 to 255; the zero byte ends a stored text, so U+0000
// does not count.
bool cabe_en_1252(QChar caracter);
bool cabe_en_1252(char32_t caracter);

// A path from a dialog, as the bytes fopen expects on this system.
std::string ruta_local(const QString& ruta);

}  // namespace quizena
