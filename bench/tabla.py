#!/usr/bin/env python3
"""Prints the benchmark results as one table: each measurement, its baseline, the ratio, the goal, and
whether the goal is met.

    tabla.py NUCLEO.json VENTANA.json ARRANQUE.json IMPORTACION.json

NUCLEO and VENTANA are Google Benchmark JSON reports with median aggregates; ARRANQUE is what
medir_arranque.py writes, IMPORTACION what medir_importacion.py writes. Exits with status 1 when a measurement is missing or reported an error.
"""
import json
import re
import statistics
import sys

# Handlers must stay well inside one frame of a 60 Hz screen: the handler alone within half of it, leaving
# the other half to the layout and repaint it causes, and the two together within the frame.
MEDIO_FOTOGRAMA_S = 0.008
FOTOGRAMA_S = 0.016

# (measurement, its benchmark, baseline, the baseline's benchmark, largest ratio allowed or None)
NUCLEO = [
    ("escribir_libreria, full library (fopen + write + fflush + fsync + fclose)",
     "escribir_libreria_completa",
     "one fwrite of the same bytes + fflush + fsync + fclose", "fwrite_fflush_fsync", 1.2),
    ("escribir_libreria, full library (as above)", "escribir_libreria_completa",
     "one fwrite of the same bytes + fclose, no fsync (for information)", "fwrite_sin_fsync", None),
    ("leer_libreria, full library (fopen + read + fclose)", "leer_libreria_completa/en_cache",
     "one fread of the whole file + fclose", "fread_completo/en_cache", 1.2),
    ("the same batched reads with each record's fields copied into a record, no decoding (the least a"
     " reader into these records does)", "copiar_a_registros",
     "one fread of the whole file + fclose (for information)", "fread_completo/en_cache", None),
    ("leer_libreria, full library, file not in the page cache", "leer_libreria_completa/desde_disco",
     "one fread of the whole file, not in the page cache (for information)", "fread_completo/desde_disco",
     None),
]

# (handler, benchmark name, full size, smallest size): the smallest library where the handler does its work.
MANEJADORES = [
    ('"Cargar libreria" (Button5Click)', "cargar_libreria", 1024, 1),
    ('"Anadir pregunta" (Button1Click)', "anadir_pregunta", 1023, 1),
    ('">" (Button10Click)', "siguiente_pregunta", 1024, 2),
    ('"Aplicar" (Button11Click)', "aplicar_cambios", 1024, 1),
    ("anotar_info", "anotar_info", 10000, 0),
]
UNIDAD_MANEJADORES = {"anotar_info": ("log line", "log lines")}
# Baselines that are not simply the handler at a smaller size.
BASE_MANEJADORES = {"anotar_info": "same on a new window's log"}
RAZON_MANEJADORES = 2.0

RAZON_TIEMPO_ARRANQUE = 1.3
RAZON_MEMORIA_ARRANQUE = 1.2

# quizena-lib's import of a file: at most 5 times as long as reading the same bytes, and at most 4
# times the input's size in memory above the program's own base (its peak on a one-row file).
IMPORTACIONES = [("csv", "10 MB CSV of bad rows"), ("json", "1 MB one-line JSON, a problem in every question"),
                 ("gift", "10 MB GIFT bank that fits, --skip-unfit"),
                 ("moodlexml", "10 MB Moodle XML bank that fits, --skip-unfit"),
                 ("gift_hostil", "64 MiB GIFT bank of 3.9 million questions, refused")]
RAZON_TIEMPO_IMPORTACION = 5.0
RAZON_MEMORIA_IMPORTACION = 4.0

SEGUNDOS_POR_UNIDAD = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def medianas(ruta):
    """Median real time in seconds of every benchmark in a report, by name without its run options."""
    with open(ruta) as archivo:
        informe = json.load(archivo)
    resultado = {}
    for medida in informe["benchmarks"]:
        nombre = re.sub(r"/(manual_time|iterations:\d+|repeats:\d+)", "", medida["run_name"])
        if medida.get("error_occurred"):
            sys.exit(f"{nombre}: {medida.get('error_message', 'failed')}")
        if medida.get("aggregate_name") == "median":
            resultado[nombre] = medida["real_time"] * SEGUNDOS_POR_UNIDAD[medida["time_unit"]]
    return resultado


def tiempo(segundos):
    for unidad, escala in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if segundos >= escala:
            return f"{segundos / escala:.3g} {unidad}"
    return f"{segundos / 1e-9:.3g} ns"


def buscar(resultados, nombre):
    if nombre not in resultados:
        sys.exit(f"no result for benchmark {nombre}")
    return resultados[nombre]


def filas_nucleo(resultados):
    for medida, nombre, base, nombre_base, maxima in NUCLEO:
        valor, valor_base = buscar(resultados, nombre), buscar(resultados, nombre_base)
        razon = valor / valor_base
        objetivo = f"<= {maxima}x" if maxima else "-"
        cumplido = ("yes" if razon <= maxima else "NO") if maxima else "info"
        yield medida, tiempo(valor), base, tiempo(valor_base), razon, objetivo, cumplido


def cuantos(numero, nombre):
    singular, plural = UNIDAD_MANEJADORES.get(nombre, ("question", "questions"))
    return f"{numero} {singular if numero == 1 else plural}"


def filas_manejadores(resultados):
    for manejador, nombre, lleno, minimo in MANEJADORES:
        for sufijo, que, limite in (("", "handler alone", MEDIO_FOTOGRAMA_S),
                                    ("+eventos", "with the layout and repaint it causes", FOTOGRAMA_S)):
            valor = buscar(resultados, f"{nombre}{sufijo}/{lleno}")
            valor_base = buscar(resultados, f"{nombre}{sufijo}/{minimo}")
            razon = valor / valor_base
            cumplido = razon <= RAZON_MANEJADORES and valor <= limite
            yield (f"{manejador}, {cuantos(lleno, nombre)}, {que}", tiempo(valor),
                   BASE_MANEJADORES.get(nombre, f"same at {cuantos(minimo, nombre)}"), tiempo(valor_base), razon,
                   f"<= {RAZON_MANEJADORES}x and <= {tiempo(limite)}", "yes" if cumplido else "NO")


def filas_arranque(ruta):
    with open(ruta) as archivo:
        arranque = json.load(archivo)
    editor, minimo = arranque["editor"], arranque["minimo"]
    rondas = len(editor["segundos"])
    for clave, que, maxima, formato in (
        ("segundos", "wall time", RAZON_TIEMPO_ARRANQUE, tiempo),
        ("memoria_kb", "peak memory", RAZON_MEMORIA_ARRANQUE, lambda kb: f"{kb / 1024:.1f} MB"),
    ):
        valor, valor_base = statistics.median(editor[clave]), statistics.median(minimo[clave])
        razon = valor / valor_base
        yield (f"start-up until the window is exposed, {que} (median of {rondas})", formato(valor),
               "minimal Qt Widgets program, one empty window", formato(valor_base), razon, f"<= {maxima}x",
               "yes" if razon <= maxima else "NO")
    # How much of that is the toolkit drawing text at all (the minimal window with one label), how much any Qt
    # program with the editor's controls pays (plain widgets), and what is left that is the editor's own.
    comparaciones = (
        (arranque["etiqueta"], "minimal Qt window with one label", minimo,
         "minimal program, one empty window (for information)"),
        (arranque["controles"], "plain Qt window with the editor's controls", minimo,
         "minimal program, one empty window (for information)"),
        (editor, "start-up until the window is exposed", arranque["controles"],
         "plain Qt window with the editor's controls (for information)"),
    )
    for medidas, nombre, base, nombre_base in comparaciones:
        for clave, que, formato in (("segundos", "wall time", tiempo),
                                    ("memoria_kb", "peak memory", lambda kb: f"{kb / 1024:.1f} MB")):
            valor, valor_base = statistics.median(medidas[clave]), statistics.median(base[clave])
            yield (f"{nombre}, {que} (median of {rondas})", formato(valor), nombre_base, formato(valor_base),
                   valor / valor_base, "-", "info")
    # Whole-process times on a shared machine come in bursts of delay; the fastest runs show the work alone.
    rapido, rapido_base = min(editor["segundos"]), min(minimo["segundos"])
    yield (f"start-up until the window is exposed, fastest of {rondas} runs", tiempo(rapido),
           "minimal program, fastest run (for information)", tiempo(rapido_base), rapido / rapido_base, "-",
           "info")


def filas_importacion(ruta):
    with open(ruta) as archivo:
        importacion = json.load(archivo)
    base_kb = statistics.median(importacion["base"]["memoria_kb"])
    for clave, que in IMPORTACIONES:
        medidas = importacion[clave]
        rondas = len(medidas["importar"]["segundos"])
        valor, valor_base = (statistics.median(medidas[n]["segundos"]) for n in ("importar", "leer"))
        yield (f"quizena-lib import, {que}, wall time (median of {rondas})", tiempo(valor),
               "reading the same bytes into memory", tiempo(valor_base), valor / valor_base,
               f"<= {RAZON_TIEMPO_IMPORTACION}x", "yes" if valor / valor_base <= RAZON_TIEMPO_IMPORTACION else "NO")
        entrada_kb = medidas["bytes"] / 1024
        sobre_base_kb = statistics.median(medidas["importar"]["memoria_kb"]) - base_kb
        razon = sobre_base_kb / entrada_kb
        yield (f"quizena-lib import, {que}, peak memory above its base of {base_kb / 1024:.1f} MB",
               f"{sobre_base_kb / 1024:.1f} MB", "the input's size", f"{entrada_kb / 1024:.1f} MB", razon,
               f"<= {RAZON_MEMORIA_IMPORTACION}x", "yes" if razon <= RAZON_MEMORIA_IMPORTACION else "NO")


def imprimir(filas):
    cabecera = ("Measurement", "Value", "Baseline", "Baseline value", "Ratio", "Goal", "Met")
    texto = [cabecera] + [(m, v, b, vb, f"{r:.2f}", o, c) for m, v, b, vb, r, o, c in filas]
    anchos = [max(len(fila[i]) for fila in texto) for i in range(len(cabecera))]
    def linea(fila):
        return "| " + " | ".join(celda.ljust(ancho) for celda, ancho in zip(fila, anchos)) + " |"
    print(linea(cabecera))
    print("|" + "|".join("-" * (ancho + 2) for ancho in anchos) + "|")
    for fila in texto[1:]:
        print(linea(fila))
    con_objetivo = [fila for fila in filas if fila[6] != "info"]
    cumplidos = sum(fila[6] == "yes" for fila in con_objetivo)
    print(f"\n{cumplidos} of {len(con_objetivo)} goals met.")


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    nucleo, ventana = medianas(sys.argv[1]), medianas(sys.argv[2])
    filas = (list(filas_nucleo(nucleo)) + list(filas_manejadores(ventana)) + list(filas_arranque(sys.argv[3])) +
             list(filas_importacion(sys.argv[4])))
    imprimir(filas)


if __name__ == "__main__":
    main()
