#!/usr/bin/env python3
"""Times the window on big texts the way a user meets it, on a private Xvfb display.

    bench/main/user_view.py [--program build-release/main/slovokrut] [--only NAME...]

For each case a fresh program is started; its source pane is filled by pasting (Ctrl+V) and,
where the case is a command, the command's button is clicked. A time runs from the key or
the click until the pane's text, selected and copied (Ctrl+A, Ctrl+C), comes back through
the clipboard: what a user waits for before the result can be used. "copy" is the time the
same copy takes once the window is idle, which every time includes.
"""

import argparse
import os
import subprocess
import sys
import threading
import time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
from x_display import (Display, Failure, click, die_with_parent, find_window,  # noqa: E402
                        places_in)

COMMAND_TIMEOUT = 600
SETTLE = 3
SENTINEL = "nothing copied yet"


# Every component a case clicks, pastes into or copies from.
CLICKED = ("RichEdit1", "RichEdit2", "Edit1", "Edit2", "Button1", "Button3", "Button7")
PLACES = places_in(os.path.join(ROOT, "main", "main.ui"), CLICKED)


def short_rows(count):
    return "".join(f"та мама мыла {i % 1000:3}\n" for i in range(count))


def verse_rows(count):
    verse = ["над рекой туман, рассвет:", "тихо спит осенний лес,",
             "и над ним, как белый след,", "тает Млечный путь небес."]
    return "".join(verse[i % 4] + "\n" for i in range(count))


class Window:
    def __init__(self, display, program):
        self.display = display
        self.program = subprocess.Popen([program], env=display.env, stdin=subprocess.DEVNULL,
                                        preexec_fn=die_with_parent)
        self.id = find_window(display, self.program)

    def close(self):
        if self.program.poll() is None:
            self.program.kill()
            self.program.wait()

    def click(self, name):
        click(self.display, self.id, PLACES[name])

    def offer(self, text):
        """Puts `text` on the clipboard; the xclip returned serves it until someone else
        takes the clipboard over, and then ends."""
        server = subprocess.Popen(["xclip", "-i", "-quiet", "-selection", "clipboard"],
                                  env=self.display.env, stdin=subprocess.PIPE,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        server.stdin.write(text.encode())
        server.stdin.close()
        # It says so once it holds the clipboard.
        if not server.stderr.readline().startswith(b"Waiting for selection requests"):
            raise Failure("xclip did not take the clipboard")
        threading.Thread(target=server.stderr.read, daemon=True).start()
        return server

    def clipboard(self):
        done = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                              env=self.display.env, capture_output=True,
                              timeout=COMMAND_TIMEOUT)
        return done.stdout.decode() if done.returncode == 0 else None

    def copy_back(self, pane, server):
        """Selects and copies `pane`; once the program has taken the clipboard over from
        `server`, which it does when it gets to the copy, returns what it copied."""
        self.click(pane)
        self.display.xdotool("key", "ctrl+a", "ctrl+c")
        try:
            server.wait(timeout=COMMAND_TIMEOUT)
        except subprocess.TimeoutExpired:
            server.kill()
            raise Failure(f"{pane} was never copied") from None
        return self.clipboard()

    def paste_into(self, place, text):
        """Pastes `text` over what a pane or a box holds; returns what it then holds."""
        server = self.offer(text)
        self.click(place)
        self.display.xdotool("key", "ctrl+a", "ctrl+v")
        copied = self.copy_back(place, server)
        if copied is None or copied.rstrip("\n") != text.rstrip("\n"):
            raise Failure(f"{place} did not take the pasted text")
        return copied


def timed(work):
    start = time.monotonic()
    result = work()
    return time.monotonic() - start, result


def paste_case(display, program, text):
    window = Window(display, program)
    try:
        seconds, _ = timed(lambda: window.paste_into("RichEdit1", text))
        copy, _ = timed(lambda: window.copy_back("RichEdit1", window.offer(SENTINEL)))
        return seconds, copy
    finally:
        window.close()


def command_case(display, program, text, button, complete, boxes=()):
    window = Window(display, program)
    try:
        window.paste_into("RichEdit1", text)
        for box, typed in boxes:
            window.paste_into(box, typed)
        # A user takes a moment to reach the button; the pane lays the pasted text out
        # meanwhile.
        time.sleep(SETTLE)

        def run():
            # The clipboard must not change while the command runs, since find and replace
            # pastes what it holds: the copy of the output pane is queued behind the click,
            # and the clipboard is only read until it brings the whole result.
            server = window.offer(SENTINEL)
            window.click(button)
            window.click("RichEdit2")
            window.display.xdotool("key", "ctrl+a", "ctrl+c")
            deadline = time.monotonic() + COMMAND_TIMEOUT
            while time.monotonic() < deadline:
                result = window.clipboard()
                if result is not None and result != SENTINEL and complete(result):
                    server.wait(timeout=COMMAND_TIMEOUT)
                    return result
                time.sleep(0.02)
            server.kill()
            raise Failure(f"{button} never left its whole result")

        seconds, _ = timed(run)
        copy, _ = timed(lambda: window.copy_back("RichEdit2", window.offer(SENTINEL)))
        return seconds, copy
    finally:
        window.close()


def rows_of(count, first):
    return lambda text: text.count("\n") >= count and text.startswith(first)


def replaced(find_count, replacement, left):
    return lambda text: text.count(replacement) >= find_count and left not in text


# The first row of short_rows() after Алф.Инверт and after По-большому with "гу".
ATBASH_FIRST = "мя тятя тдуя   0\n"
TEMPLATE_FIRST = "тага магамага мыгылага   0\n"

CASES = [
    ("paste 20,000 short rows", lambda d, p: paste_case(d, p, short_rows(20000))),
    ("Алф.Инверт, 8,000 rows",
     lambda d, p: command_case(d, p, short_rows(8000), "Button7", rows_of(8000, ATBASH_FIRST))),
    ("Алф.Инверт, 20,000 rows",
     lambda d, p: command_case(d, p, short_rows(20000), "Button7", rows_of(20000, ATBASH_FIRST))),
    ("Алф.Инверт, 50,000 rows",
     lambda d, p: command_case(d, p, short_rows(50000), "Button7", rows_of(50000, ATBASH_FIRST))),
    ("По-большому, 20,000 rows",
     lambda d, p: command_case(d, p, short_rows(20000), "Button3", rows_of(20000, TEMPLATE_FIRST))),
]
for n in (2000, 4000, 8000, 50000):
    CASES.append((f"та → ляй, {n:,} occurrences",
                  lambda d, p, n=n: command_case(d, p, short_rows(n), "Button1",
                                                 replaced(n, "ляй", "та"))))
CASES.append(("а → я, 10,000 verse rows",
              lambda d, p: command_case(d, p, verse_rows(10000), "Button1",
                                        lambda t: t.count("\n") >= 10000 and "а" not in t,
                                        boxes=(("Edit1", "а"), ("Edit2", "я")))))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=os.path.join(ROOT, "build-release", "main",
                                                          "slovokrut"))
    parser.add_argument("--only", nargs="*", help="cases whose name contains one of these")
    parser.add_argument("--skip", nargs="*", default=[], help="cases to leave out, likewise")
    args = parser.parse_args()

    display = Display()
    try:
        print(f"{'case':<34}{'time':>9}{'copy':>8}")
        for name, case in CASES:
            if args.only and not any(o in name for o in args.only):
                continue
            if any(s in name for s in args.skip):
                continue
            seconds, copy = case(display, args.program)
            print(f"{name:<34}{seconds:>8.2f}s{copy:>7.2f}s", flush=True)
    except Failure as e:
        print(f"FAILED: {e}")
        return 1
    finally:
        display.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
