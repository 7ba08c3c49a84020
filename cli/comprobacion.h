#pragma once
// Everything in a library file that keeps it from being exactly what the editor writes, each with the
// byte offset where it lies. Works on the raw bytes, so it also describes files the editor refuses.

#include <cstdio>
#include <string>
#include <vector>

#include "importacion.h"

struct resultado_comprobacion {
    bool legible = true;  // false when reading failed; the problems found up to then are kept
    std::vector<problema> problemas;
};

// Reads `archivo` from its current position to its end.
resultado_comprobacion comprobar_archivo(std::FILE* archivo);
