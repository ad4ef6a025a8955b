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
import pathlib
import re
import signal
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from x_display import (STEP_TIMEOUT, Display, Failure, click, copy_pane,  # noqa: E402
                       die_with_parent, find_window, log, places_in, poll)

CLICKED = ("RichEdit1", "RichEdit2", "Button1", "Button3")

# The presets of the boxes the two buttons read.
SYLLABLE_OF_BUTTON3 = "гу"
FIND_TEXT = "та"
REPLACEMENT = "ляй"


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
