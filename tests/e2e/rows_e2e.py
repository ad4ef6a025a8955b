#!/usr/bin/env python3
"""The window's rows and its copies through the real program, on a private Xvfb.

Each case starts the program afresh:
- a row holding U+0000, pasted into the source pane, goes whole through every game, as the
  command line (slovokrut-cli) transforms it;
- a word longer than the pane, wrapped inside itself, comes back whole from «Расшифровать»
  and from «Угадать» after По-большому, pasted back into the source pane as a user would;
- a Ctrl+C pressed while the window is busy, handled after another program took the
  clipboard, either leaves the copy on the clipboard or shows an error box: never the other
  program's text with no sign.

    rows_e2e.py --program build/main/slovokrut --cli build/cli/slovokrut-cli \\
        --layout main/main.ui [--only NAME...]
"""

import argparse
import pathlib
import signal
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))

from x_display import Failure, log  # noqa: E402
from window_session import Layout, Program, Session, lines_of  # noqa: E402

GAMES = [("Button3", ["template", "-s", "гу"]), ("Button4", ["vowel-echo", "-s", "с"]),
         ("Button5", ["consonant-echo", "-s", "у"]), ("Button6", ["pair-swap"]),
         ("Button7", ["atbash"]), ("Button8", ["vowel-swap"]), ("Button9", ["consonant-swap"])]
# A paste that keeps the window busy for a second or more.
BIG = "над рекой туман\n" * 120000
# The first row of the sample verse after Алф.Инверт.
VERSE_ATBASH = "сяы оъфрх млтяс"
# How long a copy handled late may take to show its outcome: Qt waits five seconds on a
# clipboard owner that never answers, more in the sanitizer build on a loaded machine.
LATE_COPY_TIMEOUT = 60


def cli(path, arguments, text):
    done = subprocess.run([path, *arguments], input=text.encode(), capture_output=True,
                          timeout=60)
    if done.returncode != 0:
        raise Failure(f"slovokrut-cli {' '.join(arguments)}: {done.stderr.decode().strip()}")
    return done.stdout.decode()


def fill_source(session, program, text):
    """Pastes `text` over the whole source pane, as a user would."""
    owner = session.owner("clipboard", text.encode())
    try:
        program.click("RichEdit1", then=("ctrl+a", "ctrl+v"))
        program.check_alive("after the paste")
    finally:
        owner.end()


def output_after(program, button):
    """Empties the output pane, clicks `button` and returns what the pane then holds."""
    program.click("RichEdit2", then=("ctrl+a", "Delete"))
    program.click(button)
    program.check_alive(f"after {button}")
    if program.boxes():
        raise Failure(f"{button} showed an error box")
    return program.read("RichEdit2")


def zero_in_a_row(session, args, layout):
    text = "туман\0туман\n\0\nи\0\0лес\n"
    for button, arguments in GAMES:
        program = Program(session, args.program, layout)
        try:
            fill_source(session, program, text)
            got = output_after(program, button)
        finally:
            program.end()
        expected = cli(args.cli, arguments, text)
        if got != expected:
            raise Failure(f"{button}: the output pane holds {got!r}, not {expected!r}")
        log(f"  {button}: {got!r}")


def wrapped_word(session, args, layout):
    word = "рассветтуманиосень" * 6
    source = f"над {word} и лес\n"
    for decoding, encoding in (("Button3", "Button3"), ("Button5", "Button5"),
                               ("Button10", "Button3")):
        program = Program(session, args.program, layout)
        try:
            fill_source(session, program, source)
            encoded = output_after(program, encoding)
            if len(lines_of(encoded)) < 2:
                raise Failure(f"the pane did not wrap the word: {encoded!r}")
            fill_source(session, program, encoded)
            if decoding != "Button10":
                program.click("CheckBox1")
            decoded = output_after(program, decoding)
        finally:
            program.end()
        if "".join(lines_of(decoded)) != source.rstrip("\n").replace("\n", ""):
            raise Failure(f"{decoding} gave {decoded!r} for the rows of {source!r}")
        log(f"  {decoding}: {len(lines_of(encoded))} rows back as they were")


def late_copy(session, args, layout):
    program = Program(session, args.program, layout)
    big = later = None
    try:
        program.click("Button7")
        program.check_alive("after Button7")
        # The copy's keys wait behind a slow paste; another program takes the clipboard after
        # they were pressed and before the window gets to them.
        big = session.owner("clipboard", BIG.encode())
        program.click("RichEdit1", then=("ctrl+a", "ctrl+v"))
        program.click("RichEdit2", then=("ctrl+a", "ctrl+c"))
        later = session.owner("clipboard", "другая программа".encode())
        deadline = time.monotonic() + LATE_COPY_TIMEOUT
        while time.monotonic() < deadline:
            if program.boxes():
                log("  the window says the copy was not made")
                program.keys("Return")
                return
            held = program.held("clipboard")
            if held is not None and held.startswith(VERSE_ATBASH):
                log("  the copy took the clipboard")
                return
            time.sleep(0.2)
        held = program.held("clipboard")
        raise Failure(f"after {LATE_COPY_TIMEOUT} s the clipboard holds "
                      f"{held[:40] if held else held!r} and no error box showed")
    finally:
        for owner in (big, later):
            if owner is not None:
                owner.end()
        program.end()


CASES = {"a zero character in a row": zero_in_a_row,
         "a word wrapped inside itself": wrapped_word,
         "a copy handled after another program's": late_copy}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True, help="the slovokrut executable")
    parser.add_argument("--cli", required=True, help="slovokrut-cli, the oracle")
    parser.add_argument("--layout", required=True, help="the window's layout, main.ui")
    parser.add_argument("--only", nargs="*", help="run only the cases of these names")
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))

    layout = Layout(args.layout)
    session = Session()
    failed = []
    try:
        for name, case in CASES.items():
            if args.only and name not in args.only:
                continue
            started = time.monotonic()
            try:
                case(session, args, layout)
                log(f"ok     {name} ({time.monotonic() - started:.1f} s)")
            except Failure as e:
                log(f"FAILED {name}: {e}")
                failed.append(name)
    finally:
        session.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
