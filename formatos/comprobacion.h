#pragma once
// Everything in a library file that keeps it from being exactly what the editor writes, each with the
// byte offset where it lies. Works on the raw bytes, so it also describes files the editor refuses.

#include <string_view>
#include <vector>

#include "formatos/problema.h"

namespace quizena {

// The problems of a file's bytes, in the order of their offsets. `cortado` says that the file goes on
// after `bytes`, which were all that a library may hold and a little more.
std::vector<problema> comprobar_bytes(std::string_view bytes, bool cortado);

}  // namespace quizena
