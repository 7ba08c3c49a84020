#pragma once
// Saving a file so that a failure never destroys what was there: the bytes go into a temporary file in
// the destination's folder, which replaces the destination in one rename only once it is complete.

#include <cstdio>
#include <string>

class guardado_seguro {
public:
    guardado_seguro() = default;
    guardado_seguro(const guardado_seguro&) = delete;
    guardado_seguro& operator=(const guardado_seguro&) = delete;
    // Removes a temporary file that was never committed.
    ~guardado_seguro();

    // Creates the temporary file. False when it cannot be created, or when the destination exists
    // and cannot be written.
    bool abrir(const std::string& destino);
    // The temporary file's stream, while open.
    std::FILE* archivo() const { return archivo_; }
    // Closes the temporary file; when `completo` and the close succeeded, renames it over the
    // destination. Otherwise removes it and leaves the destination as it was. True when the
    // destination now holds the new bytes.
    bool confirmar(bool completo);

private:
    void descartar();

    std::string destino_;
    std::string temporal_;
    std::FILE* archivo_ = nullptr;
};

// Replaces `destino` by `origen` in one step. Kept apart: it is the one call a Windows build changes.
bool reemplazar_archivo(const std::string& origen, const std::string& destino);
