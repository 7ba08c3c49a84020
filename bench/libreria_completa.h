#pragma once
// The libraries the benchmarks work on: every question and category slot in use, every text as long as
// its field allows, so that each measurement moves the largest file the format admits.

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/libreria.h"

namespace quizena {

inline constexpr std::int32_t CHECKID_DE_PRUEBA = 12345;
// 2,576 + 1,024 × 232: the size of a library file at full capacity.
inline constexpr long TAM_LIBRERIA_COMPLETA = TAM_CABECERA + MAX_PREGUNTAS * TAM_REGISTRO;

// Fills an empty model with `preguntas` questions over all ten categories; texts fill their fields.
void llenar_libreria(libreria& lib, int preguntas);

// Writes a library of `preguntas` questions to `ruta` with the core's writer; false when it fails.
bool escribir_archivo_libreria(const std::filesystem::path& ruta, int preguntas);

// A fresh folder under the system's temporary folder, removed with its contents on destruction.
class CarpetaTemporal {
public:
    CarpetaTemporal();
    ~CarpetaTemporal();
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

    bool valida() const { return !ruta_.empty(); }
    std::filesystem::path ruta(const std::string& nombre) const { return ruta_ / nombre; }

private:
    std::filesystem::path ruta_;
};

}  // namespace quizena
