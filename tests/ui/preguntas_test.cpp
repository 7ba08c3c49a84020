// The question composer and the question editor.

#include "tests/ui/ventana_de_prueba.h"
#include "ui/colores.h"

namespace quizena {

namespace {

// SetUp leaves a created library with "Cine" in row 0 and "Ciencia" in row 1, which the core
// numbers 1 and 2; tests pick categories by these rows.
class Preguntas : public VentanaDePrueba {
protected:
    void SetUp() override {
        VentanaDePrueba::SetUp();
        crear_libreria();
        anadir_categoria("Cine");
        anadir_categoria("Ciencia");
    }

    std::array<CampoTexto*, 4> campos_edicion() const {
        return {control<CampoTexto>("respuesta1_edit"), control<CampoTexto>("respuesta2_edit"),
                control<CampoTexto>("respuesta3_edit"), control<CampoTexto>("respuesta4_edit")};
    }
    std::array<CampoTexto*, 4> campos_composicion() const {
        return {control<CampoTexto>("respuesta1"), control<CampoTexto>("respuesta2"),
                control<CampoTexto>("respuesta3"), control<CampoTexto>("respuesta4")};
    }
    // Which answer fields are green, as "1000" for the first one.
    static std::string verdes(const std::array<CampoTexto*, 4>& campos) {
        // Each field must be exactly one of the two colours, so a third colour fails the test
        // instead of reading as "0".
        std::string marca;
        for (CampoTexto* campo : campos) {
            EXPECT_TRUE(campo->color_fondo() == COLOR_CORRECTA || campo->color_fondo() == COLOR_INCORRECTA);
            marca += campo->color_fondo() == COLOR_CORRECTA ? '1' : '0';
        }
        return marca;
    }
    // One character per button in order, "1" when selected, so "0100" means the second.
    static std::string marcadas(const std::array<BotonRadio*, 4>& botones) {
        std::string marca;
        for (BotonRadio* boton : botones) marca += boton->seleccionado() ? '1' : '0';
        return marca;
    }
    std::string marcadas_edicion() const {
        return marcadas({control<BotonRadio>("correcta1_edit"), control<BotonRadio>("correcta2_edit"),
                         control<BotonRadio>("correcta3_edit"), control<BotonRadio>("correcta4_edit")});
    }
    // The editor as the user reads it.
    std::vector<std::string> editor() const {
        // Eight strings in reading order: question, category as displayed, four answers, radio
        // marks and colour marks, so one comparison covers the whole editor.
        std::vector<std::string> textos{control<CampoTexto>("pregunta_edit")->texto(),
                                        control<ListaDesplegable>("categoria_edit")->texto_mostrado()};
        for (CampoTexto* campo : campos_edicion()) textos.push_back(campo->texto());
        textos.push_back(marcadas_edicion());
        textos.push_back(verdes(campos_edicion()));
        return textos;
    }
};

TEST_F(Preguntas, LaPrimeraAbreElEditorYLaSegundaSoloCambiaElContador) {
    // Correct answer 3 and row 1 show up below as "0010" twice and as "Ciencia".
    anadir_pregunta("Color del cielo?", {"Azul", "Rojo", "Verde", "Gris"}, 3, 1);
    EXPECT_TRUE(control<GrupoBox>("GroupBox6")->isEnabled());
    EXPECT_EQ(editor(), (std::vector<std::string>{"Color del cielo?", "Ciencia", "Azul", "Rojo", "Verde",
                                                  "Gris", "0010", "0010"}));
    EXPECT_EQ(control<Etiqueta>("num_pregunta")->texto(), " > Editando pregunta 1 de 1");
    EXPECT_FALSE(control<Etiqueta>("num_pregunta")->isHidden());

    // A second question only raises the total in the counter; the editor stays on question 1.
    anadir_pregunta("2+2", {"3", "4", "5", "6"}, 2);
    EXPECT_EQ(control<CampoTexto>("pregunta_edit")->texto(), "Color del cielo?");
    EXPECT_EQ(control<Etiqueta>("num_pregunta")->texto(), " > Editando pregunta 1 de 2");
}

TEST_F(Preguntas, UnCampoVacioNoHaceNada) {
    const auto log_antes = log();
    // Round 0 empties the question text and rounds 1 to 4 empty answers 1 to 4, so each of the
    // five fields is left blank once while the others are filled.
    for (int vacio = 0; vacio < 5; ++vacio) {
        QStringList respuestas = {"a", "b", "c", "d"};
        QString texto = "p";
        if (vacio == 0)
            texto.clear();
        else
            respuestas[vacio - 1].clear();
        componer(texto, respuestas);
        pulsar(control<Boton>("Button1"));
        EXPECT_EQ(control<CampoTexto>("pregunta")->texto_unicode(), texto) << "the fields keep their texts";
        // Every field is cleared before the next round so each attempt starts from the same state.
        for (CampoTexto* campo : campos_composicion()) vaciar(campo);
        vaciar(control<CampoTexto>("pregunta"));
    }
    EXPECT_EQ(log(), log_antes);
    // None of the five attempts logged, added a question or enabled the editor group.
    EXPECT_EQ(lib.num_preguntas, 0);
    EXPECT_FALSE(control<GrupoBox>("GroupBox6")->isEnabled());
}

TEST_F(Preguntas, SinCategoriaElegidaGuardaCeroYLaLineaAcabaTrasLaComilla) {
    anadir_pregunta("p", {"a", "b", "c", "d"});
    // With no category picked the core stores 0 and the log line ends right after the opening
    // quote, where the empty name goes; picking "Cine" puts its name there, still with no closing
    // quote.
    EXPECT_EQ(log().back(), " > Anadida pregunta a la categoria de: '");
    EXPECT_EQ(lib.pregunta_en(0)->categoria, 0);
    anadir_pregunta("q", {"a", "b", "c", "d"}, 1, 0);
    EXPECT_EQ(log().back(), " > Anadida pregunta a la categoria de: 'Cine");
}

TEST_F(Preguntas, LaComposicionConservaCategoriaRespuestaYColoresTrasAnadir) {
    anadir_pregunta("p", {"a", "b", "c", "d"}, 4, 1);
    // The category row and correct-answer radio chosen for the last add stay for the next one,
    // while the texts are cleared.
    EXPECT_EQ(control<ListaDesplegable>("categoria_seleccionada")->seleccion(), 1);
    EXPECT_EQ(marcadas({control<BotonRadio>("correcta1"), control<BotonRadio>("correcta2"),
                        control<BotonRadio>("correcta3"), control<BotonRadio>("correcta4")}),
              "0001");
    EXPECT_EQ(verdes(campos_composicion()), "0001");
    for (CampoTexto* campo : campos_composicion()) EXPECT_EQ(campo->texto(), "");
    EXPECT_EQ(control<CampoTexto>("pregunta")->texto(), "");
}

TEST_F(Preguntas, AvanzarRetrocederYLosExtremos) {
    anadir_pregunta("uno", {"a", "b", "c", "d"});
    anadir_pregunta("dos", {"a", "b", "c", "d"}, 2);
    // Button9 at the first question, like Button10 at the last, changes nothing, not even
    // unapplied edits.
    pulsar(control<Boton>("Button9"));  // already at the first
    EXPECT_EQ(control<Etiqueta>("num_pregunta")->texto(), " > Editando pregunta 1 de 2");
    pulsar(control<Boton>("Button10"));
    EXPECT_EQ(control<CampoTexto>("pregunta_edit")->texto(), "dos");
    EXPECT_EQ(marcadas_edicion(), "0100");
    EXPECT_EQ(control<Etiqueta>("num_pregunta")->texto(), " > Editando pregunta 2 de 2");
    vaciar(control<CampoTexto>("pregunta_edit"));  // unapplied edits stay as they are at the last question
    pulsar(control<Boton>("Button10"));
    EXPECT_EQ(control<CampoTexto>("pregunta_edit")->texto(), "");
    pulsar(control<Boton>("Button9"));
    EXPECT_EQ(control<CampoTexto>("pregunta_edit")->texto(), "uno");
    EXPECT_EQ(control<Etiqueta>("num_pregunta")->texto(), " > Editando pregunta 1 de 2");
}

TEST_F(Preguntas, RestaurarDevuelveLoGuardado) {
    anadir_pregunta("p", {"a", "b", "c", "d"}, 2, 1);
    const auto guardado = editor();
    const auto contador = control<Etiqueta>("num_pregunta")->texto();
    vaciar(control<CampoTexto>("pregunta_edit"));
    escribir(control<CampoTexto>("pregunta_edit"), "cambiada");
    escribir(control<CampoTexto>("respuesta4_edit"), "x");
    elegir_en_desplegable(control<ListaDesplegable>("categoria_edit"), 0);
    pulsar(control<BotonRadio>("correcta4_edit"));
    // The colours follow the radio picked in the editor at once, before anything is applied.
    EXPECT_EQ(verdes(campos_edicion()), "0001") << "the editor's own colour rule";
    // Button12 reloads the stored question, dropping the text, answer, category and radio edits.
    pulsar(control<Boton>("Button12"));
    EXPECT_EQ(editor(), guardado);
    EXPECT_EQ(control<Etiqueta>("num_pregunta")->texto(), contador);
}

TEST_F(Preguntas, ReglaDeColoresEnAmbosGrupos) {
    anadir_pregunta("p", {"a", "b", "c", "d"});
    // The order ends on answer 1 and consecutive presses always pick a different radio, so each
    // expected string differs from the one before.
    const std::pair<int, std::string> casos[] = {{2, "0100"}, {3, "0010"}, {4, "0001"}, {1, "1000"}};
    for (const auto& [n, esperado] : casos) {
        BotonRadio* composicion[] = {control<BotonRadio>("correcta1"), control<BotonRadio>("correcta2"),
                                     control<BotonRadio>("correcta3"), control<BotonRadio>("correcta4")};
        BotonRadio* edicion[] = {control<BotonRadio>("correcta1_edit"), control<BotonRadio>("correcta2_edit"),
                                 control<BotonRadio>("correcta3_edit"),
                                 control<BotonRadio>("correcta4_edit")};
        pulsar(composicion[n - 1]);
        EXPECT_EQ(verdes(campos_composicion()), esperado);
        // The editor's radios are pressed separately and must give the same pattern, so each group
        // keeps the rule on its own.
        pulsar(edicion[n - 1]);
        EXPECT_EQ(verdes(campos_edicion()), esperado);
    }
}

TEST_F(Preguntas, UnaLibreriaEnteraPorLaVentanaEsLaDelNucleo) {
    anadir_pregunta("Color del cielo?", {"Azul", "Rojo", "Verde", "Gris"}, 1, 0);
    anadir_pregunta(QString::fromUtf8("¿Año?"), {"1999", "2000", QString::fromUtf8("€"), "—"}, 4, 1);
    // No category row is passed, so the row chosen for the previous question, Ciencia, is used;
    // the expected library gives it core number 2.
    anadir_pregunta("Misma categoria", {"1", "2", "3", "4"}, 2);  // the pick stays from the last add
    // Moves to question 2, replaces its first answer and applies it with Button11 before Button3
    // finishes the file.
    pulsar(control<Boton>("Button10"));
    vaciar(control<CampoTexto>("respuesta1_edit"));
    escribir(control<CampoTexto>("respuesta1_edit"), "corregida");
    pulsar(control<Boton>("Button11"));
    pulsar(control<Boton>("Button3"));

    libreria esperada;
    esperada.anadir_categoria("Cine");
    esperada.anadir_categoria("Ciencia");
    esperada.anadir_pregunta(1, "Color del cielo?", {"Azul", "Rojo", "Verde", "Gris"}, 1);
    // The core stores each of these texts one byte per character, as the window's UTF-8 input
    // shows; the literal is split after "\xbf" because a hex escape would otherwise also take the
    // following "A" as a digit.
    esperada.anadir_pregunta(2,
                             "\xbf"
                             "A\xf1o?",
                             {"corregida", "2000", "\x80", "\x97"}, 4);
    esperada.anadir_pregunta(2, "Misma categoria", {"1", "2", "3", "4"}, 2);
    EXPECT_SAME_BYTES(leer_archivo(ruta("nueva.lib")),
                      flujos_en_memoria::bytes_de_libreria(esperada, 12349).datos);
}

TEST_F(Preguntas, LaPregunta1025SeRechazaYLosCamposSeConservan) {
    // The library is filled straight through the core, so only the window's own add runs into the
    // limit.
    for (int i = 0; i < MAX_PREGUNTAS; ++i) lib.anadir_pregunta(0, "p", {"a", "b", "c", "d"}, 1);
    componer("una mas", {"a", "b", "c", "d"});
    pulsar(control<Boton>("Button1"));
    EXPECT_EQ(log().back(), " > ERROR: no se ha podido anadir la pregunta - LIBRERIA LLENA");
    EXPECT_EQ(lib.num_preguntas, MAX_PREGUNTAS);
    // Unlike a failed allocation, a full library leaves the composed texts in place.
    EXPECT_EQ(control<CampoTexto>("pregunta")->texto(), "una mas");
}

TEST_F(Preguntas, SinMemoriaSeAnotaSeVacianLosCamposYNadaMas) {
    // An allocator that always returns an empty pointer makes every allocation in the library
    // fail.
    lib.usar_reservador([](std::size_t) { return std::unique_ptr<std::byte[]>(); });
    anadir_pregunta("p", {"a", "b", "c", "d"});
    EXPECT_EQ(log().back(), " > ERROR: no se ha podido anadir la pregunta - DENEGADA MEMORIA");
    EXPECT_EQ(control<CampoTexto>("pregunta")->texto(), "");
    EXPECT_EQ(control<CampoTexto>("respuesta1")->texto(), "");
    EXPECT_EQ(lib.num_preguntas, 0);
    EXPECT_FALSE(control<GrupoBox>("GroupBox6")->isEnabled()) << "no question to show";
    EXPECT_TRUE(control<Etiqueta>("num_pregunta")->isHidden());
    EXPECT_FALSE(control<Boton>("Button3")->isEnabled());

    // With the system allocator back, the next add becomes question 1 of 1, so the failed one left
    // no trace.
    lib.usar_reservador(libreria::reservar_del_sistema);
    anadir_pregunta("ahora si", {"a", "b", "c", "d"});
    EXPECT_TRUE(control<GrupoBox>("GroupBox6")->isEnabled());
    EXPECT_EQ(control<CampoTexto>("pregunta_edit")->texto(), "ahora si");
    EXPECT_EQ(control<Etiqueta>("num_pregunta")->texto(), " > Editando pregunta 1 de 1");
}

TEST_F(Preguntas, UnRegistroConCorrectaFueraDeRangoNoMarcaNinguna) {
    anadir_pregunta("p", {"a", "b", "c", "d"}, 2);
    // The stored record is written past the const accessor to hold a correct answer and category
    // outside what the window offers.
    const_cast<registro_pregunta*>(lib.pregunta_en(0))->correcta = 7;  // as a damaged file could bring
    const_cast<registro_pregunta*>(lib.pregunta_en(0))->categoria = 9;
    // Button12 reloads that record into the editor: no radio is selected, no field is green and no
    // category is shown.
    pulsar(control<Boton>("Button12"));
    EXPECT_EQ(marcadas_edicion(), "0000");
    EXPECT_EQ(verdes(campos_edicion()), "0000");
    EXPECT_EQ(control<ListaDesplegable>("categoria_edit")->seleccion(), -1);
    // Applying without an edit keeps the stored 7 instead of replacing it.
    pulsar(control<Boton>("Button11"));
    EXPECT_EQ(lib.pregunta_en(0)->correcta, 7);
}

}  // namespace

}  // namespace quizena
