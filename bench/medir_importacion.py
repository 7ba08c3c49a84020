#!/usr/bin/env python3
"""quizena-lib's import, as whole processes: a 10 MB CSV of bad rows, a 1 MB one-line JSON with a problem in
every question, a 10 MB GIFT bank and a 10 MB Moodle XML bank whose questions all have the game's shape
(imported with --skip-unfit: the first 1,024 are written, the others listed), and the 64 MiB GIFT bank of
one-line questions that is refused past its 100,000th question; each against a program that only reads the
same bytes into memory the way import does. Also measures the import of a one-row CSV, whose peak memory is
the program's own base.

Runs each pair alternately (after one unmeasured run of each) and writes the wall time and peak resident
memory of every run as JSON.

    medir_importacion.py QUIZENA_LIB LEER_ENTRADA RONDAS SALIDA.json
"""
import json
import os
import subprocess
import sys
import tempfile
import time

CABECERA = "category,question,answer1,answer2,answer3,answer4,correct\r\n"


def csv_malo(bytes_objetivo):
    """Rows whose correct answer is out of range, up to the size asked for."""
    fila = "Cine,Color del cielo?,Azul,Rojo,Verde,Gris,7\r\n"
    return CABECERA + fila * ((bytes_objetivo - len(CABECERA)) // len(fila))


def json_malo(bytes_objetivo):
    """One line: questions that each carry an unknown key."""
    pregunta = '{"question": "q", "answers": ["a", "b", "c", "d"], "correct": 1, "x": 0}'
    cuantas = (bytes_objetivo - 20) // (len(pregunta) + 2)
    return '{"questions": [' + ", ".join([pregunta] * cuantas) + "]}"


def gift_apto(bytes_objetivo):
    """Multiple-choice questions with feedback, under ten categories, up to the size asked for."""
    partes, tamano, n = [], 0, 0
    while tamano < bytes_objetivo:
        if n % 6000 == 0:
            partes.append(f"$CATEGORY: $course$/top/Tema {n // 6000 + 1}\n\n")
        partes.append(f"// pregunta {n}\n::P{n}:: Cual es la respuesta numero {n}? {{\n"
                      f"\t=Respuesta buena {n}#Bien hecho\n\t~Respuesta mala A#No\n"
                      f"\t~Respuesta mala B#No\n\t~Respuesta mala C#No\n}}\n\n")
        tamano += len(partes[-1])
        n += 1
    return "".join(partes)


def moodlexml_apto(bytes_objetivo):
    """Multiple-choice questions with feedback, under ten categories, up to the size asked for."""
    partes, tamano, n = ['<?xml version="1.0" encoding="UTF-8"?>\n<quiz>\n'], 0, 0
    respuesta = ('    <answer fraction="{}" format="html"><text>{}</text>'
                 '<feedback format="html"><text>{}</text></feedback></answer>\n')
    while tamano < bytes_objetivo:
        if n % 2000 == 0:
            partes.append('  <question type="category"><category><text>$course$/top/Tema '
                          f'{n // 2000 + 1}</text></category></question>\n')
        partes.append(f'  <question type="multichoice">\n    <name><text>P{n}</text></name>\n'
                      f'    <questiontext format="html"><text><![CDATA[<p>Cual es la respuesta numero {n}?</p>]]>'
                      '</text></questiontext>\n    <single>true</single>\n' +
                      respuesta.format(100, f"Respuesta buena {n}", "Bien hecho") +
                      "".join(respuesta.format(0, f"Respuesta mala {letra}", "No") for letra in "ABC") +
                      "  </question>\n")
        tamano += len(partes[-1])
        n += 1
    return "".join(partes) + "</quiz>\n"


def gift_hostil(bytes_exactos):
    """One-line questions up to exactly the size asked for (the largest import file): refused past the
    100,000th question."""
    pregunta = "q {=a ~b ~c ~d}\n\n"
    gift = pregunta * (bytes_exactos // len(pregunta))
    return gift + "\n" * (bytes_exactos - len(gift))


def ejecutar(orden, estado_esperado):
    """One run: wall seconds and peak resident kilobytes. Exits on an unexpected exit status.

    The peak memory comes from GNU time: a child of this Python process would count Python's own memory,
    which it holds until it starts the program."""
    with tempfile.NamedTemporaryFile("r") as medida:
        inicio = time.perf_counter()
        estado = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", medida.name] + orden,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        segundos = time.perf_counter() - inicio
        if estado != estado_esperado:
            sys.exit(f"{' '.join(orden)}: exit status {estado}, not {estado_esperado}")
        return segundos, int(medida.read().split()[-1])


def medir(ordenes, rondas):
    """Alternates the commands (each a name, the command and its expected status) round after round."""
    resultados = {nombre: {"segundos": [], "memoria_kb": []} for nombre, _, _ in ordenes}
    for _, orden, esperado in ordenes:
        ejecutar(orden, esperado)
    for ronda in range(rondas):
        orden_de_ronda = ordenes if ronda % 2 == 0 else list(reversed(ordenes))
        for nombre, orden, esperado in orden_de_ronda:
            segundos, memoria = ejecutar(orden, esperado)
            resultados[nombre]["segundos"].append(segundos)
            resultados[nombre]["memoria_kb"].append(memoria)
    return resultados


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    programa, leer, rondas, salida = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    resultado = {}
    with tempfile.TemporaryDirectory(prefix="quizena-importacion-") as carpeta:
        entradas = {"csv": ("malas.csv", csv_malo(10 * 1000 * 1000)),
                    "json": ("larga.json", json_malo(1000 * 1000)),
                    "gift": ("banco.gift", gift_apto(10 * 1000 * 1000)),
                    "moodlexml": ("banco.xml", moodlexml_apto(10 * 1000 * 1000)),
                    "gift_hostil": ("enorme.gift", gift_hostil(64 << 20)),
                    "base": ("una.csv", CABECERA + "Cine,q,a,b,c,d,1\r\n")}
        for clave, (nombre, texto) in entradas.items():
            ruta = os.path.join(carpeta, nombre)
            with open(ruta, "w", newline="") as archivo:
                archivo.write(texto)
            entradas[clave] = ruta
        resultado["base"] = medir([("importar", [programa, "import", entradas["base"], "-o", os.devnull], 0)],
                                  rondas)["importar"]
        # The options and the exit status of each import: refused (1), or written with questions left out (3).
        importaciones = {"csv": ([], 1), "json": ([], 1), "gift": (["--skip-unfit"], 3),
                         "moodlexml": (["--skip-unfit"], 3), "gift_hostil": (["--skip-unfit"], 1)}
        for clave, (opciones, estado) in importaciones.items():
            ruta = entradas[clave]
            orden = [programa, "import", ruta, "-o", os.path.join(carpeta, "x.lib")] + opciones
            medidas = medir([("importar", orden, estado), ("leer", [leer, ruta], 0)], rondas)
            medidas["bytes"] = os.path.getsize(ruta)
            resultado[clave] = medidas
    with open(salida, "w") as archivo:
        json.dump(resultado, archivo, indent=2)


if __name__ == "__main__":
    main()
