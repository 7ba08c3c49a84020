#!/bin/sh
# Runs the window tests that capture accessibility events where Qt raises them: under a virtual X server,
# with a private session bus on which the AT-SPI bus starts, so that Qt's bridge becomes active (the
# offscreen platform has no bridge and skips these tests). Exits 77 (skipped) when the tools are missing.
#   eventos_en_x.sh QUIZENA_UI_TESTS
for herramienta in xvfb-run xauth dbus-run-session; do
    command -v "$herramienta" >/dev/null 2>&1 || {
        echo "skipped: $herramienta is not installed"
        exit 77
    }
done
# The AT-SPI bus starts when first asked for, which Qt waits for without asking; a desktop session starts
# it at login, and here the address asked for starts it.
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QUIZENA_EXIGIR_EVENTOS=1
exec timeout -k 5 90 xvfb-run -a -s "-nolisten tcp" dbus-run-session -- sh -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
        { echo "skipped: the AT-SPI bus did not start"; exit 77; }
    exec "$0" --gtest_filter="EventosAccesibles.*"' "$1"
