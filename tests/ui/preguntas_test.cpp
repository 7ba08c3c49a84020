// The question composer and the question editor.

#include "colores.h"
#include "ventana_de_prueba.h"

namespace {

class Preguntas : public VentanaDePrueba {
protected:
    void SetUp() override {
        VentanaDePrueba::SetUp();
        crear_libreria();
        anadir_categoria("Cine");
        anadir_categoria("Ciencia");
    }

    std::array<CampoTexto*, 4> campos_edicion() const {
        return {f->respuesta1_edit, f->respuesta2_edit, f->respuesta3_edit, f->respuesta4_edit};
    }
    std::array<CampoTexto*, 4> campos_composicion() const {
        return {f->respuesta1, f->respuesta2, f->respuesta3, f->respuesta4};
    }
    // Which answer fields are green, as "1000" for the first one.
    static std::string verdes(const std::array<CampoTexto*, 4>& campos) {
        std::string marca;
        for (CampoTexto* campo : campos) {
            EXPECT_TRUE(campo->color_fondo() == COLOR_CORRECTA || campo->color_fondo() == COLOR_INCORRECTA);
            marca += campo->color_fondo() == COLOR_CORRECTA ? '1' : '0';
        }
        return marca;
    }
    static std::string marcadas(const std::array<BotonRadio*, 4>& botones) {
        std::string marca;
        for (BotonRadio* boton : botones) marca += boton->seleccionado() ? '1' : '0';
        return marca;
    }
    std::string marcadas_edicion() const {
        return marcadas({f->correcta1_edit, f->correcta2_edit, f->correcta3_edit, f->correcta4_edit});
    }
    // The editor as the user reads it.
    std::vector<std::string> editor() const {
        std::vector<std::string> textos{f->pregunta_edit->texto(), f->categoria_edit->texto_mostrado()};
        for (CampoTexto* campo : campos_edicion()) textos.push_back(campo->texto());
        textos.push_back(marcadas_edicion());
        textos.push_back(verdes(campos_edicion()));
        return textos;
    }
};

TEST_F(Preguntas, LaPrimeraAbreElEditorYLaSegundaSoloCambiaElContador) {
    anadir_pregunta("Color del cielo?", {"Azul", "Rojo", "Verde", "Gris"}, 3, 1);
    EXPECT_TRUE(f->GroupBox6->isEnabled());
    EXPECT_EQ(editor(), (std::vector<std::string>{"Color del cielo?", "Ciencia", "Azul", "Rojo", "Verde",
                                                  "Gris", "0010", "0010"}));
    EXPECT_EQ(f->num_pregunta->texto(), " > Editando pregunta 1 de 1");
    EXPECT_FALSE(f->num_pregunta->isHidden());

    anadir_pregunta("2+2", {"3", "4", "5", "6"}, 2);
    EXPECT_EQ(f->pregunta_edit->texto(), "Color del cielo?");
    EXPECT_EQ(f->num_pregunta->texto(), " > Editando pregunta 1 de 2");
}

TEST_F(Preguntas, UnCampoVacioNoHaceNada) {
    const auto log_antes = log();
    for (int vacio = 0; vacio < 5; ++vacio) {
        QStringList respuestas = {"a", "b", "c", "d"};
        QString texto = "p";
        if (vacio == 0)
            texto.clear();
        else
            respuestas[vacio - 1].clear();
        componer(texto, respuestas);
        pulsar(f->Button1);
        EXPECT_EQ(f->pregunta->texto_unicode(), texto) << "the fields keep their texts";
        for (CampoTexto* campo : campos_composicion()) campo->clear();
        f->pregunta->clear();
    }
    EXPECT_EQ(log(), log_antes);
    EXPECT_EQ(lib.num_preguntas, 0);
    EXPECT_FALSE(f->GroupBox6->isEnabled());
}

TEST_F(Preguntas, SinCategoriaElegidaGuardaCeroYLaLineaAcabaTrasLaComilla) {
    anadir_pregunta("p", {"a", "b", "c", "d"});
    EXPECT_EQ(log().back(), " > Anadida pregunta a la categoria de: '");
    EXPECT_EQ(lib.pregunta_en(0)->categoria, 0);
    anadir_pregunta("q", {"a", "b", "c", "d"}, 1, 0);
    EXPECT_EQ(log().back(), " > Anadida pregunta a la categoria de: 'Cine");
}

TEST_F(Preguntas, LaComposicionConservaCategoriaRespuestaYColoresTrasAnadir) {
    anadir_pregunta("p", {"a", "b", "c", "d"}, 4, 1);
    EXPECT_EQ(f->categoria_seleccionada->seleccion(), 1);
    EXPECT_EQ(marcadas({f->correcta1, f->correcta2, f->correcta3, f->correcta4}), "0001");
    EXPECT_EQ(verdes(campos_composicion()), "0001");
    for (CampoTexto* campo : campos_composicion()) EXPECT_EQ(campo->texto(), "");
    EXPECT_EQ(f->pregunta->texto(), "");
}

TEST_F(Preguntas, AvanzarRetrocederYLosExtremos) {
    anadir_pregunta("uno", {"a", "b", "c", "d"});
    anadir_pregunta("dos", {"a", "b", "c", "d"}, 2);
    pulsar(f->Button9);  // already at the first
    EXPECT_EQ(f->num_pregunta->texto(), " > Editando pregunta 1 de 2");
    pulsar(f->Button10);
    EXPECT_EQ(f->pregunta_edit->texto(), "dos");
    EXPECT_EQ(marcadas_edicion(), "0100");
    EXPECT_EQ(f->num_pregunta->texto(), " > Editando pregunta 2 de 2");
    f->pregunta_edit->clear();  // unapplied edits stay as they are at the last question
    pulsar(f->Button10);
    EXPECT_EQ(f->pregunta_edit->texto(), "");
    pulsar(f->Button9);
    EXPECT_EQ(f->pregunta_edit->texto(), "uno");
    EXPECT_EQ(f->num_pregunta->texto(), " > Editando pregunta 1 de 2");
}

TEST_F(Preguntas, AplicarAdmiteVaciosSinCategoriaYSinRespuestaMarcada) {
    anadir_pregunta("p", {"a", "b", "c", "d"}, 3, 0);
    f->pregunta_edit->clear();
    f->respuesta2_edit->clear();
    f->categoria_edit->seleccionar(-1);
    f->correcta3_edit->deseleccionar();
    pulsar(f->Button11);
    EXPECT_EQ(log().back(), " > INFO: Aplicados los cambios a la pregunta");
    const registro_pregunta* r = lib.pregunta_en(0);
    EXPECT_EQ(leer_texto(r->pregunta), "");
    EXPECT_EQ(leer_texto(r->respuesta2), "");
    EXPECT_EQ(leer_texto(r->respuesta1), "a");
    EXPECT_EQ(r->categoria, 0);
    EXPECT_EQ(r->correcta, 3) << "no answer marked keeps the stored one";
}

TEST_F(Preguntas, RestaurarDevuelveLoGuardado) {
    anadir_pregunta("p", {"a", "b", "c", "d"}, 2, 1);
    const auto guardado = editor();
    const auto contador = f->num_pregunta->texto();
    f->pregunta_edit->clear();
    escribir(f->pregunta_edit, "cambiada");
    escribir(f->respuesta4_edit, "x");
    elegir_en_desplegable(f->categoria_edit, 0);
    pulsar(f->correcta4_edit);
    EXPECT_EQ(verdes(campos_edicion()), "0001") << "the editor's own colour rule";
    pulsar(f->Button12);
    EXPECT_EQ(editor(), guardado);
    EXPECT_EQ(f->num_pregunta->texto(), contador);
}

TEST_F(Preguntas, ReglaDeColoresEnAmbosGrupos) {
    anadir_pregunta("p", {"a", "b", "c", "d"});
    const std::pair<int, std::string> casos[] = {{2, "0100"}, {3, "0010"}, {4, "0001"}, {1, "1000"}};
    for (const auto& [n, esperado] : casos) {
        BotonRadio* composicion[] = {f->correcta1, f->correcta2, f->correcta3, f->correcta4};
        BotonRadio* edicion[] = {f->correcta1_edit, f->correcta2_edit, f->correcta3_edit, f->correcta4_edit};
        pulsar(composicion[n - 1]);
        EXPECT_EQ(verdes(campos_composicion()), esperado);
        pulsar(edicion[n - 1]);
        EXPECT_EQ(verdes(campos_edicion()), esperado);
    }
}

TEST_F(Preguntas, UnaLibreriaEnteraPorLaVentanaEsLaDelNucleo) {
    anadir_pregunta("Color del cielo?", {"Azul", "Rojo", "Verde", "Gris"}, 1, 0);
    anadir_pregunta(QString::fromUtf8("¿Año?"), {"1999", "2000", QString::fromUtf8("€"), "—"}, 4, 1);
    anadir_pregunta("Misma categoria", {"1", "2", "3", "4"}, 2);  // the pick stays from the last add
    pulsar(f->Button10);
    f->respuesta1_edit->clear();
    escribir(f->respuesta1_edit, "corregida");
    pulsar(f->Button11);
    pulsar(f->Button3);

    libreria esperada;
    esperada.anadir_categoria("Cine");
    esperada.anadir_categoria("Ciencia");
    esperada.anadir_pregunta(1, "Color del cielo?", {"Azul", "Rojo", "Verde", "Gris"}, 1);
    esperada.anadir_pregunta(2,
                             "\xbf"
                             "A\xf1o?",
                             {"corregida", "2000", "\x80", "\x97"}, 4);
    esperada.anadir_pregunta(2, "Misma categoria", {"1", "2", "3", "4"}, 2);
    EXPECT_SAME_BYTES(leer_archivo(ruta("nueva.lib")), bytes_de(esperada, 12349));
}

TEST_F(Preguntas, LaPregunta1025SeRechazaYLosCamposSeConservan) {
    for (int i = 0; i < MAX_PREGUNTAS; ++i) lib.anadir_pregunta(0, "p", {"a", "b", "c", "d"}, 1);
    componer("una mas", {"a", "b", "c", "d"});
    pulsar(f->Button1);
    EXPECT_EQ(log().back(), " > ERROR: no se ha podido anadir la pregunta - LIBRERIA LLENA");
    EXPECT_EQ(lib.num_preguntas, MAX_PREGUNTAS);
    EXPECT_EQ(f->pregunta->texto(), "una mas");
}

TEST_F(Preguntas, SinMemoriaSeAnotaSeVacianLosCamposYNadaMas) {
    lib.usar_reservador([](std::size_t) { return std::unique_ptr<std::byte[]>(); });
    anadir_pregunta("p", {"a", "b", "c", "d"});
    EXPECT_EQ(log().back(), " > ERROR: no se ha podido anadir la pregunta - DENEGADA MEMORIA");
    EXPECT_EQ(f->pregunta->texto(), "");
    EXPECT_EQ(f->respuesta1->texto(), "");
    EXPECT_EQ(lib.num_preguntas, 0);
    EXPECT_FALSE(f->GroupBox6->isEnabled()) << "no question to show";
    EXPECT_TRUE(f->num_pregunta->isHidden());
    EXPECT_FALSE(f->Button3->isEnabled());

    lib.usar_reservador(libreria::reservar_del_sistema);
    anadir_pregunta("ahora si", {"a", "b", "c", "d"});
    EXPECT_TRUE(f->GroupBox6->isEnabled());
    EXPECT_EQ(f->pregunta_edit->texto(), "ahora si");
    EXPECT_EQ(f->num_pregunta->texto(), " > Editando pregunta 1 de 1");
}

TEST_F(Preguntas, UnRegistroConCorrectaFueraDeRangoNoMarcaNinguna) {
    anadir_pregunta("p", {"a", "b", "c", "d"}, 2);
    const_cast<registro_pregunta*>(lib.pregunta_en(0))->correcta = 7;  // as a damaged file could bring
    const_cast<registro_pregunta*>(lib.pregunta_en(0))->categoria = 9;
    pulsar(f->Button12);
    EXPECT_EQ(marcadas_edicion(), "0000");
    EXPECT_EQ(verdes(campos_edicion()), "0000");
    EXPECT_EQ(f->categoria_edit->seleccion(), -1);
    pulsar(f->Button11);
    EXPECT_EQ(lib.pregunta_en(0)->correcta, 7);
}

}  // namespace
