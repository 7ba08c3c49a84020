/*
 * Reads and writes question banks in the Aiken format. leer_aiken splits the text into lines, then
 * lector_aiken takes one question per run of non-blank lines: its text lines, then its lettered
 * options, then its "ANSWER:" line. Each question goes to a recolector_banco, which marks it unfit
 * or adds it, and reading stops as soon as that collector says not to go on. escribir_aiken goes
 * the other way, writing each stored question with options A to D and its answer letter.
 */
#include "formatos/formato_aiken.h"

#include <optional>

#include "formatos/texto/lineas.h"
#include "formatos/vista_libreria.h"

namespace quizena {

namespace {

constexpr std::string_view RESPUESTA = "ANSWER:";
constexpr std::string_view NUMERACION = "NUMBERING:";

// One option line: its letter, and its text with the file offset where that text starts.
struct opcion_aiken {
    char letra;
    texto_entrada texto;
};

// The text of a line without the blanks at its ends, and where it starts in the file.
texto_entrada texto_de(const linea_texto& linea, std::string_view texto) {
    // `texto` must be a view into `linea.texto`, so the pointer difference gives its column. For
    // example, a line at offset 100 holding "  A) Azul" gives "Azul" at offset 105.
    return {std::string(texto),
            linea.desplazamiento + static_cast<std::size_t>(texto.data() - linea.texto.data())};
}

// "A) text", "A. text" or "A)text": a capital letter and its mark, as the learning platform that defined
// Aiken reads them, blanks before and after left out.
std::optional<opcion_aiken> opcion(const linea_texto& linea) {
    const std::string_view t = sin_blancos(linea.texto);
    // Any capital letter is accepted here, so "E) x" counts as an option; tomar then rejects it
    // for its order or for the option count.
    if (t.size() < 2 || t[0] < 'A' || t[0] > 'Z' || (t[1] != ')' && t[1] != '.')) return std::nullopt;
    return opcion_aiken{t[0], texto_de(linea, sin_blancos(t.substr(2)))};
}

bool es_respuesta(const linea_texto& linea) {
    return sin_blancos(linea.texto).substr(0, RESPUESTA.size()) == RESPUESTA;
}

class lector_aiken {
public:
    lector_aiken(std::string_view texto, std::string_view categoria, libreria_entrada& entrada)
        : lineas_(partir_lineas(texto)), banco_(entrada) {
        // The category is declared once, at offset 0, before any question is read, so every
        // question falls under it.
        if (!categoria.empty()) banco_.declarar({std::string(categoria)}, 0);
        // This runs before leer, so each blanked line ends a question like a real blank line does.
        apartar_numeraciones();
    }

    lectura leer() {
        while (banco_.sigue() && saltar_blancas()) leer_pregunta();
        return banco_.resultado();
    }

private:
    // Some banks carry "NUMBERING: abc" lines, which no Aiken reader defines: each is read as a blank
    // line, and the first is named once for all of them.
    void apartar_numeraciones() {
        std::size_t cuantas = 0;
        std::optional<linea_texto> primera;
        for (linea_texto& linea : lineas_) {
            if (sin_blancos(linea.texto).substr(0, NUMERACION.size()) != NUMERACION) continue;
            // The line is copied before it is blanked, so the warning can still quote its text.
            if (cuantas++ == 0) primera = linea;
            // The empty view keeps the line's start and offset; only its text is dropped.
            linea.texto = linea.texto.substr(0, 0);
        }
        if (!primera) return;
        const std::string mas = cuantas == 1 ? "" : " (and " + std::to_string(cuantas - 1) + " more like it)";
        banco_.aviso(primera->desplazamiento,
                     "an unknown line, left out: '" + std::string(sin_blancos(primera->texto)) + "'" + mas);
    }

    bool saltar_blancas() {
        while (i_ < lineas_.size() && en_blanco(lineas_[i_].texto)) ++i_;
        return i_ < lineas_.size();
    }

    void no_apta(std::size_t desplazamiento, std::string motivo) {
        banco_.no_apta(desplazamiento, std::move(motivo));
    }

    void leer_pregunta() {
        const std::size_t inicio = lineas_[i_].desplazamiento;
        std::optional<texto_entrada> pregunta;
        // Question text ends at the first blank, option or "ANSWER:" line. Later lines are joined
        // with one space each.
        for (; i_ < lineas_.size() && !en_blanco(lineas_[i_].texto) && !opcion(lineas_[i_]) &&
               !es_respuesta(lineas_[i_]);
             ++i_) {
            const texto_entrada linea = texto_de(lineas_[i_], sin_blancos(lineas_[i_].texto));
            if (pregunta)
                pregunta->utf8 += " " + linea.utf8;
            else
                pregunta = linea;
        }
        std::vector<opcion_aiken> opciones;
        for (; i_ < lineas_.size() && opcion(lineas_[i_]); ++i_) opciones.push_back(*opcion(lineas_[i_]));
        const bool con_respuesta = i_ < lineas_.size() && es_respuesta(lineas_[i_]);
        // Each call consumes at least one line: a question line, an option, or this answer line.
        // Without this, leer could loop forever.
        if (!pregunta) {
            if (con_respuesta) ++i_;
            return no_apta(inicio, "no question text before the options");
        }
        // i_ stays on the line that stopped the options. The next round reads that line as the
        // start of the next question.
        if (!con_respuesta) return no_apta(inicio, "no 'ANSWER:' line after the options");
        tomar(*pregunta, opciones, lineas_[i_++]);
    }

    void tomar(const texto_entrada& pregunta, const std::vector<opcion_aiken>& opciones,
               const linea_texto& respuesta) {
        for (std::size_t n = 0; n < opciones.size(); ++n) {
            // Order is checked before count. "A, B, D" fails at D's offset, while "A, B, C" passes
            // here and fails on count.
            if (opciones[n].letra != static_cast<char>('A' + n)) {
                return no_apta(opciones[n].texto.desplazamiento,
                               "option " + std::string(1, opciones[n].letra) +
                                   " is out of order; options go A, B, C, D");
            }
        }
        if (opciones.size() != 4)
            return no_apta(pregunta.desplazamiento, por_cuantas_respuestas(opciones.size(), 1));
        // Blanks are trimmed, "ANSWER:" is dropped, and blanks are trimmed again. "ANSWER:  C "
        // gives "C", but "b" or "AB" are rejected.
        const std::string_view letra = sin_blancos(sin_blancos(respuesta.texto).substr(RESPUESTA.size()));
        if (letra.size() != 1 || letra[0] < 'A' || letra[0] > 'D') {
            return no_apta(respuesta.desplazamiento, "'" + std::string(sin_blancos(respuesta.texto)) +
                                                         "' names none of the options A to D");
        }
        fila_entrada fila;
        fila.desplazamiento = pregunta.desplazamiento;
        fila.pregunta = pregunta;
        for (std::size_t n = 0; n < 4; ++n) fila.respuestas[n] = opciones[n].texto;
        // The letter becomes an index from 0, so 'C' gives 2.
        fila.correcta =
            numero_de_respuesta(static_cast<std::size_t>(letra[0] - 'A'), respuesta.desplazamiento);
        banco_.anadir_pregunta(std::move(fila));
    }

    std::vector<linea_texto> lineas_;
    std::size_t i_ = 0;
    recolector_banco banco_;
};

}  // namespace

lectura leer_aiken(std::string_view texto, const opciones_banco& opciones, libreria_entrada& entrada) {
    return lector_aiken(texto, opciones.categoria, entrada).leer();
}

std::string escribir_aiken(const libreria& lib) {
    std::string aiken;
    for (const registro_pregunta& r : lib.preguntas()) {
        aiken += texto_utf8(r.pregunta) + "\n";
        for (int n = 1; n <= 4; ++n)
            aiken +=
                std::string(1, static_cast<char>('A' + n - 1)) + ") " + texto_utf8(r.respuesta(n)) + "\n";
        // A correct answer outside 1 to 4 is written as its number, such as "ANSWER: 7", since it
        // has no letter.
        const bool correcta_valida = r.correcta >= 1 && r.correcta <= 4;
        aiken += "ANSWER: " +
                 (correcta_valida ? std::string(1, static_cast<char>('A' + r.correcta - 1))
                                  : std::to_string(r.correcta)) +
                 "\n\n";
    }
    return aiken;
}

}  // namespace quizena
