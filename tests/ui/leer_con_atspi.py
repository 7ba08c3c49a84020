#!/usr/bin/env python3
"""The editor as a screen-reader user meets it, over the real accessibility bus.

Starts a virtual X server, a private session D-Bus (whose AT-SPI bus and registry start on demand) and the
editor, then works the window through AT-SPI alone: reads every showing control's role and name, creates
a library with key presses only (Tab to a control, as heard by its name, then Return or typing), and reads
the log's lines back, checking that each new line was announced. Exits 77 (skipped) when the X server or
the accessibility bus cannot be had here; every process it starts is ended, whatever happens.

    leer_con_atspi.py QUIZENA_PROGRAM
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
WHOLE_RUN_SECONDS = 90  # the inner run is killed after this; CTest's own timeout is above it
STEP_SECONDS = 15  # any one wait: the editor to appear, a line to be logged, the focus to arrive


def skip(reason):
    print(f"skipped: {reason}")
    sys.exit(SKIPPED)


def end_group(process):
    """Ends a process started in its own session and everything it started there."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            return
        try:
            process.wait(timeout=3)
        except subprocess.TimeoutExpired:
            continue
        if sig == signal.SIGTERM:
            # The leader is gone; anything it left in its group goes too.
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        return


# ---- outer: the X server and the session bus ----


X_SERVER_LOG = tempfile.TemporaryFile()


def start_x_server():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=X_SERVER_LOG, start_new_session=True)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + STEP_SECONDS
    os.set_blocking(read_end, False)
    while not number.endswith(b"\n") and time.monotonic() < deadline and server.poll() is None:
        try:
            number += os.read(read_end, 16)
        except BlockingIOError:
            time.sleep(0.05)
    os.close(read_end)
    if not number.strip():
        end_group(server)
        return None, None
    return server, ":" + number.decode().strip()


def outer(program):
    for tool in ("Xvfb", "dbus-run-session", "dbus-send"):
        if shutil.which(tool) is None:
            skip(f"{tool} is not installed")
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        skip("python3-pyatspi is not installed")
    server, display = start_x_server()
    if server is None:
        skip("the virtual X server did not start")
    inner_run = None
    try:
        env = dict(os.environ, DISPLAY=display)
        for variable in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY"):
            env.pop(variable, None)
        inner_run = subprocess.Popen(
            ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), "--inner", program],
            env=env, start_new_session=True)
        try:
            status = inner_run.wait(timeout=WHOLE_RUN_SECONDS)
        except subprocess.TimeoutExpired:
            print(f"FAIL: the run took more than {WHOLE_RUN_SECONDS} s and was stopped")
            status = 1
        if status not in (0, SKIPPED):
            X_SERVER_LOG.seek(0)
            x_status = "running" if server.poll() is None else f"ended with status {server.returncode}"
            print(f"the X server on {display}: {x_status}; its messages:\n{X_SERVER_LOG.read().decode(errors='replace')}")
        return status
    finally:
        if inner_run is not None:
            end_group(inner_run)
        end_group(server)


# ---- inner: on the private session bus ----


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def accessibility_bus_ready():
    reply = subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.a11y.Bus.GetAddress"], capture_output=True, text=True, timeout=STEP_SECONDS)
    return reply.returncode == 0 and "unix:" in reply.stdout


class Keyboard:
    """Key presses as the X server gets them from a keyboard (the XTest extension), and the pointer, whose
    window takes them while no window manager gives the focus."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
        self.x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                    ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        check(self.display, "the X display cannot be opened for the keyboard")

    def press(self, keysym):
        code = self.x11.XKeysymToKeycode(self.display, keysym)
        check(code != 0, f"no key gives the symbol {keysym:#x}")
        for down in (1, 0):
            self.xtest.XTestFakeKeyEvent(self.display, code, down, 0)
        self.x11.XFlush(self.display)

    def focus_window_at(self, x, y):
        """Points at a window and gives it the keyboard, as a window manager does with the window clicked."""
        self.xtest.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        root = self.x11.XDefaultRootWindow(self.display)
        child, ignored_window = ctypes.c_ulong(), ctypes.c_ulong()
        ignored = [ctypes.c_int() for _ in range(4)]
        mask = ctypes.c_uint()
        self.x11.XQueryPointer(self.display, root, ctypes.byref(ignored_window), ctypes.byref(child),
                               *[ctypes.byref(value) for value in ignored], ctypes.byref(mask))
        check(child.value != 0, "no window under the pointer")
        self.x11.XSetInputFocus(self.display, child, 1, 0)  # RevertToPointerRoot, CurrentTime
        self.x11.XFlush(self.display)

    def close(self):
        self.x11.XCloseDisplay(self.display)


class Screen:
    """What a screen reader has of the editor: its accessible tree, the key presses it can send and the
    events it hears."""

    def __init__(self, pyatspi, GLib, keyboard):
        self.pyatspi = pyatspi
        self.keyboard = keyboard
        self.context = GLib.MainContext.default()
        self.added_to_log = []
        pyatspi.Registry.registerEventListener(self.heard, "object:children-changed:add")
        self.application = self.wait_for(self.find_application, "the editor in the accessibility tree")
        self.window = self.wait_for(self.find_window, "the editor's window")
        self.activate_window()

    def activate_window(self):
        """Without a window manager no window is made active when it opens, nor again when a dialog over it
        closes: the pointer's window is given the keyboard, as a window manager would."""
        extents = self.window.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        self.keyboard.focus_window_at(extents.x + extents.width // 2, extents.y + extents.height // 2)
        self.wait_for(lambda: self.window.getState().contains(self.pyatspi.STATE_ACTIVE), "the window to be active")

    def heard(self, event):
        if event.source is not None and event.source.name == "Informacion":
            child = event.any_data
            self.added_to_log.append(child.name if child is not None else None)

    def pump(self):
        while self.context.iteration(False):
            pass

    def wait_for(self, look, what):
        deadline = time.monotonic() + STEP_SECONDS
        while time.monotonic() < deadline:
            self.pump()
            try:
                found = look()
            except Exception:  # the tree is changing under us; look again
                found = None
            if found:
                return found
            time.sleep(0.1)
        raise Failure(f"waited {STEP_SECONDS} s for {what}")

    def find_application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is not None and application.name.lower().startswith("quizena"):
                return application
        return None

    def find_window(self):
        """The editor's window: the application's top level with the editor's title (a plain top-level
        widget, which Qt reports as a filler)."""
        for index in range(self.application.childCount):
            top_level = self.application.getChildAtIndex(index)
            if top_level is not None and "Quizena" in top_level.name:
                return top_level
        return None

    def find(self, root, role, name=None, description=None):
        for accessible in self.walk(root):
            if accessible.getRole() == role and (name is None or accessible.name == name) and (
                    description is None or accessible.description == description):
                return accessible
        return None

    def walk(self, root):
        pending = [root]
        while pending:
            accessible = pending.pop()
            yield accessible
            if accessible.getRole() != self.pyatspi.ROLE_LIST:  # list entries are read apart
                pending.extend(accessible.getChildAtIndex(i) for i in range(accessible.childCount))

    def showing_controls(self):
        states = self.pyatspi
        for accessible in self.walk(self.window):
            state = accessible.getState()
            if accessible is not self.window and state.contains(states.STATE_SHOWING) and (
                    state.contains(states.STATE_FOCUSABLE) or accessible.getRole() in (
                        states.ROLE_LABEL, states.ROLE_IMAGE, states.ROLE_PANEL, states.ROLE_GROUPING)):
                yield accessible

    def key(self, keysym):
        self.keyboard.press(keysym)
        time.sleep(0.05)
        self.pump()

    def type(self, text):
        for character in text:
            self.key(ord(character))

    def focused(self, accessible):
        return accessible.getState().contains(self.pyatspi.STATE_FOCUSED)

    def tab_to(self, accessible, what):
        """Tab until the control has the focus, as a user tabs until the reader names it."""
        for _ in range(60):
            if self.focused(accessible):
                return
            self.key(0xFF09)  # Tab
            time.sleep(0.05)
        raise Failure(f"Tab never reached {what}")

    @staticmethod
    def text_of(field):
        text = field.queryText()
        return text.getText(0, text.characterCount)

    def log_lines(self):
        log = self.find(self.window, self.pyatspi.ROLE_LIST, "Informacion")
        return [log.getChildAtIndex(i).name for i in range(log.childCount)]

    def wait_for_line(self, line):
        try:
            self.wait_for(lambda: self.log_lines() and self.log_lines()[-1] == line, f"the log line {line!r}")
        except Failure as failure:
            raise Failure(f"{failure}; the log reads {self.log_lines()[-3:]}") from None


RETURN = 0xFF0D


def check_names(screen):
    """Every showing control has a role and a name; a drop-down list, named by its value, is labelled."""
    a = screen.pyatspi
    unnamed = []
    for control in screen.showing_controls():
        if control.getRole() == a.ROLE_COMBO_BOX:
            labels = [relation for relation in control.getRelationSet()
                      if relation.getRelationType() == a.RELATION_LABELLED_BY]
            if not labels or labels[0].getTarget(0).name != "Categoria":
                unnamed.append(f"{control.getRoleName()} without its label")
        elif control.getRole() == a.ROLE_LABEL:
            continue  # a label reads what it shows, and a blank one (an outcome not yet given) shows nothing
        elif not control.name.strip() or control.getRole() in (a.ROLE_UNKNOWN, a.ROLE_FILLER):
            unnamed.append(f"{control.getRoleName()} {control.name!r}")
    check(not unnamed, f"controls a screen reader cannot tell: {unnamed}")
    for role, name in ((a.ROLE_TEXT, "Pregunta"), (a.ROLE_TEXT, "Respuesta 4"), (a.ROLE_TEXT, "Nueva categoria"),
                       (a.ROLE_PUSH_BUTTON, "Elegir archivo"), (a.ROLE_RADIO_BUTTON, "Respuesta 1 correcta"),
                       (a.ROLE_LIST, "Lista de categorias"), (a.ROLE_LIST, "Informacion")):
        check(screen.find(screen.window, role, name) is not None, f"no {name!r} of role {role}")
    correct = screen.find(screen.window, a.ROLE_RADIO_BUTTON, "Respuesta 1 correcta", "")
    check(correct.getState().contains(a.STATE_CHECKED), "the correct answer is not heard as checked")


def create_library(screen):
    a = screen.pyatspi
    new_library = screen.find(screen.window, a.ROLE_PANEL, "Crear nueva libreria") or screen.find(
        screen.window, a.ROLE_GROUPING, "Crear nueva libreria")
    check(new_library is not None, "no group \"Crear nueva libreria\"")
    screen.tab_to(screen.find(new_library, a.ROLE_PUSH_BUTTON, "Elegir archivo"), "\"Elegir archivo\"")
    screen.key(RETURN)
    dialog = screen.wait_for(lambda: screen.find(screen.application, a.ROLE_DIALOG), "the save dialog")
    name_field = screen.wait_for(
        lambda: next((x for x in screen.walk(dialog) if x.getRole() == a.ROLE_TEXT and screen.focused(x)), None),
        "the focus in the dialog's name field")
    screen.type("nueva")  # the dialog opens in the editor's working folder
    screen.wait_for(lambda: screen.text_of(name_field) == "nueva", "the name typed into the dialog")
    screen.key(RETURN)
    screen.wait_for(lambda: screen.find(screen.application, a.ROLE_DIALOG) is None, "the dialog to close")
    screen.activate_window()

    screen.tab_to(screen.find(screen.window, a.ROLE_PUSH_BUTTON, "Crear archivo"), "\"Crear archivo\"")
    screen.key(RETURN)
    screen.wait_for_line(" > INFO: Ya se pueden anadir categorias y preguntas'")
    category = screen.find(screen.window, a.ROLE_TEXT, "Nueva categoria")
    screen.wait_for(lambda: screen.focused(category), "the focus on \"Nueva categoria\" after the file")
    screen.type("historia")
    screen.key(RETURN)
    screen.wait_for_line(" > Anadida nueva categoria: 'historia'")

    for name, text in (("Pregunta", "capital"), ("Respuesta 1", "roma"), ("Respuesta 2", "paris"),
                       ("Respuesta 3", "lima"), ("Respuesta 4", "oslo")):
        screen.tab_to(screen.find(screen.window, a.ROLE_TEXT, name, ""), repr(name))
        screen.type(text)
    screen.tab_to(screen.find(screen.window, a.ROLE_PUSH_BUTTON, "Anadir pregunta"), "\"Anadir pregunta\"")
    screen.key(RETURN)
    screen.wait_for_line(" > Anadida pregunta a la categoria de: '")
    question = screen.find(screen.window, a.ROLE_TEXT, "Pregunta", "")
    screen.wait_for(lambda: screen.focused(question), "the focus on \"Pregunta\" after the question")

    finish = [button for button in screen.walk(screen.window) if button.getRole() == a.ROLE_PUSH_BUTTON
              and button.name == "Finalizar archivo" and button.getState().contains(a.STATE_SHOWING)]
    check(len(finish) == 1, "not one showing \"Finalizar archivo\"")
    screen.tab_to(finish[0], "\"Finalizar archivo\"")
    screen.key(RETURN)
    screen.wait_for_line(" > TERMINADO: El archivo se ha creado correctamente")


def inner(program):
    if not accessibility_bus_ready():
        skip("the accessibility bus did not start on the private session bus")
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import GLib
    import pyatspi

    folder = tempfile.mkdtemp(prefix="quizena-atspi-")
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    editor = subprocess.Popen([program], cwd=folder, env=env, start_new_session=True)
    keyboard = None
    try:
        keyboard = Keyboard()
        try:
            screen = Screen(pyatspi, GLib, keyboard)
        except Failure:
            if editor.poll() is not None:
                raise Failure(f"the editor ended with status {editor.returncode}") from None
            raise
        check_names(screen)
        before = len(screen.added_to_log)
        create_library(screen)
        lines = screen.log_lines()
        check(lines[-1] == " > TERMINADO: El archivo se ha creado correctamente",
              f"the log's last line read back: {lines[-1]!r}")
        screen.wait_for(lambda: lines[-1] in screen.added_to_log[before:], "the last line's announcement")
        with open(os.path.join(folder, "nueva.lib"), "rb") as library:
            content = library.read()
        check(all(text in content for text in (b"historia", b"capital", b"roma", b"oslo")),
              "nueva.lib lacks the category or the question typed")
        print(f"read back through AT-SPI: {len(lines)} log lines, the last {lines[-1]!r}")
        return 0
    except Failure as failure:
        print(f"FAIL: {failure}")
        return 1
    finally:
        if keyboard is not None:
            keyboard.close()
        end_group(editor)
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--inner":
        sys.exit(inner(sys.argv[2]))
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(outer(os.path.abspath(sys.argv[1])))
