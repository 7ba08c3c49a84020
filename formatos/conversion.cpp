/*
 * Links the text formats to the library. importar_texto checks the UTF-8, lets the format read
 * rows (through preparar_importacion for question banks), then builds the library. imagen_libreria
 * gives a library's bytes as the editor writes them. perdida_al_importar uses both to tell whether
 * an exported text would import back to the same bytes.
 */
#include "formatos/conversion.h"

#include <algorithm>
#include <cstdio>

#include "core/lectura_escritura.h"
#include "formatos/texto/unicode.h"

namespace quizena {

importacion importar_texto(const formato_texto& formato, std::string_view texto, libreria& lib,
                           std::optional<std::int32_t> checkid, const opciones_banco& banco) {
    importacion resultado;
    // Invalid UTF-8 stops the reading before the format sees the text. Only the first bad byte is
    // reported, in hex.
    if (const std::size_t error = unicode::primer_error(texto); error != unicode::SIN_ERROR) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(texto[error]));
        resultado.problemas.push_back({error, std::string("invalid UTF-8 (byte ") + byte + ")"});
    }
    libreria_entrada filas;
    // A bank goes through preparar_importacion, which may take unfit rows out of `filas`. Other
    // formats' errors are taken as they are.
    if (resultado.problemas.empty() && formato.banco) {
        resultado.banco =
            preparar_importacion(formato.leer(texto, banco, filas), filas, banco.omitir_no_aptas);
        resultado.problemas = resultado.banco.problemas;
    } else if (resultado.problemas.empty()) {
        resultado.problemas = formato.leer(texto, banco, filas).errores;
    }
    // Any problem of the text itself keeps the library from being built, whatever the rows hold.
    if (!resultado.problemas.empty()) filas.completa = false;
    resultado.parada = filas.parada;
    // construir_libreria runs even after problems, with `filas` marked incomplete, and its own
    // problems go after those of the text.
    resultado.construida = construir_libreria(filas, lib, checkid);
    resultado.problemas.insert(resultado.problemas.end(), resultado.construida.problemas.begin(),
                               resultado.construida.problemas.end());
    return resultado;
}

std::string exportar_texto(const formato_texto& formato, const libreria& lib) {
    return formato.escribir(lib);
}

std::string imagen_libreria(const libreria& lib, bool con_categorias) {
    cabecera_libreria cabecera = cabecera_de(lib);
    // Without categories, the header count and every record's category are zero, so two libraries
    // that differ only in categories give the same bytes.
    if (!con_categorias) cabecera.num_categorias = 0;
    const imagen_cabecera inicio = codificar_cabecera(cabecera);
    std::string bytes(inicio.begin(), inicio.end());
    for (const registro_pregunta& r : lib.preguntas()) {
        registro_pregunta copia = r;
        if (!con_categorias) copia.categoria = 0;
        const imagen_registro registro = codificar_registro(copia, r.enlace != nullptr);
        bytes.append(registro.begin(), registro.end());
    }
    return bytes;
}

std::optional<std::string> perdida_al_importar(const libreria& lib, const formato_texto& formato,
                                               const std::string& texto) {
    // importar_texto takes text without its byte-order mark.
    const std::string_view sin_marca = unicode::sin_marca(texto);
    libreria copia;
    // The library's Check-ID is passed on only for a format that does not copy it exactly and only
    // when it is in the editor's range. Otherwise the build chooses one, and a different result is
    // explained below.
    const std::optional<std::int32_t> checkid = !formato.copia_exacta && checkid_del_editor(lib.checkid)
                                                    ? std::optional<std::int32_t>(lib.checkid)
                                                    : std::nullopt;
    const importacion importada = importar_texto(formato, sin_marca, copia, checkid);
    if (!importada.problemas.empty()) {
        // The problem earliest in the text is reported, turned into a line number.
        const auto primero =
            std::min_element(importada.problemas.begin(), importada.problemas.end(), antes_en_el_texto);
        return "import would refuse line " +
               std::to_string(posiciones_texto(sin_marca).de(primero->desplazamiento).linea) + ": " +
               primero->mensaje;
    }
    // The copy takes the Check-ID the build gave, so its header can match.
    copia.checkid = importada.construida.checkid;
    const bool con_categorias = formato.con_categorias;
    const std::string original = imagen_libreria(lib, con_categorias);
    const std::string vuelta = imagen_libreria(copia, con_categorias);
    if (vuelta == original) return std::nullopt;
    // When the bytes differ, a differing Check-ID is reported before any other difference.
    if (copia.checkid != lib.checkid) {
        return "import would give back Check-ID " + std::to_string(copia.checkid) + ", not " +
               std::to_string(lib.checkid) + ", which is outside the 0 to " + std::to_string(CHECKID_MAXIMO) +
               " that --checkid takes";
    }
    const auto diferencia = std::mismatch(original.begin(), original.end(), vuelta.begin(), vuelta.end());
    // A first difference at TAM_CABECERA + 2 × TAM_REGISTRO + 5 is reported as question 3.
    const auto primer_byte = static_cast<std::size_t>(diferencia.first - original.begin());
    if (primer_byte < TAM_CABECERA) return std::string("import would give back different categories");
    return "import would give back question " +
           std::to_string((primer_byte - TAM_CABECERA) / TAM_REGISTRO + 1) + " differently";
}

}  // namespace quizena
