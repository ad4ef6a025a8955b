#!/usr/bin/env python3
"""Drives the built bash completion of slovokrut-cli as bash does and holds what it offers
against what the program itself accepts: the modes first; after a mode, exactly the options
the program takes with that mode; the values of --encoding, each of which the program takes;
files after the mode; nothing for a text of the user's own.

    completion_test.py --cli build/cli/slovokrut-cli
        --completion build/packaging/bash-completion/slovokrut-cli
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def complete(completion, words, cwd):
    """What the completion offers for the command line `words`, the last word being typed."""
    script = f"""
compopt() {{ :; }}
source {quote(completion)}
COMP_WORDS=({" ".join(quote(w) for w in words)})
COMP_CWORD={len(words) - 1}
_slovokrut_cli
printf '%s\\n' "${{COMPREPLY[@]}}"
"""
    done = subprocess.run(["bash", "--norc", "--noprofile", "-c", script], cwd=cwd,
                          capture_output=True, check=True, timeout=30)
    return [line for line in done.stdout.decode().splitlines() if line]


def quote(word):
    return "'" + word.replace("'", "'\\''") + "'"


def accepts(cli, args):
    """Whether the program takes the command line `args` (exit status 2 is a wrong one)."""
    done = subprocess.run([cli, *args], input=b"", capture_output=True, timeout=30)
    return done.returncode != 2


def help_modes(cli):
    """The mode names of --help: the two-space indented lines after the "Режимы:" line."""
    text = subprocess.run([cli, "--help"], capture_output=True, check=True,
                          timeout=30).stdout.decode()
    lines = text.splitlines()
    start = lines.index("Режимы:")
    modes = []
    for line in lines[start + 1:]:
        if not line.strip():
            break
        match = re.match(r"  (\S+)", line)
        if match and not line.startswith("   "):
            modes.append(match.group(1))
    return modes


# What a mode may need before it runs at all: the first of these that the program takes.
NEEDS = [[], ["-s", "гу"], ["-f", "та", "-r", "ляй"]]


# Values that an option may be given: a text, and an encoding.
VALUES = ["гу", "utf-8"]


def typed(option):
    """The ways to type the option as offered: alone, or with each of VALUES."""
    if option.endswith("="):
        return [[option + value] for value in VALUES]
    return [[option]] + [[option, value] for value in VALUES]


def takes(cli, before, option):
    return any(accepts(cli, [*before, *words]) for words in typed(option))


def check_options(cli, completion, folder, mode, every):
    needs = next((n for n in NEEDS if accepts(cli, [mode, *n])), None)
    if needs is None:
        fail(f"the program takes the mode {mode} with none of {NEEDS}")
        return
    offered = set(complete(completion, ["slovokrut-cli", mode, "-"], folder)) - {"--"}
    for option in sorted(every):
        taken = takes(cli, [mode, *needs], option)
        if taken and option not in offered:
            fail(f"after {mode} the completion does not offer {option}, which it takes")
        elif not taken and option in offered:
            fail(f"after {mode} the completion offers {option}, which it refuses")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cli", required=True)
    parser.add_argument("--completion", required=True)
    args = parser.parse_args()
    cli, completion = args.cli, args.completion

    modes = help_modes(cli)
    with tempfile.TemporaryDirectory() as folder:
        open(os.path.join(folder, "letter.txt"), "w").close()

        offered = complete(completion, ["slovokrut-cli", ""], folder)
        if offered != modes:
            fail(f"as the first word the completion offers {offered}, not the modes {modes}")
        offered = complete(completion, ["slovokrut-cli", "-s", "гу", ""], folder)
        if offered != modes:
            fail(f"after -s гу the completion offers {offered}, not the modes")

        # Before the mode, every option; "--" among them, as it ends the options.
        every = set(complete(completion, ["slovokrut-cli", "-"], folder))
        if "--" not in every or "--help" not in every:
            fail(f"before the mode the completion offers {sorted(every)}")
        every.discard("--")
        for option in sorted(every):
            if not takes(cli, ["--help"], option):
                fail(f"the completion offers {option}, which the program does not know")
        for mode in modes:
            check_options(cli, completion, folder, mode, every)

        encodings = complete(completion, ["slovokrut-cli", "atbash", "-e", ""], folder)
        split = complete(completion, ["slovokrut-cli", "atbash", "--encoding", "=", ""], folder)
        if not encodings or split != encodings:
            fail(f"after --encoding= the completion offers {split}, after -e {encodings}")
        for name in encodings:
            if not accepts(cli, ["atbash", "-e", name]):
                fail(f"the completion offers the encoding {name}, which the program refuses")

        offered = complete(completion, ["slovokrut-cli", "template", "-s", "гу", "le"], folder)
        if offered != ["letter.txt"]:
            fail(f"after the mode the completion offers {offered}, not the file letter.txt")
        offered = complete(completion, ["slovokrut-cli", "template", "--", "-"], folder)
        if offered:
            fail(f"after -- the completion offers {offered}, not files")
        offered = complete(completion, ["slovokrut-cli", "template", "-s", ""], folder)
        if offered:
            fail(f"for the syllable the completion offers {offered}, not nothing")

    print(f"{len(failures)} failures" if failures else "all as the program takes them")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
