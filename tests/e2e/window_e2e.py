#!/usr/bin/env python3
"""Drives the real window program on a private Xvfb display as a person would.

The window must appear with its caption; Button3 must append the sample verse, transformed by
the core, to the output pane; Button1 must leave the replacement text on the system clipboard,
where another program (xclip) reads it; closing the window must end the process with status 0.
Where the components are is read from the window's layout file.

    window_e2e.py --program build/main/slovokrut --transform build/tests/e2e/transform_stdin \
        --layout main/main.ui

Everything waits by polling with a deadline; Xvfb and the program are always stopped.
"""

import argparse
import ctypes
import ctypes.util
import os
import re
import select
import signal
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

CAPTION = "Словокрут"

CLICKED = ("RichEdit1", "RichEdit2", "Button1", "Button3")

# The presets of the boxes the two buttons read.
SYLLABLE_OF_BUTTON3 = "гу"
FIND_TEXT = "та"
REPLACEMENT = "ляй"

WINDOW_TIMEOUT = 60  # the sanitizer build starts slowly
STEP_TIMEOUT = 20


class Failure(Exception):
    pass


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

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                        ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                        ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

        class Event(ctypes.Union):
            _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]

        display = x11.XOpenDisplay(self.name.encode())
        if not display:
            raise Failure(f"cannot open {self.name}")
        try:
            event = Event()
            event.client.type = 33  # ClientMessage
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


def lines_of(text):
    """A pane's lines as its copy gives them; a final paragraph break ends the last line."""
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return lines


def expected_insertion(transform, mode, syllable, verse):
    done = subprocess.run([transform, str(mode), syllable.encode("cp1251")],
                          input="".join(line + "\n" for line in verse).encode("cp1251"),
                          capture_output=True, timeout=STEP_TIMEOUT)
    if done.returncode != 0:
        raise Failure("the core refused the verse: " + done.stderr.decode(errors="replace"))
    return lines_of(done.stdout.decode("cp1251"))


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


def check(display, program, transform, places):
    window = find_window(display, program)

    # The source pane's sample verse, as the pane holds it.
    verse = lines_of(poll("the source pane's text on the clipboard",
                          lambda: copy_pane(display, window, places["RichEdit1"]) or None))
    if len(verse) != 4 or not all(verse):
        raise Failure(f"the source pane should hold four lines of verse, not {verse!r}")
    log("source pane: " + " / ".join(verse))

    expected = expected_insertion(transform, 1, SYLLABLE_OF_BUTTON3, verse)
    click(display, window, places["Button3"])
    seen = []

    def output_is_expected():
        text = copy_pane(display, window, places["RichEdit2"])
        seen.append(text)
        return True if text is not None and lines_of(text) == expected else None

    try:
        poll("Button3's lines in the output pane", output_is_expected)
    except Failure as e:
        raise Failure(f"{e}: expected {expected!r}, the pane holds {seen[-1]!r}") from None
    log("output pane after Button3: " + " / ".join(expected))

    click(display, window, places["Button1"])
    try:
        poll(f'"{REPLACEMENT}" on the clipboard',
             lambda: True if display.clipboard() == REPLACEMENT else None)
    except Failure as e:
        raise Failure(f"{e}: the clipboard holds {display.clipboard()!r}") from None
    log(f'clipboard after Button1: "{REPLACEMENT}"')

    # The output pane now holds the verse afresh with every find text replaced; no
    # replacement here forms a new occurrence, so one scan from the left gives the result.
    replaced = [re.sub(re.escape(FIND_TEXT), REPLACEMENT, line, flags=re.IGNORECASE)
                for line in verse]
    text = copy_pane(display, window, places["RichEdit2"])
    if text is None or lines_of(text) != replaced:
        raise Failure(f"after Button1 the output pane should hold {replaced!r}, not {text!r}")
    log("output pane after Button1: " + " / ".join(replaced))

    display.close_window(window)
    try:
        status = program.wait(timeout=STEP_TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure("the program still runs after its window was closed") from None
    if status != 0:
        raise Failure(f"the program ended with status {status} after its window was closed")
    log("closed; exit status 0")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True, help="the slovokrut executable")
    parser.add_argument("--transform", required=True, help="the transform_stdin helper")
    parser.add_argument("--layout", required=True, help="the window's layout, main.ui")
    args = parser.parse_args()

    # ctest stops a test that runs too long with SIGTERM: clean up then, too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))

    try:
        places = places_in(args.layout, CLICKED)
    except (Failure, OSError, ElementTree.ParseError) as e:
        log(f"FAILED: {e}")
        return 1
    display = Display()
    program = None
    try:
        program = subprocess.Popen([args.program], env=display.env, stdin=subprocess.DEVNULL,
                                   preexec_fn=die_with_parent)
        check(display, program, args.transform, places)
    except Failure as e:
        log(f"FAILED: {e}")
        return 1
    finally:
        if program is not None and program.poll() is None:
            program.kill()
            program.wait()
        display.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
