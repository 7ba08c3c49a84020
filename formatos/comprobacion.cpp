/*
 * Checks a library file's raw bytes against the layout the editor writes and collects each
 * deviation with the byte offset where it lies. One comprobador walks the bytes forward with a
 * single cursor: comprobar takes the header, then as many whole records as the header counts, then
 * whatever follows them. The steps must run in that order, since each starts where the last left
 * the cursor, and the record step relies on the counts that the header step has already bounded. A
 * range problem is noted and the check goes on, so one file can yield many problems.
 */
#include "formatos/comprobacion.h"

#include <algorithm>
#include <cstdint>

#include "core/checkid.h"
#include "core/formato.h"
#include "formatos/entrada.h"

namespace quizena {

namespace {

class comprobador {
public:
    comprobador(std::string_view bytes, bool cortado) : bytes_(bytes), cortado_(cortado) {}

    // Built for one call, as comprobar_bytes uses it: the problems are moved out when it returns.
    std::vector<problema> comprobar() {
        imagen_cabecera imagen{};
        const std::size_t leidos = tomar(imagen);
        // Without a whole header there is no count to check records against, so this is the only
        // problem. A 10-byte file gives "the file ends at byte 10".
        if (leidos < TAM_CABECERA) {
            anotar(leidos, "the file ends at byte " + std::to_string(leidos) + ", inside the header of " +
                               std::to_string(TAM_CABECERA) + " bytes");
            return std::move(problemas_);
        }
        const cabecera_libreria cabecera = decodificar_cabecera(imagen);
        comprobar_cabecera(cabecera);
        comprobar_registros();
        comprobar_cola();
        return std::move(problemas_);
    }

private:
    void anotar(std::size_t desplazamiento, std::string mensaje) {
        problemas_.push_back({desplazamiento, std::move(mensaje)});
    }

    // Takes the next bytes into `bloque`, as many as there are; returns how many.
    template <std::size_t N>
    std::size_t tomar(std::array<unsigned char, N>& bloque) {
        // posicion_ only grows by what was taken, so it never passes bytes_.size(). At the end of
        // the file fewer than N bytes are copied, and the rest of `bloque` keeps the zeros its
        // caller gave it.
        const std::size_t tomados = std::min(N, bytes_.size() - posicion_);
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(posicion_), tomados, bloque.begin());
        posicion_ += tomados;
        return tomados;
    }

    void comprobar_cabecera(const cabecera_libreria& cabecera) {
        if (cabecera.num_preguntas < 0 || cabecera.num_preguntas > MAX_PREGUNTAS) {
            anotar(desplazamiento::NUM_PREGUNTAS, "the question count is " +
                                                      std::to_string(cabecera.num_preguntas) +
                                                      "; it must be 0 to " + std::to_string(MAX_PREGUNTAS));
        }
        if (cabecera.num_categorias < 0 || cabecera.num_categorias > MAX_CATEGORIAS) {
            anotar(desplazamiento::NUM_CATEGORIAS, "the category count is " +
                                                       std::to_string(cabecera.num_categorias) +
                                                       "; it must be 0 to " + std::to_string(MAX_CATEGORIAS));
        }
        if (!checkid_del_editor(cabecera.checkid)) {
            anotar(desplazamiento::CHECKID, "the Check-ID is " + std::to_string(cabecera.checkid) +
                                                "; the editor writes 0 to " + std::to_string(CHECKID_MAXIMO));
        }
        // A negative count is taken as no records. A count above MAX_PREGUNTAS is kept as it is:
        // reading stops anyway at the first record the file does not hold whole.
        esperadas_ = std::max(cabecera.num_preguntas, 0);
        // A count of 12 checks all ten name slots as texts; a count of -3 checks all ten as unused
        // slots that must hold only zeros.
        categorias_ = std::clamp(cabecera.num_categorias, 0, MAX_CATEGORIAS);
        for (int slot = 0; slot < MAX_CATEGORIAS; ++slot) {
            // Slots are LARGO_NOMBRE bytes apart. Slot 2 starts at NOMBRES_CATEGORIAS + 2 ×
            // LARGO_NOMBRE and is reported as category 3.
            const std::size_t inicio = desplazamiento::NOMBRES_CATEGORIAS + std::size_t{LARGO_NOMBRE} * slot;
            const std::string numero = std::to_string(slot + 1);
            if (slot < categorias_) {
                comprobar_texto(cabecera.nombres_categorias[slot], inicio, "the name of category " + numero);
            } else {
                comprobar_ceros(cabecera.nombres_categorias[slot], 0, inicio,
                                "unused category slot " + numero + " holds non-zero bytes");
            }
        }
        // The link is only tested for zero and is never followed. It must be non-zero exactly when
        // the bounded count is above zero.
        if (esperadas_ > 0 && !cabecera.enlace) {
            anotar(desplazamiento::ENLACE_CABECERA,
                   "the link to the first question is zero, but the header counts " +
                       std::to_string(esperadas_) + " questions");
        } else if (esperadas_ == 0 && cabecera.enlace) {
            anotar(desplazamiento::ENLACE_CABECERA,
                   "the link to the first question is not zero, but there are no "
                   "questions");
        }
    }

    // A text ends with a zero byte inside its field, and only zero bytes follow it.
    template <std::size_t N>
    void comprobar_texto(const campo_texto<N>& campo, std::size_t inicio, const std::string& nombre) {
        // With no terminator, only that problem is told. Otherwise every byte from the terminator
        // on must be zero; starting at the terminator itself does no harm, since it is zero.
        const auto terminador = std::find(campo.begin(), campo.end(), '\0');
        if (terminador == campo.end()) {
            anotar(inicio,
                   nombre + " has no terminating zero byte within its " + std::to_string(N) + " bytes");
            return;
        }
        comprobar_ceros(campo, static_cast<std::size_t>(terminador - campo.begin()), inicio,
                        nombre + " has non-zero bytes after its terminating zero");
    }

    template <std::size_t N>
    void comprobar_ceros(const campo_texto<N>& campo, std::size_t desde, std::size_t inicio,
                         const std::string& mensaje) {
        // Only the first non-zero byte is reported, at its own offset inside the field, so a field
        // gives at most one problem.
        const auto distinto = std::find_if(campo.begin() + static_cast<std::ptrdiff_t>(desde), campo.end(),
                                           [](char byte) { return byte != '\0'; });
        if (distinto != campo.end())
            anotar(inicio + static_cast<std::size_t>(distinto - campo.begin()), mensaje);
    }

    void comprobar_registros() {
        std::size_t parcial = 0;
        // completas_ keeps its value after the loop. At the first short read, `parcial` holds how
        // many bytes of that record the file had. Say the header counts 3 and the file holds 2
        // records and 40 bytes: completas_ is 2 and `parcial` is 40.
        for (; completas_ < esperadas_; ++completas_) {
            imagen_registro imagen{};
            parcial = tomar(imagen);
            if (parcial < TAM_REGISTRO) break;
            comprobar_registro(imagen, inicio_registro(completas_));
        }
        // A file cut at the limit does not end here; the end of the check says so.
        if (completas_ < esperadas_ && !cortado_) {
            // When the file is not cut, this offset is the end of the file: the header, the whole
            // records and the partial one make up every byte read.
            anotar(inicio_registro(completas_) + parcial,
                   "the file ends after " + std::to_string(completas_) +
                       (completas_ == 1 ? " whole question" : " whole questions") + "; the header counts " +
                       std::to_string(esperadas_));
        }
    }

    // The cast is sound because completas_ starts at 0 and only grows.
    static std::size_t inicio_registro(std::int64_t k) {
        return TAM_CABECERA + std::size_t{TAM_REGISTRO} * static_cast<std::size_t>(k);
    }

    void comprobar_registro(const imagen_registro& imagen, std::size_t inicio) {
        const registro_pregunta registro = decodificar_registro(imagen);
        const std::string pregunta = "question " + std::to_string(completas_ + 1);
        // The range is 0, meaning no category, to the bounded count. With 12 in the header,
        // category 11 is still out of range.
        if (registro.categoria < 0 || registro.categoria > categorias_) {
            anotar(inicio + desplazamiento::CATEGORIA,
                   pregunta + ": category " + std::to_string(registro.categoria) + " is out of range 0 to " +
                       std::to_string(categorias_));
        }
        comprobar_texto(registro.pregunta, inicio + desplazamiento::PREGUNTA,
                        pregunta + ": the question text");
        // Answers are LARGO_RESPUESTA apart from RESPUESTA1, so answer 3 starts at RESPUESTA1 + 2
        // × LARGO_RESPUESTA.
        for (int n = 1; n <= 4; ++n) {
            comprobar_texto(registro.respuesta(n),
                            inicio + desplazamiento::RESPUESTA1 + LARGO_RESPUESTA * (n - 1),
                            pregunta + ": answer " + std::to_string(n));
        }
        if (registro.correcta < 1 || registro.correcta > 4) {
            anotar(inicio + desplazamiento::CORRECTA, pregunta + ": the correct answer is " +
                                                          std::to_string(registro.correcta) +
                                                          "; it must be 1 to 4");
        }
        // "Last" is judged by the header's count, not by what the file holds. In a short file the
        // last whole record is not the last, and a zero link in it is reported.
        const bool ultima = completas_ == esperadas_ - 1;
        const bool enlace = tomar_entero(imagen, desplazamiento::ENLACE_REGISTRO) != 0;
        if (ultima && enlace) {
            anotar(inicio + desplazamiento::ENLACE_REGISTRO,
                   pregunta + " is the last, but its link is not zero");
        } else if (!ultima && !enlace) {
            anotar(inicio + desplazamiento::ENLACE_REGISTRO, pregunta +
                                                                 ": its link is zero, but another question "
                                                                 "follows");
        }
    }

    // Bytes after the last question, and a file that goes on past what a library may hold.
    void comprobar_cola() {
        // The true size of a cut file is unknown, so no trailing bytes are counted.
        // comprobar_registros said nothing of missing records in this case, and this problem
        // stands for both.
        if (cortado_) {
            anotar(bytes_.size(), "the file goes on past byte " + std::to_string(bytes_.size()) +
                                      "; it is too large for a library, which is at most " +
                                      std::to_string(LIMITE_LIBRERIA) + " bytes");
            return;
        }
        // A short file already had its problem in comprobar_registros, and nothing lies after its
        // records.
        if (completas_ < esperadas_) return;
        // A header counting 1, one record and 5 more bytes gives "5 bytes after the last question"
        // at the first of those bytes.
        const std::size_t sobrantes = bytes_.size() - posicion_;
        if (sobrantes > 0) {
            anotar(posicion_, std::to_string(sobrantes) + (sobrantes == 1 ? " byte" : " bytes") +
                                  " after the last question");
        }
    }

    std::string_view bytes_;
    bool cortado_;
    std::size_t posicion_ = 0;
    std::vector<problema> problemas_;
    std::int64_t esperadas_ = 0;  // records the header counts
    std::int64_t completas_ = 0;  // whole records found
    int categorias_ = 0;          // name slots in use, bounded to the ten there are
};

}  // namespace

std::vector<problema> comprobar_bytes(std::string_view bytes, bool cortado) {
    return comprobador(bytes, cortado).comprobar();
}

}  // namespace quizena
