#!/usr/bin/env python3
"""Start-up of the editor against the minimal Qt program, as whole processes on the offscreen platform; and,
for information, the minimal program with one label (MINIMO --etiqueta), which draws text as the editor does,
and with plain Qt widgets like the editor's window (MINIMO --controles).

Runs the four programs in turn (after one unmeasured run of each, so that all find the libraries and the
font cache in memory) and writes, for each, the wall time from start to exit and the peak resident memory of
every run as JSON.

    medir_arranque.py EDITOR MINIMO RONDAS SALIDA.json
"""
import json
import os
import subprocess
import sys
import tempfile
import time


def ejecutar(orden, carpeta):
    """One run: wall seconds and peak resident kilobytes. Exits on a run that fails."""
    entorno = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    entorno.setdefault("XDG_RUNTIME_DIR", carpeta)
    inicio = time.perf_counter()
    proceso = subprocess.Popen(orden, cwd=carpeta, env=entorno,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, estado, uso = os.wait4(proceso.pid, 0)
    segundos = time.perf_counter() - inicio
    errores = proceso.stderr.read().decode(errors="replace")
    proceso.stderr.close()
    if estado != 0:
        sys.exit(f"{' '.join(orden)} failed (wait status {estado}): {errores.strip()}")
    return segundos, uso.ru_maxrss


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    editor, minimo, rondas, salida = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    programas = {"editor": [editor], "minimo": [minimo], "etiqueta": [minimo, "--etiqueta"],
                 "controles": [minimo, "--controles"]}
    resultados = {nombre: {"segundos": [], "memoria_kb": []} for nombre in programas}
    with tempfile.TemporaryDirectory(prefix="quizena-arranque-") as carpeta:
        for programa in programas.values():
            ejecutar(programa, carpeta)
        for ronda in range(rondas):
            # Turning which goes first keeps a slow moment of the machine from landing on one side only.
            orden = list(programas.items())
            orden = orden[ronda % len(orden):] + orden[:ronda % len(orden)]
            for nombre, programa in orden:
                segundos, memoria = ejecutar(programa, carpeta)
                resultados[nombre]["segundos"].append(segundos)
                resultados[nombre]["memoria_kb"].append(memoria)
    with open(salida, "w") as archivo:
        json.dump(resultados, archivo, indent=2)


if __name__ == "__main__":
    main()
