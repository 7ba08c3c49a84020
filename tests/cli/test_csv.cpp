// CSV as spreadsheet programs read and write it: quoting, byte-order mark, line ends, blank rows.

#include "ayudas_cli.h"
#include "formato_csv.h"

namespace {

// A field is quoted only when it holds a comma or a quote, or when it starts or ends with a blank,
// and any inner quotes are doubled. The two stored text bytes come out as their UTF-8 forms. A
// field that starts with a tab gets an apostrophe in front. The output starts with the byte-order
// mark and ends every row with CR LF.
TEST(CsvEscrito, ComillasSoloDondeHacenFaltaYMarcaUtf8) {
    libreria lib;
    lib.anadir_categoria("Cine, teatro");
    anadir_pregunta_a(lib, 1, "Dijo \"hola\"?", {" a", "b ", "\xE9\x80", "d"}, 3);
    anadir_pregunta_a(lib, 0, "sin, categoria", {"1", "2", "3", "\t4"}, 1);
    EXPECT_EQ(escribir_csv(lib),
              "\xEF\xBB\xBF"
              "category,question,answer1,answer2,answer3,answer4,correct\r\n"
              "\"Cine, teatro\",\"Dijo \"\"hola\"\"?\",\" a\",\"b \",\xC3\xA9\xE2\x82\xAC,d,3\r\n"
              ",\"sin, categoria\",1,2,3,'\t4,1\r\n");
}

// A category gets a row of its own only when the questions would not recreate it at its number.
// When A and B are each used in order, no A row is written. When only B is used, both A and B get
// empty rows first, so that B stays category 2.
TEST(CsvEscrito, FilasDeCategoriaSoloCuandoLasPreguntasNoBastan) {
    libreria en_orden;
    en_orden.anadir_categoria("A");
    en_orden.anadir_categoria("B");
    anadir_pregunta_a(en_orden, 1, "q", {"a", "b", "c", "d"}, 1);
    anadir_pregunta_a(en_orden, 2, "q", {"a", "b", "c", "d"}, 1);
    EXPECT_EQ(escribir_csv(en_orden).find("A,,,,,,"), std::string::npos);

    libreria sin_usar;
    sin_usar.anadir_categoria("A");
    sin_usar.anadir_categoria("B");
    anadir_pregunta_a(sin_usar, 2, "q", {"a", "b", "c", "d"}, 1);
    EXPECT_EQ(escribir_csv(sin_usar),
              "\xEF\xBB\xBF"
              "category,question,answer1,answer2,answer3,answer4,correct\r\n"
              "A,,,,,,\r\nB,,,,,,\r\nB,q,a,b,c,d,1\r\n");
}

class CsvLeido : public CarpetaTemporal {};

TEST_F(CsvLeido, LoQueGuardaUnaHojaDeCalculo) {
    // Byte-order mark, CR LF, quotes doubled inside quoted fields, blanks kept as text, the correct
    // answer padded with blanks, a row of empty cells and a blank line at the end, no final line end.
    escribir_archivo(ruta("hoja.csv"),
                     "\xEF\xBB\xBF"
                     "category,question,answer1,answer2,answer3,answer4,correct\r\n"
                     "\"Cine, teatro\",\"Dijo \"\"hola\"\"?\",\" a\",b ,\xC3\xA9\xE2\x82\xAC,d, 3 \r\n"
                     "   ,\"\",x,y,z,w,1\r\n"
                     ",,,,,,\r\n\r\n"
                     ",\"sin, categoria\",1,2,3,4,4");
    // A blank-padded " 3 " is read as 3 and the category "   " is kept as text. The row of empty
    // cells and the blank line add nothing.
    libreria esperada;
    esperada.anadir_categoria("Cine, teatro");
    esperada.anadir_categoria("   ");
    anadir_pregunta_a(esperada, 1, "Dijo \"hola\"?", {" a", "b ", "\xE9\x80", "d"}, 3);
    anadir_pregunta_a(esperada, 0, "sin, categoria", {"1", "2", "3", "4"}, 4);
    // 12349 is the Check-ID that import writes when none is given, so a correct import must equal
    // these bytes.
    const std::string bytes = crear_archivo_libreria(esperada, 12349, ruta("esperada.lib"));

    // The row with an empty quoted question is refused; without it the rest is what is expected.
    const salida_comando con_vacia = ordenes({"import", ruta("hoja.csv"), "-o", ruta("x.lib")});
    EXPECT_EQ(con_vacia.estado, SALIDA_PROBLEMAS);
    // Column 5 is where the quoted empty question starts: three spaces and a comma come before it.
    EXPECT_NE(con_vacia.err.find("hoja.csv:3:5: question is empty\n"), std::string::npos) << con_vacia.err;

    std::string hoja = texto_del_archivo(ruta("hoja.csv"));
    // 12 is the length of the replaced text, so the row keeps seven fields but names only its
    // category.
    hoja.replace(hoja.find("\"\",x,y,z,w,1"), 12, ",,,,,");  // a row naming only the category "   "
    escribir_archivo(ruta("hoja.csv"), hoja);
    const salida_comando salida = ordenes({"import", ruta("hoja.csv"), "-o", ruta("x.lib")});
    ASSERT_EQ(salida.estado, SALIDA_BIEN) << salida.err;
    EXPECT_TRUE(texto_del_archivo(ruta("x.lib")) == bytes);
}

// The extension is matched without regard to case. A .txt file needs --format, and without it the
// import stops with status SALIDA_ERROR.
TEST_F(CsvLeido, LaExtensionONadaDecidenElFormato) {
    const std::string csv = "category,question,answer1,answer2,answer3,answer4,correct\nA,q,a,b,c,d,1\n";
    escribir_archivo(ruta("PREGUNTAS.CSV"), csv);
    escribir_archivo(ruta("preguntas.txt"), csv);
    EXPECT_EQ(ordenes({"import", ruta("PREGUNTAS.CSV"), "-o", ruta("a.lib")}).estado, SALIDA_BIEN);
    EXPECT_EQ(ordenes({"import", ruta("preguntas.txt"), "-o", ruta("b.lib"), "--format", "csv"}).estado,
              SALIDA_BIEN);
    const salida_comando sin_formato = ordenes({"import", ruta("preguntas.txt"), "-o", ruta("c.lib")});
    EXPECT_EQ(sin_formato.estado, SALIDA_ERROR);
    EXPECT_EQ(sin_formato.err, "quizena-lib: cannot tell the format of '" + ruta("preguntas.txt") +
                                   "'; name it .csv, .json, .aiken, .gift or .xml, or give --format\n");
    // Detecting the format from the extension and naming it with --format must give the same
    // library bytes.
    EXPECT_TRUE(texto_del_archivo(ruta("a.lib")) == texto_del_archivo(ruta("b.lib")));
}

}  // namespace
