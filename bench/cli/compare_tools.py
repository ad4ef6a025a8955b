#!/usr/bin/env python3
"""Times slovokrut-cli against the machine's floor and the best peer, and checks its output.

    bench/cli/compare_tools.py [--cli build/cli/slovokrut-cli] [--size-mb 50] [--runs 7]
                               [--no-shell-check] [--targets AVX2 SSE4 SCALAR ...]

Generates a deterministic Russian text of about --size-mb megabytes (and the same text in code
page 1251), and times each mode beside its yardstick, in one run, output to /dev/null:

    the floor   LC_ALL=C tr with a byte table (the atbash one) over the same file: what reading,
                mapping every byte through a table and writing it costs on this machine
    the peer    sd -f i (Debian's sd) for replace, on the same file with the same output (for
                the code page 1251 file, sd over the UTF-8 one: sd reads UTF-8 only)
    encoding    for a decoding, the encoding it undoes

and prints the best wall time of --runs runs of each and the ratio to the yardstick beside the
goal for it. Each mode's output is checked once against a shell tool that makes the same bytes
(iconv | tr | iconv, sed -E, sd, tr over code page 1251), or, for a decoding, against the text
its encoding was made of; --no-shell-check leaves out the slow sed ones. --targets times slovokrut-cli once more for each vector target named (the kernels'
SLOVOKRUT_KERNELS; the processor must run it), as on a machine that has nothing better.
Exits 1 when any output differs.
"""

import argparse
import filecmp
import os
import shlex
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "support"))
from best_time import best_time  # noqa: E402
from corpus import write_corpus  # noqa: E402

LOWER = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"
UPPER = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
VOWELS = "аеёиоуыэюяАЕЁИОУЫЭЮЯ"
CONSONANTS = "бвгджзйклмнпрстфхцчшщБВГДЖЗЙКЛМНПРСТФХЦЧШЩ"


def octal(s):
    return "".join("\\%03o" % b for b in s.encode("cp1251"))


def atbash_tr_sets():
    return octal(LOWER + UPPER), octal(LOWER[::-1] + UPPER[::-1])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_cli = os.path.join(here, "..", "..", "build", "cli", "slovokrut-cli")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default=default_cli, help="the slovokrut-cli binary")
    parser.add_argument("--size-mb", type=int, default=50)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--no-shell-check", action="store_true",
                        help="leave out the output checks that take sed many seconds")
    parser.add_argument("--targets", nargs="*", default=[],
                        help="vector targets to time slovokrut-cli on as well")
    args = parser.parse_args()
    cli = shlex.quote(os.path.abspath(args.cli))

    # sed and tr must see the text as UTF-8 characters and cp1251 bytes respectively.
    env = dict(os.environ, LC_ALL="C.UTF-8")
    tr_from, tr_to = atbash_tr_sets()
    tr = f"LC_ALL=C tr '{tr_from}' '{tr_to}'"
    # Each decoding reads what its encoding made of the corpus (UTF-8 or code page 1251):
    # encoded file, the encoding's arguments, the text it was made of.
    encodings = {
        "vowel.txt": ("vowel-echo -s с", "corpus.txt"),
        "consonant.txt": ("consonant-echo -s у", "corpus.txt"),
        "template.txt": ("template -s гу", "corpus.txt"),
        "vowel1251.txt": ("vowel-echo -s с -e cp1251", "corpus1251.txt"),
        "consonant1251.txt": ("consonant-echo -s у -e cp1251", "corpus1251.txt"),
        "template1251.txt": ("template -s гу -e cp1251", "corpus1251.txt"),
    }
    encode = f"{cli} vowel-echo -s с"
    floor = ("the floor", tr)

    def decoding(args, encoded, goal=1.3):
        # A decoding beside its encoding, its output checked against the text the encoding
        # was made of.
        encoding = encodings[encoded][0]
        return (args, f"{cli} {args}", encoded, ("its encoding", encoding), goal,
                "<" + encodings[encoded][1])

    # Rows: name, command, file it reads, yardstick (name, command, or a row whose time it
    # is, and the file it reads when another), goal as the largest ratio, and the shell tool
    # that gives the same output ("=": the yardstick does; None: no tool does).
    rows = [
        ("atbash", f"{cli} atbash", "corpus.txt", floor, 1.0,
         f"iconv -f utf-8 -t cp1251 | {tr} | iconv -f cp1251 -t utf-8"),
        ("atbash -d", f"{cli} atbash -d", "corpus.txt", floor, 1.0,
         f"iconv -f utf-8 -t cp1251 | {tr} | iconv -f cp1251 -t utf-8"),
        ("pair-swap", f"{cli} pair-swap", "corpus.txt", floor, 1.0, None),
        ("vowel-echo -s с", encode, "corpus.txt", floor, 2.0,
         f"sed -E 's/([{VOWELS}])/\\1с\\1/g'"),
        ("vowel-echo -s с -d", f"{cli} vowel-echo -s с -d", "vowel.txt",
         ("its encoding", "vowel-echo -s с"), 1.3, f"sed -E 's/([{VOWELS}])с\\1/\\1/g'"),
        ("consonant-echo -s у", f"{cli} consonant-echo -s у", "corpus.txt", floor, 2.0,
         f"sed -E 's/([{CONSONANTS}])/\\1у\\1/g'"),
        decoding("consonant-echo -s у -d", "consonant.txt"),
        ("template -s гу", f"{cli} template -s гу", "corpus.txt", floor, 2.0,
         f"sed -E 's/([{VOWELS}])/\\1г\\1/g'"),
        decoding("template -s гу -d", "template.txt"),
        # No "ляй" makes a new "та" with its neighbours, so one scan from the left, as sd
        # makes it, gives what searching the text again after each replacement gives.
        ("replace -f та -r ляй", f"{cli} replace -f та -r ляй", "corpus.txt",
         ("sd -f i", "sd -f i та ляй"), 0.5, "="),
        # A find text of one letter, with many occurrences on every line, and one that
        # starts with a Latin letter, of one byte in UTF-8; neither replacement makes a new
        # occurrence with its neighbours either.
        ("replace -f е -r э", f"{cli} replace -f е -r э", "corpus.txt",
         ("sd -f i", "sd -f i е э"), 0.5, "="),
        ("replace -f Hel -r Пр", f"{cli} replace -f Hel -r Пр", "corpus.txt",
         ("sd -f i", "sd -f i Hel Пр"), 0.5, "="),
        ("atbash -e cp1251", f"{cli} atbash -e cp1251", "corpus1251.txt", floor, 1.2, "="),
        ("vowel-echo -s с -e cp1251", f"{cli} vowel-echo -s с -e cp1251", "corpus1251.txt",
         ("vowel-echo -s с", "vowel-echo -s с"), 1.0, None),
        decoding("vowel-echo -s с -d -e cp1251", "vowel1251.txt"),
        ("consonant-echo -s у -e cp1251", f"{cli} consonant-echo -s у -e cp1251",
         "corpus1251.txt", ("consonant-echo -s у", "consonant-echo -s у"), 1.0, None),
        decoding("consonant-echo -s у -d -e cp1251", "consonant1251.txt"),
        ("template -s гу -e cp1251", f"{cli} template -s гу -e cp1251", "corpus1251.txt",
         ("template -s гу", "template -s гу"), 1.0, None),
        decoding("template -s гу -d -e cp1251", "template1251.txt"),
        # sd reads UTF-8 only: its time on the UTF-8 file is the yardstick, and the output is
        # checked against its own made over that file and taken to code page 1251.
        ("replace -f та -r ляй -e cp1251", f"{cli} replace -f та -r ляй -e cp1251",
         "corpus1251.txt", ("sd -f i over UTF-8", "sd -f i та ляй", "corpus.txt"), 0.5,
         "iconv -f cp1251 -t utf-8 | sd -f i та ляй | iconv -f utf-8 -t cp1251"),
    ]

    failed = False
    with tempfile.TemporaryDirectory(prefix="slovokrut-bench-") as tmp:
        corpus = os.path.join(tmp, "corpus.txt")
        size = write_corpus(corpus, args.size_mb)
        with open(corpus, encoding="utf-8") as src, \
                open(os.path.join(tmp, "corpus1251.txt"), "w", encoding="cp1251") as dst:
            dst.write(src.read())
        for encoded, (arguments, source) in encodings.items():
            with open(os.path.join(tmp, source), "rb") as src, \
                    open(os.path.join(tmp, encoded), "wb") as dst:
                subprocess.run(f"{cli} {arguments}", shell=True, stdin=src, stdout=dst, check=True,
                               env=env)
        print(f"corpus: {size / 1e6:.1f} MB of Russian text, best of {args.runs} runs each, "
              "output to /dev/null\n")
        print(f"| mode | `slovokrut-cli` | yardstick | its time | ratio | goal | same output |")
        print("|---|---:|---|---:|---:|---:|---|")
        times = {}
        floors = {}
        for name, ours, source, yardstick, goal, check in rows:
            # A yardstick may read a file of its own.
            stick_name, stick = yardstick[:2]
            stick_source = yardstick[2] if len(yardstick) > 2 else source
            text = os.path.join(tmp, source)
            ours_time = best_time(ours, text, os.devnull, args.runs, env)
            times[name] = ours_time
            if stick in times:
                stick_time = times[stick]
            else:
                # The floor over each file once, shared by the rows that read it.
                key = (stick, stick_source)
                if key not in floors:
                    floors[key] = best_time(stick, os.path.join(tmp, stick_source), os.devnull,
                                            args.runs, env)
                stick_time = floors[key]
            same = "—"
            if check is not None and not (args.no_shell_check and check.startswith("sed")):
                tool = stick if check == "=" else check
                ours_out = os.path.join(tmp, "ours.txt")
                theirs_out = os.path.join(tmp, "theirs.txt")
                runs = [(ours, ours_out)]
                if check.startswith("<"):
                    # A decoding gives back the text its encoding was made of.
                    theirs_out = os.path.join(tmp, check[1:])
                else:
                    runs.append((tool, theirs_out))
                for command, out in runs:
                    with open(text, "rb") as src, open(out, "wb") as dst:
                        subprocess.run(command, shell=True, stdin=src, stdout=dst, check=True,
                                       env=env, executable="/bin/bash")
                ok = filecmp.cmp(ours_out, theirs_out, shallow=False)
                failed |= not ok
                same = "yes" if ok else "NO"
            ratio = ours_time / stick_time
            print(f"| `{name}` | {ours_time:.3f} s | {stick_name} | {stick_time:.3f} s | "
                  f"{ratio:.2f}× | ≤ {goal:.1f}× | {same} |")
        if args.targets:
            print(f"\n| mode | best | {' | '.join(args.targets)} |")
            print("|---|---:|" + "---:|" * len(args.targets))
            for name, ours, source, _, _, _ in rows:
                text = os.path.join(tmp, source)
                forced = [best_time(ours, text, os.devnull, args.runs,
                                    dict(env, SLOVOKRUT_KERNELS=target))
                          for target in args.targets]
                print(f"| `{name}` | {times[name]:.3f} s | " +
                      " | ".join(f"{t:.3f} s" for t in forced) + " |")
        print(f"\nthe floor: {tr}")
        print("same output: against iconv | tr | iconv (atbash), sed -E (the insertions and "
              "vowel-echo -d), the peer itself (replace; in cp1251 between two iconv), tr "
              "(cp1251) or the text a decoding's encoding was made of")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
