#!/usr/bin/env python3
"""Pastes into the real window program from every kind of X clipboard, on a private Xvfb.

Each case starts the program afresh, puts the caret at the end of a pane (or selects the
whole text of an edit box), leaves the clipboard or the primary selection in one state and
pastes with Ctrl+V, Shift+Insert or the middle button. The window must live on and hold what
it held, with the pasted text added only when that text could be read whole. An owner that
never answers must show the busy cursor while the window waits, and the keys typed meanwhile
must arrive.

    paste_e2e.py --program build/main/slovokrut --layout main/main.ui [--only NAME...]
"""

import argparse
import collections
import pathlib
import signal
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))

from clipboard_owner import png_picture  # noqa: E402
from x_display import Failure, log  # noqa: E402
from window_session import Layout, Program, Session  # noqa: E402

BIG = ("над рекой туман, рассвет, " * 3 + "\n") * 18000  # about 1.4 million characters
TYPED_WHILE_WAITING = "abc"
# The busy cursor shows for as long as Qt waits on the owner, some seconds from when the
# window takes the key, which a loaded machine may delay.
BUSY_TIMEOUT = 20


def pane_text(text):
    """A plain text as a pane holds it and gives it back: every line ending is one break."""
    return text.replace("\r\n", "\n").replace("\r", "\n")


# offer: what the selection holds when the paste comes, by kind:
#   none       nobody holds it
#   text       UTF-8 text, `data`
#   picture    only image/png
#   formats    `data`, from an owner that ends when asked for it, after giving its formats
#   halfway    `data`, from an owner that ends after giving the first piece of it
#   ends       `data`, from an owner that ends right after giving it
#   silent     `data`, from an owner that never answers, ended after the paste
# outcome: "kept" (the text as it was), "added" (the pasted text at the caret), "whole or
# nothing" (one of the two), "typed" (as it was, and the keys typed while the window waited).
Case = collections.namedtuple("Case", "name control way offer data outcome")

CASES = [
    Case("source pane, nothing copied, Ctrl+V", "RichEdit1", "ctrl+v", "none", "", "kept"),
    Case("source pane, nothing copied, Shift+Insert", "RichEdit1", "shift+Insert", "none", "",
         "kept"),
    Case("source pane, no primary selection, middle button", "RichEdit1", "middle", "none", "",
         "kept"),
    Case("output pane, nothing copied, Ctrl+V", "RichEdit2", "ctrl+v", "none", "", "kept"),
    Case("edit box, nothing copied, Ctrl+V", "Edit1", "ctrl+v", "none", "", "kept"),
    Case("edit box, nothing copied, Shift+Insert", "Edit2", "shift+Insert", "none", "", "kept"),
    Case("edit box, no primary selection, middle button", "Edit3", "middle", "none", "",
         "kept"),
    Case("source pane, only a picture", "RichEdit1", "ctrl+v", "picture", "", "kept"),
    Case("edit box, only a picture", "Edit8", "ctrl+v", "picture", "", "kept"),
    Case("source pane, empty text", "RichEdit1", "ctrl+v", "text", "", "kept"),
    Case("source pane, a short text", "RichEdit1", "ctrl+v", "text", "туман ☺", "added"),
    Case("source pane, CRLF line endings", "RichEdit1", "ctrl+v", "text", "раз\r\nдва\r\n",
         "added"),
    Case("edit box, a short text", "Edit9", "ctrl+v", "text", "туман ☺", "added"),
    Case("source pane, 1.4 million characters", "RichEdit1", "ctrl+v", "text", BIG, "added"),
    Case("source pane, owner ends after giving its formats", "RichEdit1", "ctrl+v", "formats",
         "туман", "kept"),
    Case("source pane, owner ends halfway through its text", "RichEdit1", "ctrl+v", "halfway",
         BIG, "kept"),
    Case("source pane, owner ends right after giving its text", "RichEdit1", "ctrl+v", "ends",
         BIG, "whole or nothing"),
    Case("middle button, owner ends after giving its formats", "RichEdit1", "middle",
         "formats", "туман", "kept"),
    Case("edit box, owner ends after giving its formats", "Edit1", "ctrl+v", "formats",
         "туман", "kept"),
    Case("edit box, owner ends halfway through its text", "Edit1", "ctrl+v", "halfway", BIG,
         "kept"),
    Case("source pane, owner never answers", "RichEdit1", "ctrl+v", "silent", "туман",
         "typed"),
    Case("edit box, owner never answers", "Edit2", "ctrl+v", "silent", "туман", "typed"),
]


def offer(session, selection, case):
    """Leaves `selection` as the case wants it; returns the owner to end afterwards."""
    if case.offer == "none":
        session.owner(selection, b"-").end()
        return None
    if case.offer == "picture":
        return session.owner(selection, png_picture(), target="image/png")
    if case.offer in ("formats", "halfway"):
        return session.failing_owner(selection, case.data, case.offer)
    owner = session.owner(selection, case.data.encode())
    if case.offer == "ends":
        owner.end_after(1)
    elif case.offer == "silent":
        owner.stop()
    return owner


def check_case(session, program_path, layout, case):
    program = Program(session, program_path, layout)
    owner = None
    try:
        before = program.read(case.control)
        pane = layout.controls[case.control].kind == "TRichEdit"
        if pane:
            program.keys("ctrl+End")
        selection = "primary" if case.way == "middle" else "clipboard"
        owner = offer(session, selection, case)
        idle = session.x.cursor()
        if case.way == "middle":
            program.click(case.control, button=2)
        else:
            program.keys(case.way)
        if case.outcome == "typed":
            deadline = time.monotonic() + BUSY_TIMEOUT
            while session.x.cursor() == idle:
                if time.monotonic() > deadline:
                    raise Failure(f"no busy cursor within {BUSY_TIMEOUT} s of the paste")
                time.sleep(0.05)
            program.type(TYPED_WHILE_WAITING)
        program.check_alive("after the paste")
        if owner is not None:
            owner.end()
            owner = None
            program.check_alive("after the clipboard's owner ended")
        after = program.read(case.control)
    finally:
        if owner is not None:
            owner.end()
        program.end()

    # A pane's caret was at the end; an edit box had its whole text selected.
    added = before + pane_text(case.data) if pane else pane_text(case.data)
    typed = before + TYPED_WHILE_WAITING if pane else TYPED_WHILE_WAITING
    allowed = {"kept": [before], "added": [added], "whole or nothing": [before, added],
               "typed": [typed]}[case.outcome]
    if after not in allowed:
        raise Failure(f"{case.control} holds {shown(after)}; it should hold "
                      + " or ".join(shown(text) for text in allowed))


def shown(text):
    """A text as a failure message quotes it: short ones whole, long ones by their ends."""
    if len(text) <= 80:
        return repr(text)
    return f"{len(text)} characters, {text[:30]!r} … {text[-30:]!r}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True, help="the slovokrut executable")
    parser.add_argument("--layout", required=True, help="the window's layout, main.ui")
    parser.add_argument("--only", nargs="*", help="run only the cases of these names")
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))

    layout = Layout(args.layout)
    cases = [c for c in CASES if not args.only or c.name in args.only]
    session = Session()
    failed = []
    try:
        for case in cases:
            started = time.monotonic()
            try:
                check_case(session, args.program, layout, case)
                log(f"ok     {case.name} ({time.monotonic() - started:.1f} s)")
            except Failure as e:
                log(f"FAILED {case.name}: {e}")
                failed.append(case.name)
    finally:
        session.close()
    if failed:
        log(f"{len(failed)} of {len(cases)} cases failed")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
