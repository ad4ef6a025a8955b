"""The window program on a private Xvfb display, driven and read as a person would.

A session is the display with a key for every character the tests type (xlib_calls.py). A
program is one run of the window on it: its controls and their places come from the layout
file, clicks and keys go through xdotool, and what a pane or an edit box holds is read the way
a user would take it elsewhere, by selecting it all and copying. Whether the window has taken
in everything sent to it is asked with pings (settle), so that reading never races the keys
before it.
"""

import itertools
import os
import subprocess
import time
import xml.etree.ElementTree as ElementTree

from clipboard_owner import FailingOwner, Owner
from x_display import Display, Failure, die_with_parent, find_window, log
from xlib_calls import XConnection

# Every character the tests type that the keyboard map lacks: the Russian letters, and some
# from outside code page 1251, one of them outside the Basic Multilingual Plane. Latin letters,
# digits and punctuation are on the map already.
RUSSIAN = "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
OUTSIDE_CP1251 = "☺日本∑≠éä😀"
TYPED = RUSSIAN + OUTSIDE_CP1251 + "«»№—€"

# A command on the largest text takes a few seconds in the sanitizer build, and a paste from a
# clipboard owner that never answers holds the window for Qt's timeout.
ANSWER_TIMEOUT = float(os.environ.get("SLOVOKRUT_E2E_TIMEOUT", "60"))

# How long a strict read waits for a copy the window handles late.
LATE_COPY = 5

# How long a copy waits for the window to take the clipboard from the test's own word. The
# pings of check_alive show that the window has read the copy's keys, not that it has handed
# them to the control: right after a paste of megabytes, in the sanitizer build on a loaded
# machine, the clipboard was read before the window took it. A second copy over a new word
# then lost too, since the late copy's claim carried the time of its keys, earlier than the
# new word's.
COPY_GRACE = float(os.environ.get("SLOVOKRUT_E2E_COPY_GRACE", "2"))

_sentinels = itertools.count(1)


class Control:
    def __init__(self, name, kind, place, shown):
        self.name = name
        self.kind = kind
        self.place = place
        self.shown = shown

    def point(self, across=0.5, down=0.5):
        """A point inside the control, as fractions of its width and height."""
        left, top, width, height = self.place
        return left + int(width * across), top + int(height * down)


class Layout:
    """The components of main.ui: every widget placed in the window's client area, by name,
    in the order of the file, and the tab order."""

    def __init__(self, path):
        root = ElementTree.parse(path).getroot()
        client = root.find(".//widget[@name='ClientArea']")
        if client is None:
            raise Failure(f"{path} has no ClientArea")
        self.controls = {}
        for widget in client.findall("widget"):
            rect = widget.find("property[@name='geometry']/rect")
            name = widget.get("name")
            if rect is None:
                continue
            place = tuple(int(rect.find(key).text) for key in ("x", "y", "width", "height"))
            hidden = widget.find("property[@name='visible']/bool")
            shown = hidden is None or hidden.text != "false"
            self.controls[name] = Control(name, widget.get("class"), place, shown)
        self.tab_order = [stop.text for stop in root.iter("tabstop")
                          if stop.text in self.controls and self.controls[stop.text].shown]

    def shown(self):
        return [c for c in self.controls.values() if c.shown]


class Session:
    def __init__(self):
        self.display = Display()
        self.x = XConnection(self.display.name)
        self.x.type_characters(TYPED)

    @property
    def env(self):
        return self.display.env

    def owner(self, selection, data, target=None):
        return Owner(self.env, selection, data, target, preexec_fn=die_with_parent)

    def failing_owner(self, selection, text, how):
        return FailingOwner(self.env, selection, text, how, preexec_fn=die_with_parent)

    def run(self, *args, check=True):
        return self.display.run(*args, check=check)

    def close(self):
        self.x.close()
        self.display.stop()


class Program:
    """One run of the window program in `session`. With `strict_copies`, a copy of a control
    that leaves the clipboard as it was, with no error box to say so, while a second copy
    brings text, is a failure rather than a note."""

    def __init__(self, session, path, layout, strict_copies=False):
        self.session = session
        self.layout = layout
        self.strict_copies = strict_copies
        self.process = subprocess.Popen([path], env=session.env, stdin=subprocess.DEVNULL,
                                        preexec_fn=die_with_parent)
        self.window = find_window(session.display, self.process)

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()

    def status(self):
        """None while the program runs, otherwise how it ended."""
        code = self.process.poll()
        if code is None:
            return None
        return f"killed by signal {-code}" if code < 0 else f"exit status {code}"

    def check_alive(self, what):
        """Fails unless the program runs and its window answers, having taken in everything
        sent to it, within ANSWER_TIMEOUT."""
        deadline = time.monotonic() + ANSWER_TIMEOUT
        while True:
            ended = self.status()
            if ended is not None:
                raise Failure(f"the program ended ({ended}) {what}")
            if self.session.x.settle(self.window, 1.0):
                return
            if time.monotonic() > deadline:
                raise Failure(f"the window did not answer for {ANSWER_TIMEOUT:.0f} s {what}")

    def xdotool(self, *args):
        return self.session.run("xdotool", *args)

    def click(self, name, button=1, at=(0.5, 0.5), then=()):
        """Clicks the control `name` at its centre, or at the point `at` as fractions of its
        width and height; then presses the keys `then`."""
        x, y = self.layout.controls[name].point(*at)
        # xdotool waits 100 ms after a click unless told otherwise.
        self.xdotool("mousemove", "--window", str(self.window), str(x), str(y),
                     "click", "--delay", "1", str(button),
                     *(("key", "--delay", "2", *then) if then else ()))

    def keys(self, *keys):
        self.xdotool("key", "--delay", "2", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", "4", "--", text)

    def boxes(self):
        """The program's windows shown besides the main one: its error boxes."""
        done = self.session.run("xdotool", "search", "--onlyvisible", "--pid",
                                str(self.process.pid), check=False)
        return [int(w) for w in done.stdout.decode().split() if int(w) != self.window]

    def read(self, name):
        """What the pane or edit box `name` holds, copied as a user copies it: the whole text
        selected. Leaves the control focused with its whole text selected."""
        text = self._copy(name)
        if text is None and self.strict_copies:
            # On a loaded machine the window may answer before it has handled the keys: a
            # copy made late still reaches the clipboard.
            text = self._late_copy()
        if text is None:
            # Nothing copied is an empty control, unless the copy was lost: a second copy
            # tells them apart. A copy that could not take the clipboard says so in an error
            # box, which is closed first.
            said = self.close_boxes()
            text = self._copy(name)
            if text:
                log(f"  (the first copy of {name} left the clipboard as it was"
                    + (", and the window said so)" if said else ")"))
                if self.strict_copies and not said:
                    raise Failure(f"a copy of {name} was lost, and the window did not say so")
        return text or ""

    def _late_copy(self):
        """What a copy handled late puts on the clipboard, within LATE_COPY seconds."""
        deadline = time.monotonic() + LATE_COPY
        while time.monotonic() < deadline:
            if self.boxes():
                return None
            text = self.held("clipboard")
            if text is not None:
                return text
            time.sleep(0.2)
        return None

    def close_boxes(self):
        """Closes the program's error boxes with Enter; returns whether there were any."""
        closed = False
        for _ in range(5):
            if not self.boxes():
                return closed
            closed = True
            self.keys("Return")
            self.check_alive("after an error box was closed")
        raise Failure("an error box does not close")

    def _copy(self, name):
        """The text a copy of the whole of `name` puts on the clipboard; None when the
        clipboard keeps what it held."""
        # While the copy has not been made, the clipboard holds a word of the test's own: a
        # control with nothing to copy leaves it there.
        sentinel = f"nothing copied {next(_sentinels)}"
        owner = self.session.owner("clipboard", sentinel.encode())
        try:
            self.click(name, then=("ctrl+a", "ctrl+c"))
            self.check_alive(f"while {name} was copied")
            done = self._clipboard()
            if done.returncode == 0 and done.stdout.decode() == sentinel and owner.lost(
                    COPY_GRACE):
                log(f"  (the copy of {name} took the clipboard after it was first read)")
                self.check_alive(f"while {name} was copied")
                done = self._clipboard()
        finally:
            owner.end()
        if done.returncode != 0:
            log(f"  (the copy of {name} could not be read: {done.stderr.decode().strip()})")
            return None
        text = done.stdout.decode()
        return None if text == sentinel else text

    def _clipboard(self):
        return self.session.run("xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING",
                                check=False)

    def held(self, selection):
        """The text another program gets from `selection` ("clipboard" or "primary") now;
        None when it has no owner or no text."""
        done = self.session.run("xclip", "-o", "-selection", selection, "-t", "UTF8_STRING",
                                check=False)
        return done.stdout.decode() if done.returncode == 0 else None


def lines_of(text):
    """The lines of a pane's copied text; a final break ends the last line."""
    if not text:
        return []
    lines = text.split("\n")
    if lines[-1] == "":
        lines.pop()
    return lines

