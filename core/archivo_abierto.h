#pragma once
// One open file and its one owner: whoever holds the handle closes the file, at the latest when the
// handle goes away.

#include <cstdio>

namespace quizena {

class archivo_abierto {
public:
    archivo_abierto() = default;
    // Takes over `flujo`, which may be null (nothing open).
    explicit archivo_abierto(std::FILE* flujo) : flujo_(flujo) {}
    archivo_abierto(archivo_abierto&& otro) noexcept;
    archivo_abierto& operator=(archivo_abierto&& otro) noexcept;
    archivo_abierto(const archivo_abierto&) = delete;
    archivo_abierto& operator=(const archivo_abierto&) = delete;
    // Closes a file still open without looking at the result, and leaves errno as it was, so that a
    // failure being reported keeps its reason.
    ~archivo_abierto();

    std::FILE* flujo() const { return flujo_; }
    explicit operator bool() const { return flujo_ != nullptr; }

    // Closes the file now. False when closing failed (buffered bytes that did not reach the file, or an
    // error the system reports only at closing), with the reason in errno. The handle is empty afterwards
    // either way; an empty handle closes without failing.
    bool cerrar();

private:
    void cerrar_sin_mirar() noexcept;

    std::FILE* flujo_ = nullptr;
};

}  // namespace quizena
