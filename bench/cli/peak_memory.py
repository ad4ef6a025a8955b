#!/usr/bin/env python3
"""Peak memory of slovokrut-cli in every mode on a line that never ends and on a 1 GB line.

    bench/cli/peak_memory.py [--cli build/cli/slovokrut-cli] [--size-mb 1024] [--stream-mb 2048]
                             [--limit-mb 2048] [--encoder BINARY]

For each mode (each substitution and insertion, each decoding, replace; UTF-8 and -e cp1251)
runs the program under /usr/bin/time -v with its output to /dev/null

    head -c STREAM /dev/zero | slovokrut-cli MODE    an endless line, cut off by head
    slovokrut-cli MODE < line.txt                     one line of --size-mb of Russian text

and prints the peak resident memory of each run. The line file is made in a temporary
directory and deleted afterwards. Each run is given at most --limit-mb of address space, so
that a program whose memory follows the line's length fails rather than takes the machine;
such a run prints as "> limit". --encoder makes the decodings' input with another binary,
for a --cli that cannot.
"""

import argparse
import os
import re
import shlex
import subprocess
import sys
import tempfile

UNIT = "Мама мыла раму, а Тарелка и плита — та самая. "

# Each decoding reads what its encoding makes of the line.
MODES = [
    ("atbash", [], None),
    ("pair-swap -d", [], None),
    ("template -s гу", [], None),
    ("vowel-echo -s с", [], None),
    ("consonant-echo -s у", [], None),
    ("template -s гу -d", [], "template -s гу"),
    ("vowel-echo -s с -d", [], "vowel-echo -s с"),
    ("consonant-echo -s у -d", [], "consonant-echo -s у"),
    ("replace -f та -r ляй", [], None),
]


def peak(command, limit_mb):
    """Peak resident kilobytes of the last command of a pipeline, or None past the limit."""
    script = f"ulimit -v {limit_mb * 1024}; {command}"
    run = subprocess.run(["/bin/bash", "-c", script], capture_output=True, text=True)
    match = re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr)
    status = re.search(r"Exit status: (\d+)", run.stderr)
    if not match or (status and status.group(1) != "0"):
        return None
    return int(match.group(1))


def write_line(path, size_mb, cp1251, encode, cli):
    unit = UNIT.encode("cp1251" if cp1251 else "utf-8")
    block = unit * (1024 * 1024 // len(unit) + 1)
    with open(path + ".plain", "wb") as out:
        for _ in range(size_mb):
            out.write(block[:1024 * 1024])
    if encode is None:
        os.replace(path + ".plain", path)
        return
    flags = " -e cp1251" if cp1251 else ""
    subprocess.run(f"{cli} {encode}{flags} < {shlex.quote(path + '.plain')} > {shlex.quote(path)}",
                   shell=True, check=True)
    os.remove(path + ".plain")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_cli = os.path.join(here, "..", "..", "build", "cli", "slovokrut-cli")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default=default_cli, help="the slovokrut-cli binary")
    parser.add_argument("--size-mb", type=int, default=1024, help="the one-line file")
    parser.add_argument("--stream-mb", type=int, default=2048, help="of /dev/zero")
    parser.add_argument("--limit-mb", type=int, default=2048, help="address space per run")
    parser.add_argument("--encoder", help="the binary that makes the decodings' lines "
                        "(default: --cli)")
    args = parser.parse_args()
    cli = shlex.quote(os.path.abspath(args.cli))
    encoder = shlex.quote(os.path.abspath(args.encoder or args.cli))
    time = "/usr/bin/time -v"

    def shown(kb):
        return f"{'> limit':>12}" if kb is None else f"{kb / 1024:>10.1f}MB"

    print(f"peak resident memory; a line of {args.size_mb} MB, an endless line cut at "
          f"{args.stream_mb} MB, at most {args.limit_mb} MB of address space\n")
    print(f"{'mode':<34}{'/dev/zero':>12}{'1 GB line':>12}")
    with tempfile.TemporaryDirectory(prefix="slovokrut-memory-") as tmp:
        for cp1251 in (False, True):
            flags = " -e cp1251" if cp1251 else ""
            for name, _, encode in MODES:
                mode = name + flags
                zero = peak(f"head -c {args.stream_mb}M /dev/zero | {time} {cli} {mode} > /dev/null",
                            args.limit_mb)
                line = os.path.join(tmp, "line.txt")
                write_line(line, args.size_mb, cp1251, encode, encoder)
                one = peak(f"{time} {cli} {mode} < {shlex.quote(line)} > /dev/null", args.limit_mb)
                os.remove(line)
                print(f"{mode:<34}{shown(zero)}{shown(one)}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
