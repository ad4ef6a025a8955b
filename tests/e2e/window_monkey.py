#!/usr/bin/env python3
"""A monkey for the window: random user actions on the real program, on a private Xvfb.

Each step is one thing a user does, drawn at random: a click on any control of the layout,
typing (Russian, Latin, characters outside code page 1251, text that looks like markup) into a
pane or an edit box, a paste with Ctrl+V, Shift+Insert or the middle button while the clipboard
has no owner, holds empty text, a short text, megabytes, only a picture, the window's own copy,
or an owner that ends before, while or right after it gives its text, or never answers;
selecting and deleting; Tab, Enter
and Space; resizing the window and restoring it. After each step the window must answer, any
error box must be one the step may show (it is then closed, by Enter, Esc, Space or its close
button), and the source pane must hold what the steps made it hold. After a command button,
the output pane must hold the core's result of the source rows (monkey_oracles.py).

Every step draws from a generator seeded with the run's seed and the step's number, so a seed
and a count of steps replay a run. A run ends after a number of steps and the next starts a
fresh program with a new seed; each run prints its seed, and a failure prints the line that
keeps it in the folder of seeds. Every seed there is replayed first, then new runs go on for
--seconds (MONKEY_SECONDS, 60 by default).

With --loaded (or MONKEY_LOADED=1) the machine is kept busy for the whole run (stress-ng on
four processors), megabyte pastes into the panes are drawn eight times as often, and every
copy is strict: one that leaves the clipboard as it was with no error box to say so fails the
run. It is off in CI, where it would double the monkey's time.

    window_monkey.py --program build/main/slovokrut --cli build/cli/slovokrut-cli \\
        --layout main/main.ui --seeds tests/e2e/monkey_seeds [--seconds S] [--seed N --steps K]
        [--loaded]
"""

import argparse
import os
import pathlib
import random
import signal
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))

from clipboard_owner import png_picture  # noqa: E402
from monkey_oracles import (ORACLES, PANE_LIMIT, Core, NoOracle, pane_text,  # noqa: E402
                            shown, units)
from x_display import Failure, die_with_parent, log  # noqa: E402
from window_session import OUTSIDE_CP1251, RUSSIAN, Layout, Program, Session  # noqa: E402

STEPS_PER_RUN = 150
PANES = ("TRichEdit", "QTextEdit")
BOXES = ("TEdit", "QLineEdit")
BUTTONS = ("TButton", "QPushButton")
TOGGLES = ("QCheckBox", "TCheckBox", "QRadioButton")
SOURCE, OUTPUT = "RichEdit1", "RichEdit2"
DESIGNED_SIZE = (788, 482)

LATIN = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
PUNCTUATION = " .,;:!?-()'\"/"
MARKUP = ["<b>x</b>", "<img src=x.png>", "&lt;", "<h1>", "&", "<a href=x>ссылка</a>"]
# Megabytes: one paste that fits the source pane, one that does not.
BIG = ("над рекой туман, рассвет, тихо спит осенний лес\n" * 30000)[:1_400_000]
TOO_BIG = ("и над ним, как белый след, тает Млечный путь\n" * 60000)[:2_500_000]


def words(rng, length, breaks=False):
    """A random text of about `length` characters, mostly Russian."""
    parts = []
    while sum(map(len, parts)) < length:
        pick = rng.random()
        if pick < 0.55:
            parts.append("".join(rng.choice(RUSSIAN) for _ in range(rng.randint(1, 8))))
        elif pick < 0.75:
            parts.append("".join(rng.choice(LATIN) for _ in range(rng.randint(1, 6))))
        elif pick < 0.85:
            parts.append(rng.choice(OUTSIDE_CP1251))
        elif pick < 0.9:
            parts.append(rng.choice(MARKUP))
        elif breaks and pick < 0.97:
            parts.append(rng.choice(["\n", "\r\n", "\r", "\t", "\x01"]))
        else:
            parts.append(rng.choice(PUNCTUATION))
        parts.append(" " if rng.random() < 0.7 else "")
    return "".join(parts)[:length] or "а"


def common_start(a, b):
    """Length of the longest start `a` and `b` share."""
    low, high = 0, min(len(a), len(b))
    while low < high:
        middle = (low + high + 1) // 2
        if a[:middle] == b[:middle]:
            low = middle
        else:
            high = middle - 1
    return low


def inserted_somewhere(old, new, text):
    """`new` is `old` with `text` inserted at some place."""
    if len(new) != len(old) + len(text):
        return False
    start = common_start(old, new)
    end = common_start(old[::-1], new[::-1])
    # new = old[:i] + text + old[i:]: the start old[:i] and the end old[i:] are shared.
    return any(new[i:i + len(text)] == text and new[i + len(text):] == old[i:]
               for i in range(max(0, len(old) - end), min(start, len(old)) + 1))


class Expect:
    """What a step may leave: the source pane's possible texts (or a test of the text) and
    whether an error box shows ("no", "yes" or "maybe")."""

    def __init__(self, source, box="no", test=None, what=""):
        self.source = source
        self.box = box
        self.test = test
        self.what = what

    def allows(self, text):
        if self.test is not None:
            return self.test(text)
        return text in self.source


class Run:
    def __init__(self, session, args, layout, core, seed):
        self.session = session
        self.args = args
        self.layout = layout
        self.core = core
        self.seed = seed
        self.program = Program(session, args.program, layout, strict_copies=args.loaded)
        self.owners = []
        shown_controls = layout.shown()
        self.panes = [c.name for c in shown_controls if c.kind in PANES]
        self.boxes = [c.name for c in shown_controls if c.kind in BOXES]
        self.buttons = [c.name for c in shown_controls if c.kind in BUTTONS]
        self.toggles = [c.name for c in shown_controls if c.kind in TOGGLES]
        self.clickable = [c.name for c in shown_controls]
        known = {t for oracle in ORACLES.values() for t in getattr(oracle, "when_checked", {})}
        self.unknown_toggles = [t for t in self.toggles if t not in known]
        self.checked = set()
        self.source = self.program.read(SOURCE)
        self.output = None  # not known until read
        self.step_number = 0

    def end(self):
        for owner in self.owners:
            owner.end()
        self.owners = []
        self.program.end()

    # --- the steps ---------------------------------------------------------------------

    def step(self, number):
        self.step_number = number
        rng = random.Random(f"{self.seed}:{number}")
        kinds = [(self.click, 25), (self.type, 20), (self.paste, 22), (self.delete, 10),
                 (self.tab_and_key, 10), (self.resize, 4)]
        action = rng.choices([k for k, _ in kinds], [w for _, w in kinds])[0]
        expect = action(rng)
        self.check(expect, rng)
        for owner in self.owners:
            owner.end()
        self.owners = []

    def click(self, rng):
        name = rng.choice(self.clickable)
        kind = self.layout.controls[name].kind
        if kind in BUTTONS:
            return self.command(name, lambda: self.program.click(name), f"click {name}")
        self.say(f"click {name}")
        self.program.click(name)
        return self.after_other(name)

    def after_other(self, name):
        """What a click or a key leaves on a control that is not a command button."""
        kind = self.layout.controls[name].kind
        if kind in TOGGLES:
            self.checked ^= {name}
        if kind in PANES or kind in BOXES:
            return Expect([self.source])
        # A control without an oracle: the window must live on and keep the source.
        self.output = None
        return Expect([self.source], box="maybe")

    def place(self, rng, name):
        """Clicks into a pane or a box and puts the caret at its end or its start, or selects
        it all; returns which."""
        where = rng.choice(["end", "start", "all"])
        self.program.click(name)
        self.program.keys({"end": "ctrl+End", "start": "ctrl+Home", "all": "ctrl+a"}[where])
        return where

    def typed_into_source(self, where, text):
        """The source pane's text after `text` is typed at `where`, one key at a time: a key
        that would take the pane past its limit is refused."""
        before, after = {"end": (self.source, ""), "start": ("", self.source),
                         "all": ("", "")}[where]
        for character in text:
            if units(before) + units(after) + 1 > PANE_LIMIT:
                continue
            before += character
        return before + after

    def type(self, rng):
        name = rng.choice(self.panes + self.boxes)
        text = words(rng, rng.randint(1, 14))
        lines = text.split("\n") if name in self.panes else [text]
        where = self.place(rng, name)
        self.say(f"type {shown(text)} into {name} at its {where}")
        for i, line in enumerate(lines):
            if i:
                self.program.keys("Return")
            if line:
                self.program.type(line)
        if name == OUTPUT:
            self.output = None
        if name != SOURCE:
            return Expect([self.source])
        return Expect([self.typed_into_source(where, text)])

    def offer(self, rng, selection, target):
        """Leaves the clipboard or the primary selection in a random state for a paste into
        `target`; returns the text the paste must insert (None for none), and whether it may
        come or not (the owner ends while it is read) or come after a wait with nothing (the
        owner never answers).

        Megabytes go to the panes only, which hold 2 Mi characters at most and take about a
        second for a command on that much. An edit box has no limit, and a single line of
        megabytes takes it seconds for every key (more than a minute in the sanitizer build),
        which the monkey would report as a window that stopped answering."""
        into_box = target in self.boxes
        big = 0 if into_box else 8 if self.args.loaded else 1
        state = rng.choices(["none", "empty", "short", "big", "too big", "picture", "own",
                             "ends", "formats", "halfway", "silent"],
                            [10, 6, 40, big, 0 if into_box else 1, 6, 10, 4, 2, 2, 2])[0]
        if state == "own":
            name = rng.choice(self.boxes if into_box else self.panes + self.boxes)
            text = self.program.read(name)
            if name == SOURCE:
                self.source = text
            # Reading selects the whole text, which is then the primary selection too. An
            # empty control selects nothing, and the primary stays the last selection made,
            # mostly the source pane's whole text as the check after the step before read it.
            self.say(f"  the {selection}: the window's own copy of {name}, {shown(text)}")
            if selection == "primary" and not text:
                text = self.program.held(selection)
                self.say("  which selects nothing: the primary still holds "
                         + (shown(text) if text is not None else "no text"))
            return text, "whole"
        data = {"empty": "", "big": BIG, "too big": TOO_BIG}.get(state)
        if data is None:
            data = words(rng, rng.randint(1, 60), breaks=True)
        if state == "none":
            self.session.owner(selection, b"-").end()
            self.say(f"  the {selection}: no owner")
            return None, "whole"
        if state == "picture":
            self.owners.append(self.session.owner(selection, png_picture(), "image/png"))
            self.say(f"  the {selection}: only a picture")
            return None, "whole"
        if state in ("formats", "halfway"):
            self.owners.append(self.session.failing_owner(selection, data, state))
            self.say(f"  the {selection}: {shown(data)}, its owner ends "
                     + ("when asked for it" if state == "formats" else "halfway through it"))
            return None, "whole"
        owner = self.session.owner(selection, data.encode())
        self.owners.append(owner)
        if state == "ends":
            owner.end_after(1)
            self.say(f"  the {selection}: {shown(data)}, its owner ends once it has given it")
            return data, "whole or nothing"
        if state == "silent":
            owner.stop()
            self.say(f"  the {selection}: {shown(data)}, its owner never answers")
            return None, "silent"
        self.say(f"  the {selection}: {shown(data)}")
        return data, "whole"

    def paste(self, rng):
        name = rng.choice(self.panes * 2 + self.boxes)
        way = rng.choice(["ctrl+v", "shift+Insert", "middle"])
        self.say(f"paste into {name} with {way}")
        # What the window offers is read from it first: reading moves the focus.
        if way == "middle":
            data, comes = self.offer(rng, "primary", name)
            self.program.click(name, button=2)
            where = "somewhere"
        else:
            data, comes = self.offer(rng, "clipboard", name)
            where = self.place(rng, name)
            self.program.keys(way)
        typed = ""
        if comes == "silent":
            # The keys typed while the window waits arrive after it.
            typed = words(rng, 3).replace("\n", " ")
            self.program.type(typed)
        if name == OUTPUT:
            self.output = None
        if name != SOURCE:
            return Expect([self.source], box="maybe" if name in self.panes else "no")
        old = self.source
        text = pane_text(data) if data else ""
        if where == "somewhere":
            if typed:
                return Expect(None, test=lambda new: inserted_somewhere(old, new, typed))
            if not text:
                return Expect([old])
            if units(old) + units(text) > PANE_LIMIT:
                return Expect([old], box="yes" if comes == "whole" else "maybe")
            # A text that fits and comes whole is in the pane once the window answers again:
            # the paste has run to its end before.
            return Expect(None, test=lambda new: (comes != "whole" and new == old)
                          or inserted_somewhere(old, new, text))
        if typed:
            return Expect([self.typed_into_source(where, typed)])
        pasted = {"end": old + text, "start": text + old, "all": text}[where]
        if not text:
            return Expect([old])
        if units(pasted) > PANE_LIMIT:
            return Expect([old], box="yes" if comes == "whole" else "maybe")
        return Expect([pasted] if comes == "whole" else [old, pasted])

    def delete(self, rng):
        name = rng.choice(self.panes * 2 + self.boxes)
        how = rng.choice(["all", "back", "forward"])
        count = rng.randint(1, 8)
        self.program.click(name)
        if how == "all":
            self.say(f"select all of {name} and delete it")
            self.program.keys("ctrl+a", "Delete")
        elif how == "back":
            self.say(f"{count} times BackSpace at the end of {name}")
            self.program.keys("ctrl+End", *["BackSpace"] * count)
        else:
            self.say(f"select {count} characters at the start of {name} and delete them")
            self.program.keys("ctrl+Home", *["shift+Right"] * count, "Delete")
        if name == OUTPUT:
            self.output = None
        if name != SOURCE:
            return Expect([self.source])
        left = {"all": "", "back": self.source[:max(len(self.source) - count, 0)],
                "forward": self.source[count:]}[how]
        return Expect([left])

    def tab_and_key(self, rng):
        order = self.layout.tab_order
        count = rng.randint(1, len(order))
        key = rng.choice(["Return", "space", None])
        focused = order[count % len(order)]
        what = f"Tab {count} times from {SOURCE} to {focused}, then {key or 'nothing'}"

        def keys():
            # Away from the centre, where reading the pane clicked last: a second click there
            # would be a double click, which selects a word.
            self.program.click(SOURCE, at=(0.3, 0.1))
            self.program.keys(*["Tab"] * count, *([key] if key else []))

        kind = self.layout.controls[focused].kind
        if kind in BUTTONS and key is not None:
            return self.command(focused, keys, what)
        self.say(what)
        keys()
        if key is None:
            return Expect([self.source])
        if kind in TOGGLES:
            if key == "space":
                self.checked ^= {focused}
            return Expect([self.source], box="maybe")
        if focused == OUTPUT:
            self.output = None
        if focused != SOURCE:
            return Expect([self.source], box="no" if kind in PANES + BOXES else "maybe")
        # The caret stands where the click put it.
        old, text = self.source, "\n" if key == "Return" else " "
        return Expect(None, test=lambda new: new == old or inserted_somewhere(old, new, text))

    def resize(self, rng):
        width, height = rng.randint(150, 1200), rng.randint(100, 900)
        self.say(f"resize the window to {width} by {height} and back")
        self.program.xdotool("windowsize", str(self.program.window), str(width), str(height))
        self.program.check_alive(f"at {width} by {height}")
        self.program.xdotool("windowsize", str(self.program.window), *map(str, DESIGNED_SIZE))
        return Expect([self.source])

    # --- commands and their oracles ------------------------------------------------------

    def command(self, name, trigger, what):
        """Runs a command button's command through `trigger` and judges the output pane by
        its oracle. What the oracle needs is read first: reading moves the focus."""
        oracle = ORACLES.get(name)
        unknown_on = [t for t in self.unknown_toggles if t in self.checked]
        if oracle is None or unknown_on:
            self.say(f"{what} (no oracle" + (f": {', '.join(unknown_on)} checked)"
                                             if unknown_on else ")"))
            trigger()
            self.output = None
            return Expect([self.source], box="maybe")
        texts = {box: self.program.read(box) for box in oracle.boxes()}
        before = self.output if self.output is not None else self.program.read(OUTPUT)
        self.say(f"{what}" + "".join(f", {box} {shown(t)}" for box, t in texts.items()))
        trigger()
        self.program.check_alive(f"after {what}")
        refused = bool(self.program.boxes())
        if refused:
            self.say("  refused with an error box")
            self.close_boxes(random.Random(f"{self.seed}:{self.step_number}:{what}"))
        after = self.program.read(OUTPUT)
        if not refused and self.program.boxes():
            # On a loaded machine the box may show after the window has answered: while it
            # shows, the copy of the output pane goes nowhere.
            refused = True
            self.say("  refused with an error box, shown late")
            self.close_boxes(random.Random(f"{self.seed}:{self.step_number}:{what}"))
            after = self.program.read(OUTPUT)
        checked = [t for t in self.toggles if t in self.checked]
        for attempt in range(2):
            try:
                oracle.judge(self.core, self.source, texts, checked, before, after, refused)
                break
            except NoOracle as e:
                self.say(f"  not judged: {e}")
                break
            except Failure:
                if attempt:
                    raise
                after = self.program.read(OUTPUT)  # once more, should the copy have come late
        self.output = after
        return Expect([self.source])

    # --- the checks after every step -----------------------------------------------------

    def close_boxes(self, rng):
        for _ in range(5):
            boxes = self.program.boxes()
            if not boxes:
                return
            how = rng.choice(["Return", "Escape", "space", "close button"])
            self.say(f"  close the error box with {how}")
            if how == "close button":
                self.session.display.close_window(boxes[0])
            else:
                self.program.keys(how)
            self.program.check_alive("after an error box was closed")
        raise Failure("an error box does not close")

    def check(self, expect, rng):
        self.program.check_alive("after the step")
        boxes = self.program.boxes()
        if boxes and expect.box == "no":
            raise Failure("an error box showed")
        if boxes:
            self.close_boxes(rng)
        text = self.program.read(SOURCE)
        if not boxes and self.program.boxes():
            # Shown late, as after a command: the copy of the source went nowhere.
            self.say("  an error box, shown late")
            if expect.box == "no":
                raise Failure("an error box showed")
            boxes = True
            self.close_boxes(rng)
            text = self.program.read(SOURCE)
        if not boxes and expect.box == "yes":
            raise Failure("no error box showed")
        if not expect.allows(text):
            text = self.program.read(SOURCE)  # once more, should the copy have come late
        if not expect.allows(text):
            wanted = " or ".join(shown(t) for t in expect.source) if expect.source else (
                f"{shown(self.source)} with the step's text inserted")
            raise Failure(f"the source pane holds {shown(text)}, not {wanted}")
        self.source = text

    def say(self, message):
        log(f"  {self.seed}:{self.step_number} {message}")


def run(session, args, layout, core, seed, steps, deadline):
    """Runs `steps` steps of `seed` (until `deadline` when it is given); returns the number of
    the step that failed, or None."""
    log(f"seed {seed}")
    monkey = Run(session, args, layout, core, seed)
    try:
        number = 0
        while number < steps and (deadline is None or time.monotonic() < deadline):
            number += 1
            try:
                monkey.step(number)
            except Failure as e:
                log(f"FAILED at step {number} of seed {seed}: {e}")
                log(f"replay: {sys.argv[0]} --program {args.program} --cli {args.cli} "
                    f"--layout {args.layout} --seed {seed} --steps {number}")
                log(f"keep: printf 'seed {seed}\\nsteps {number}\\n' > "
                    f"{args.seeds}/NAME.seed  # NAME says what it found")
                return number
        log(f"seed {seed}: {number} steps passed")
        return None
    finally:
        monkey.end()


def seeds_in(folder):
    """The seed and the count of steps of every .seed file in `folder`."""
    found = []
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        if not name.endswith(".seed"):
            continue
        fields = {}
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for line in f:
                line = line.split("#")[0].split()
                if len(line) == 2:
                    fields[line[0]] = int(line[1])
        found.append((name, fields["seed"], fields["steps"]))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True, help="the slovokrut executable")
    parser.add_argument("--cli", required=True, help="slovokrut-cli, the core's oracle")
    parser.add_argument("--layout", required=True, help="the window's layout, main.ui")
    parser.add_argument("--seeds", required=True, help="the folder of seeds to replay")
    parser.add_argument("--seconds", type=float,
                        default=float(os.environ.get("MONKEY_SECONDS", "60")),
                        help="how long new runs go on after the replays")
    parser.add_argument("--seed", type=int, help="replay this seed only")
    parser.add_argument("--steps", type=int, default=STEPS_PER_RUN,
                        help="steps of --seed, or of each new run")
    parser.add_argument("--loaded", action="store_true",
                        default=os.environ.get("MONKEY_LOADED", "") not in ("", "0"),
                        help="keep the machine busy, paste megabytes often, copy strictly")
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))

    layout = Layout(args.layout)
    core = Core(args.cli)
    session = Session()
    load = None
    if args.loaded:
        load = subprocess.Popen(["stress-ng", "--cpu", "4", "--quiet"],
                                stdin=subprocess.DEVNULL, preexec_fn=die_with_parent)
        log(f"stress-ng keeps four processors busy (process {load.pid})")
    failures = 0
    try:
        if args.seed is not None:
            return 1 if run(session, args, layout, core, args.seed, args.steps, None) else 0
        for name, seed, steps in seeds_in(args.seeds):
            log(f"replaying {name}")
            failures += run(session, args, layout, core, seed, steps, None) is not None
        deadline = time.monotonic() + args.seconds
        runs = 0
        while time.monotonic() < deadline:
            seed = random.SystemRandom().randrange(1, 2**31)
            failures += run(session, args, layout, core, seed, args.steps, deadline) is not None
            runs += 1
        log(f"{runs} new runs in {args.seconds:.0f} s, {failures} failed")
    finally:
        if load is not None:
            load.terminate()
            load.wait()
        session.close()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
