#!/usr/bin/env python3
"""Times slovokrut-cli against the shell tools a Linux user would otherwise reach for.

    bench/cli/compare_tools.py [--cli build/cli/slovokrut-cli] [--size-mb 50] [--runs 3]

Generates a deterministic Russian text of about --size-mb megabytes, runs

    slovokrut-cli atbash               vs  iconv -f utf-8 -t cp1251 | tr ... | iconv -f cp1251 -t utf-8
    slovokrut-cli vowel-echo -s с      vs  sed -E 's/([аеёиоуыэюяАЕЁИОУЫЭЮЯ])/\\1с\\1/g'
    slovokrut-cli vowel-echo -s с -d   vs  sed -E 's/([аеёиоуыэюяАЕЁИОУЫЭЮЯ])с\\1/\\1/g'
    slovokrut-cli replace -f та -r ляй vs  sed 's/та/ляй/gI'

side by side (the decoding on the text the second one made), checks that each pair gives
byte-identical output, and prints the best wall time of --runs runs of each and the ratios.
Exits 1 when any pair differs.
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
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    cli = shlex.quote(os.path.abspath(args.cli))

    # sed and tr must see the text as UTF-8 characters and cp1251 bytes respectively.
    env = dict(os.environ, LC_ALL="C.UTF-8")
    tr_from, tr_to = atbash_tr_sets()
    # encoded.txt, which the decoding reads, is what this command makes of the corpus.
    encode = f"{cli} vowel-echo -s с"
    # The decoding goes the general way, through code page 1251 and back, not the quick one.
    pairs = [
        ("atbash",
         f"{cli} atbash",
         f"iconv -f utf-8 -t cp1251 | LC_ALL=C tr '{tr_from}' '{tr_to}' | iconv -f cp1251 -t utf-8",
         "corpus.txt"),
        ("vowel-echo -s с",
         encode,
         f"sed -E 's/([{VOWELS}])/\\1с\\1/g'",
         "corpus.txt"),
        ("vowel-echo -s с -d",
         f"{cli} vowel-echo -s с -d",
         f"sed -E 's/([{VOWELS}])с\\1/\\1/g'",
         "encoded.txt"),
        # No "ляй" makes a new "та" with its neighbours, so one scan from the left, as sed
        # makes it, gives what searching the text again after each replacement gives.
        ("replace -f та -r ляй",
         f"{cli} replace -f та -r ляй",
         "sed 's/та/ляй/gI'",
         "corpus.txt"),
    ]

    failed = False
    with tempfile.TemporaryDirectory(prefix="slovokrut-bench-") as tmp:
        corpus = os.path.join(tmp, "corpus.txt")
        size = write_corpus(corpus, args.size_mb)
        with open(corpus, "rb") as src, open(os.path.join(tmp, "encoded.txt"), "wb") as dst:
            subprocess.run(encode, shell=True, stdin=src, stdout=dst, check=True, env=env)
        print(f"corpus: {size / 1e6:.1f} MB of Russian text, best of {args.runs} runs each\n")
        print(f"{'mode':<22}{'slovokrut-cli':>15}{'shell tools':>14}{'ratio':>9}  same output")
        for name, ours, theirs, source in pairs:
            text = os.path.join(tmp, source)
            ours_out = os.path.join(tmp, "ours.txt")
            theirs_out = os.path.join(tmp, "theirs.txt")
            ours_time = best_time(ours, text, ours_out, args.runs, env)
            theirs_time = best_time(theirs, text, theirs_out, args.runs, env)
            same = filecmp.cmp(ours_out, theirs_out, shallow=False)
            failed |= not same
            print(f"{name:<22}{ours_time:>14.3f}s{theirs_time:>13.3f}s{theirs_time / ours_time:>8.1f}×"
                  f"  {'yes' if same else 'NO'}")
        print("\nshell tools:")
        for name, _, theirs, _ in pairs:
            print(f"  {name}: {theirs}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
