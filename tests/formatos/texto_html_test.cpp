// HTML from question banks reduced to the one line of text the game shows.

#include "formatos/texto/texto_html.h"

#include <gtest/gtest.h>

#include <string>

namespace quizena {

namespace {

TEST(TextoDeHtml, LoQueUnNavegadorMostraria) {
    const std::pair<const char*, const char*> casos[] = {
        {"<p>Capital de <b>Espa&ntilde;a</b>?</p>",
         "Capital de Espa\xC3\xB1"
         "a?"},
        {"Espa<b>&ntilde;</b>a",
         "Espa\xC3\xB1"
         "a"},  // an inline tag does not part a word
        {"<p>uno</p><p>dos</p>tres<br/>cuatro<li>cinco", "uno dos tres cuatro cinco"},
        {"  a \r\n\t b  ", "a b"},
        {"a&#10;&#32;b&#13;", "a b"},  // blanks written as references are blanks
        {"a&nbsp;&nbsp;b",
         "a\xC2\xA0\xC2\xA0"
         "b"},                                                        // a no-break space is not a blank
        {"<p>&nbsp;Lisboa&nbsp;</p><p>&nbsp;</p>&#160; ", "Lisboa"},  // but it goes at the ends
        {" &nbsp;<p> &#160;</p>\t", ""},                              // and may be all there is
        {"&lt;b&gt; &amp;amp; &quot;&apos;", "<b> &amp; \"'"},        // decoded once
        {"&#x20AC; &#8364; &euro; &hellip; &Yuml;",
         "\xE2\x82\xAC \xE2\x82\xAC \xE2\x82\xAC \xE2\x80\xA6 \xC5\xB8"},
        {"x < y, 3<4 &unknown; &#0; &#xD800; &#xZZ; &", "x < y, 3<4 &unknown; &#0; &#xD800; &#xZZ; &"},
        {"<!-- <p>oculto</p> -->visible<b", "visible<b"},
    };
    for (const auto& [html, texto] : casos) EXPECT_EQ(texto_de_html(html), texto) << html;
}

// The texts taken as they are, and those just short of it, which must be reduced in full.
TEST(HtmlLlano, SoloLoQueNoHayQueReducir) {
    const std::pair<const char*, std::optional<std::string_view>> casos[] = {
        {"Color del cielo?", "Color del cielo?"},
        {" \r\n<p>\tColor (x) a>b; 50%</p>\f ", "Color (x) a>b; 50%"},
        {"<p></p>", ""},
        {"<p>a  b</p>", std::nullopt},
        {"<p>a\nb</p>", std::nullopt},
        {"<P>a</P>", std::nullopt},
        {"<p>a</p><p>b</p>", std::nullopt},
        {"<p class=\"x\">a</p>", std::nullopt},
        {"a &amp; b", std::nullopt},
        {"a\x7F", std::nullopt},
        {"Espa\xC3\xB1"
         "a",
         std::nullopt},
        // Eight bytes are tested at once: each mark in the first word, the second and the bytes after the
        // last whole word, and two spaces on either side of a word's end.
        {"<p>abcd !efghij ~ klmnopq rs</p>", "abcd !efghij ~ klmnopq rs"},
        {"abcdefg hijklmn opqrstuvw", "abcdefg hijklmn opqrstuvw"},
        {"abcdefg  hijklmn", std::nullopt},
        {"abcdefgh  ijklmn", std::nullopt},
        {"abcdefghijklmnop  q", std::nullopt},
        {"abcdefghij&klmnop", std::nullopt},
        {"abcdefghijklmnop<q", std::nullopt},
        {"abc<defghijklmn", std::nullopt},
        {"abcdefghi\x01jklmnop", std::nullopt},
        {"abcdefghijklmn\x7F", std::nullopt},
        {"abcdefghijklmn\x7Fopqrstu", std::nullopt},
        {"abcdefgh\xC3\xB1ijklmnop", std::nullopt},
        {"abcdefghijk\tlmnop", std::nullopt},
    };
    for (const auto& [html, llano] : casos) EXPECT_EQ(html_llano(html), llano) << html;
}

// Texts are tested sixteen, eight or one byte at a time by their length, the last bytes in a block or word
// that overlaps the one before: a mark at every place of every length up to three blocks, two spaces at
// every place, and one space, which is no fault, at every place.
TEST(HtmlLlano, CadaMarcaEnCadaLugar) {
    constexpr std::string_view LETRAS = "!~az09AZ>;";
    for (std::size_t largo = 1; largo <= 49; ++largo) {
        std::string limpio;
        for (std::size_t i = 0; i < largo; ++i) limpio += LETRAS[i % LETRAS.size()];
        ASSERT_EQ(html_llano(limpio), limpio);
        for (std::size_t lugar = 0; lugar < largo; ++lugar) {
            for (const char marca : {'<', '&', '\x7f', '\x01', '\x1f', '\x80', '\xff'}) {
                std::string marcado = limpio;
                marcado[lugar] = marca;
                EXPECT_EQ(html_llano(marcado), std::nullopt) << largo << " " << lugar << " " << int(marca);
            }
            // Blanks at either end are dropped.
            if (lugar == 0 || lugar + 1 == largo) continue;
            std::string espaciado = limpio;
            espaciado[lugar] = ' ';
            EXPECT_EQ(html_llano(espaciado), espaciado) << largo << " " << lugar;
            if (lugar + 2 == largo) continue;
            espaciado[lugar + 1] = ' ';
            EXPECT_EQ(html_llano(espaciado), std::nullopt) << largo << " " << lugar;
        }
    }
}

}  // namespace

}  // namespace quizena
