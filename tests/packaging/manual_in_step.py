#!/usr/bin/env python3
"""Checks the words of the manual pages and the README against what the programs hold.

The lists of the command line's modes and options are made from its own table; the words
around them are written by hand. --help lists the letters each substitution changes, from the
core's table: the letters a manual page of the command line or the README names for a mode
must be those, all of them unless the text says it gives only the start. Each of the window's
manual pages must describe every visible button of the layout.

    manual_in_step.py --cli build/cli/slovokrut-cli
        --cli-manual build/packaging/slovokrut-cli.1 build/packaging/ru/slovokrut-cli.1
        [--window-manual build/packaging/slovokrut.1 build/packaging/ru/slovokrut.1
         --window-layout main/main.ui] [--readme README.md]
"""

import argparse
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def help_text(cli):
    done = subprocess.run([cli, "--help"], capture_output=True, check=True, timeout=30)
    return done.stdout.decode()


# A Russian capital standing alone, not the start of a word.
CAPITAL = r"(?<![А-Яа-яЁё])([А-ЯЁ])(?![А-Яа-яЁё])"
BOTH_WAYS = re.compile(CAPITAL + r"(?: (?:and|и) |↔)" + CAPITAL)
ONE_WAY = re.compile(CAPITAL + r"(?: (?:becomes|становится|—) |→)" + CAPITAL)
STAYS = re.compile(CAPITAL + r" (?:stays|остаётся)")
# Words that say a list of letters is only its start.
ONLY_THE_START = re.compile(r"…|and so on|и так далее")


def help_swaps(text):
    """Each substitution's letters as --help lists them on the line after its mode, «А↔Я Э→Е»:
    {mode: {letter: the letter it becomes}}."""
    lines = text.splitlines()
    swaps = {}
    for line, following in zip(lines, lines[1:]):
        mode = re.match(r"  (\S+)", line)
        if not mode or line.startswith("   "):
            continue
        if re.fullmatch(r" +[А-ЯЁ][↔→][А-ЯЁ](?: [А-ЯЁ][↔→][А-ЯЁ])*", following):
            swaps[mode.group(1)] = letters_named(following)[0]
    return swaps


def letters_named(prose):
    """The letter changes `prose` names, {letter: the letter it becomes}, and the letters it says
    stay."""
    prose = " ".join(prose.split())
    named = {}
    for a, b in BOTH_WAYS.findall(prose):
        named[a], named[b] = b, a
    for a, b in ONE_WAY.findall(prose):
        named[a] = b
    return named, set(STAYS.findall(prose))


def check_swaps(where, prose, swaps):
    """The letters `prose` names against `swaps`, --help's for the mode it describes."""
    named, stays = letters_named(prose)
    if not named and not stays:
        return
    whole = not ONLY_THE_START.search(prose)
    wrong = {a: b for a, b in named.items() if swaps.get(a) != b}
    if wrong:
        fail(f"{where} names {wrong}, --help lists {swaps}")
    if whole and set(named) != set(swaps):
        fail(f"{where} leaves out the letters {sorted(set(swaps) - set(named))} that --help "
             f"changes, and changes {sorted(set(named) - set(swaps))} that --help does not")
    for letter in sorted(stays & set(swaps)):
        fail(f"{where} says {letter} stays, --help has it become {swaps[letter]}")


def check_readme_swaps(path, swaps):
    """The README's words for a mode, from its table of modes, and the letters in brackets
    after them where its text names them."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    rows = re.findall(r"^\|[^|\n]*\|([^|\n]+)\|[^|\n]*\| `([\w-]+)` \|$", text, re.M)
    prose = " ".join(text.split())
    checked = 0
    for words, mode in rows:
        if mode not in swaps:
            continue
        for letters in re.findall(re.escape(words.strip()) + r" \(([^)]*)\)", prose):
            check_swaps(f"{path} on {mode}", letters, swaps[mode])
            checked += 1
    return checked


def roff_text(path):
    """The page's text with the font changes and escaped dashes of roff undone."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r"\\f[BIRP]", "", text)
    return text.replace("\\-", "-").replace("\\(em", "—")


# A section's title in each language of the pages.
TITLES = {"modes": ("MODES", "РЕЖИМЫ"), "buttons": ("BUTTONS", "КНОПКИ")}


def roff_section(path, text, section):
    for title in TITLES[section]:
        match = re.search(r'^\.SH "?' + re.escape(title) + r'"?\n(.*?)(?=^\.SH|\Z)', text,
                          re.S | re.M)
        if match:
            return match.group(1)
    fail(f"{path} has no section {' or '.join(TITLES[section])}")
    return ""


def check_cli_manual(path, swaps):
    text = roff_text(path)
    section = roff_section(path, text, "modes")
    for mode, paragraph in re.findall(r"^\.TP\n\.B (\S+)\n(.*?)(?=^\.TP|\Z)", section,
                                      re.S | re.M):
        if mode in swaps:
            check_swaps(f"{path} on {mode}", paragraph, swaps[mode])


def check_window_manual(path, layout):
    text = roff_text(path)
    buttons = roff_section(path, text, "buttons")
    root = ET.parse(layout).getroot()
    for widget in root.iter("widget"):
        if widget.get("class") != "TButton":
            continue
        hidden = any(p.get("name") == "visible" and p.findtext("bool") == "false"
                     for p in widget.findall("property"))
        caption = next((p.findtext("string") for p in widget.findall("property")
                        if p.get("name") == "text"), None)
        if hidden or not caption:
            continue
        if not re.search(r"^\.B " + re.escape(caption) + r"\b", buttons, re.M):
            fail(f"{path} does not describe the button {widget.get('name')} «{caption}»")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cli", required=True)
    parser.add_argument("--cli-manual", required=True, nargs="+")
    parser.add_argument("--window-manual", nargs="+", default=[])
    parser.add_argument("--window-layout")
    parser.add_argument("--readme")
    args = parser.parse_args()

    swaps = help_swaps(help_text(args.cli))
    if len(swaps) < 2:
        fail(f"--help lists the letters of no substitutions: {swaps}")
    print("substitutions: " + " ".join(swaps))
    for manual in args.cli_manual:
        check_cli_manual(manual, swaps)
    for manual in args.window_manual:
        check_window_manual(manual, args.window_layout)
    if args.readme and check_readme_swaps(args.readme, swaps) == 0:
        fail(f"{args.readme} names the letters of no substitution after its words for it")

    print(f"{len(failures)} failures" if failures else "all in step")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
