#!/usr/bin/env python3
"""Runs the window's BM_Shape benchmarks one case a process and prints a table a shape.

A cell is the command's time, then in brackets its time over the paste of the same text, over
the output pane's setPlainText of its result, and over a Ctrl+V of its result into the emptied
source pane. Each case (a shape, a step, a size) gets a
fresh bench_window, so that a slow case does not hold up the ones after it and one that passes
its time is reported as such rather than losing the run. The load average is read before every case and printed beside its figure.

  QT_QPA_PLATFORM=xcb xvfb-run -a bench/main/shape_table.py build/bench/main/bench_window \
      [--shapes EmptyRows ShortRows] [--steps Paste Template] [--timeout 600] [--json out.json]
"""

import argparse
import json
import os
import re
import subprocess
import sys
import time

SHAPES = ["EmptyRows", "ShortRows", "OneRow", "Mixed"]
STEPS = ["Paste", "Template", "Echo", "Atbash", "Decode", "Guess", "Replace"]
HEADINGS = {
    "EmptyRows": "empty rows",
    "ShortRows": "rows of one letter",
    "OneRow": "one row of words",
    "Mixed": "mixed",
    "Paste": "paste",
    "Template": "По-большому",
    "Echo": "Вставить",
    "Atbash": "Алф.Инверт",
    "Decode": "«Расшифровать»",
    "Guess": "«Угадать»",
    "Replace": "Найти и заменить",
}
NAME = re.compile(r"BM_Shape<Shape::(\w+), Step::(\w+)>/(\d+)/")


def load_average():
    with open("/proc/loadavg", encoding="ascii") as f:
        return float(f.read().split()[0])


def exact(name):
    """`name` as a regular expression of the benchmark library that matches it alone."""
    return re.sub(r"([.^$*+?()\[\]{}|\\])", r"\\\1", name)


def run_case(bench, name, timeout):
    """One case in its own process: (seconds, paste seconds, load before) or an error text."""
    load = load_average()
    try:
        out = subprocess.run(
            [bench, "--benchmark_filter=^" + exact(name) + "$", "--benchmark_format=json"],
            capture_output=True, text=True, timeout=timeout, check=False)
    except subprocess.TimeoutExpired:
        return {"error": f"> {timeout} s", "load": load}
    try:
        result = json.loads(out.stdout)["benchmarks"][0]
    except (ValueError, KeyError, IndexError):
        return {"error": "no result: " + out.stderr.strip()[-200:], "load": load}
    if result.get("error_occurred"):
        return {"error": result.get("error_message", "error"), "load": load}
    return {
        "seconds": result["real_time"] / 1000.0,
        "paste": result["paste_s"],
        "per_paste": result["per_paste"],
        "per_setPlainText": result.get("per_setPlainText"),
        "per_result_paste": result.get("per_result_paste"),
        "rows": result["rows"],
        "load": load,
    }


def cell(case):
    if case is None:
        return ""
    if "error" in case:
        # The progress lines give its message in full.
        if case["error"].startswith("nothing in the output pane"):
            return "appends nothing"
        return case["error"]
    ratios = [case["per_paste"]] + [case[k] for k in ("per_setPlainText", "per_result_paste")
                                    if case.get(k) is not None]
    return f"{case['seconds']:.2f} s (" + "; ".join(f"{r:.2f}" for r in ratios) + ")"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bench")
    parser.add_argument("--shapes", nargs="*", default=SHAPES, choices=SHAPES)
    parser.add_argument("--steps", nargs="*", default=STEPS, choices=STEPS)
    parser.add_argument("--timeout", type=float, default=600)
    parser.add_argument("--json", help="also write every case's figures here")
    args = parser.parse_args()

    listed = subprocess.run([args.bench, "--benchmark_list_tests"], capture_output=True,
                            text=True, check=True).stdout.split("\n")
    cases = {}
    for name in listed:
        match = NAME.match(name)
        if match and match[1] in args.shapes and match[2] in args.steps:
            cases[(match[1], match[2], int(match[3]))] = name

    results = {}
    for key, name in sorted(cases.items(), key=lambda kv: (SHAPES.index(kv[0][0]), kv[0][2],
                                                            STEPS.index(kv[0][1]))):
        started = time.monotonic()
        results[key] = run_case(args.bench, name, args.timeout)
        print(f"{name}: {results[key].get('error') or cell(results[key])}, load {results[key]['load']:.1f}, "
              f"{time.monotonic() - started:.0f} s", file=sys.stderr, flush=True)
        if args.json:
            with open(args.json, "w", encoding="utf-8") as f:
                json.dump({"|".join(map(str, k)): v for k, v in results.items()}, f, indent=1)

    for shape in args.shapes:
        sizes = sorted({size for (s, _, size) in results if s == shape})
        if not sizes:
            continue
        steps = [step for step in args.steps if any((shape, step, n) in results for n in sizes)]
        print(f"\n| {HEADINGS[shape]} | rows | " + " | ".join(HEADINGS[s] for s in steps) +
              " | load |")
        print("|---:|---:|" + "---:|" * len(steps) + "---:|")
        for size in sizes:
            row = [results.get((shape, step, size)) for step in steps]
            done = [c for c in row if c is not None and "rows" in c]
            rows = f"{int(done[0]['rows']):,}" if done else ""
            loads = [c["load"] for c in row if c is not None]
            load = f"{min(loads):.0f}–{max(loads):.0f}" if loads else ""
            cells = []
            for step, case in zip(steps, row):
                if step == "Paste" and case is not None and "seconds" in case:
                    cells.append(f"{case['seconds']:.2f} s")
                else:
                    cells.append(cell(case))
            print(f"| {size:,} | {rows} | " + " | ".join(cells) + f" | {load} |")
    return 0


if __name__ == "__main__":
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    sys.exit(main())
