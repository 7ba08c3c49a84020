#pragma once
// Where a run of words stops in a text, found 64 bytes at a time. A run is letters (printable ASCII bytes
// that a reader takes as they are) with single spaces between them; a reader that cuts such runs out of a
// large text would otherwise test each of their bytes, one after another. Here the bytes are sorted into
// letters and spaces many at a time, the stops of 64 bytes are kept as the bits of one word, and the
// reader jumps from stop to stop. The bytes are sorted 32 at a time where the processor has AVX2, 16 at a
// time with SSE2 (every x86-64 processor has it), and elsewhere one at a time, always into the same bits.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace quizena {

// The letters are the bytes from '!' to 'z' but `fuera`, the ones the reader must look at. A stop is a
// byte that is not a letter, and is not a space followed by a letter.
template <char... fuera>
class paradas_de_letras {
public:
    static constexpr std::size_t BLOQUE = 64;

    explicit paradas_de_letras(std::string_view texto) : texto_(texto) { cargar(0); }

    static constexpr bool es_letra(char byte) {
        return byte >= '!' && byte <= 'z' && ((byte != fuera) && ...);
    }

    // The first stop at or after `desde` (at most the text's size), or the text's size when there is none.
    // From a place among the 64 bytes sorted last this is a shift and a count of zero bits; only past them
    // (or before them) are the 64 bytes from there sorted.
    std::size_t siguiente(std::size_t desde) {
        // Before the bytes sorted last, the difference wraps round to more than BLOQUE.
        const std::size_t dentro = desde - base_;
        if (dentro < BLOQUE) {
            // Past the end every place is a stop, so a stop found is never past the end.
            const std::uint64_t despues = mascara_ >> dentro;
            if (despues != 0) return desde + static_cast<std::size_t>(std::countr_zero(despues));
            desde = base_ + BLOQUE;
        }
        return siguiente_lejos(desde);
    }

    // The ways of sorting `cuantos` bytes (BLOQUE for all but the first) into the bits of `letras` and
    // `espacios`, the first byte's the lowest bit. Each gives the bits of the first, and they are public
    // so that each can be checked against it.
    static void uno_a_uno(const char* bytes, std::size_t cuantos, std::uint64_t& letras,
                          std::uint64_t& espacios) {
        for (std::size_t k = 0; k < cuantos; ++k) {
            letras |= std::uint64_t{es_letra(bytes[k])} << k;
            espacios |= std::uint64_t{bytes[k] == ' '} << k;
        }
    }

#ifdef __SSE2__
    [[gnu::noinline]] static void de_16_en_16(const char* bytes, std::uint64_t& letras,
                                              std::uint64_t& espacios) {
        for (std::size_t parte = 0; parte < BLOQUE / 16; ++parte) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * parte));
            // Signed comparisons: a byte past ASCII is negative, so never above ' '.
            __m128i letra = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(' ')),
                                          _mm_cmplt_epi8(x, _mm_set1_epi8('z' + 1)));
            ((letra = _mm_andnot_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(fuera)), letra)), ...);
            const __m128i espacio = _mm_cmpeq_epi8(x, _mm_set1_epi8(' '));
            letras |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(letra))} << (16 * parte);
            espacios |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(espacio))} << (16 * parte);
        }
    }
#endif

#ifdef __x86_64__
    static bool con_avx2() {
        static const bool tiene = __builtin_cpu_supports("avx2");
        return tiene;
    }

    [[gnu::target("avx2")]] static void de_32_en_32(const char* bytes, std::uint64_t& letras,
                                                    std::uint64_t& espacios) {
        for (std::size_t parte = 0; parte < BLOQUE / 32; ++parte) {
            const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32 * parte));
            __m256i letra = _mm256_and_si256(_mm256_cmpgt_epi8(x, _mm256_set1_epi8(' ')),
                                             _mm256_cmpgt_epi8(_mm256_set1_epi8('z' + 1), x));
            ((letra = _mm256_andnot_si256(_mm256_cmpeq_epi8(x, _mm256_set1_epi8(fuera)), letra)), ...);
            const __m256i espacio = _mm256_cmpeq_epi8(x, _mm256_set1_epi8(' '));
            letras |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(letra))} << (32 * parte);
            espacios |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(espacio))}
                        << (32 * parte);
        }
    }
#endif

private:
    // The first stop from `desde`, a place outside the bytes sorted last, sorting them from there.
    [[gnu::noinline]] std::size_t siguiente_lejos(std::size_t desde) {
        for (; desde < texto_.size(); desde += BLOQUE) {
            cargar(desde);
            if (mascara_ != 0) return desde + static_cast<std::size_t>(std::countr_zero(mascara_));
        }
        return texto_.size();
    }

    // Sorts the bytes from `desde` on, a place in the text or its end.
    void cargar(std::size_t desde) {
        base_ = desde;
        const std::size_t quedan = texto_.size() - desde;
        std::uint64_t letras = 0;
        std::uint64_t espacios = 0;
        if (quedan > BLOQUE) {
            clasificar(texto_.data() + desde, letras, espacios);
            mascara_ = paradas(letras, espacios, es_letra(texto_[desde + BLOQUE]));
        } else {
            // The places past the end are neither letters nor spaces: stops, so no run goes on past it.
            uno_a_uno(texto_.data() + desde, quedan, letras, espacios);
            mascara_ = paradas(letras, espacios, false);
        }
    }

    // The 64 bytes from `bytes` on, the fastest way this processor has.
    void clasificar(const char* bytes, std::uint64_t& letras, std::uint64_t& espacios) const {
#ifdef __x86_64__
        if (avx2_) return de_32_en_32(bytes, letras, espacios);
#endif
#ifdef __SSE2__
        de_16_en_16(bytes, letras, espacios);
#else
        uno_a_uno(bytes, BLOQUE, letras, espacios);
#endif
    }

    // The stops among 64 bytes from their letters and spaces; `letra_despues` tells whether a space at the
    // last place is followed by a letter.
    static std::uint64_t paradas(std::uint64_t letras, std::uint64_t espacios, bool letra_despues) {
        const std::uint64_t letra_detras = (letras >> 1) | (std::uint64_t{letra_despues} << (BLOQUE - 1));
        return ~(letras | (espacios & letra_detras));
    }

    std::string_view texto_;
#ifdef __x86_64__
    bool avx2_ = con_avx2();
#endif
    std::size_t base_ = 0;       // where the bytes sorted last start
    std::uint64_t mascara_ = 0;  // their stops
};

}  // namespace quizena
