// The Windows-1252 table every text of a library goes through, held against the system's own converter:
// the same character for every byte the code page defines, the byte's own number for the five it leaves
// undefined, and no byte for a character outside it.

#include "core/codigo_1252.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <optional>
#include <set>

namespace quizena {

namespace {

// The character the system's converter gives for a byte, or nothing when it rejects the byte.
class conversor_del_sistema {
public:
    conversor_del_sistema() : iconv_(iconv_open("UTF-32LE", "CP1252")) {}
    ~conversor_del_sistema() {
        if (disponible()) iconv_close(iconv_);
    }
    conversor_del_sistema(const conversor_del_sistema&) = delete;
    conversor_del_sistema& operator=(const conversor_del_sistema&) = delete;

    bool disponible() const { return iconv_ != reinterpret_cast<iconv_t>(-1); }

    std::optional<char32_t> caracter(unsigned char byte) const {
        char entrada[1] = {static_cast<char>(byte)};
        unsigned char salida[4] = {};
        char* desde = entrada;
        char* hacia = reinterpret_cast<char*>(salida);
        std::size_t quedan_entrada = 1, quedan_salida = sizeof salida;
        iconv(iconv_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(iconv_, &desde, &quedan_entrada, &hacia, &quedan_salida) == static_cast<std::size_t>(-1))
            return std::nullopt;
        return char32_t{salida[0]} | char32_t{salida[1]} << 8 | char32_t{salida[2]} << 16 |
               char32_t{salida[3]} << 24;
    }

private:
    iconv_t iconv_;
};

TEST(Codigo1252, CadaByteEsElCaracterQueDiceElConversorDelSistema) {
    const conversor_del_sistema sistema;
    if (!sistema.disponible()) GTEST_SKIP() << "this system has no CP1252 converter to compare with";
    std::set<int> sin_definir;
    for (int byte = 1; byte <= 255; ++byte) {
        const auto esperado = sistema.caracter(static_cast<unsigned char>(byte));
        if (esperado) {
            EXPECT_EQ(windows1252::caracter(static_cast<unsigned char>(byte)), *esperado) << byte;
        } else {
            sin_definir.insert(byte);
            EXPECT_EQ(windows1252::caracter(static_cast<unsigned char>(byte)), char32_t(byte)) << byte;
        }
    }
    EXPECT_EQ(sin_definir, (std::set<int>{0x81, 0x8D, 0x8F, 0x90, 0x9D}));
}

TEST(Codigo1252, CadaByteVuelveIgualYElCeroNoEsTexto) {
    for (int byte = 1; byte <= 255; ++byte) {
        const unsigned char b = static_cast<unsigned char>(byte);
        EXPECT_EQ(windows1252::byte(windows1252::caracter(b)), b) << byte;
    }
    EXPECT_EQ(windows1252::caracter(0), U'\0');
    EXPECT_EQ(windows1252::byte(U'\0'), 0);
}

TEST(Codigo1252, UnCaracterFueraDeLaTablaNoTieneByte) {
    // U+0080 and U+009F: their bytes stand for the euro sign and Y with diaeresis.
    for (char32_t fuera : {U'\u0080', U'\u009F', U'\u0100', U'\u03B1', U'\u4E2D', U'\uFFFD', U'\U0001F600',
                           char32_t{0x110000}}) {
        EXPECT_EQ(windows1252::byte(fuera), 0) << std::hex << std::uint32_t{fuera};
    }
}

}  // namespace

}  // namespace quizena
