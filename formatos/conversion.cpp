#include "conversion.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "formato_aiken.h"
#include "formato_csv.h"
#include "formato_gift.h"
#include "formato_json.h"
#include "formato_moodlexml.h"
#include "lectura_escritura.h"
#include "unicode.h"

namespace {

std::vector<problema> leer_texto_de(formato_texto formato, std::string_view texto,
                                    libreria_entrada& entrada) {
    return formato == formato_texto::csv ? leer_csv(texto, entrada) : leer_json(texto, entrada);
}

banco_leido leer_banco(formato_texto formato, std::string_view texto, const opciones_banco& banco,
                       libreria_entrada& entrada) {
    if (formato == formato_texto::aiken) return leer_aiken(texto, banco.categoria, entrada);
    if (formato == formato_texto::gift) return leer_gift(texto, entrada);
    return leer_moodlexml(texto, entrada);
}

}  // namespace

bool es_banco(formato_texto formato) {
    return formato != formato_texto::csv && formato != formato_texto::json;
}

std::string nombre_de(formato_texto formato) {
    constexpr std::array<const char*, 5> NOMBRES = {"CSV", "JSON", "Aiken", "GIFT", "Moodle XML"};
    return NOMBRES[static_cast<std::size_t>(formato)];
}

std::optional<formato_texto> formato_por_extension(std::string nombre) {
    std::transform(nombre.begin(), nombre.end(), nombre.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::array<std::pair<std::string_view, formato_texto>, 7> EXTENSIONES = {{
        {".csv", formato_texto::csv},
        {".json", formato_texto::json},
        {".aiken.txt", formato_texto::aiken},
        {".aiken", formato_texto::aiken},
        {".gift.txt", formato_texto::gift},
        {".gift", formato_texto::gift},
        {".xml", formato_texto::moodlexml},
    }};
    for (const auto& [extension, formato] : EXTENSIONES) {
        if (nombre.ends_with(extension)) return formato;
    }
    return std::nullopt;
}

importacion importar_texto(formato_texto formato, std::string_view texto, libreria& lib,
                           std::optional<std::int32_t> checkid, const opciones_banco& banco) {
    importacion resultado;
    if (const std::size_t error = unicode::primer_error(texto); error != unicode::SIN_ERROR) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(texto[error]));
        resultado.problemas.push_back({error, std::string("invalid UTF-8 (byte ") + byte + ")"});
    }
    libreria_entrada filas;
    if (resultado.problemas.empty() && es_banco(formato)) {
        resultado.banco =
            preparar_importacion(leer_banco(formato, texto, banco, filas), filas, banco.omitir_no_aptas);
        resultado.problemas = resultado.banco.problemas;
    } else if (resultado.problemas.empty()) {
        resultado.problemas = leer_texto_de(formato, texto, filas);
    }
    // Any problem of the text itself keeps the library from being built, whatever the rows hold.
    if (!resultado.problemas.empty()) filas.completa = false;
    resultado.parada = filas.parada;
    resultado.construida = construir_libreria(filas, lib, checkid);
    resultado.problemas.insert(resultado.problemas.end(), resultado.construida.problemas.begin(),
                               resultado.construida.problemas.end());
    return resultado;
}

std::string exportar_texto(formato_texto formato, const libreria& lib) {
    switch (formato) {
        case formato_texto::csv:
            return escribir_csv(lib);
        case formato_texto::json:
            return escribir_json(lib);
        case formato_texto::aiken:
            return escribir_aiken(lib);
        case formato_texto::gift:
            return escribir_gift(lib);
        case formato_texto::moodlexml:
            return escribir_moodlexml(lib);
    }
    return {};
}

std::string imagen_libreria(const libreria& lib, bool con_categorias) {
    cabecera_libreria cabecera = cabecera_de(lib);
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

std::optional<std::string> perdida_al_importar(const libreria& lib, formato_texto formato,
                                               const std::string& texto) {
    const std::string_view sin_marca = unicode::sin_marca(texto);
    libreria copia;
    const std::optional<std::int32_t> checkid =
        formato != formato_texto::json && checkid_del_editor(lib.checkid)
            ? std::optional<std::int32_t>(lib.checkid)
            : std::nullopt;
    const importacion importada = importar_texto(formato, sin_marca, copia, checkid);
    if (!importada.problemas.empty()) {
        const auto primero =
            std::min_element(importada.problemas.begin(), importada.problemas.end(), antes_en_el_texto);
        return "import would refuse line " +
               std::to_string(posiciones_texto(sin_marca).de(primero->desplazamiento).linea) + ": " +
               primero->mensaje;
    }
    copia.checkid = importada.construida.checkid;
    const bool con_categorias = formato != formato_texto::aiken;
    const std::string original = imagen_libreria(lib, con_categorias);
    const std::string vuelta = imagen_libreria(copia, con_categorias);
    if (vuelta == original) return std::nullopt;
    if (copia.checkid != lib.checkid) {
        return "import would give back Check-ID " + std::to_string(copia.checkid) + ", not " +
               std::to_string(lib.checkid) + ", which is outside the 0 to " + std::to_string(CHECKID_MAXIMO) +
               " that --checkid takes";
    }
    const auto diferencia = std::mismatch(original.begin(), original.end(), vuelta.begin(), vuelta.end());
    const auto primer_byte = static_cast<std::size_t>(diferencia.first - original.begin());
    if (primer_byte < TAM_CABECERA) return std::string("import would give back different categories");
    return "import would give back question " +
           std::to_string((primer_byte - TAM_CABECERA) / TAM_REGISTRO + 1) + " differently";
}
