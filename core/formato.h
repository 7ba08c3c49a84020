#pragma once
// The bytes of a ".lib" question library: a fixed-size header followed by fixed-size question records,
// integers little-endian, texts in zero-terminated fixed-width fields of Windows-1252 bytes.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quizena {

inline constexpr int MAX_CATEGORIAS = 10;
inline constexpr int MAX_PREGUNTAS = 1024;
inline constexpr int LARGO_NOMBRE = 256;
inline constexpr int LARGO_PREGUNTA = 100;
inline constexpr int LARGO_RESPUESTA = 30;
inline constexpr int TAM_CABECERA = 2576;
inline constexpr int TAM_REGISTRO = 232;

// A text field of N bytes: the text runs to the first zero byte, or fills the field when it has none.
template <std::size_t N>
using campo_texto = std::array<char, N>;

using nombre_categoria = campo_texto<LARGO_NOMBRE>;
using texto_pregunta = campo_texto<LARGO_PREGUNTA>;
using texto_respuesta = campo_texto<LARGO_RESPUESTA>;

// How many bytes of a field its text takes: up to the first zero byte, or the whole field.
template <std::size_t N>
std::size_t largo_texto(const campo_texto<N>& campo) {
    const void* terminador = std::memchr(campo.data(), '\0', N);
    return terminador != nullptr
               ? static_cast<std::size_t>(static_cast<const char*>(terminador) - campo.data())
               : N;
}

// The text a field holds, as a reader of the file takes it.
template <std::size_t N>
std::string leer_texto(const campo_texto<N>& campo) {
    return std::string(campo.data(), largo_texto(campo));
}

// Whether an edit box that holds at most N - 1 characters, showing `texto`, still shows what the field
// holds: the stored text itself, or its first N - 1 bytes when another program filled the field to its end.
template <std::size_t N>
bool muestra_el_campo(const campo_texto<N>& campo, std::string_view texto) {
    const std::string guardado = leer_texto(campo);
    return texto == std::string_view(guardado).substr(0, N - 1) || texto == guardado;
}

// Stores a text with its terminator, cut to N - 1 bytes so that nothing is written past the field;
// the bytes after the terminator become zero.
template <std::size_t N>
void escribir_texto(campo_texto<N>& campo, std::string_view texto) {
    campo.fill('\0');
    texto.copy(campo.data(), N - 1);
}

struct registro_pregunta {
    std::int32_t categoria = 0;  // 1-based category number; 0 means none
    texto_pregunta pregunta{};
    texto_respuesta respuesta1{};
    texto_respuesta respuesta2{};
    texto_respuesta respuesta3{};
    texto_respuesta respuesta4{};
    std::int32_t correcta = 0;            // 1 to 4 in a sound record
    registro_pregunta* enlace = nullptr;  // next record of the chain; a file keeps only whether it is set

    // Answer n, 1 to 4.
    texto_respuesta& respuesta(int n);
    const texto_respuesta& respuesta(int n) const;
};

struct cabecera_libreria {
    std::int32_t num_preguntas = 0;
    std::int32_t num_categorias = 0;
    std::int32_t checkid = 0;
    std::array<nombre_categoria, MAX_CATEGORIAS> nombres_categorias{};
    bool enlace = false;  // whether a first record follows the header
};

using imagen_cabecera = std::array<unsigned char, TAM_CABECERA>;
using imagen_registro = std::array<unsigned char, TAM_REGISTRO>;

// Byte offsets of the fields, within the header and within a record.
namespace desplazamiento {
inline constexpr int NUM_PREGUNTAS = 0;
inline constexpr int NUM_CATEGORIAS = 4;
inline constexpr int CHECKID = 8;
inline constexpr int NOMBRES_CATEGORIAS = 12;
inline constexpr int ENLACE_CABECERA = 2572;

inline constexpr int CATEGORIA = 0;
inline constexpr int PREGUNTA = 4;
inline constexpr int RESPUESTA1 = 104;  // the four answers follow each other
inline constexpr int CORRECTA = 224;
inline constexpr int ENLACE_REGISTRO = 228;
}  // namespace desplazamiento

// The value written into a link field that a record follows; readers only ask whether it is zero.
inline constexpr std::uint32_t ENLACE_PRESENTE = 1;

// The little-endian 32-bit integer at a byte offset of a header or record image.
template <std::size_t N>
std::uint32_t tomar_entero(const std::array<unsigned char, N>& imagen, int desplazamiento) {
    std::uint32_t valor = 0;
    for (int i = 0; i < 4; ++i) valor |= std::uint32_t{imagen[desplazamiento + i]} << (8 * i);
    return valor;
}

// Name slots from num_categorias on (clamped to 0..10) are written as zero bytes.
imagen_cabecera codificar_cabecera(const cabecera_libreria& cabecera);
cabecera_libreria decodificar_cabecera(const imagen_cabecera& imagen);

imagen_registro codificar_registro(const registro_pregunta& registro, bool hay_siguiente);
// The link is dropped: the record gets no `enlace`.
registro_pregunta decodificar_registro(const imagen_registro& imagen);
// The same into an existing record, every field overwritten; saves a copy per record when reading a file.
void decodificar_registro(const imagen_registro& imagen, registro_pregunta& registro);

}  // namespace quizena
