// CSV as spreadsheet programs save it, imported; the extension or --format choosing the format.

#include "tests/cli/ayudas_cli.h"

namespace quizena {

namespace {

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
    libreria esperada;
    esperada.anadir_categoria("Cine, teatro");
    esperada.anadir_categoria("   ");
    anadir_pregunta_a(esperada, 1, "Dijo \"hola\"?", {" a", "b ", "\xE9\x80", "d"}, 3);
    anadir_pregunta_a(esperada, 0, "sin, categoria", {"1", "2", "3", "4"}, 4);
    const std::string bytes = crear_archivo_libreria(esperada, 12349, ruta("esperada.lib"));

    // The row with an empty quoted question is refused; without it the rest is what is expected.
    const salida_comando con_vacia = ordenes({"import", ruta("hoja.csv"), "-o", ruta("x.lib")});
    EXPECT_EQ(con_vacia.estado, SALIDA_PROBLEMAS);
    EXPECT_NE(con_vacia.err.find("hoja.csv:3:5: question is empty\n"), std::string::npos) << con_vacia.err;

    std::string hoja = texto_del_archivo(ruta("hoja.csv"));
    hoja.replace(hoja.find("\"\",x,y,z,w,1"), 12, ",,,,,");  // a row naming only the category "   "
    escribir_archivo(ruta("hoja.csv"), hoja);
    const salida_comando salida = ordenes({"import", ruta("hoja.csv"), "-o", ruta("x.lib")});
    ASSERT_EQ(salida.estado, SALIDA_BIEN) << salida.err;
    EXPECT_TRUE(texto_del_archivo(ruta("x.lib")) == bytes);
}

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
    EXPECT_TRUE(texto_del_archivo(ruta("a.lib")) == texto_del_archivo(ruta("b.lib")));
}

}  // namespace

}  // namespace quizena
