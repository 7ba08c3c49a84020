#pragma once

namespace quizena {

// Windows-1252, the code page of every text in a library file: one character per byte. The five bytes
// the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for U+0081, U+008D, U+008F, U+0090
// and U+009D, so that every byte 1 to 255 read from a file comes back unchanged when written again.
// The editor and the command-line companion both convert through this one table.

namespace windows1252 {

// The character a byte stands for (byte 0 gives U+0000).
char32_t caracter(unsigned char byte);

// The byte that stands for a character, or 0 when the code page has none. U+0000 has none either: a zero
// byte would end the text in its field.
unsigned char byte(char32_t caracter);

}  // namespace windows1252

}  // namespace quizena
