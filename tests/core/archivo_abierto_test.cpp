// The owning handle of an open file: it closes the file once, when told or when it goes away, and tells
// a failed close.

#include "core/archivo_abierto.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

namespace quizena {

namespace {

// Both ends of a pipe; the reading end sees the end of the data only once every writer is closed.
struct tuberia {
    int lectura = -1;
    archivo_abierto escritura;

    tuberia() {
        std::array<int, 2> extremos{};
        if (pipe(extremos.data()) != 0) return;
        lectura = extremos[0];
        fcntl(lectura, F_SETFL, O_NONBLOCK);  // an open, empty pipe answers at once instead of waiting
        escritura = archivo_abierto(fdopen(extremos[1], "w"));
    }
    ~tuberia() { close(lectura); }

    // Whether the writing end is closed: the pipe has ended, where an open one would have nothing yet.
    bool cerrada() const {
        char byte = 0;
        return read(lectura, &byte, 1) == 0;
    }
};

TEST(ArchivoAbierto, SeCierraUnaVezAlIrseOAlPasarAOtro) {
    {
        tuberia t;
        ASSERT_TRUE(t.escritura);
        { const archivo_abierto propio = std::move(t.escritura); }
        EXPECT_FALSE(t.escritura) << "the handle moved from holds nothing";
        EXPECT_TRUE(t.cerrada()) << "the new owner closed it when it went away";
    }
    {
        tuberia t;
        archivo_abierto otro(std::tmpfile());
        otro = std::move(t.escritura);
        EXPECT_FALSE(t.cerrada()) << "the file taken over stays open";
        otro = archivo_abierto();
        EXPECT_TRUE(t.cerrada()) << "given another file, the handle closes the one it held";
    }
}

TEST(ArchivoAbierto, CerrarDiceSiFalloYDejaElManejadorVacio) {
    archivo_abierto lleno(std::fopen("/dev/full", "w"));
    ASSERT_TRUE(lleno);
    std::fputs("bytes that only reach the device when the file is closed", lleno.flujo());
    errno = 0;
    EXPECT_FALSE(lleno.cerrar());
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_FALSE(lleno);
    EXPECT_TRUE(lleno.cerrar()) << "nothing left to close";

    archivo_abierto bueno(std::tmpfile());
    std::fputs("x", bueno.flujo());
    EXPECT_TRUE(bueno.cerrar());
}

// A handle that goes away while a failure is being reported does not replace its reason.
TEST(ArchivoAbierto, AlIrseConservaErrno) {
    {
        archivo_abierto lleno(std::fopen("/dev/full", "w"));
        ASSERT_TRUE(lleno);
        std::fputs("x", lleno.flujo());
        errno = EACCES;
    }
    EXPECT_EQ(errno, EACCES);
}

}  // namespace

}  // namespace quizena
