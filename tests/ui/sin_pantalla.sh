#!/bin/sh
# The editor started with no display named anywhere, or with one that cannot be reached: one line on
# stderr, a nonzero status, no crash. On a platform without a display server Qt reports by itself.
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

# A platform that is not a display server's is left to Qt, named either way: Qt's own report, not ours.
for salida in "$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=ninguna "$editor" 2>&1 >/dev/null)" \
    "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$editor" -platform ninguna 2>&1 >/dev/null)"; do
    printf '%s\n' "$salida"
    case $salida in
        *"quizena: no se puede abrir la pantalla"*) echo "la plataforma ninguna no es de pantalla"; exit 1 ;;
        *'platform plugin "ninguna"'*) ;;
        *) echo "falta el informe de Qt"; exit 1 ;;
    esac
done
