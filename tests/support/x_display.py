"""A private Xvfb display and the window on it, driven with xdotool and xclip as a person
would: for the window's end-to-end tests and its benchmark.

Everything waits by polling with a deadline.
"""

import ctypes
import ctypes.util
import os
import re
import select
import signal
import subprocess
import tempfile
import time
import xml.etree.ElementTree as ElementTree

CAPTION = "Словокрут"

WINDOW_TIMEOUT = 60  # the sanitizer build starts slowly
STEP_TIMEOUT = 20


class Failure(Exception):
    pass


# Xlib's XClientMessageEvent and the XEvent union it is one member of, for the events the
# tests send and read themselves.
CLIENT_MESSAGE = 33


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("client", ClientMessage), ("pad", ctypes.c_long * 24)]


def log(message):
    print(message, flush=True)


def die_with_parent():
    """Runs in a child before exec: the child gets SIGTERM should this script be killed."""
    libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
    pr_set_pdeathsig = 1
    libc.prctl(pr_set_pdeathsig, signal.SIGTERM)


def poll(what, attempt, timeout=STEP_TIMEOUT, interval=0.1):
    """Calls attempt() until it returns something other than None; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        result = attempt()
        if result is not None:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class Display:
    """A private Xvfb server; the display number is the first free one, as Xvfb reports it."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE, preexec_fn=die_with_parent)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while not number.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            ready, _, _ = select.select([read_end], [], [], max(remaining, 0))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                os.close(read_end)
                self.stop()
                raise Failure("Xvfb did not report a display: " + self.errors())
            number += chunk
        os.close(read_end)
        self.name = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env["QT_QPA_PLATFORM"] = "xcb"
        self.runtime = tempfile.TemporaryDirectory(prefix="slovokrut-e2e-")
        self.env["XDG_RUNTIME_DIR"] = self.runtime.name
        log(f"Xvfb runs on {self.name}")

    def errors(self):
        try:
            _, err = self.server.communicate(timeout=5)
            return err.decode(errors="replace")
        except subprocess.TimeoutExpired:
            return ""

    def stop(self):
        if self.server.poll() is None:
            self.server.terminate()
            try:
                self.server.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait()
        if hasattr(self, "runtime"):
            self.runtime.cleanup()

    def run(self, *args, input=None, check=True):
        done = subprocess.run(list(args), env=self.env, input=input, capture_output=True,
                              timeout=STEP_TIMEOUT)
        if check and done.returncode != 0:
            raise Failure(f"{' '.join(args)} failed: {done.stderr.decode(errors='replace')}")
        return done

    def xdotool(self, *args):
        return self.run("xdotool", *args).stdout.decode()

    def clipboard(self):
        """The clipboard as UTF-8 text, or None while nobody offers text there."""
        done = self.run("xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING",
                        check=False)
        return done.stdout.decode() if done.returncode == 0 else None

    def close_window(self, window):
        """Asks the window to close, as its close button does: WM_DELETE_WINDOW."""
        x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        display = x11.XOpenDisplay(self.name.encode())
        if not display:
            raise Failure(f"cannot open {self.name}")
        try:
            event = XEvent()
            event.client.type = CLIENT_MESSAGE
            event.client.window = window
            event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
            event.client.format = 32
            event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
            event.client.data[1] = 0  # CurrentTime
            if not x11.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
                raise Failure("XSendEvent failed")
            x11.XFlush(display)
        finally:
            x11.XCloseDisplay(display)


def places_in(layout, names):
    """Left, top, width and height of each named component, from the layout file.

    The components lie in the client area, which starts at the window's top left corner."""
    places = {}
    for widget in ElementTree.parse(layout).iter("widget"):
        name = widget.get("name")
        rect = widget.find("property[@name='geometry']/rect")
        if name in names and rect is not None:
            places[name] = tuple(int(rect.find(key).text)
                                 for key in ("x", "y", "width", "height"))
    missing = [name for name in names if name not in places]
    if missing:
        raise Failure(f"{layout} places no {', '.join(missing)}")
    return places


def centre(place):
    left, top, width, height = place
    return str(left + width // 2), str(top + height // 2)


def click(display, window, place):
    display.xdotool("mousemove", "--window", str(window), *centre(place), "click", "1")


def copy_pane(display, window, place):
    """Clicks into a pane, selects all and copies, as a person would; returns the clipboard."""
    click(display, window, place)
    display.xdotool("key", "ctrl+a", "ctrl+c")
    return display.clipboard()


def find_window(display, program):
    def attempt():
        if program.poll() is not None:
            raise Failure(f"the program ended with status {program.returncode} before its "
                          "window appeared")
        done = display.run("xdotool", "search", "--onlyvisible", "--name",
                           "^" + re.escape(CAPTION) + "$", check=False)
        found = done.stdout.decode().split()
        return int(found[0]) if found else None

    window = poll(f'a window captioned "{CAPTION}"', attempt, timeout=WINDOW_TIMEOUT)
    name = display.xdotool("getwindowname", str(window)).rstrip("\n")
    if name != CAPTION:
        raise Failure(f'the window is captioned "{name}", not "{CAPTION}"')
    log(f'window {window} captioned "{name}"')
    return window
