// CSV as spreadsheet programs read it: quoting, byte-order mark, line ends, category rows.

#include <gtest/gtest.h>

#include "core/libreria.h"
#include "formatos/formato_csv.h"

namespace quizena {

namespace {

// Fields holding a comma, a quote or blanks at either end are quoted, with quotes doubled; the two
// answer bytes come out as their UTF-8 forms; a field starting with a tab gets a leading
// apostrophe instead of quotes; category 0 leaves the first field empty.
TEST(CsvEscrito, ComillasSoloDondeHacenFaltaYMarcaUtf8) {
    libreria lib;
    lib.anadir_categoria("Cine, teatro");
    lib.anadir_pregunta(1, "Dijo \"hola\"?", {" a", "b ", "\xE9\x80", "d"}, 3);
    lib.anadir_pregunta(0, "sin, categoria", {"1", "2", "3", "\t4"}, 1);
    EXPECT_EQ(escribir_csv(lib),
              "\xEF\xBB\xBF"
              "category,question,answer1,answer2,answer3,answer4,correct\r\n"
              "\"Cine, teatro\",\"Dijo \"\"hola\"\"?\",\" a\",\"b \",\xC3\xA9\xE2\x82\xAC,d,3\r\n"
              ",\"sin, categoria\",1,2,3,'\t4,1\r\n");
}

// Each category here has a question of its own, so no row of empty fields appears.
TEST(CsvEscrito, FilasDeCategoriaSoloCuandoLasPreguntasNoBastan) {
    libreria en_orden;
    en_orden.anadir_categoria("A");
    en_orden.anadir_categoria("B");
    en_orden.anadir_pregunta(1, "q", {"a", "b", "c", "d"}, 1);
    en_orden.anadir_pregunta(2, "q", {"a", "b", "c", "d"}, 1);
    EXPECT_EQ(escribir_csv(en_orden).find("A,,,,,,"), std::string::npos);

    // Category A has no question, so every category is listed first as a row of six empty fields.
    libreria sin_usar;
    sin_usar.anadir_categoria("A");
    sin_usar.anadir_categoria("B");
    sin_usar.anadir_pregunta(2, "q", {"a", "b", "c", "d"}, 1);
    EXPECT_EQ(escribir_csv(sin_usar),
              "\xEF\xBB\xBF"
              "category,question,answer1,answer2,answer3,answer4,correct\r\n"
              "A,,,,,,\r\nB,,,,,,\r\nB,q,a,b,c,d,1\r\n");
}

}  // namespace

}  // namespace quizena
