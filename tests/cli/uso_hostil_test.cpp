// quizena-lib as a hostile or careless user runs it, through the shell: pipes, FIFOs, standard input,
// full and closed outputs, the input named as the output, endless and huge inputs, odd names. Every case
// checks the exit status, the messages, and every file in the folder: nothing changes but what the case
// says may change, and nothing is left behind.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <set>

#include "tests/cli/ayudas_cli.h"

namespace quizena {

namespace {

const std::string CABECERA = "category,question,answer1,answer2,answer3,answer4,correct\n";

struct caso_shell {
    const char* nombre;
    std::string preparacion;  // shell commands run in the folder before the case
    std::string orden;        // the case itself, run in the folder; "$Q" is the program
    int estado;
    std::vector<std::string> en_err;  // pieces the standard error must hold, in this order
    std::vector<std::string> en_out;  // pieces the standard output must hold, in this order
    std::set<std::string> cambian;    // files the case may create or change; every other stays as it was
    friend void PrintTo(const caso_shell& c, std::ostream* os) { *os << c.nombre; }
};

std::string filas_malas(int cuantas) {
    std::string filas = CABECERA;
    for (int i = 0; i < cuantas; ++i) filas += ",q,a,b,c,d,7\n";
    return filas;
}

// One line of JSON with `cuantas` questions, each with an unknown key.
std::string json_de_una_linea(int cuantas) {
    std::string texto = R"({"questions": [)";
    for (int i = 0; i < cuantas; ++i)
        texto += std::string(i == 0 ? "" : ", ") +
                 R"({"question": "q", "answers": ["a", "b", "c", "d"], "correct": 1, "x": 0})";
    return texto + "]}";
}

const caso_shell CASOS[] = {
    // Pipes, FIFOs and standard input give the answers the file gives.
    {"info_de_una_tuberia",
     "",
     "cat a.lib | \"$Q\" info -",
     0,
     {},
     {"File:       standard input\nQuestions:  2\nCategories: 1\nCheck-ID:   7\n", "Question: 2+2"},
     {}},
    {"check_de_dev_stdin",
     "",
     "cat a.lib | \"$Q\" check /dev/stdin",
     0,
     {},
     {"/dev/stdin: no problems\n"},
     {}},
    {"check_de_una_tuberia_con_problemas",
     "",
     "{ cat a.lib; printf xyz; } | \"$Q\" check -",
     1,
     {},
     {"standard input: byte 3040: 3 bytes after the last question\n"},
     {}},
    {"export_de_un_fifo",
     "mkfifo f.lib",
     "cat a.lib > f.lib & \"$Q\" export f.lib --format json -o f.json && cmp f.json a.json",
     0,
     {},
     {},
     {"f.json"}},
    {"import_de_la_entrada_estandar",
     "",
     "\"$Q\" import - --format csv -o x.lib < a.csv",
     0,
     {},
     {"x.lib: 2 questions, 1 category, Check-ID 12349\n"},
     {"x.lib"}},
    // Standard output that cannot be written is a failure, with the system's reason.
    {"info_a_dev_full",
     "",
     "\"$Q\" info a.lib > /dev/full",
     2,
     {"quizena-lib: cannot write to standard output: No space left on device\n"},
     {},
     {}},
    {"check_a_dev_full",
     "",
     "\"$Q\" check a.lib > /dev/full",
     2,
     {"cannot write to standard output: No space left on device"},
     {},
     {}},
    {"export_a_dev_full",
     "",
     "\"$Q\" export a.lib --format csv > /dev/full",
     2,
     {"cannot write to standard output: No space left on device"},
     {},
     {}},
    {"info_con_la_salida_cerrada",
     "",
     "\"$Q\" info a.lib >&-",
     2,
     {"quizena-lib: cannot write to standard output: Bad file descriptor\n"},
     {},
     {}},
    // A listing many times longer than the output's buffer reaches standard error whole and in order.
    {"import_que_nombra_mas_de_lo_que_cabe_en_el_bufer",
     "for i in $(seq 1300); do printf 'q%d {=a ~b ~c ~d}\\n\\n' $i; done > m.gift\n"
     "m='a library holds at most 1024 questions, and as many come before this one'\n"
     "for l in $(seq 2049 2 2599); do echo \"m.gift:$l:1: $m\"; done > esperado.txt",
     "\"$Q\" import m.gift -o m.lib --skip-unfit 2> listado.txt; s=$?\n"
     "cmp listado.txt esperado.txt && exit $s",
     3,
     {},
     {"m.lib: 1024 imported, 276 skipped; "},
     {"m.lib", "listado.txt"}},
    // The library is written whole; only the line that says so is lost, and the status says that.
    {"import_con_la_salida_cerrada",
     "",
     "\"$Q\" import a.csv -o x.lib >&- && exit 9; cmp x.lib b.lib",
     0,
     {"cannot write to standard output: Bad file descriptor"},
     {},
     {"x.lib"}},
    // An output that is the input is refused before anything is written.
    {"export_sobre_su_entrada",
     "",
     "\"$Q\" export a.lib --format csv -o a.lib",
     2,
     {"quizena-lib: not writing 'a.lib': it is the same file as the input 'a.lib'; choose another output\n"},
     {},
     {}},
    {"export_sobre_un_enlace_duro_a_su_entrada",
     "ln a.lib duro.lib",
     "\"$Q\" export a.lib --format json -o duro.lib",
     2,
     {"same file as the input"},
     {},
     {}},
    {"import_sobre_un_enlace_simbolico_a_su_entrada",
     "ln -s a.csv enlace.lib",
     "\"$Q\" import ./a.csv -o enlace.lib",
     2,
     {"same file as the input"},
     {},
     {}},
    {"import_sobre_su_entrada", "", "\"$Q\" import a.csv -o a.csv", 2, {"same file as the input"}, {}, {}},
    {"import_de_la_entrada_estandar_sobre_ella",
     "",
     "\"$Q\" import - --format csv -o a.csv < a.csv",
     2,
     {"not writing 'a.csv': it is the same file as the input standard input"},
     {},
     {}},
    // Endless and huge inputs end with "too large".
    {"check_de_dev_zero",
     "",
     "\"$Q\" check /dev/zero",
     1,
     {},
     {"/dev/zero: byte 305680: the file goes on past byte 305680; it is too large for a library, which is at "
      "most 240144 bytes\n"},
     {}},
    {"info_de_dev_zero",
     "",
     "\"$Q\" info /dev/zero",
     1,
     {"quizena-lib: '/dev/zero' is too large for a library, which is at most 240144 bytes"},
     {},
     {}},
    {"import_de_dev_zero",
     "",
     "\"$Q\" import /dev/zero --format json -o x.lib",
     1,
     {"quizena-lib: 'x.lib' not written: '/dev/zero' is too large; an import file may hold at most 64 MiB\n"},
     {},
     {}},
    // Many problems: the first hundred, then one line for the rest; reading stops there.
    // Rows the reader takes but cannot store stop it at the 1,025th question.
    {"csv_de_filas_malas",
     "",
     "\"$Q\" import malas.csv -o x.lib",
     1,
     {"malas.csv:2:12: the correct answer must be 1, 2, 3 or 4, not 7\n", "malas.csv:101:12:",
      "malas.csv: ... and 925 more problems\n"
      "quizena-lib: 'x.lib' not written: 1025 problems in 'malas.csv' (reading stopped at line 1026)\n"},
     {},
     {}},
    // Problems the reader itself finds stop it once there are more than a hundred.
    {"csv_de_filas_cortas",
     "",
     "\"$Q\" import cortas.csv -o x.lib",
     1,
     {"cortas.csv:2:1: this row has 2 fields; 7 are needed", "cortas.csv:101:1:",
      "cortas.csv: ... and 1 more problem\n"
      "quizena-lib: 'x.lib' not written: 101 problems in 'cortas.csv' (reading stopped at line 102)\n"},
     {},
     {}},
    {"json_de_una_linea_con_muchos_problemas",
     "",
     "\"$Q\" import larga.json -o x.lib",
     1,
     {"larga.json:1:81: unknown key \"x\"", "larga.json: ... and 1 more problem\n",
      "not written: 101 problems in 'larga.json' (reading stopped at line 1)\n"},
     {},
     {}},
    // Outputs that are not regular files: a dry run, and the system's reason for a failure.
    {"import_a_dev_null",
     "",
     "\"$Q\" import a.csv -o /dev/null",
     0,
     {},
     {"/dev/null: 2 questions, 1 category, Check-ID 12349\n"},
     {}},
    {"export_a_dev_null", "", "\"$Q\" export a.lib --format json -o /dev/null", 0, {}, {}, {}},
    {"import_a_dev_full",
     "",
     "\"$Q\" import a.csv -o /dev/full",
     2,
     {"quizena-lib: cannot write '/dev/full': No space left on device\n"},
     {},
     {}},
    {"export_a_una_carpeta_que_no_existe",
     "",
     "\"$Q\" export a.lib --format json -o no/a.json",
     2,
     {"quizena-lib: cannot write 'no/a.json': No such file or directory\n"},
     {},
     {}},
    {"export_a_una_carpeta",
     "mkdir carpeta",
     "\"$Q\" export a.lib --format json -o carpeta",
     2,
     {"quizena-lib: cannot write 'carpeta': Is a directory\n"},
     {},
     {}},
    // The command line.
    {"orden_desconocida",
     "",
     "\"$Q\" inf a.lib",
     2,
     {"quizena-lib: unknown command 'inf'; the commands are info, check, export and import (did you mean "
      "'info'?)"},
     {},
     {}},
    {"archivo_que_empieza_por_guion",
     "cp a.lib ./-a.lib",
     "\"$Q\" info -a.lib",
     2,
     {"quizena-lib: unknown option '-a.lib'; a file name that starts with '-' goes after '--', as in: "
      "quizena-lib info -- -a.lib"},
     {},
     {}},
    {"archivo_que_empieza_por_guion_tras_dos_guiones",
     "cp a.lib ./-a.lib",
     "\"$Q\" info -- -a.lib",
     0,
     {},
     {"File:       -a.lib\n"},
     {}},
    // Control characters from a file or a name never reach the terminal raw.
    {"escape_en_un_mensaje",
     "printf '%s' '{\"questions\": [], \"\\u001b[2J\": 1}' > e.json",
     "\"$Q\" import e.json -o x.lib",
     1,
     {"e.json:1:19: unknown key \"\\x1B[2J\""},
     {},
     {}},
    {"escape_en_el_nombre",
     "cp a.lib \"$(printf 'n\\033[2J.lib')\"",
     "\"$Q\" info n*.lib",
     0,
     {},
     {"File:       n\\x1B[2J.lib\n"},
     {}},
};

class UsoHostil : public CarpetaTemporal, public testing::WithParamInterface<caso_shell> {
protected:
    void SetUp() override {
        CarpetaTemporal::SetUp();
        fs::create_directory(ruta("d"));
        libreria lib;
        lib.anadir_categoria("Cine");
        anadir_pregunta_a(lib, 1, "Color del cielo?", {"Azul", "Rojo", "Verde", "Gris"}, 1);
        anadir_pregunta_a(lib, 0, "2+2", {"3", "4", "5", "6"}, 2);
        crear_archivo_libreria(lib, 7, ruta("d/a.lib"));
        crear_archivo_libreria(lib, 12349, ruta("d/b.lib"));
        escribir_archivo(ruta("d/a.csv"),
                         CABECERA + "Cine,Color del cielo?,Azul,Rojo,Verde,Gris,1\n,2+2,3,4,5,6,2\n");
        escribir_archivo(ruta("d/malas.csv"), filas_malas(5000));
        std::string cortas = CABECERA;
        for (int i = 0; i < 5000; ++i) cortas += "q,a\n";
        escribir_archivo(ruta("d/cortas.csv"), cortas);
        escribir_archivo(ruta("d/larga.json"), json_de_una_linea(20000));
        EXPECT_EQ(ordenes({"export", ruta("d/a.lib"), "--format", "json", "-o", ruta("d/a.json")}).estado, 0);
    }

    // Runs a shell line in the folder with "$Q" set to the program.
    int shell(const std::string& linea, const std::string& redireccion = "") {
        const std::string orden = "cd '" + ruta("d") + "' && Q='" + QUIZENA_LIB_PROGRAMA +
                                  "' && export Q && ( :; " + linea + "\n) " + redireccion;
        const int estado = std::system(orden.c_str());
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    }

    // Every file of the folder with its content (a link as where it leads).
    std::map<std::string, std::string> contenido() const {
        std::map<std::string, std::string> archivos;
        for (const auto& entrada : fs::directory_iterator(carpeta_ / "d")) {
            const std::string nombre = entrada.path().filename().string();
            if (entrada.is_symlink())
                archivos[nombre] = "-> " + fs::read_symlink(entrada.path()).string();
            else if (entrada.is_regular_file())
                archivos[nombre] = texto_del_archivo(entrada.path().string());
            else
                archivos[nombre] = "(not a regular file)";
        }
        return archivos;
    }
};

void contiene_en_orden(const std::string& texto, const std::vector<std::string>& piezas, const char* que) {
    std::size_t desde = 0;
    for (const std::string& pieza : piezas) {
        const std::size_t donde = texto.find(pieza, desde);
        ASSERT_NE(donde, std::string::npos) << que << " lacks: " << pieza << "\n" << que << ": " << texto;
        desde = donde + pieza.size();
    }
}

TEST_P(UsoHostil, EstadoMensajesYArchivos) {
    const caso_shell& caso = GetParam();
    ASSERT_EQ(shell(caso.preparacion), 0);
    const auto antes = contenido();
    const int estado = shell(caso.orden, ">'" + ruta("out.txt") + "' 2>'" + ruta("err.txt") + "'");
    const std::string out = texto_del_archivo(ruta("out.txt")), err = texto_del_archivo(ruta("err.txt"));
    EXPECT_EQ(estado, caso.estado) << "out: " << out << "\nerr: " << err;
    contiene_en_orden(err, caso.en_err, "standard error");
    contiene_en_orden(out, caso.en_out, "standard output");
    if (caso.en_err.empty()) {
        EXPECT_EQ(err, "");
    }
    if (caso.en_out.empty()) {
        EXPECT_EQ(out, "");
    }
    auto despues = contenido();
    for (const std::string& nombre : caso.cambian) despues.erase(nombre);
    for (const auto& [nombre, bytes] : antes) {
        if (caso.cambian.count(nombre)) continue;
        EXPECT_TRUE(despues.count(nombre) && despues[nombre] == bytes) << nombre << " changed or vanished";
        despues.erase(nombre);
    }
    for (const auto& [nombre, bytes] : despues) ADD_FAILURE() << "left behind: " << nombre;
}

INSTANTIATE_TEST_SUITE_P(Casos, UsoHostil, testing::ValuesIn(CASOS),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace

}  // namespace quizena
