/*
 * Turns the header and question records into their fixed-size byte images and back. Integers go
 * through poner_entero and tomar_entero a byte at a time, least significant first, so the file is
 * the same on any host. Texts are copied into and out of their fields at the offsets of
 * desplazamiento. A record is decoded with a single copy when CAMPOS_COMO_EN_LA_IMAGEN holds and
 * field by field otherwise, with the same result. Links are never stored as pointers: an image
 * keeps ENLACE_PRESENTE or 0, and decoding gives back a flag or a null link.
 */
#include "core/formato.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace quizena {

namespace {

template <std::size_t N>
void poner_entero(std::array<unsigned char, N>& imagen, int desplazamiento, std::uint32_t valor) {
    // Example: 0x01020304 becomes the bytes 04 03 02 01. The four bytes from desplazamiento must
    // lie inside the image.
    for (int i = 0; i < 4; ++i) imagen[desplazamiento + i] = static_cast<unsigned char>(valor >> (8 * i));
}

// The text as readers take it, then zero bytes to the end of the field (the image starts zeroed).
template <std::size_t N, std::size_t M>
void poner_texto(std::array<unsigned char, N>& imagen, int desplazamiento, const campo_texto<M>& campo) {
    // A field with no zero byte is copied whole, all M bytes, with no terminator in the image.
    std::memcpy(imagen.data() + desplazamiento, campo.data(), largo_texto(campo));
}

template <std::size_t N, std::size_t M>
void tomar_texto(const std::array<unsigned char, N>& imagen, int desplazamiento, campo_texto<M>& campo) {
    // All M bytes are taken, so what follows the terminator in the file stays in the field;
    // encoding writes those bytes back as zeros.
    std::memcpy(campo.data(), imagen.data() + desplazamiento, M);
}

// Where integers are little-endian, a record's fields up to its link lie in memory as they lie in its
// image, and a record is decoded with one copy.
constexpr bool CAMPOS_COMO_EN_LA_IMAGEN =
    std::endian::native == std::endian::little &&
    offsetof(registro_pregunta, categoria) == desplazamiento::CATEGORIA &&
    offsetof(registro_pregunta, pregunta) == desplazamiento::PREGUNTA &&
    offsetof(registro_pregunta, respuesta1) == desplazamiento::RESPUESTA1 &&
    offsetof(registro_pregunta, respuesta2) == desplazamiento::RESPUESTA1 + LARGO_RESPUESTA &&
    offsetof(registro_pregunta, respuesta3) == desplazamiento::RESPUESTA1 + 2 * LARGO_RESPUESTA &&
    offsetof(registro_pregunta, respuesta4) == desplazamiento::RESPUESTA1 + 3 * LARGO_RESPUESTA &&
    offsetof(registro_pregunta, correcta) == desplazamiento::CORRECTA &&
    sizeof(registro_pregunta::correcta) == desplazamiento::ENLACE_REGISTRO - desplazamiento::CORRECTA;

}  // namespace

namespace {
// Answer n is entry n - 1, so respuesta takes n from 1 to 4 only.
constexpr texto_respuesta registro_pregunta::*RESPUESTAS[] = {
    &registro_pregunta::respuesta1, &registro_pregunta::respuesta2, &registro_pregunta::respuesta3,
    &registro_pregunta::respuesta4};
}  // namespace

texto_respuesta& registro_pregunta::respuesta(int n) { return this->*RESPUESTAS[n - 1]; }

const texto_respuesta& registro_pregunta::respuesta(int n) const { return this->*RESPUESTAS[n - 1]; }

imagen_cabecera codificar_cabecera(const cabecera_libreria& cabecera) {
    imagen_cabecera imagen{};
    poner_entero(imagen, desplazamiento::NUM_PREGUNTAS, static_cast<std::uint32_t>(cabecera.num_preguntas));
    poner_entero(imagen, desplazamiento::NUM_CATEGORIAS, static_cast<std::uint32_t>(cabecera.num_categorias));
    poner_entero(imagen, desplazamiento::CHECKID, static_cast<std::uint32_t>(cabecera.checkid));
    // The count is stored as given while only the clamped number of names is written: 12 stores 12
    // and ten names, -3 stores the bit pattern of -3 and no name.
    const int en_uso = std::clamp(cabecera.num_categorias, 0, MAX_CATEGORIAS);
    for (int slot = 0; slot < en_uso; ++slot) {
        poner_texto(imagen, desplazamiento::NOMBRES_CATEGORIAS + LARGO_NOMBRE * slot,
                    cabecera.nombres_categorias[slot]);
    }
    poner_entero(imagen, desplazamiento::ENLACE_CABECERA, cabecera.enlace ? ENLACE_PRESENTE : 0);
    return imagen;
}

cabecera_libreria decodificar_cabecera(const imagen_cabecera& imagen) {
    cabecera_libreria cabecera;
    cabecera.num_preguntas = static_cast<std::int32_t>(tomar_entero(imagen, desplazamiento::NUM_PREGUNTAS));
    cabecera.num_categorias = static_cast<std::int32_t>(tomar_entero(imagen, desplazamiento::NUM_CATEGORIAS));
    cabecera.checkid = static_cast<std::int32_t>(tomar_entero(imagen, desplazamiento::CHECKID));
    // All ten slots are read whatever num_categorias says, so names past the count reach the
    // struct; codificar_cabecera does not write them again.
    for (int slot = 0; slot < MAX_CATEGORIAS; ++slot) {
        tomar_texto(imagen, desplazamiento::NOMBRES_CATEGORIAS + LARGO_NOMBRE * slot,
                    cabecera.nombres_categorias[slot]);
    }
    // Any nonzero link counts, not just ENLACE_PRESENTE.
    cabecera.enlace = tomar_entero(imagen, desplazamiento::ENLACE_CABECERA) != 0;
    return cabecera;
}

imagen_registro codificar_registro(const registro_pregunta& registro, bool hay_siguiente) {
    imagen_registro imagen{};
    poner_entero(imagen, desplazamiento::CATEGORIA, static_cast<std::uint32_t>(registro.categoria));
    poner_texto(imagen, desplazamiento::PREGUNTA, registro.pregunta);
    for (int n = 1; n <= 4; ++n) {
        poner_texto(imagen, desplazamiento::RESPUESTA1 + LARGO_RESPUESTA * (n - 1), registro.respuesta(n));
    }
    poner_entero(imagen, desplazamiento::CORRECTA, static_cast<std::uint32_t>(registro.correcta));
    // The link comes from hay_siguiente, not from registro.enlace, since the file keeps no
    // pointer.
    poner_entero(imagen, desplazamiento::ENLACE_REGISTRO, hay_siguiente ? ENLACE_PRESENTE : 0);
    return imagen;
}

void decodificar_registro(const imagen_registro& imagen, registro_pregunta& registro) {
    if constexpr (CAMPOS_COMO_EN_LA_IMAGEN) {
        // Only the bytes before the link field are copied, so enlace keeps whatever it held and
        // has to be cleared next.
        std::memcpy(static_cast<void*>(&registro), imagen.data(), desplazamiento::ENLACE_REGISTRO);
        registro.enlace = nullptr;
        return;
    }
    registro.categoria = static_cast<std::int32_t>(tomar_entero(imagen, desplazamiento::CATEGORIA));
    tomar_texto(imagen, desplazamiento::PREGUNTA, registro.pregunta);
    for (int n = 1; n <= 4; ++n) {
        tomar_texto(imagen, desplazamiento::RESPUESTA1 + LARGO_RESPUESTA * (n - 1), registro.respuesta(n));
    }
    registro.correcta = static_cast<std::int32_t>(tomar_entero(imagen, desplazamiento::CORRECTA));
    registro.enlace = nullptr;
}

registro_pregunta decodificar_registro(const imagen_registro& imagen) {
    registro_pregunta registro;
    decodificar_registro(imagen, registro);
    return registro;
}

}  // namespace quizena
