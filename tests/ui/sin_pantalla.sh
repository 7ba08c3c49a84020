#!/bin/sh
# The editor started with no display named anywhere, or with one that cannot be reached: one line on
# stderr, a nonzero status, no crash.
editor=$1
for pantalla in "" ":97"; do
    if [ -z "$pantalla" ]; then
        salida=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$editor" 2>&1 >/dev/null)
    else
        salida=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$pantalla" "$editor" 2>&1 >/dev/null)
    fi
    estado=$?
    lineas=$(printf '%s\n' "$salida" | wc -l)
    printf '%s\n' "$salida"
    [ "$estado" -ne 0 ] || { echo "estado $estado: se esperaba distinto de 0"; exit 1; }
    [ "$estado" -lt 128 ] || { echo "estado $estado: el programa se ha abortado"; exit 1; }
    [ "$lineas" -eq 1 ] || { echo "se esperaba una sola linea"; exit 1; }
    case $salida in
        "quizena: no se puede abrir la pantalla: "*) ;;
        *) echo "mensaje inesperado"; exit 1 ;;
    esac
done
