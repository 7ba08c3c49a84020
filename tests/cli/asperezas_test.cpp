// The companion's finer points: what --checkid takes, numbers told as written, category numbers in
// JSON, the CSV's protection against formulas, and a replaced file that stays the same file.

#include <sys/stat.h>
#include <unistd.h>

#include "formatos/formato_csv.h"
#include "tests/cli/ayudas_cli.h"
#include "tests/fixtures/otro_usuario.h"

namespace quizena {

namespace {

// The header the CSV import expects. SetUp writes it with one question in category "Cine", correct
// answer 1, so each test has a valid a.csv to import.
const std::string CABECERA = "category,question,answer1,answer2,answer3,answer4,correct\n";

class Asperezas : public CarpetaTemporal {
protected:
    void SetUp() override {
        CarpetaTemporal::SetUp();
        escribir_archivo(ruta("a.csv"), CABECERA + "Cine,q,a,b,c,d,1\n");
    }

    // Reads a library file back and returns its Check-ID. Failure to open or read it fails the
    // test through EXPECT_TRUE, but the function still returns, so the caller's own check then
    // compares whatever lib holds.
    std::int32_t checkid_de(const std::string& archivo) {
        libreria lib;
        const archivo_abierto f = abrir_para_leer(archivo);
        EXPECT_TRUE(f && leer_libreria(lib, f.flujo(), [](const std::string&) {}).correcto());
        return lib.checkid;
    }
};

TEST_F(Asperezas, CheckidSoloEnCifrasDecimalesYEnRango) {
    // Rejected in turn: a hex prefix, an exponent, either sign, a leading blank, 100000 (one past
    // the range), a value too large for any integer, and the empty text. Each gets the same
    // message naming the text as given, and no output file is created.
    for (const char* malo : {"0x10", "1e3", "-1", "+5", " 5", "100000", "99999999999999999999", ""}) {
        const salida_comando salida =
            ordenes({"import", ruta("a.csv"), "-o", ruta("x.lib"), "--checkid", malo});
        EXPECT_EQ(salida.estado, SALIDA_ERROR) << malo;
        EXPECT_EQ(salida.err, "quizena-lib: --checkid: '" + std::string(malo) +
                                  "' is not a whole number from 0 to 99999 written in decimal digits\n");
        EXPECT_FALSE(fs::exists(ruta("x.lib"))) << malo;
    }
    // Leading zeros are plain decimal, so "00042" stores 42; "0" and "99999" are the two ends of
    // the accepted range.
    for (const auto& [texto, valor] : {std::pair{"00042", 42}, {"0", 0}, {"99999", 99999}}) {
        ASSERT_EQ(ordenes({"import", ruta("a.csv"), "-o", ruta("x.lib"), "--checkid", texto}).estado,
                  SALIDA_BIEN);
        EXPECT_EQ(checkid_de(ruta("x.lib")), valor) << texto;
    }
}

// Each number lies outside what a 64-bit integer holds. 9223372036854775808 is one past the
// largest signed value, and 18446744073709551615 is the largest unsigned one. The message must
// repeat each number digit for digit, not a clamped or wrapped value.
TEST_F(Asperezas, NumerosEnormesComoSeEscribieron) {
    const std::string pregunta = R"({"question": "q", "answers": ["a", "b", "c", "d"], )";
    struct caso {
        std::string json;
        std::string mensaje;
    };
    const caso casos[] = {
        {R"({"checkid": 9223372036854775808, "questions": []})",
         "the Check-ID must be 0 to 99999, not 9223372036854775808"},
        {R"({"checkid": -99999999999999999999999, "questions": []})",
         "the Check-ID must be 0 to 99999, not -99999999999999999999999"},
        {R"({"questions": [)" + pregunta + R"("correct": 18446744073709551615}]})",
         "the correct answer must be 1, 2, 3 or 4, not 18446744073709551615"},
        {R"({"categories": ["A"], "questions": [)" + pregunta +
             R"("correct": 1, "category": 123456789012345678901}]})",
         "category 123456789012345678901 does not exist; use 0 for none or 1 to 1"},
    };
    for (const caso& c : casos) {
        escribir_archivo(ruta("n.json"), c.json);
        const salida_comando salida = ordenes({"import", ruta("n.json"), "-o", ruta("x.lib")});
        // Only a substring is checked, because err may carry more than the one message.
        EXPECT_EQ(salida.estado, SALIDA_PROBLEMAS) << c.json;
        EXPECT_NE(salida.err.find(c.mensaje), std::string::npos) << salida.err;
    }
}

// A question may name a new category, "B" here. That adds a slot but does not widen which numbers
// are valid: with one listed category, 2 is refused.
TEST_F(Asperezas, UnNumeroDeCategoriaEsUnLugarDeLaListaSolo) {
    const std::string q = R"("question": "q", "answers": ["a", "b", "c", "d"], "correct": 1)";
    // A name that only a question gives does not make a number valid...
    escribir_archivo(ruta("a.json"), R"({"categories": ["A"], "questions": [{)" + q +
                                         R"(, "category": "B"}, {)" + q + R"(, "category": 2}]})");
    const salida_comando salida = ordenes({"import", ruta("a.json"), "-o", ruta("x.lib")});
    EXPECT_EQ(salida.estado, SALIDA_PROBLEMAS);
    EXPECT_NE(salida.err.find("category 2 does not exist; use 0 for none or 1 to 1"), std::string::npos)
        << salida.err;
    // ...and the list names the slots wherever it stands in the document.
    escribir_archivo(ruta("b.json"), R"({"questions": [{)" + q + R"(, "category": "B"}, {)" + q +
                                         R"(, "category": 1}], "categories": ["A"]})");
    // The list still fixes slot 1 when it comes after the questions. "B" is added after "A", so
    // the expected library has A then B, with the first question in 2 and the second in 1.
    ASSERT_EQ(ordenes({"import", ruta("b.json"), "-o", ruta("b.lib")}).estado, SALIDA_BIEN);
    libreria esperada;
    esperada.anadir_categoria("A");
    esperada.anadir_categoria("B");
    anadir_pregunta_a(esperada, 2, "q", {"a", "b", "c", "d"}, 1);
    anadir_pregunta_a(esperada, 1, "q", {"a", "b", "c", "d"}, 1);
    // The import is compared byte for byte with a file written straight from the expected library.
    EXPECT_TRUE(texto_del_archivo(ruta("b.lib")) ==
                crear_archivo_libreria(esperada, CHECKID_POR_OMISION, ruta("e.lib")));
}

// A field that starts with =, +, -, @, a tab or an apostrophe gets one more apostrophe in front.
// So "'=5" becomes "''=5" and "'" becomes "''", while "a=b" stays as it is. Fields with double
// quotes are quoted and the inner quotes doubled. The text opens with a UTF-8 byte order mark and
// ends lines with CRLF.
TEST_F(Asperezas, CsvProtegidoContraFormulasYDevueltoExacto) {
    libreria lib;
    lib.anadir_categoria("=HYPERLINK(\"x\")");
    anadir_pregunta_a(lib, 1, "+1", {"-2", "@3", "\t4", "'=5"}, 1);
    anadir_pregunta_a(lib, 1, "'plain", {"''+x", "a=b", "'", "- 1"}, 2);
    crear_archivo_libreria(lib, CHECKID_POR_OMISION, ruta("a.lib"));
    EXPECT_EQ(escribir_csv(lib),
              "\xEF\xBB\xBF"
              "category,question,answer1,answer2,answer3,answer4,correct\r\n"
              "\"'=HYPERLINK(\"\"x\"\")\",'+1,'-2,'@3,'\t4,''=5,1\r\n"
              "\"'=HYPERLINK(\"\"x\"\")\",'plain,'''+x,a=b,','- 1,2\r\n");
    const salida_comando exportado =
        ordenes({"export", ruta("a.lib"), "--format", "csv", "-o", ruta("a2.csv")});
    ASSERT_EQ(exportado.estado, SALIDA_BIEN);
    EXPECT_EQ(exportado.err, "");
    // Importing the exported CSV must give back the very bytes of a.lib, so each added apostrophe
    // is removed again on import.
    ASSERT_EQ(ordenes({"import", ruta("a2.csv"), "-o", ruta("b.lib")}).estado, SALIDA_BIEN);
    EXPECT_TRUE(texto_del_archivo(ruta("b.lib")) == texto_del_archivo(ruta("a.lib")));
}

// The CSV has no place for the Check-ID. The export succeeds each time and err says only what
// matters: nothing for the default, a note with the --checkid to use for 42, and a warning for
// values that --checkid cannot take back.
TEST_F(Asperezas, CheckidQueElCsvNoPuedeDevolver) {
    libreria lib;
    anadir_pregunta_a(lib, 0, "q", {"a", "b", "c", "d"}, 1);
    struct caso {
        std::int32_t checkid;
        std::string err;
    };
    const caso casos[] = {
        {CHECKID_POR_OMISION, ""},
        {42, "quizena-lib: note: CSV does not hold the Check-ID; import with --checkid 42 to keep it\n"},
        {100000,
         "quizena-lib: warning: this CSV is not an exact copy: import would give back Check-ID 12349, not "
         "100000, "
         "which is outside the 0 to 99999 that --checkid takes\n"},
        {-1,
         "quizena-lib: warning: this CSV is not an exact copy: import would give back Check-ID 12349, not "
         "-1, "
         "which is outside the 0 to 99999 that --checkid takes\n"},
    };
    for (const caso& c : casos) {
        crear_archivo_libreria(lib, c.checkid, ruta("a.lib"));
        const salida_comando salida =
            ordenes({"export", ruta("a.lib"), "--format", "csv", "-o", ruta("a2.csv")});
        EXPECT_EQ(salida.estado, SALIDA_BIEN);
        EXPECT_EQ(salida.err, c.err) << c.checkid;
    }
}

// A file replaced through -o keeps being the file the user had: its mode, a link that leads to it, and
// the other names a hard link gives it.
TEST_F(Asperezas, ElArchivoSustituidoSigueSiendoElMismo) {
    // Mode 0640 is set so the test can see that the replaced file keeps it.
    escribir_archivo(ruta("real.lib"), "before");
    ::chmod(ruta("real.lib").c_str(), 0640);
    fs::create_symlink("real.lib", ruta("enlace.lib"));
    fs::create_hard_link(ruta("real.lib"), ruta("otro_nombre.lib"));

    // The output is written through the symbolic link. Afterwards the link is still a link, and
    // its target holds one header and one record. The hard link sees the same bytes, the mode is
    // unchanged, and the folder holds only the four names.
    const salida_comando salida = ordenes({"import", ruta("a.csv"), "-o", ruta("enlace.lib")});
    ASSERT_EQ(salida.estado, SALIDA_BIEN) << salida.err;
    EXPECT_TRUE(fs::is_symlink(ruta("enlace.lib")));
    const std::string nuevo = texto_del_archivo(ruta("real.lib"));
    EXPECT_EQ(nuevo.size(), std::size_t{TAM_CABECERA + TAM_REGISTRO});
    EXPECT_EQ(texto_del_archivo(ruta("otro_nombre.lib")), nuevo);
    EXPECT_EQ(modo_de(ruta("real.lib")), 0640u);
    std::set<std::string> nombres;
    for (const auto& e : fs::directory_iterator(carpeta_)) nombres.insert(e.path().filename().string());
    EXPECT_EQ(nombres, (std::set<std::string>{"a.csv", "enlace.lib", "otro_nombre.lib", "real.lib"}))
        << "no temporary file left";
}

TEST_F(Asperezas, SinPermisoSeDiceElMotivo) {
    // The folder is made read and search only for owner, group and others, so creating x.lib in it
    // must fail.
    fs::create_directory(ruta("cerrada"));
    // Everyone may look inside; only root may write there.
    fs::permissions(ruta("cerrada"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
    const auto importar = [&] {
        const salida_comando salida = ordenes({"import", ruta("a.csv"), "-o", ruta("cerrada/x.lib")});
        return std::to_string(salida.estado) + " " + salida.err;
    };
    // Root may write anywhere: the import is then made by a user without that right.
    const std::optional<std::string> dicho =
        ::geteuid() == 0 ? como_otro_usuario(carpeta_, importar) : importar();
    // Owner rights are given back before any check or skip can end the test, so the folder is
    // writable again.
    fs::permissions(ruta("cerrada"), fs::perms::owner_all);
    if (!dicho) GTEST_SKIP() << "root may write anywhere, and no user without that right is at hand";
    EXPECT_EQ(*dicho, std::to_string(SALIDA_ERROR) + " quizena-lib: cannot write '" + ruta("cerrada/x.lib") +
                          "': Permission denied\n");
    // The failed import must leave no partial or temporary file in the folder.
    EXPECT_TRUE(fs::is_empty(ruta("cerrada")));
}

}  // namespace

}  // namespace quizena
