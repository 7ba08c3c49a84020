// Question banks (Aiken, GIFT, Moodle XML) coming in: what each format writes becomes the library the
// editor would build from the same questions; every question the game cannot hold is named at its line.

#include <algorithm>
#include <functional>

#include "tests/cli/ayudas_cli.h"

namespace quizena {

namespace {

// One readable bank: `contenido` is written to `archivo` and imported with `opciones`. The result
// must be exactly the library that `esperada` builds, with the default Check-ID, and `avisos` must
// be all that appears on standard error.
struct caso_lectura {
    const char* nombre;
    const char* archivo;  // its extension picks the format
    std::string contenido;
    std::vector<std::string> opciones;
    std::function<void(libreria&)> esperada;
    std::vector<std::string> avisos = {};  // "LINE:COLUMN: message" on standard error
    friend void PrintTo(const caso_lectura& c, std::ostream* os) { *os << c.nombre; }
};

// In the first case the UTF-8 byte order mark is skipped. A question spread over two lines is
// joined with one space and its end blanks are dropped. Options may use ')' or '.', or a tab after
// the letter, and the last question needs no final line end.
const caso_lectura LECTURAS[] = {
    {"aiken_marca_crlf_y_pregunta_en_dos_lineas",
     "banco.aiken.txt",
     "\xEF\xBB\xBF"
     "Color del\r\n  cielo?  \r\nA) Azul\r\nB. Rojo \r\nC)\tVerde\r\nD) Gris\r\nANSWER: A\r\n\r\n\r\n"
     "2+2\r\nA) 3\r\nB) 4\r\nC) 5\r\nD) 6\r\nANSWER: B",
     {"--category", "Cine"},
     [](libreria& lib) {
         // --category puts every question of an Aiken file in category 1.
         lib.anadir_categoria("Cine");
         anadir_pregunta_a(lib, 1, "Color del cielo?", {"Azul", "Rojo", "Verde", "Gris"}, 1);
         anadir_pregunta_a(lib, 1, "2+2", {"3", "4", "5", "6"}, 2);
     }},
    {"aiken_sin_categoria",
     "banco.AIKEN",
     "Q\nA. a\nB. b\nC. c\nD. d\nANSWER: D\n",
     {},
     [](libreria& lib) {
         // 'ANSWER: D' becomes right answer 4, and with no --category the question has category 0.
         anadir_pregunta_a(lib, 0, "Q", {"a", "b", "c", "d"}, 4);
     }},
    {"gift_escapes_marcas_y_categorias",
     "banco.gift",
     "\xEF\xBB\xBF// a comment\r\n$CATEGORY: $course$/top\r\n\r\n$CATEGORY: $course$/top/Cine//Teatro\r\n\r\n"
     "::Titulo\\: uno:: [plain] Vale \\~ \\= \\# \\{ \\} \\: \\\\ y\\nfin? {\r\n"
     "   =bien#feedback ~mal\\~1\r\n   // a comment inside\r\n   ~%-50%mal 2 ~ mal 3 ####general\r\n}\r\n\r\n"
     "[html] <p>Capital de <b>Espa&ntilde;a</b> &amp; m&aacute;s&#33;</p> "
     "{=<i>Madrid</i> ~Par&iacute;s ~Roma ~Lisboa}\r\n\r\n"
     "[moodle] <b>tal</b> cual {~a =%100%b ~c ~d}\r\n\r\n"
     "[markdown] *mark* {~a ~b =c ~d}\r\n\r\n"
     "$CATEGORY:\r\n\r\n"
     "El {=cielo ~mar ~rio ~lago} es azul.\r\n",
     {},
     [](libreria& lib) {
         // '$course$/top' alone makes no category. The rest of a path after '$course$/top/' names
         // it, with '//' read as one '/'. The bare '$CATEGORY:' near the end puts the last
         // question back in category 0.
         lib.anadir_categoria("Cine/Teatro");
         // Backslash escapes give the character itself, and '\n' gives a line break. The title,
         // '#' feedback, comment lines and '####' general feedback are dropped, and the '%-50%'
         // weight on a wrong answer is allowed but not kept.
         anadir_pregunta_a(lib, 1, "Vale ~ = # { } : \\ y\nfin?", {"bien", "mal~1", "mal 2", "mal 3"}, 1);
         // [html] markup is removed and entities become Windows-1252 bytes: '&ntilde;' gives 0xF1,
         // '&aacute;' gives 0xE1 and '&#33;' gives '!'.
         anadir_pregunta_a(lib, 1,
                           "Capital de Espa\xF1"
                           "a & m\xE1s!",
                           {"Madrid", "Par\xEDs", "Roma", "Lisboa"}, 1);
         // [moodle] text loses its tags too, and '=%100%b' marks the second answer right.
         anadir_pregunta_a(lib, 1, "tal cual", {"a", "b", "c", "d"}, 2);
         // [markdown] text is kept as written.
         anadir_pregunta_a(lib, 1, "*mark*", {"a", "b", "c", "d"}, 3);
         // Braces in the middle of a sentence leave five underscores where they stood.
         anadir_pregunta_a(lib, 0, "El _____ es azul.", {"cielo", "mar", "rio", "lago"}, 1);
     }},
    {"moodlexml_cdata_entidades_y_categorias",
     "banco.xml",
     "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<quiz>\r\n<!-- comment -->\r\n"
     "<question type=\"category\"><category><text>$course$/top</text></category></question>\r\n"
     "<question type=\"category\"><category><text>$course$/top/Cine &amp; TV</text></category></question>\r\n"
     "<question type=\"category\"><category><text>Vacia</text></category></question>\r\n"
     "<question type=\"category\"><category><text>$course$/top/Otra</text></category></question>\r\n"
     "<question type=\"multichoice\">\r\n <name><text>n</text></name>\r\n"
     " <questiontext format=\"html\"><text><![CDATA[<p>Capital de <b>Espa&ntilde;a</b>?</p>]]></text>"
     "</questiontext>\r\n"
     " <answer fraction=\"100\"><text>Madrid &amp; &#233;</text><feedback><text>bien</text></feedback>"
     "</answer>\r\n"
     " <answer fraction=\"0\"><text>Lis<![CDATA[<b>boa</b>]]></text></answer>\r\n"
     " <answer fraction=\"-33.33333\"><text>Roma</text></answer>\r\n"
     " <answer fraction=\"0\" format=\"plain_text\"><text>  a &lt;b&gt;  </text></answer>\r\n"
     "</question>\r\n"
     "<question type=\"multichoice\"><single>1</single>"
     "<questiontext format=\"plain_text\"><text>dos\r\nlineas</text></questiontext>"
     "<answer fraction=\"0.0\"><text>a</text></answer><answer "
     "fraction=\"100.0000000\"><text>b</text></answer>"
     "<answer fraction=\"0\"><text>c</text></answer><answer fraction=\"0\"><text>d</text></answer>"
     "</question>\r\n</quiz>\r\n",
     {},
     [](libreria& lib) {
         // The '&amp;' in a category path becomes '&'. 'Vacia' has no '$course$/top/' prefix and
         // is kept whole, and it stays even though no question uses it.
         lib.anadir_categoria("Cine & TV");
         lib.anadir_categoria("Vacia");
         lib.anadir_categoria("Otra");
         // The question's CDATA is read as HTML, so the tags go and '&ntilde;' gives 0xF1. 'Lis'
         // followed by the CDATA '<b>boa</b>' gives 'Lisboa', and the negative fraction counts as
         // wrong. format="plain_text" keeps '  a <b>  ' with its blanks, and feedback is dropped.
         anadir_pregunta_a(lib, 3,
                           "Capital de Espa\xF1"
                           "a?",
                           {"Madrid & \xE9", "Lisboa", "Roma", "  a <b>  "}, 1);
         // '\r\n' inside a plain_text question becomes '\n'. The fractions "0.0" and "100.0000000"
         // read as 0 and 100, and <single>1</single> is accepted.
         anadir_pregunta_a(lib, 3, "dos\nlineas", {"a", "b", "c", "d"}, 2);
     }},
    {"gift_sin_linea_en_blanco_antes",
     "banco.gift",
     "::Q1:: Capital? {\n~Roma\n=Paris\n~Lisboa\n~Berlin\n}\n$CATEGORY: $course$/top/Dos\n"
     "::Q2:: Color? {\n=Azul\n~Rojo\n~Verde\n~Gris\n}\n\n::Q3:: Fruta? {=Pera ~Col ~Ajo ~Haba}\n"
     "El {=cielo ~mar ~rio ~lago} es\nazul.\nQ5 {=e ~f ~g ~h} y cola\n::Q6:: Ultima {\n=a ~b ~c ~d}\n",
     {},
     [](libreria& lib) {
         lib.anadir_categoria("Dos");
         // Q1 comes before any $CATEGORY, so it has no category.
         anadir_pregunta_a(lib, 0, "Capital?", {"Roma", "Paris", "Lisboa", "Berlin"}, 2);
         anadir_pregunta_a(lib, 1, "Color?", {"Azul", "Rojo", "Verde", "Gris"}, 1);
         anadir_pregunta_a(lib, 1, "Fruta?", {"Pera", "Col", "Ajo", "Haba"}, 1);
         // The sentence goes on to the next line, and the two lines are joined with a space.
         anadir_pregunta_a(lib, 1, "El _____ es azul.", {"cielo", "mar", "rio", "lago"}, 1);
         // Text after the braces stays after the blank: 'Q5 _____ y cola'.
         anadir_pregunta_a(lib, 1, "Q5 _____ y cola", {"e", "f", "g", "h"}, 1);
         anadir_pregunta_a(lib, 1, "Ultima", {"a", "b", "c", "d"}, 1);
     },
     {"7:1: no blank line before this question; read as a new one",
      "16:1: no blank line before this question; read as a new one",
      "18:1: no blank line before this question; read as a new one",
      "19:1: no blank line before this question; read as a new one"}},
    {"gift_categorias_seguidas",
     "banco.gift",
     "$CATEGORY: $course$/top/Una\n$CATEGORY: $course$/top/Otra\nQ {=a ~b ~c ~d}\n",
     {},
     [](libreria& lib) {
         // Two $CATEGORY lines in a row keep both categories, the first with no question, and the
         // question goes to the second.
         lib.anadir_categoria("Una");
         lib.anadir_categoria("Otra");
         anadir_pregunta_a(lib, 2, "Q", {"a", "b", "c", "d"}, 1);
     }},
    {"gift_como_la_plataforma",
     "banco.gift",
     "<p>Capital de <b>Portugal</b>?</p><p>&nbsp;</p> {~Roma ~=Lisboa&nbsp; ~Par\n\n~Berna}\n\n"
     "Orden de Jupyter {=%run ~%pycat ~ %load ~%save}\n\n"
     "Progreso {~%50 completado ~%100%%50%b ~%-25%c ~d}\n\n"
     "[markdown] **Marcas** {=[html]<b>x</b> ~[plain]<i>a</i> ~[moodle]b&amp;c ~[markdown]*d*}\n\n"
     "[plain] <i>Tal cual</i> {=<b>igual</b> ~b ~c ~d}\n",
     {},
     [](libreria& lib) {
         // Markup is removed even without a format mark, and a trailing '&nbsp;' is dropped from
         // the question and from 'Lisboa'. '~=' marks a right answer, and a blank line inside the
         // braces does not end the question.
         anadir_pregunta_a(lib, 0, "Capital de Portugal?", {"Roma", "Lisboa", "Par", "Berna"}, 2);
         // A '%' that starts no weight stays in the answer, and the blank after '~' is dropped.
         anadir_pregunta_a(lib, 0, "Orden de Jupyter", {"%run", "%pycat", "%load", "%save"}, 1);
         // '%50 completado' has no closing '%' and stays as text. In '%100%%50%b' the '%100%' is
         // the weight, which leaves '%50%b' as a right answer. '%-25%' is a weight and is removed.
         anadir_pregunta_a(lib, 0, "Progreso", {"%50 completado", "%50%b", "c", "d"}, 2);
         // Each answer's own mark decides: [html] drops tags, [plain] keeps them, [moodle] turns
         // '&amp;' into '&', and [markdown] keeps '*d*'.
         anadir_pregunta_a(lib, 0, "**Marcas**", {"x", "<i>a</i>", "b&c", "*d*"}, 1);
         // [plain] on the question keeps tags in it and in its unmarked answers alike.
         anadir_pregunta_a(lib, 0, "<i>Tal cual</i>", {"<b>igual</b>", "b", "c", "d"}, 1);
     }},
    // Texts next to plain ones: blanks, marks and escapes that each change what the text becomes.
    {"gift_textos_casi_llanos",
     "banco.gift",
     "Dos  espacios\ty tab {=a  b ~[plain]c  d ~ e\t ~f\n}\n\n"
     "x > y & z;  {=1 < 2 ~a&b ~\\#3 ~d\\}}\n\n"
     "[plain] Uno  dos\\n {=a ~caf\xC3\xA9 ~c\\ ~d}\n",
     {},
     [](libreria& lib) {
         // Without a mark, runs of blanks inside a text become one space and blanks at the ends
         // go. [plain] keeps the two spaces in 'c  d', and the answer written after '~ ' is 'e'.
         anadir_pregunta_a(lib, 0, "Dos espacios y tab", {"a b", "c  d", "e", "f"}, 1);
         // '>', '<' and an '&' that starts no entity are kept as written; '\#' gives '#', and '\}'
         // puts a brace inside the answer.
         anadir_pregunta_a(lib, 0, "x > y & z;", {"1 < 2", "a&b", "#3", "d}"}, 1);
         // [plain] keeps the two spaces but still turns '\n' into a line break. The UTF-8 'é'
         // becomes 0xE9, and a backslash before a blank stays a backslash.
         anadir_pregunta_a(lib, 0, "Uno  dos\n", {"a", "caf\xE9", "c\\", "d"}, 1);
     }},
    {"aiken_numeracion_y_opciones_sin_blanco",
     "banco.aiken",
     "NUMBERING: abc\nQ1\nA)a\nB.b\nC) c\nD) d\nANSWER: B\nNUMBERING: 123\n\nQ2\nA) a\nB) b\nC) c\nD) "
     "d\nANSWER: D\n",
     {},
     [](libreria& lib) {
         // NUMBERING lines are unknown to the reader. Each is left out, and only the first is
         // named, with the other counted in the message. Options may follow their letter with no
         // blank, as in 'A)a' and 'B.b'.
         anadir_pregunta_a(lib, 0, "Q1", {"a", "b", "c", "d"}, 2);
         anadir_pregunta_a(lib, 0, "Q2", {"a", "b", "c", "d"}, 4);
     },
     {"1:1: an unknown line, left out: 'NUMBERING: abc' (and 1 more like it)"}},
    // Blanks that end a text after a comment or a processing instruction are not part of it.
    {"moodlexml_blancos_tras_un_comentario",
     "banco.xml",
     "<quiz>\n"
     "<question type=\"category\"><category><text>$course$/top/Cine<!-- c --> </text></category></question>\n"
     "<question type=\"multichoice\"><questiontext format=\"plain_text\"><text>Q<!-- c -->\n</text>"
     "</questiontext><answer fraction=\"100\" format=\"plain_text\"><text>a<?pi?> </text></answer>"
     "<answer fraction=\"0\"><text>b</text></answer><answer fraction=\"0\"><text>c</text></answer>"
     "<answer fraction=\"0\"><text>d</text></answer></question>\n"
     "</quiz>\n",
     {},
     [](libreria& lib) {
         // 'Cine<!-- c --> ' gives 'Cine', and 'Q<!-- c -->' with its line break gives 'Q'.
         // 'a<?pi?> ' gives 'a', even with format="plain_text".
         lib.anadir_categoria("Cine");
         anadir_pregunta_a(lib, 1, "Q", {"a", "b", "c", "d"}, 1);
     }},
    {"moodlexml_carpetas_nombres_repetidos_y_nbsp",
     "banco.xml",
     "<quiz>\n"
     "<question type=\"category\"><category><text>$course$/top</text></category></question>\n"
     "<question type=\"category\"><category><text>$course$/top/Tema1</text></category></question>\n"
     "<question type=\"category\"><category><text>$course$/top/Tema2</text></category></question>\n"
     "<question "
     "type=\"category\"><category><text>$course$/top/Tema1/Ejercicios</text></category></question>\n"
     "<question type=\"multichoice\"><questiontext><text><![CDATA[<p>Capital?</p><p>&nbsp;</p>]]></text>"
     "</questiontext><answer fraction=\"100\"><text>Lisboa&amp;nbsp;</text></answer>"
     "<answer fraction=\"0\"><text>b</text></answer><answer fraction=\"0\"><text>c</text></answer>"
     "<answer fraction=\"0\"><text>d</text></answer></question>\n"
     "<question "
     "type=\"category\"><category><text>$course$/top/Tema3/Ejercicios</text></category></question>\n"
     "</quiz>\n",
     {},
     [](libreria& lib) {
         // Only the last part of a path names a category. 'Tema1' is not among the expected
         // categories, while 'Tema2' is kept with no questions. Both 'Ejercicios' paths land in
         // category 2, where the question was declared, and 'Lisboa&amp;nbsp;' ends as 'Lisboa'.
         // The warning's column 37 is just past '<question type="category"><category>', which is
         // 36 characters.
         lib.anadir_categoria("Tema2");
         lib.anadir_categoria("Ejercicios");
         anadir_pregunta_a(lib, 2, "Capital?", {"Lisboa", "b", "c", "d"}, 1);
     },
     {"7:37: categories '$course$/top/Tema1/Ejercicios' and '$course$/top/Tema3/Ejercicios' both become "
      "category 'Ejercicios'"}},
};

class BancoLeido : public CarpetaTemporal, public testing::WithParamInterface<caso_lectura> {};

TEST_P(BancoLeido, DaLaLibreriaQueElEditorHaria) {
    const caso_lectura& caso = GetParam();
    libreria esperada;
    caso.esperada(esperada);
    // No case passes --checkid, so the expected file uses CHECKID_POR_OMISION.
    const std::string bytes = crear_archivo_libreria(esperada, CHECKID_POR_OMISION, ruta("esperada.lib"));
    escribir_archivo(ruta(caso.archivo), caso.contenido);
    std::vector<std::string> argumentos = {"import", ruta(caso.archivo), "-o", ruta("x.lib")};
    argumentos.insert(argumentos.end(), caso.opciones.begin(), caso.opciones.end());
    const salida_comando salida = ordenes(argumentos);
    ASSERT_EQ(salida.estado, SALIDA_BIEN) << salida.err;
    std::string avisos;
    // Each expected warning gets the bank's path in front and goes on its own line, in order; an
    // empty list means standard error must be empty.
    for (const std::string& aviso : caso.avisos) avisos += ruta(caso.archivo) + ":" + aviso + "\n";
    EXPECT_EQ(salida.err, avisos);
    EXPECT_TRUE(texto_del_archivo(ruta("x.lib")) == bytes);
}

INSTANTIATE_TEST_SUITE_P(Formatos, BancoLeido, testing::ValuesIn(LECTURAS),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A bank with one good question and the case after it.
const std::string AIKEN_BUENA = "Q1\nA) a\nB) b\nC) c\nD) d\nANSWER: A\n\n";
const std::string GIFT_BUENA = "Q1 {=a ~b ~c ~d}\n\n";
const std::string XML_INICIO =
    "<quiz>\n<question type=\"multichoice\"><questiontext><text>Q1</text></questiontext>"
    "<answer fraction=\"100\"><text>a</text></answer><answer fraction=\"0\"><text>b</text></answer>"
    "<answer fraction=\"0\"><text>c</text></answer><answer "
    "fraction=\"0\"><text>d</text></answer></question>\n";
// The shared end of every message about a kind of question the game does not take.
const std::string SOLO =
    ": the game takes only multiple-choice questions with four answers, one of them right";

// A question of type `tipo` with the text 'Q2', followed by `dentro`, on a line of its own.
std::string pregunta_xml(const std::string& tipo, const std::string& dentro) {
    return "<question type=\"" + tipo + "\"><questiontext><text>Q2</text></questiontext>" + dentro +
           "</question>\n";
}

// Each answer's text is 'r' plus its fraction: {"100", "0"} gives the answers 'r100' and 'r0'.
// Equal fractions give equal texts.
std::string respuestas_xml(const std::vector<std::string>& fracciones) {
    std::string xml;
    for (const std::string& f : fracciones)
        xml += "<answer fraction=\"" + f + "\"><text>r" + f + "</text></answer>";
    return xml;
}

std::string categorias_gift(int cuantas) {
    std::string gift;
    for (int c = 1; c <= cuantas; ++c) gift += "$CATEGORY: c" + std::to_string(c) + "\nq {=a ~b ~c ~d}\n\n";
    return gift;
}

std::string preguntas_gift(int cuantas) {
    std::string gift;
    for (int p = 1; p <= cuantas; ++p) gift += "q" + std::to_string(p) + " {=a ~b ~c ~d}\n\n";
    return gift;
}

// An unfit case: `lineas` lists every problem the import must name, the same with and without
// --skip-unfit. `importadas` and `omitidas` are the counts with --skip-unfit.
struct caso_no_apta {
    const char* nombre;
    const char* archivo;
    std::string contenido;
    std::vector<std::string> lineas;  // "LINE:COLUMN: message"
    int importadas;                   // with --skip-unfit
    int omitidas;
    friend void PrintTo(const caso_no_apta& c, std::ostream* os) { *os << c.nombre; }
};

// Columns point at the fault. 'Q2 {' is four characters, so the '=' of a too-long first answer is
// at column 5. '::titulo:: ' is eleven, so the empty question's '{' is at 12, and in 'B.' the
// empty answer begins at column 3. In aiken_sin_respuesta the good question after the bad one is
// still read, hence 2 imported.
const caso_no_apta NO_APTAS[] = {
    {"aiken_tres_opciones",
     "a.aiken",
     AIKEN_BUENA + "Q2\nA) a\nB) b\nC) c\nANSWER: A\n",
     {"8:1: 3 answers: the game takes exactly four"},
     1,
     1},
    {"aiken_cinco_opciones",
     "a.aiken",
     AIKEN_BUENA + "Q2\nA) a\nB) b\nC) c\nD) d\nE) e\nANSWER: A\n",
     {"8:1: 5 answers: the game takes exactly four"},
     1,
     1},
    {"aiken_sin_respuesta",
     "a.aiken",
     AIKEN_BUENA + "Q2\nA) a\nB) b\nC) c\nD) d\n\n" + AIKEN_BUENA,
     {"8:1: no 'ANSWER:' line after the options"},
     2,
     1},
    {"aiken_opciones_sin_pregunta",
     "a.aiken",
     AIKEN_BUENA + "A) a\nB) b\nANSWER: A\n",
     {"8:1: no question text before the options"},
     1,
     1},
    {"aiken_opcion_vacia",
     "a.aiken",
     AIKEN_BUENA + "Q2\nA) a\nB.\nC) c\nD) d\nANSWER: A\n",
     {"10:3: answer 2 is empty"},
     1,
     1},
    {"aiken_letra_sin_opcion",
     "a.aiken",
     AIKEN_BUENA + "Q2\nA) a\nB) b\nC) c\nD) d\nANSWER: E\n",
     {"13:1: 'ANSWER: E' names none of the options A to D"},
     1,
     1},
    {"aiken_opciones_desordenadas",
     "a.aiken",
     AIKEN_BUENA + "Q2\nA) a\nB) b\nD) d\nC) c\nANSWER: A\n",
     {"11:4: option D is out of order; options go A, B, C, D"},
     1,
     1},
    {"aiken_pregunta_larga",
     "a.aiken",
     AIKEN_BUENA + std::string(100, 'x') + "\nA) a\nB) b\nC) c\nD) d\nANSWER: A\n",
     {"8:1: question is 100 characters long; at most 99 fit"},
     1,
     1},
    {"aiken_fuera_de_1252",
     "a.aiken",
     AIKEN_BUENA + "Q \xC4\x81\nA) a\nB) b\nC) c\nD) d\nANSWER: A\n",
     {"8:1: question: '\xC4\x81' (U+0101) cannot be stored in Windows-1252"},
     1,
     1},
    {"gift_verdadero_falso", "a.gift", GIFT_BUENA + "Q2 {T}\n", {"3:1: a true/false question" + SOLO}, 1, 1},
    {"gift_ensayo", "a.gift", GIFT_BUENA + "Q2 {}\n", {"3:1: an essay question (empty braces)" + SOLO}, 1, 1},
    {"gift_ensayo_con_comentario_general",
     "a.gift",
     GIFT_BUENA + "Q2 {####Se corrige a mano}\n",
     {"3:1: an essay question (braces with only general feedback)" + SOLO},
     1,
     1},
    {"gift_numerica", "a.gift", GIFT_BUENA + "Q2 {#3:1}\n", {"3:1: a numerical question" + SOLO}, 1, 1},
    {"gift_parejas",
     "a.gift",
     GIFT_BUENA + "Q2 {=a -> 1 =b -> 2 =c -> 3}\n",
     {"3:1: a matching question" + SOLO},
     1,
     1},
    {"gift_respuesta_corta",
     "a.gift",
     GIFT_BUENA + "Q2 {=uno =one}\n",
     {"3:1: a short-answer question" + SOLO},
     1,
     1},
    {"gift_descripcion",
     "a.gift",
     GIFT_BUENA + "Solo texto\n",
     {"3:1: no answers in braces, a description" + SOLO},
     1,
     1},
    {"gift_dos_correctas",
     "a.gift",
     GIFT_BUENA + "Q2 {=a =b ~c ~d}\n",
     {"3:1: 2 right answers: the game takes exactly one"},
     1,
     1},
    {"gift_ninguna_correcta",
     "a.gift",
     GIFT_BUENA + "Q2 {~a ~b ~c ~d}\n",
     {"3:1: no right answer: the game takes exactly one"},
     1,
     1},
    {"gift_credito_parcial",
     "a.gift",
     GIFT_BUENA + "Q2 {=a ~%50%b ~c ~d}\n",
     {"3:8: an answer worth part of the marks" + SOLO},
     1,
     1},
    {"gift_llaves_dentro_de_respuestas",
     "a.gift",
     "Q1 {\n~a\n~b{x}\n~c\n=d\n}\n\nQ2 ok {=a ~b ~c ~d}\n\nQ3 {\n~a{y}\n~b\n~c\n=d\n}\n",
     {"3:3: a '{' inside answers still open; close them first, or write \\{ for a brace in a text",
      "11:3: a '{' inside answers still open; close them first, or write \\{ for a brace in a text"},
     1,
     2},
    {"gift_llave_sin_abrir",
     "a.gift",
     GIFT_BUENA + "Q2 =a} ~b\n",
     {"3:6: a '}' with no '{' before it; write \\} for a brace in a text"},
     1,
     1},
    {"gift_marca_doble_y_tres_respuestas",
     "a.gift",
     GIFT_BUENA + "Q2 {~a ~=b ~c}\n",
     {"3:1: 3 answers: the game takes exactly four"},
     1,
     1},
    {"gift_respuesta_vacia_en_su_linea",
     "a.gift",
     GIFT_BUENA + "Q2 {\n=a\n~#solo comentario\n~c\n~d\n}\n",
     {"5:1: answer 2 is empty"},
     1,
     1},
    {"gift_tres_y_cinco",
     "a.gift",
     GIFT_BUENA + "Q2 {=a ~b ~c}\n\nQ3\n{=a ~b ~c ~d ~e}\n",
     {"3:1: 3 answers: the game takes exactly four", "5:1: 5 answers: the game takes exactly four"},
     1,
     2},
    {"gift_respuesta_larga",
     "a.gift",
     GIFT_BUENA + "Q2 {=" + std::string(30, 'x') + " ~b ~c ~d}\n",
     {"3:5: answer 1 is 30 characters long; at most 29 fit"},
     1,
     1},
    {"gift_pregunta_vacia",
     "a.gift",
     GIFT_BUENA + "::titulo:: {=a ~b ~c ~d}\n",
     {"3:12: question is empty"},
     1,
     1},
    {"gift_undecima_categoria",
     "a.gift",
     categorias_gift(11),
     {"31:1: category 'c11' does not fit: a library holds at most 10 categories",
      "32:1: category 'c11' does not fit: a library holds at most 10 categories"},
     10,
     1},
    {"gift_pregunta_1025",
     "a.gift",
     preguntas_gift(1025),
     {"2049:1: a library holds at most 1024 questions, and as many come before this one"},
     1024,
     1},
    // Past the 1,024th question, one that does not fit still gets its own reason.
    {"gift_de_mas_con_motivo_propio",
     "a.gift",
     preguntas_gift(1024) + std::string(100, 'x') + " {=a ~b ~c ~d}\n\nq {=" + std::string(30, 'y') +
         " ~b ~c ~d}\n\nq  dos {=a ~b ~c  d ~&lt;d}\n\nq {=a ~b ~c ~d}\n\n$CATEGORY: \xCE\xA9\n\nq {=a ~b ~c "
         "~d}\n",
     {"2049:1: question is 100 characters long; at most 99 fit",
      "2051:4: answer 1 is 30 characters long; at most 29 fit",
      "2053:1: a library holds at most 1024 questions, and as many come before this one",
      "2055:1: a library holds at most 1024 questions, and as many come before this one",
      "2057:1: category name: '\xCE\xA9' (U+03A9) cannot be stored in Windows-1252",
      "2057:1: category name: '\xCE\xA9' (U+03A9) cannot be stored in Windows-1252"},
     1024,
     5},
    // Past the 1,024th question, what the reader names, what is set aside as it comes and what is taken
    // out of the rows afterwards are listed together in the order of the text. A question whose texts
    // must be converted to fit is set aside all the same.
    {"gift_de_mas_en_orden_del_texto",
     "a.gift",
     preguntas_gift(1024) + "q {=a ~b ~c}\n\nq {=a ~b ~c ~d}\n\n" + std::string(100, 'x') +
         " {=a ~b ~c ~d}\n\nq {=a ~b ~c}\n\nq {=a ~b ~c ~d}\n\n" + std::string(100, 'x') +
         " {=a ~b ~c ~d}\n\nq\xC3\xA9 {=a ~b ~c ~d}\n\n",
     {"2049:1: 3 answers: the game takes exactly four",
      "2051:1: a library holds at most 1024 questions, and as many come before this one",
      "2053:1: question is 100 characters long; at most 99 fit",
      "2055:1: 3 answers: the game takes exactly four",
      "2057:1: a library holds at most 1024 questions, and as many come before this one",
      "2059:1: question is 100 characters long; at most 99 fit",
      "2061:1: a library holds at most 1024 questions, and as many come before this one"},
     1024,
     7},
    {"moodlexml_verdadero_falso",
     "a.xml",
     XML_INICIO + pregunta_xml("truefalse", "") + "</quiz>",
     {"3:1: a true/false question" + SOLO},
     1,
     1},
    {"moodlexml_otras_clases",
     "a.xml",
     XML_INICIO + pregunta_xml("essay", "") + pregunta_xml("matching", "") + pregunta_xml("numerical", "") +
         pregunta_xml("shortanswer", "") + pregunta_xml("description", "") + pregunta_xml("calculated", "") +
         "<question><questiontext><text>Q</text></questiontext></question>\n</quiz>",
     {"3:1: an essay question" + SOLO, "4:1: a matching question" + SOLO, "5:1: a numerical question" + SOLO,
      "6:1: a short-answer question" + SOLO, "7:1: a description" + SOLO,
      "8:1: a question of type 'calculated'" + SOLO, "9:1: a question with no type" + SOLO},
     1,
     7},
    {"moodlexml_varias_respuestas_posibles",
     "a.xml",
     XML_INICIO +
         pregunta_xml("multichoice", "<single>false</single>" + respuestas_xml({"100", "0", "0", "0"})) +
         "</quiz>",
     {"3:1: a question that takes several right answers (<single>false</single>)" + SOLO},
     1,
     1},
    {"moodlexml_parcial_y_dos_correctas",
     "a.xml",
     XML_INICIO + pregunta_xml("multichoice", respuestas_xml({"100", "50", "0", "0"})) +
         pregunta_xml("multichoice", respuestas_xml({"100", "100", "0", "0"})) + "</quiz>",
     {"3:123: an answer worth part of the marks (fraction \"50\")" + SOLO,
      "4:1: 2 right answers: the game takes exactly one"},
     1,
     2},
    {"moodlexml_tres_respuestas_y_una_vacia",
     "a.xml",
     XML_INICIO + pregunta_xml("multichoice", respuestas_xml({"100", "0", "0"})) +
         pregunta_xml("multichoice",
                      "<answer fraction=\"100\"><text>a</text></answer>"
                      "<answer fraction=\"0\"><text></text></answer>" +
                          respuestas_xml({"0", "-1"})) +
         "</quiz>",
     {"3:1: 3 answers: the game takes exactly four", "4:141: answer 2 is empty"},
     1,
     2},
};

class BancoConNoAptas : public CarpetaTemporal, public testing::WithParamInterface<caso_no_apta> {};

TEST_P(BancoConNoAptas, SeRechazaONombraCadaUnaConSkipUnfit) {
    const caso_no_apta& caso = GetParam();
    escribir_archivo(ruta(caso.archivo), caso.contenido);
    std::string lineas;
    for (const std::string& linea : caso.lineas) lineas += ruta(caso.archivo) + ":" + linea + "\n";

    // Without --skip-unfit any unfit question refuses the whole file with SALIDA_PROBLEMAS, and
    // the summary points to --skip-unfit.
    const salida_comando rechazo = ordenes({"import", ruta(caso.archivo), "-o", ruta("x.lib")});
    EXPECT_EQ(rechazo.estado, SALIDA_PROBLEMAS);
    const std::size_t problemas = caso.lineas.size();
    // The count picks the word: 1 problem, 2 problems.
    EXPECT_EQ(rechazo.err, lineas + "quizena-lib: '" + ruta("x.lib") + "' not written: " +
                               std::to_string(problemas) + (problemas == 1 ? " problem" : " problems") +
                               " in '" + ruta(caso.archivo) + "'; --skip-unfit imports the others\n");
    EXPECT_FALSE(fs::exists(ruta("x.lib")));

    const salida_comando omitidas =
        ordenes({"import", ruta(caso.archivo), "-o", ruta("x.lib"), "--skip-unfit"});
    // With --skip-unfit the same lines come without the summary, and SALIDA_OMITIDAS tells that
    // some questions were left out.
    EXPECT_EQ(omitidas.estado, SALIDA_OMITIDAS);
    EXPECT_EQ(omitidas.err, lineas);
    // Only the part before the first ';' is compared: the file name and the two counts. The
    // category count and Check-ID after it are not.
    EXPECT_EQ(omitidas.out.substr(0, omitidas.out.find(';')),
              ruta("x.lib") + ": " + std::to_string(caso.importadas) + " imported, " +
                  std::to_string(caso.omitidas) + " skipped");
    libreria escrita;
    // Reading the written library back checks that it is whole and holds exactly the imported
    // questions; the callback ignores the reader's messages.
    const archivo_abierto archivo = abrir_para_leer(ruta("x.lib"));
    ASSERT_TRUE(archivo);
    EXPECT_TRUE(leer_libreria(escrita, archivo.flujo(), [](const std::string&) {}).correcto());
    EXPECT_EQ(escrita.num_preguntas, caso.importadas);
}

INSTANTIATE_TEST_SUITE_P(Formatos, BancoConNoAptas, testing::ValuesIn(NO_APTAS),
                         [](const auto& info) { return std::string(info.param.nombre); });

class BancoSinLineasEnBlanco : public CarpetaTemporal {};

// A title starts a new question even after a text with no answers, which is named on its own.
TEST_F(BancoSinLineasEnBlanco, UnTituloEmpiezaOtraPregunta) {
    escribir_archivo(ruta("a.gift"), "::Q1:: Solo texto\n::Q2:: Numero? {#42}\n::Q3:: Buena {=a ~b ~c ~d}\n");
    const salida_comando salida = ordenes({"import", ruta("a.gift"), "-o", ruta("x.lib"), "--skip-unfit"});
    EXPECT_EQ(salida.estado, SALIDA_OMITIDAS);
    const std::string a = ruta("a.gift") + ":";
    EXPECT_EQ(salida.err, a + "1:1: no answers in braces, a description" + SOLO + "\n" + a +
                              "2:1: no blank line before this question; read as a new one\n" + a +
                              "2:1: a numerical question" + SOLO + "\n" + a +
                              "3:1: no blank line before this question; read as a new one\n");
    // With no --checkid the summary shows Check-ID 12349.
    EXPECT_EQ(salida.out, ruta("x.lib") + ": 1 imported, 2 skipped; 0 categories, Check-ID 12349\n");
}

class CategoriasDeUnBanco : public CarpetaTemporal {};

// Eleven categories whose only questions do not fit, then one with a question that does: with
// --skip-unfit the empty ones are neither written nor counted toward the ten, and each is named;
// without it the file is refused as a whole.
TEST_F(CategoriasDeUnBanco, SoloLasQueGuardanPreguntasConSkipUnfit) {
    std::string gift;
    std::string nombradas;
    for (int c = 1; c <= 11; ++c) {
        const std::string nombre = "c" + std::to_string(c);
        const std::string linea = std::to_string(3 * c - 2);
        gift += "$CATEGORY: $course$/top/" + nombre + "\nq {T}\n\n";
        nombradas += ruta("a.gift") + ":" + linea + ":1: category '" + nombre +
                     "' left out: none of its questions fit\n" + ruta("a.gift") + ":" +
                     std::to_string(3 * c - 1) + ":1: a true/false question" + SOLO + "\n";
    }
    gift += "$CATEGORY: $course$/top/Buena\nq {=a ~b ~c ~d}\n";
    escribir_archivo(ruta("a.gift"), gift);

    const salida_comando omitidas = ordenes({"import", ruta("a.gift"), "-o", ruta("x.lib"), "--skip-unfit"});
    EXPECT_EQ(omitidas.estado, SALIDA_OMITIDAS);
    EXPECT_EQ(omitidas.err, nombradas);
    // All eleven questions are skipped and their categories dropped, so 'Buena' is the only
    // category written.
    EXPECT_EQ(omitidas.out, ruta("x.lib") + ": 1 imported, 11 skipped; 1 category, Check-ID 12349\n");
    libreria esperada;
    esperada.anadir_categoria("Buena");
    anadir_pregunta_a(esperada, 1, "q", {"a", "b", "c", "d"}, 1);
    EXPECT_TRUE(texto_del_archivo(ruta("x.lib")) ==
                crear_archivo_libreria(esperada, CHECKID_POR_OMISION, ruta("e.lib")));

    const salida_comando rechazo = ordenes({"import", ruta("a.gift"), "-o", ruta("y.lib")});
    EXPECT_EQ(rechazo.estado, SALIDA_PROBLEMAS);
    EXPECT_NE(
        rechazo.err.find(ruta("a.gift") + ":34:1: category 'Buena' does not fit: a library holds at most 10 "
                                          "categories\n"),
        std::string::npos);
    EXPECT_FALSE(fs::exists(ruta("y.lib")));
}

// "FILE:LINE:1: " for the line `despues` lines after the one where `fragmento` is in `texto`.
std::string en_la_linea(const std::string& archivo, const std::string& texto, const std::string& fragmento,
                        int despues = 0) {
    const auto hasta = texto.begin() + static_cast<std::ptrdiff_t>(texto.find(fragmento));
    return archivo + ":" + std::to_string(std::count(texto.begin(), hasta, '\n') + 1 + despues) + ":1: ";
}

// Questions past the 1,024th still make their category one that is used, and so counted toward the ten:
// 'B' takes the tenth place and is left out only once its question is, and 'C' does not fit.
TEST_F(CategoriasDeUnBanco, LasPreguntasDeMasDejanSuCategoriaEnLaCuenta) {
    // c1 holds 1016 questions and c2 to c9 one each, 1024 in all, so B's question is the 1025th
    // and C's the 1026th. B counts as the tenth category because a question of its own comes, and
    // C, the eleventh, does not fit.
    std::string gift = "$CATEGORY: c1\n\n" + preguntas_gift(1016);
    for (int c = 2; c <= 9; ++c) gift += "$CATEGORY: c" + std::to_string(c) + "\n\nq {=a ~b ~c ~d}\n\n";
    gift += "$CATEGORY: B\n\nq {=a ~b ~c ~d}\n\n$CATEGORY: C\n\nq {=a ~b ~c ~d}\n";
    escribir_archivo(ruta("a.gift"), gift);
    const salida_comando salida = ordenes({"import", ruta("a.gift"), "-o", ruta("x.lib"), "--skip-unfit"});
    EXPECT_EQ(salida.estado, SALIDA_OMITIDAS);
    const std::string de_mas = "a library holds at most 1024 questions, and as many come before this one\n";
    // In text order: B's line, then its question two lines further on (past the blank line), then
    // C's line and its question.
    EXPECT_EQ(salida.err, en_la_linea(ruta("a.gift"), gift, "$CATEGORY: B") +
                              "category 'B' left out: none of its questions fit\n" +
                              en_la_linea(ruta("a.gift"), gift, "$CATEGORY: B", 2) + de_mas +
                              en_la_linea(ruta("a.gift"), gift, "$CATEGORY: C") +
                              "category 'C' does not fit: a library holds at most 10 categories\n" +
                              en_la_linea(ruta("a.gift"), gift, "$CATEGORY: C", 2) + de_mas);
    // Nine categories are written, since B loses its only question and C never fits.
    EXPECT_EQ(salida.out, ruta("x.lib") + ": 1024 imported, 2 skipped; 9 categories, Check-ID 12349\n");
}

// Questions of an eleventh category do not count toward the 1,024: the questions with no category after
// them are all imported.
TEST_F(CategoriasDeUnBanco, LasDeUnaUndecimaNoCuentanEntreLas1024) {
    // Ten categories with one question each, then c11 with 1020 questions, then a bare
    // '$CATEGORY:' and 10 questions in no category. That gives 10 + 10 = 20 imported, with the
    // 1020 of c11 skipped.
    const std::string gift = categorias_gift(10) + "$CATEGORY: c11\n\n" + preguntas_gift(1020) +
                             "$CATEGORY:\n\n" + preguntas_gift(10);
    escribir_archivo(ruta("a.gift"), gift);
    const salida_comando salida = ordenes({"import", ruta("a.gift"), "-o", ruta("x.lib"), "--skip-unfit"});
    EXPECT_EQ(salida.estado, SALIDA_OMITIDAS);
    EXPECT_EQ(salida.out, ruta("x.lib") + ": 20 imported, 1020 skipped; 10 categories, Check-ID 12349\n");
    // 1021 lines in all, among them the 'does not fit' message, which is placed at the line of
    // c11's first question, two lines after its $CATEGORY.
    EXPECT_EQ(std::count(salida.err.begin(), salida.err.end(), '\n'), 1021);
    EXPECT_NE(salida.err.find(en_la_linea(ruta("a.gift"), gift, "$CATEGORY: c11", 2) +
                              "category 'c11' does not fit: a library holds at most 10 categories\n"),
              std::string::npos);
    libreria escrita;
    const archivo_abierto archivo = abrir_para_leer(ruta("x.lib"));
    ASSERT_TRUE(archivo);
    EXPECT_TRUE(leer_libreria(escrita, archivo.flujo(), [](const std::string&) {}).correcto());
    EXPECT_EQ(escrita.num_preguntas, 20);
    int sin_categoria = 0;
    // The last ten questions, after the bare '$CATEGORY:', keep category 0.
    for (const registro_pregunta& r : escrita.preguntas()) sin_categoria += r.categoria == 0 ? 1 : 0;
    EXPECT_EQ(sin_categoria, 10);
}

TEST_F(CategoriasDeUnBanco, UnaCategoriaVaciaSeNombraSinPerderPreguntas) {
    escribir_archivo(ruta("a.gift"), "$CATEGORY: Vacia\n\n$CATEGORY: Llena\nq {=a ~b ~c ~d}\n");
    const salida_comando omitidas = ordenes({"import", ruta("a.gift"), "-o", ruta("x.lib"), "--skip-unfit"});
    // Nothing was skipped, so the exit is SALIDA_BIEN even though 'Vacia' is named and left out.
    EXPECT_EQ(omitidas.estado, SALIDA_BIEN);
    EXPECT_EQ(omitidas.err, ruta("a.gift") + ":1:1: category 'Vacia' left out: none of its questions fit\n");
    EXPECT_EQ(omitidas.out, ruta("x.lib") + ": 1 imported, 0 skipped; 1 category, Check-ID 12349\n");
    // Without --skip-unfit the categories stay as declared, so that a library's own export comes back.
    const salida_comando entera = ordenes({"import", ruta("a.gift"), "-o", ruta("y.lib")});
    EXPECT_EQ(entera.estado, SALIDA_BIEN);
    // This summary has another form: it counts the questions written rather than imported and
    // skipped ones.
    EXPECT_EQ(entera.out, ruta("y.lib") + ": 1 question, 2 categories, Check-ID 12349\n");
}

}  // namespace

}  // namespace quizena
