// Import files with problems: each problem is reported at its line and column, and nothing is written.

#include "tests/cli/ayudas_cli.h"

namespace quizena {

namespace {

// The header must match this row exactly; BUENA is a row that imports without findings.
const std::string CABECERA = "category,question,answer1,answer2,answer3,answer4,correct\n";
const std::string BUENA = "Cine,q,a,b,c,d,1\n";

std::string filas_csv(int cuantas, const std::string& categoria) {
    std::string filas;
    for (int i = 0; i < cuantas; ++i) filas += categoria + ",q,a,b,c,d,1\n";
    return filas;
}

// miembros is inserted after "correct": 1 inside the single question object, so it must start with
// a comma.
std::string pregunta_json(const std::string& miembros) {
    return R"({"questions": [{"question": "q", "answers": ["a", "b", "c", "d"], "correct": 1)" + miembros +
           "}]}";
}

std::string repetido_json(const std::string& pieza, int veces) {
    std::string texto;
    for (int i = 0; i < veces; ++i) texto += pieza;
    return texto;
}

struct caso_rechazo {
    const char* nombre;
    const char* archivo;  // its extension picks the format
    std::string contenido;
    // Each entry has no path; the test puts the input path and ":" in front of it.
    std::vector<std::string> lineas;  // each problem as "LINE:COLUMN: message"
    std::string parada = "";          // where reading stopped, when it stopped early
    friend void PrintTo(const caso_rechazo& c, std::ostream* os) { *os << c.nombre; }
};

// Lines and columns are 1-based, and columns count characters rather than bytes. In
// csv_fuera_de_windows1252 the two-byte question character sits at column 6 and the three-byte
// answer 4 at column 15, where a byte count would give 16. Several problems in one row are all
// listed in column order.
const caso_rechazo CASOS[] = {
    // CSV: the text itself
    {"csv_vacio",
     "a.csv",
     "",
     {"1:1: the file is empty; the first row must be the header "
      "category,question,answer1,answer2,answer3,answer4,correct"}},
    {"csv_sin_cabecera",
     "a.csv",
     "\xEF\xBB\xBF" + BUENA,
     {"1:1: the first row must be the header category,question,answer1,answer2,answer3,answer4,correct"}},
    {"csv_utf8_invalido", "a.csv", CABECERA + "Cine,caf\xE9,a,b,c,d,1\n", {"2:9: invalid UTF-8 (byte 0xE9)"}},
    {"csv_salto_de_linea",
     "a.csv",
     CABECERA + "Cine,\"dos\r\nlineas\",a,b,c,d,1\n",
     {"2:6: a line break inside a field; the editor's fields hold one line"}},
    {"csv_comilla_sin_cerrar",
     "a.csv",
     CABECERA + "Cine,\"q,a,b,c,d,1\n",
     {"2:6: a quoted field is never closed"}},
    {"csv_comilla_suelta",
     "a.csv",
     CABECERA + "Cine,q\"x,a,b,c,d,1\n",
     {"2:7: a quote inside an unquoted field; quote the whole field and double the quotes inside it"}},
    {"csv_texto_tras_comilla",
     "a.csv",
     CABECERA + "Cine,\"q\"x,a,b,c,d,1\n",
     {"2:9: text after the closing quote of a field; double the quotes inside a quoted field"}},
    // CSV: the rows
    {"csv_campos_de_menos",
     "a.csv",
     CABECERA + BUENA + "Cine,q,a,b\n",
     {"3:1: this row has 4 fields; 7 are needed: category,question,answer1,answer2,answer3,answer4,correct"}},
    {"csv_textos_vacios_y_correcta_mala",
     "a.csv",
     CABECERA + ",,a,,c,d,x\nCine,q,a,b,c,d,\n",
     {"2:2: question is empty", "2:5: answer 2 is empty",
      "2:10: the correct answer must be 1, 2, 3 or 4, not 'x'",
      "3:16: the correct answer is missing; it must be 1, 2, 3 or 4"}},
    {"csv_correcta_fuera",
     "a.csv",
     CABECERA + "Cine,q,a,b,c,d,0\nCine,q,a,b,c,d,5\n",
     {"2:16: the correct answer must be 1, 2, 3 or 4, not 0",
      "3:16: the correct answer must be 1, 2, 3 or 4, not 5"}},
    {"csv_textos_largos",
     "a.csv",
     CABECERA + std::string(256, 'n') + "," + std::string(100, 'q') + "," + std::string(30, 'a') +
         ",b,c,d,1\n" + "," + std::string(99, 'q') + "," + std::string(29, 'a') + ",b,c,d,1\n",
     {"2:1: category name is 256 characters long; at most 255 fit",
      "2:258: question is 100 characters long; at most 99 fit",
      "2:359: answer 1 is 30 characters long; at most 29 fit"}},
    {"csv_fuera_de_windows1252",
     "a.csv",
     CABECERA + "Cine,\xC4\x81?,a,b,c,\xE2\x9C\x93,1\n",
     {"2:6: question: '\xC4\x81' (U+0101) cannot be stored in Windows-1252",
      "2:15: answer 4: '\xE2\x9C\x93' (U+2713) cannot be stored in Windows-1252"}},
    {"csv_once_categorias",
     "a.csv",
     CABECERA + filas_csv(1, "c1") + filas_csv(1, "c2") + filas_csv(1, "c3") + filas_csv(1, "c4") +
         filas_csv(1, "c5") + filas_csv(1, "c6") + filas_csv(1, "c7") + filas_csv(1, "c8") +
         filas_csv(1, "c9") + filas_csv(1, "c10") + filas_csv(2, "c11"),
     {"12:1: category 'c11' would be number 11; a library holds at most 10"},
     " (reading stopped at line 12)"},
    {"csv_1025_preguntas",
     "a.csv",
     CABECERA + filas_csv(1025, ""),
     {"1026:1: a library holds at most 1024 questions; this file has more"}},
    // JSON: the text itself
    {"json_utf8_invalido",
     "a.json",
     pregunta_json(", \"category\": \"caf\xC3\""),
     {"1:97: invalid UTF-8 (byte 0xC3)"}},
    {"json_sintaxis", "a.json", "{\"questions\": [\n  {\"question\": tru}]}", {"2:16: syntax error"}},
    {"json_cortado",
     "a.json",
     "{\"questions\": [\n  {\"question\": \"a",
     {"2:16: the text ends before the JSON document does"}},
    {"json_clave_repetida",
     "a.json",
     R"({"questions": [], "questions": []})",
     {"1:19: the key \"questions\" appears twice in this object"}},
    // JSON: the document
    {"json_no_es_objeto",
     "a.json",
     "[]",
     {"1:1: the document must be an object with \"questions\" (and \"checkid\", \"categories\")"}},
    {"json_sin_preguntas", "a.json", R"({"checkid": 1})", {"1:1: the document has no \"questions\" list"}},
    {"json_claves_desconocidas",
     "a.json",
     R"({"questions": [], "categorias": []})",
     {"1:19: unknown key \"categorias\"; expected \"checkid\", \"categories\", \"questions\""}},
    {"json_checkid",
     "a.json",
     R"({"checkid": 100000, "questions": []})",
     {"1:13: the Check-ID must be 0 to 99999, not 100000"}},
    {"json_checkid_texto",
     "a.json",
     R"({"checkid": "1", "questions": []})",
     {"1:13: \"checkid\" must be a whole number from 0 to 99999"}},
    {"json_tipos_de_la_pregunta",
     "a.json",
     R"({"questions": [{"question": 1, "answers": ["a", "b", "c"], "correct": 1.0, )"
     R"("category": true, "x": 0}, 7]})",
     {"1:29: \"question\" must be a text in quotes", "1:43: \"answers\" must be a list of 4 texts",
      "1:71: \"correct\" must be a whole number from 1 to 4",
      "1:88: \"category\" must be a category number (0 for none) or a name",
      "1:94: unknown key \"x\"; expected \"category\", \"question\", \"answers\", \"correct\"",
      "1:103: each question must be an object with \"question\", \"answers\" and \"correct\""}},
    {"json_faltan_miembros",
     "a.json",
     R"({"questions": [{"answers": ["a", "b", "c", 4]}]})",
     {"1:16: this question has no \"question\"", "1:16: this question has no \"correct\"",
      "1:44: each answer must be a text in quotes"}},
    {"json_categoria_por_numero",
     "a.json",
     R"({"categories": ["A"], "questions": [{"question": "q", "answers": ["a", "b", "c", "d"], "correct": 5,)"
     R"( "category": 2}]})",
     {"1:99: the correct answer must be 1, 2, 3 or 4, not 5",
      "1:114: category 2 does not exist; use 0 for none or 1 to 1"}},
    {"json_once_categorias_en_la_lista",
     "a.json",
     R"({"categories": ["1","2","3","4","5","6","7","8","9","10","11"], "questions": []})",
     {"1:58: a library holds at most 10 categories; the list has more"},
     " (reading stopped at line 1)"},
    {"json_cero_y_texto_largo_con_escapes",
     "a.json",
     R"({"questions": [{"question": "a\u0000b", "answers": [")" + repetido_json("\\u00e9", 30) +
         R"(", "b", "c", "d"], "correct": 1}]})",
     {"1:29: question: U+0000 cannot be stored in Windows-1252",
      "1:53: answer 1 is 30 characters long; at most 29 fit"}},
};

class ImportacionRechazada : public CarpetaTemporal, public testing::WithParamInterface<caso_rechazo> {};

TEST_P(ImportacionRechazada, CadaProblemaEnSuLugarYNadaEscrito) {
    const caso_rechazo& caso = GetParam();
    // Only the input goes into the folder, so afterwards the folder should hold exactly one entry.
    escribir_archivo(ruta(caso.archivo), caso.contenido);
    const salida_comando salida = ordenes({"import", ruta(caso.archivo), "-o", ruta("x.lib")});
    EXPECT_EQ(salida.estado, SALIDA_PROBLEMAS);
    std::string esperado;
    for (const std::string& linea : caso.lineas) esperado += ruta(caso.archivo) + ":" + linea + "\n";
    // The summary counts the expected lines, in singular for one ("1 problem") and plural
    // otherwise, then adds the early-stop note if the case has one.
    esperado += "quizena-lib: '" + ruta("x.lib") + "' not written: " + std::to_string(caso.lineas.size()) +
                (caso.lineas.size() == 1 ? " problem" : " problems") + " in '" + ruta(caso.archivo) + "'" +
                caso.parada + "\n";
    EXPECT_EQ(salida.err, esperado);
    // No output file and no leftover file of any kind: the directory still holds only the input.
    EXPECT_FALSE(fs::exists(ruta("x.lib")));
    EXPECT_EQ(std::distance(fs::directory_iterator(carpeta_), fs::directory_iterator()), 1)
        << "no stray files";
}

INSTANTIATE_TEST_SUITE_P(Entradas, ImportacionRechazada, testing::ValuesIn(CASOS),
                         [](const auto& info) { return std::string(info.param.nombre); });

class ImportacionSobreArchivo : public CarpetaTemporal {};

TEST_F(ImportacionSobreArchivo, UnaEntradaMalaDejaElArchivoAnteriorYUnaBuenaLoSustituye) {
    // A preexisting output must survive a refused import untouched.
    escribir_archivo(ruta("x.lib"), "previous bytes");
    escribir_archivo(ruta("mala.csv"), CABECERA + "Cine,q,a,b,c,d,9\n");
    escribir_archivo(ruta("buena.csv"), CABECERA + BUENA);
    // A correct answer of 9 is out of range, so the import is refused.
    EXPECT_EQ(ordenes({"import", ruta("mala.csv"), "-o", ruta("x.lib")}).estado, SALIDA_PROBLEMAS);
    EXPECT_EQ(texto_del_archivo(ruta("x.lib")), "previous bytes");
    const salida_comando buena = ordenes({"import", ruta("buena.csv"), "-o", ruta("x.lib")});
    EXPECT_EQ(buena.estado, SALIDA_BIEN);
    // The summary reports counts and the Check-ID, here the default 12349 because CSV carries
    // none.
    EXPECT_EQ(buena.out, ruta("x.lib") + ": 1 question, 1 category, Check-ID 12349\n");
    // One question makes one record after the header, so nothing of the old 14 bytes remains past
    // it.
    EXPECT_EQ(texto_del_archivo(ruta("x.lib")).size(), std::size_t{TAM_CABECERA + TAM_REGISTRO});
}

}  // namespace

}  // namespace quizena
