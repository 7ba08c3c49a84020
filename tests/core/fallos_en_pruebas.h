#pragma once
// Folders for tests that save files, and the faults they inject: a full device, and files or folders that
// even root may not change.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <string>
#include <vector>

#include "tests/core/ayudas.h"
#include "tests/fixtures/archivos.h"

namespace quizena {

namespace fallos {

// The cases of a test that this system cannot run: the test goes on with the others, and is then
// reported skipped, naming them, rather than passed.
class casos_sin_correr {
public:
    void anotar(const std::string& caso, const std::string& motivo) {
        lista_ += (lista_.empty() ? "" : "; ") + caso + ": " + motivo;
    }
    void informar() const {
        if (!lista_.empty()) GTEST_SKIP() << "not run here, every other case ran: " << lista_;
    }

private:
    std::string lista_;
};

// Sets or clears the immutable attribute, which stops even root from writing; false where the file
// system or the process's capabilities do not allow it.
inline bool poner_inmutable(const fs::path& ruta, bool inmutable) {
    const int descriptor = open(ruta.c_str(), O_RDONLY | O_NONBLOCK);
    if (descriptor < 0) return false;
    int atributos = 0;
    bool hecho = ioctl(descriptor, FS_IOC_GETFLAGS, &atributos) == 0;
    atributos = inmutable ? (atributos | FS_IMMUTABLE_FL) : (atributos & ~FS_IMMUTABLE_FL);
    hecho = hecho && ioctl(descriptor, FS_IOC_SETFLAGS, &atributos) == 0;
    close(descriptor);
    return hecho;
}

// A short, printable stand-in for a file's bytes, so that a failing comparison stays readable.
inline std::string huella(const bytes& datos) {
    const std::string texto(datos.begin(), datos.end());
    return std::to_string(datos.size()) + " bytes #" + std::to_string(std::hash<std::string>{}(texto));
}

// Everything a folder holds, by name: where a symbolic link leads, a regular file's bytes, the listing of a
// subfolder, or the kind.
inline std::map<std::string, std::string> foto_de(const fs::path& carpeta) {
    std::map<std::string, std::string> foto;
    for (const auto& entrada : fs::directory_iterator(carpeta)) {
        std::string& valor = foto[entrada.path().filename().string()];
        if (entrada.is_symlink()) {
            valor = "link to " + fs::read_symlink(entrada.path()).string();
        } else if (entrada.is_regular_file()) {
            valor = huella(leer_archivo(entrada.path()));
        } else if (entrada.is_directory()) {
            for (const auto& [nombre, contenido] : foto_de(entrada.path()))
                valor += "[" + nombre + "]" + contenido;
        } else {
            valor = "kind " + std::to_string(static_cast<int>(entrada.status().type()));
        }
    }
    return foto;
}

// A fresh folder `carpeta` inside a temporary root, with `destino` in it; removed with everything in
// it, immutable attributes first, when the object goes.
class carpeta_temporal {
public:
    carpeta_temporal() { fs::create_directory(carpeta); }
    ~carpeta_temporal() {
        for (const auto& ruta : inmutables_) poner_inmutable(ruta, false);
    }
    carpeta_temporal(const carpeta_temporal&) = delete;
    carpeta_temporal& operator=(const carpeta_temporal&) = delete;

    // Marks a path immutable until the folder goes; false where that cannot be done here.
    bool inmutable(const fs::path& ruta) {
        if (!poner_inmutable(ruta, true)) return false;
        inmutables_.push_back(ruta);
        return true;
    }

private:
    carpeta_de_prueba temporal_;  // removed last, once nothing in it is immutable

public:
    const fs::path raiz = temporal_.ruta();
    const fs::path carpeta = raiz / "carpeta";
    const fs::path destino = carpeta / "biblioteca.lib";

private:
    std::vector<fs::path> inmutables_;
};

// Lowers the largest file this process may write, so that the disk looks full to a regular file; the
// signal that would end the process is ignored, so the write fails with an error instead.
class disco_lleno_a_partir_de {
public:
    explicit disco_lleno_a_partir_de(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &anterior_);
        senal_anterior_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = anterior_;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~disco_lleno_a_partir_de() {
        setrlimit(RLIMIT_FSIZE, &anterior_);
        std::signal(SIGXFSZ, senal_anterior_);
    }
    disco_lleno_a_partir_de(const disco_lleno_a_partir_de&) = delete;
    disco_lleno_a_partir_de& operator=(const disco_lleno_a_partir_de&) = delete;

private:
    rlimit anterior_{};
    void (*senal_anterior_)(int) = nullptr;
};

}  // namespace fallos

}  // namespace quizena
