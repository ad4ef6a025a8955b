"""What the monkey expects of each command button, in a table keyed by the button's name.

An oracle names the edit boxes its command reads and judges the output pane after a click:
the rows it appended (or, for find and replace, the pane's new text) must be what the core
makes of the source rows, as the project's own command line (slovokrut-cli) computes it over
the source pane's paragraphs. The window transforms rows as the pane lays them out, so a
paragraph wider than the pane comes out as several lines; the oracle lets a line break stand
anywhere inside a paragraph's result, and for find and replace, where an occurrence may span a
row's end, it finds the rows themselves. A command that shows an error box must have had a
reason the oracle can see (a syllable the core refuses, a row past the line buffer, a pane
past its limit), and what it appended must be a start of what was expected.

With «Расшифровать» checked a game button decodes the paragraphs themselves, as the command
line's -d decodes lines: no break of the window's own comes between. A new command button
gets an entry in ORACLES. A check box that changes what a command does
is named in `when_checked` with the command line options it stands for; any other check box
the monkey clicks turns the oracles off while it is checked.
"""

import subprocess

from x_display import Failure

PANE_LIMIT = 1 << 21  # UTF-16 code units a pane holds (kRichEditTextLimit)
LINE_LIMIT = 499  # characters of a row, or of its result, that the core's line buffer holds
SYLLABLE_LIMIT = 19  # characters of a syllable that the core's syllable buffer holds
LONGEST_ROW = 400  # characters of one row of a pane, generously: a narrow row at the pane's width
CORE_TIMEOUT = 120
# The system takes one command-line argument of 128 KiB at most.
LONGEST_ARGUMENT = 100_000

# Stand-ins for line breaks inside a syllable or a replacement, which the command line would
# take for the end of a line: characters the monkey never types, inside code page 1251 for a
# syllable and outside it for a replacement.
SYLLABLE_BREAKS = {"\r": "\x1e", "\n": "\x1f"}
REPLACEMENT_BREAK = "\ue000"


def pane_text(text):
    """A plain text as a pane holds it and gives it back: every line ending is one break."""
    return text.replace("\r\n", "\n").replace("\r", "\n")


def units(text):
    """Length in UTF-16 code units, as a pane counts it."""
    return len(text.encode("utf-16-le")) // 2


def paragraphs_of(text):
    """The paragraphs of a pane's copied text; a final break ends the last one."""
    if not text:
        return []
    paragraphs = text.split("\n")
    if paragraphs[-1] == "":
        paragraphs.pop()
    return paragraphs


class CoreRefused(Exception):
    pass


class NoOracle(Exception):
    """The oracle cannot tell what the command should make of these texts."""


class Core:
    """slovokrut-cli, run over lines of UTF-8 text."""

    def __init__(self, cli):
        self.cli = cli

    def lines(self, arguments, lines):
        """The result of each line; CoreRefused with the command line's message."""
        text = "".join(line + "\n" for line in lines)
        if any(len(a.encode()) > LONGEST_ARGUMENT for a in arguments):
            raise NoOracle("an edit box's text is too long for a command-line argument")
        try:
            done = subprocess.run([self.cli, *arguments], input=text.encode(),
                                  capture_output=True, timeout=CORE_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise CoreRefused(f"no answer within {CORE_TIMEOUT} s") from None
        if done.returncode != 0:
            raise CoreRefused(done.stderr.decode(errors="replace").strip())
        result = done.stdout.decode().split("\n")
        if result[-1] != "" or len(result) - 1 != len(lines):
            raise Failure(f"slovokrut-cli gave {len(result) - 1} lines for {len(lines)}")
        return result[:-1]


def follows(observed, start, expected):
    """Where `expected` ends in `observed` from `start`, with any number of line breaks of the
    window's own (a wrapped paragraph's rows) in between; None when it does not follow."""
    i, j = start, 0
    while j < len(expected):
        if i >= len(observed):
            return None
        if observed[i] == expected[j]:
            j += 1
        elif observed[i] != "\n":
            return None
        i += 1
    return i


def appended(before, after):
    """The text a command appended to the output pane, and whether the pane's last row held
    text before it (the append rule then starts with a break)."""
    if not after.startswith(before):
        raise Failure("the output pane's earlier text changed: it held "
                      f"{units(before)} characters, now {units(after)}")
    return after[len(before):], before != "" and not before.endswith("\n")


def appended_stream(results, after_text):
    """What the append rule makes of `results`, appended to a pane whose last row holds text
    (`after_text`) or is empty: into an empty row a line goes with its break after it; after
    text, with its break before it, until an empty line leaves an empty row again."""
    stream = []
    row_empty = not after_text
    for result in results:
        if row_empty:
            stream.append(result + "\n")
        else:
            stream.append("\n" + result)
            row_empty = result == ""
    return "".join(stream)


class Transform:
    """An insertion or a substitution over every source row, appended to the output pane."""

    def __init__(self, mode, syllable_box=None, when_checked=None):
        self.mode = mode
        self.syllable_box = syllable_box
        self.when_checked = when_checked or {}

    def boxes(self):
        return [self.syllable_box] if self.syllable_box else []

    def judge(self, core, source, texts, checked, before, after, refused):
        paragraphs = paragraphs_of(source)
        arguments = [self.mode]
        for toggle in checked:
            arguments += self.when_checked.get(toggle, [])
        syllable = texts.get(self.syllable_box)
        syllable_refused = False
        if syllable is not None:
            stand_in = "".join(SYLLABLE_BREAKS.get(c, c) for c in syllable)
            if len(syllable) > SYLLABLE_LIMIT:
                # Refused at the first row, or before any when the code page lacks one of its
                # characters: only which characters it holds still matters.
                stand_in = "".join(dict.fromkeys(stand_in))
                syllable_refused = bool(paragraphs)
            arguments += ["-s", stand_in]
        decoding = "-d" in arguments
        try:
            results = core.lines(arguments, [] if syllable_refused else paragraphs)
        except CoreRefused as e:
            if decoding and not syllable_refused:
                # A text that is no such encoding is refused whole.
                if not refused or after != before:
                    raise Failure(f"{self.mode} -d: the core refuses the source ({e}); the "
                                  "window should refuse it and append nothing")
                return
            if syllable is None:
                raise Failure(f"the core refused the source rows: {e}") from None
            syllable_refused = True  # a character outside the code page
        new, after_text = appended(before, after)
        if syllable_refused:
            if not refused or new:
                raise Failure(f"syllable {syllable!r}: the window should refuse it and append "
                              f"nothing; it appended {units(new)} characters"
                              + ("" if refused else " and showed no error box"))
            return
        for c, b in SYLLABLE_BREAKS.items():
            results = [r.replace(b, c) for r in results]
        results = [pane_text(r) for r in results]
        expected = appended_stream(results, after_text)
        end = follows(new, 0, expected) if not refused else None
        if not refused:
            if end is None or end != len(new):
                raise Failure(f"{self.mode}: the output pane's new text is not the core's "
                              f"result of the source rows ({shown(new)} for {shown(expected)})")
            return
        # A refusal keeps the rows before the one refused.
        if not prefix_with_breaks(new, expected):
            raise Failure(f"{self.mode} was refused, and what it appended is not a start of "
                          f"the core's result ({shown(new)} for {shown(expected)})")
        too_long = any(len(p) > LINE_LIMIT or len(r) > LINE_LIMIT
                       for p, r in zip(paragraphs, results))
        full = units(before) + units(expected) + wrapped(results) > PANE_LIMIT
        if not (too_long or full):
            raise Failure(f"{self.mode} was refused with no row past {LINE_LIMIT} characters "
                          "and room in the output pane")


class FindReplace:
    """The output pane emptied, the source rows copied in, every occurrence replaced."""

    def __init__(self, find_box, replacement_box):
        self.find_box = find_box
        self.replacement_box = replacement_box

    def boxes(self):
        return [self.find_box, self.replacement_box]

    def judge(self, core, source, texts, checked, before, after, refused):
        paragraphs = paragraphs_of(source)
        find = texts[self.find_box]
        replacement = pane_text(texts[self.replacement_box]).replace("\n", REPLACEMENT_BREAK)
        arguments = ["replace", "-f", find, "-r", replacement]

        def replaced(lines):
            return [r.replace(REPLACEMENT_BREAK, "\n") for r in core.lines(arguments, lines)]

        if "\n" in find or "\r" in find:
            results = paragraphs  # a pane holds no such character: nothing is found
        else:
            try:
                results = replaced(paragraphs)
            except CoreRefused:
                results = None  # given up, as the window gives it up
        if refused:
            copy = "".join(p + "\n" for p in paragraphs)
            if results is None:
                return  # the window stops where it has got, with its own reason
            outcome = "".join(r + "\n" for r in results)
            if after == before and units(outcome) + wrapped(results) > PANE_LIMIT:
                return  # refused before touching the pane: the outcome would not fit
            if prefix_with_breaks(after, copy) and units(copy) + wrapped(paragraphs) > PANE_LIMIT:
                return  # the rows copied that fit, and the append's error
            raise Failure(f"find and replace ({find!r} → {replacement!r}) was refused, though "
                          "its outcome fits the output pane")
        if results is None:
            raise Failure(f"find and replace ({find!r} → {replacement!r}) ended, where the "
                          "core gives it up")
        position = 0
        for paragraph, result in zip(paragraphs, results):
            end = follows(after, position, result + "\n")
            if end is None:
                end = rows_replaced(after, position, paragraph, replaced)
            if end is None:
                raise Failure(f"find and replace ({find!r} → {replacement!r}): the output pane "
                              f"holds {shown(after[position:position + 200])} where the row "
                              f"{shown(paragraph)} should be replaced as {shown(result)}")
            position = end
        if position != len(after):
            raise Failure(f"find and replace left more in the output pane than the rows: "
                          f"{shown(after[position:])}")


def rows_replaced(observed, start, paragraph, replaced):
    """Where the rows of `paragraph`, each replaced on its own and followed by a break, end in
    `observed` from `start`, for some cutting of the paragraph into rows; None when no cutting
    gives it. An occurrence that spans the end of a row is not one in the window."""
    tried = set()

    def search(rest, position):
        if rest == "":
            return position
        if (len(rest), position) in tried:
            return None
        tried.add((len(rest), position))
        heads = [rest[:n] for n in range(1, min(len(rest), LONGEST_ROW) + 1)]
        for head, result in zip(heads, replaced(heads)):
            if observed.startswith(result + "\n", position):
                end = search(rest[len(head):], position + len(result) + 1)
                if end is not None:
                    return end
        return None

    return search(paragraph, start)


def wrapped(lines):
    """At most how many breaks of its own the window adds when it cuts `lines` into rows at
    the pane's width, counted generously: a row of two characters before a long word."""
    return sum(len(line) // 2 for line in lines)


def prefix_with_breaks(observed, expected):
    """`observed` is a start of `expected`, with line breaks of the window's own in between."""
    j = 0
    for c in observed:
        if j < len(expected) and c == expected[j]:
            j += 1
        elif c != "\n":
            return False
    return True


def shown(text):
    """A text as a failure message quotes it: short ones whole, long ones by their ends."""
    if len(text) <= 120:
        return repr(text)
    return f"{units(text)} characters, {text[:50]!r} … {text[-50:]!r}"


# «Расшифровать»: the game buttons decode, over the source pane's paragraphs as the command
# line decodes its lines.
DECODING = {"CheckBox1": ["-d"]}

ORACLES = {
    "Button1": FindReplace("Edit1", "Edit2"),
    "Button3": Transform("template", "Edit3", DECODING),
    "Button4": Transform("vowel-echo", "Edit8", DECODING),
    "Button5": Transform("consonant-echo", "Edit9", DECODING),
    "Button6": Transform("pair-swap", when_checked=DECODING),
    "Button7": Transform("atbash", when_checked=DECODING),
    "Button8": Transform("vowel-swap", when_checked=DECODING),
    "Button9": Transform("consonant-swap", when_checked=DECODING),
}
