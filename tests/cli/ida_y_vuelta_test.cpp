// export then import gives back the very bytes the editor wrote: JSON for every library, CSV for every
// library whose categories and texts it can hold (and it says so when it cannot).

#include <functional>

#include "tests/cli/ayudas_cli.h"

namespace quizena {

namespace {

// Windows-1252 bytes 1 to 255, leaving out those in `sin`, cut into pieces of the given lengths.
std::vector<std::string> bytes_repartidos(const std::vector<std::size_t>& largos,
                                          const std::string& sin = "") {
    // Keeps the bytes in ascending order, so each piece is a run of neighbouring values.
    std::string todos;
    for (int byte = 1; byte <= 255; ++byte) {
        if (sin.find(static_cast<char>(byte)) == std::string::npos) todos.push_back(static_cast<char>(byte));
    }
    std::vector<std::string> piezas;
    std::size_t desde = 0;
    // substr clamps at the end, so the last piece may be shorter than asked. Without "\r\n" 253
    // bytes remain: 60+99+20*4 = 239, so the last piece gets 14 bytes instead of 16.
    for (const std::size_t largo : largos) {
        piezas.push_back(todos.substr(desde, largo));
        desde += largo;
    }
    EXPECT_GE(desde, todos.size()) << "every byte must be used";
    return piezas;
}

// Every byte 1 to 255 in a category name, a question and answers of two questions.
void todos_los_bytes(libreria& lib, const std::string& sin) {
    // The lengths stay within the field limits that import enforces: 255 for a category name, 99
    // for a question and 29 for an answer.
    const auto p = bytes_repartidos({60, 99, 20, 20, 20, 20, 16}, sin);
    lib.anadir_categoria(p[0]);
    anadir_pregunta_a(lib, 1, p[1], {p[2], p[3], p[4], p[5]}, 3);
    // The second question carries the last piece, with category 0 and correct answer 4, so the
    // last bytes also get through.
    anadir_pregunta_a(lib, 0, p[6], {"x", "y", "z", "w"}, 4);
}

// Repeats pieza until at least largo bytes exist, then cuts to exactly largo. For example, "d "
// with 29 gives fourteen "d " and one "d".
std::string repetido(const std::string& pieza, std::size_t largo) {
    std::string texto;
    while (texto.size() < largo) texto += pieza;
    return texto.substr(0, largo);
}

// construir fills a fresh libreria. checkid is written into the original file and is also handed
// to CSV import, because only the JSON path takes it from the text. csv_exacto says whether a CSV
// export is expected to come back byte for byte with no "not an exact copy" warning.
struct libreria_de_prueba {
    const char* nombre;
    std::function<void(libreria&)> construir;
    std::int32_t checkid;
    bool csv_exacto;
};

const libreria_de_prueba LIBRERIAS[] = {
    {"ejemplo",
     [](libreria& lib) {
         lib.anadir_categoria("Cine");
         anadir_pregunta_a(lib, 1, "Color del cielo?", {"Azul", "Rojo", "Verde", "Gris"}, 1);
         anadir_pregunta_a(lib, 0, "2+2", {"3", "4", "5", "6"}, 2);
     },
     0, true},
    {"campos_llenos",
     [](libreria& lib) {
         // Each field is filled to the most it holds: 255 for the name, 99 for the question and 29
         // for each answer. Commas, quotes and spaces all need CSV quoting.
         lib.anadir_categoria(
             repetido("Categor\xED"
                      "a \xF1 \x80 ",
                      255));
         // A name with edge blanks, a comma and quotes must survive as a quoted CSV field.
         lib.anadir_categoria(" , \"citada\" ");
         anadir_pregunta_a(lib, 1,
                           repetido("\xBF"
                                    "Qu\xE9, \"ma\xF1"
                                    "ana\"? ",
                                    99),
                           {repetido(" a,", 29), repetido("\"b\" ", 29),
                            repetido("\x93"
                                     "c\x94 ",
                                     29),
                            repetido("d ", 29)},
                           4);
         // Answers padded with blanks or starting with = or - must come back unchanged.
         anadir_pregunta_a(lib, 2, " espacios ", {" 1", "2 ", "=3", "-4"}, 1);
         anadir_pregunta_a(lib, 0, "sin categoria", {"a", "b", "c", "d"}, 2);
     },
     99999, true},
    {"todos_los_bytes_sin_saltos", [](libreria& lib) { todos_los_bytes(lib, "\r\n"); }, 4242, true},
    {"todos_los_bytes", [](libreria& lib) { todos_los_bytes(lib, ""); }, 1, false},
    {"categorias_sin_usar_y_desordenadas",
     [](libreria& lib) {
         // Only C and A get questions, C before A, so B and D stay unused and the order of use
         // differs from the order of definition. The case is still marked CSV-exact.
         for (const char* nombre : {"A", "B", "C", "D"}) lib.anadir_categoria(nombre);
         anadir_pregunta_a(lib, 3, "q1", {"a", "b", "c", "d"}, 1);
         anadir_pregunta_a(lib, 1, "q2", {"a", "b", "c", "d"}, 2);
     },
     12349, true},
    {"nombres_repetidos_o_vacios_y_textos_vaciados",
     [](libreria& lib) {
         // CSV names a category only through its questions' category field, where an empty name
         // means none. So two "Cine" categories and an empty name cannot all come back, and the
         // case is marked not CSV-exact.
         lib.anadir_categoria("Cine");
         lib.anadir_categoria("Cine");
         lib.anadir_categoria("");  // only a loaded file brings an empty name
         anadir_pregunta_a(lib, 2, "q1", {"a", "b", "c", "d"}, 1);
         anadir_pregunta_a(lib, 3, "q3", {"a", "b", "c", "d"}, 3);
         anadir_pregunta_a(lib, 1, "q2", {"a", "b", "c", "d"}, 2);
         // Empty answers are refused by import ("answer 2 is empty"), which is another reason this
         // case cannot round-trip.
         lib.aplicar_cambios(2, "", {"a", "", "c", ""}, 0);  // "Aplicar" stores empty texts
     },
     5, false},
    {"vacia", [](libreria&) {}, 12349, true},
    {"diez_categorias_y_1024_preguntas",
     [](libreria& lib) {
         // p % (MAX_CATEGORIAS + 1) cycles through 0 to MAX_CATEGORIAS, so uncategorized questions
         // are covered too, and 1 + p % 4 cycles the correct answer. With ten categories, p = 11
         // gives category 0 and correct answer 4.
         for (int c = 1; c <= MAX_CATEGORIAS; ++c) lib.anadir_categoria("cat " + std::to_string(c));
         for (int p = 0; p < MAX_PREGUNTAS; ++p) {
             anadir_pregunta_a(lib, p % (MAX_CATEGORIAS + 1), "q" + std::to_string(p), {"a", "b", "c", "d"},
                               1 + p % 4);
         }
     },
     321, true},
};

// PrintTo lets the test framework name a failing case by library and format instead of dumping its
// bytes.
struct caso_ida_vuelta {
    libreria_de_prueba libreria;
    const formato_texto* formato;
    friend void PrintTo(const caso_ida_vuelta& c, std::ostream* os) {
        *os << c.libreria.nombre << " " << c.formato->nombre;
    }
};

// Pairs each library with JSON and then CSV: the 8 libraries give 16 cases.
std::vector<caso_ida_vuelta> casos() {
    std::vector<caso_ida_vuelta> todos;
    for (const libreria_de_prueba& l : LIBRERIAS) {
        for (const char* f : {"json", "csv"}) todos.push_back({l, formato_llamado(f)});
    }
    return todos;
}

class IdaYVuelta : public CarpetaTemporal, public testing::WithParamInterface<caso_ida_vuelta> {};

TEST_P(IdaYVuelta, ExportarEImportarDaLosMismosBytes) {
    const caso_ida_vuelta& caso = GetParam();
    const bool csv = caso.formato->nombre == "csv";
    libreria lib;
    caso.libreria.construir(lib);
    // Keeps the bytes the library writer produced, so the copy can be compared with them byte for
    // byte.
    const std::string original = crear_archivo_libreria(lib, caso.libreria.checkid, ruta("original.lib"));
    const std::string texto = ruta(csv ? "libreria.csv" : "libreria.json");

    const salida_comando exportado = correr([&](std::ostream& out, std::ostream& err) {
        return comando_export(ruta("original.lib"), *caso.formato, texto, out, err);
    });
    ASSERT_EQ(exportado.estado, SALIDA_BIEN) << exportado.err;
    // Only CSV needs the Check-ID passed in. For JSON, nullopt leaves it to the "checkid" key in
    // the exported text.
    const std::optional<std::int32_t> checkid =
        csv ? std::optional<std::int32_t>(caso.libreria.checkid) : std::nullopt;
    const salida_comando importado = correr([&](std::ostream& out, std::ostream& err) {
        // No format is passed, so the .csv or .json file name chosen above decides it.
        return comando_import(texto, nullptr, ruta("copia.lib"), checkid, out, err);
    });

    // JSON is expected to be exact for every library; CSV only where the case says so.
    const bool exacto = !csv || caso.libreria.csv_exacto;
    // The warning must appear exactly when the copy cannot be exact, never on an exact one.
    EXPECT_EQ(exportado.err.find("not an exact copy") == std::string::npos, exacto) << exportado.err;
    if (exacto) {
        ASSERT_EQ(importado.estado, SALIDA_BIEN) << importado.err;
        EXPECT_TRUE(texto_del_archivo(ruta("copia.lib")) == original);
        // An exact copy must also pass the plain file check.
        EXPECT_EQ(ordenes({"check", ruta("copia.lib")}).estado, SALIDA_BIEN);
    } else {
        // For an inexact case, either a refused import or differing bytes is accepted; what must
        // not happen is a successful import that matches the original.
        EXPECT_FALSE(importado.estado == SALIDA_BIEN && texto_del_archivo(ruta("copia.lib")) == original);
    }
}

// Names the generated tests as, for example, "ejemplo_json".
INSTANTIATE_TEST_SUITE_P(Librerias, IdaYVuelta, testing::ValuesIn(casos()), [](const auto& info) {
    return std::string(info.param.libreria.nombre) + "_" + std::string(info.param.formato->nombre);
});

class ExportarEImportar : public CarpetaTemporal {};

TEST_F(ExportarEImportar, SinSalidaElTextoVaALaSalidaEstandar) {
    libreria lib;
    // LIBRERIAS[0] is the "ejemplo" library.
    LIBRERIAS[0].construir(lib);
    crear_archivo_libreria(lib, 7, ruta("a.lib"));
    for (const char* formato : {"csv", "json"}) {
        const salida_comando a_archivo =
            ordenes({"export", ruta("a.lib"), "--format", formato, "-o", ruta("a.txt")});
        const salida_comando a_pantalla = ordenes({"export", ruta("a.lib"), "--format", formato});
        ASSERT_EQ(a_archivo.estado, SALIDA_BIEN);
        ASSERT_EQ(a_pantalla.estado, SALIDA_BIEN);
        // With no -o, the standard output must carry the same text that -o writes to a file.
        EXPECT_EQ(a_pantalla.out, texto_del_archivo(ruta("a.txt"))) << formato;
    }
}

TEST_F(ExportarEImportar, ElCheckidVieneDeLaOpcionDelJsonODelEditor) {
    const std::string preguntas =
        R"("questions": [{"question": "q", "answers": ["a", "b", "c", "d"], "correct": 1}])";
    escribir_archivo(ruta("con.json"), "{\"checkid\": 555, " + preguntas + "}");
    escribir_archivo(ruta("sin.json"), "{" + preguntas + "}");
    escribir_archivo(ruta("sin.csv"),
                     "category,question,answer1,answer2,answer3,answer4,correct\n,q,a,b,c,d,1\n");
    struct caso {
        const char* entrada;
        std::vector<std::string> opciones;
        std::int32_t checkid;
    };
    // An explicit --checkid overrides the JSON key (555 becomes 0). With neither the option nor
    // the key, as in sin.json and every CSV, the value is 12349.
    const caso casos[] = {
        {"con.json", {}, 555},  {"con.json", {"--checkid", "0"}, 0},        {"sin.json", {}, 12349},
        {"sin.csv", {}, 12349}, {"sin.csv", {"--checkid", "99999"}, 99999},
    };
    for (const caso& c : casos) {
        std::vector<std::string> argumentos = {"import", ruta(c.entrada), "-o", ruta("x.lib")};
        argumentos.insert(argumentos.end(), c.opciones.begin(), c.opciones.end());
        ASSERT_EQ(ordenes(argumentos).estado, SALIDA_BIEN) << c.entrada;
        libreria lib;
        const archivo_abierto archivo = abrir_para_leer(ruta("x.lib"));
        ASSERT_TRUE(archivo);
        // Reads the written library back to see its Check-ID. Reading warnings are ignored by the
        // empty callback.
        ASSERT_TRUE(leer_libreria(lib, archivo.flujo(), [](const std::string&) {}).correcto());
        EXPECT_EQ(lib.checkid, c.checkid) << c.entrada;
    }
}

TEST_F(ExportarEImportar, LasCategoriasSalenDeLosNombresEnElOrdenEnQueAparecen) {
    // Names given by the questions (CSV and JSON alike), an empty name meaning no category; a JSON
    // list comes first and its slots can also be named by number.
    escribir_archivo(ruta("a.csv"),
                     "category,question,answer1,answer2,answer3,answer4,correct\n"
                     "Cine,q1,a,b,c,d,1\n,q2,a,b,c,d,2\nHistoria,q3,a,b,c,d,3\nCine,q4,a,b,c,d,4\n");
    // "Cine" is slot 1 from the list and q1 names it by number. "Historia" is not in the list, so
    // it is appended as slot 2. q4 reuses slot 1 by name. The CSV reaches the same numbering by
    // the order of first appearance.
    escribir_archivo(ruta("a.json"), R"({"categories": ["Cine"], "questions": [
        {"question": "q1", "answers": ["a", "b", "c", "d"], "correct": 1, "category": 1},
        {"question": "q2", "answers": ["a", "b", "c", "d"], "correct": 2},
        {"question": "q3", "answers": ["a", "b", "c", "d"], "correct": 3, "category": "Historia"},
        {"question": "q4", "answers": ["a", "b", "c", "d"], "correct": 4, "category": "Cine"}]})");
    libreria esperada;
    esperada.anadir_categoria("Cine");
    esperada.anadir_categoria("Historia");
    anadir_pregunta_a(esperada, 1, "q1", {"a", "b", "c", "d"}, 1);
    anadir_pregunta_a(esperada, 0, "q2", {"a", "b", "c", "d"}, 2);
    anadir_pregunta_a(esperada, 2, "q3", {"a", "b", "c", "d"}, 3);
    anadir_pregunta_a(esperada, 1, "q4", {"a", "b", "c", "d"}, 4);
    const std::string bytes = crear_archivo_libreria(esperada, CHECKID_POR_OMISION, ruta("esperada.lib"));
    // Both inputs must produce the very bytes of esperada.
    for (const char* entrada : {"a.csv", "a.json"}) {
        ASSERT_EQ(ordenes({"import", ruta(entrada), "-o", ruta("x.lib")}).estado, SALIDA_BIEN) << entrada;
        EXPECT_TRUE(texto_del_archivo(ruta("x.lib")) == bytes) << entrada;
    }
}

}  // namespace

}  // namespace quizena
