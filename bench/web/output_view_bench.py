#!/usr/bin/env python3
"""Times the ways the page's output could show a long result, in headless Chromium.

    bench/web/output_view_bench.py --page build/web-page/slovokrut.html
                                   --cli build/cli/slovokrut-cli [--sizes-mb 1 10] [--runs 3]

For each size, slovokrut-cli makes «По-большому» of a Russian text (the generator of
bench/cli), and each candidate output takes the place of the page's own, in a fresh browser:
a textarea given its old value and the result (with and without wrapping, read-only, or
appended with setRangeText), one text node appended to, or the text in blocks of a number of
characters, laid out whole or only near the screen (content-visibility: auto, kept at the
end as the page keeps it). Each is timed from putting the result in to the first frame after,
scrolled to its end: first into an empty output, then appended to one holding the result
once and twice. The first candidate is the page's own view, web/output_view.js as the built
page holds it, over a store in the script that answers the calls the view makes of the core;
the command itself, with the core's work, is what page_bench.py times. The view keeps only the
blocks near the screen in the document, since every other candidate here is one box that
Chromium lays out no taller than 2^25 pixels (some 33 million), past which the blocks laid out
near the screen are all of those at the end, and each append takes seconds.
"""

import argparse
import os
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "tests" / "support"))

from chromium import Browser  # noqa: E402
from corpus import write_corpus  # noqa: E402

CANDIDATES = [
    ("page", "the page's own view, output_view.js, over a store of the core's calls"),
    ("textarea", "the old output: value = value + result"),
    ("textarea-nowrap", "the same with wrap=off"),
    ("textarea-readonly", "the same, read-only"),
    ("textarea-range", "a textarea appended to by setRangeText"),
    ("text-node", "one text node appended to, in a pre-wrap block"),
    ("blocks-32k", "blocks of 32 Ki characters, all laid out"),
    ("blocks-cv-8k", "blocks of 8 Ki, laid out near the screen"),
    ("blocks-cv-32k", "blocks of 32 Ki, laid out near the screen"),
    ("blocks-cv-256k", "blocks of 256 Ki, laid out near the screen"),
]

# Puts the candidate in the place of the page's output, as window.put(text).
SETUP = r"""
const kind = arguments[0];
const old = document.getElementById('RichEdit2');
const box = document.createElement(kind.startsWith('textarea') ? 'textarea' : 'div');
box.className = old.className;
if (kind === 'textarea-nowrap') box.wrap = 'off';
if (kind === 'textarea-readonly') box.readOnly = true;
box.id = 'RichEdit2';
old.replaceWith(box);
const size = { '8k': 8192, '32k': 32768, '256k': 262144 }[kind.split('-').pop()];
const nearScreen = kind.startsWith('blocks-cv');
if (kind === 'page') {
  // The page's own view (output_view.js, a script of the built page), reading the result
  // through the calls it makes of the core, here over a store of the bench's own: a part for
  // each result put in, as the core keeps a part for each command's result.
  const parts = [];
  let length = 0;
  const partOf = (at) => {
    let i = parts.length - 1;
    while (i > 0 && parts[i].start > at) --i;
    return parts[i];
  };
  const store = {
    outputLength: () => length,
    outputPartEnd: (at) => { const p = partOf(at); return p.start + p.units.length; },
    outputUnits: (start, count) => {
      const p = partOf(start);
      return p.units.subarray(start - p.start, start - p.start + count);
    },
    outputLineCounts: (from, units) => {
      const p = partOf(from);
      const counts = [];
      for (let at = from - p.start; at < p.units.length; at += units) {
        let lines = 0;
        for (const unit of p.units.subarray(at, at + units)) lines += unit === 10;
        counts.push(lines);
      }
      return counts;
    },
    clearOutput: () => { parts.length = 0; length = 0; },
  };
  const view = outputView(box, () => store);
  // The result's units are made before the time starts, as the core holds them already.
  let units = null;
  window.prepare = (text) => {
    units = new Uint16Array(text.length);
    for (let i = 0; i < text.length; ++i) units[i] = text.charCodeAt(i);
  };
  window.put = (text) => {
    if (units === null || units.length !== text.length) window.prepare(text);
    parts.push({ start: length, units });
    length += units.length;
    units = null;
    view.appended();
  };
  window.clearOutput = () => view.clear();
  return;
}
let pinned = false;
const keepAtEnd = new ResizeObserver(() => { if (pinned) box.scrollTop = box.scrollHeight; });
window.put = (text) => {
  if (kind === 'textarea-range') {
    box.setRangeText(text, box.value.length, box.value.length);
  } else if (kind.startsWith('textarea')) {
    box.value = box.value + text;
  } else if (kind === 'text-node') {
    if (!box.firstChild) box.append('');
    box.firstChild.appendData(text);
  } else {
    const added = document.createDocumentFragment();
    const fresh = [];
    for (let at = 0; at < text.length;) {
      let end = Math.min(text.length, at + size);
      if (end < text.length) {
        const lineEnd = text.lastIndexOf('\n', end - 1);
        if (lineEnd >= at + size / 2) end = lineEnd + 1;
      }
      const block = document.createElement('div');
      const part = text.slice(at, end);
      block.textContent = part;
      if (nearScreen) {
        let lines = 0;
        for (let i = part.indexOf('\n'); i >= 0; i = part.indexOf('\n', i + 1)) ++lines;
        block.style.containIntrinsicBlockSize = `auto ${Math.max(1, lines) * 1.45}em`;
      } else {
        block.style.contentVisibility = 'visible';
      }
      added.append(block);
      fresh.push(block);
      at = end;
    }
    box.append(added);
    keepAtEnd.disconnect();
    for (const block of fresh.slice(-3)) keepAtEnd.observe(block);
    pinned = nearScreen;
  }
  box.scrollTop = box.scrollHeight;
};
window.clearOutput = () => {
  pinned = false;
  if (box.tagName === 'TEXTAREA') box.value = ''; else box.replaceChildren();
};
"""

FRAME = "const frame = (then) => requestAnimationFrame(() => setTimeout(then, 0));"

TIME = FRAME + """
const [text, empty, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
const box = document.getElementById('RichEdit2');
if (empty) window.clearOutput();
if (window.prepare) window.prepare(text);
frame(() => {
  const start = performance.now();
  window.put(text);
  frame(() => done([performance.now() - start,
                    box.scrollHeight - box.scrollTop - box.clientHeight <= 1]));
});
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--sizes-mb", type=int, nargs="+", default=[1, 10])
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    print(f"best of {args.runs} runs, from putting the result in to the first frame after; "
          "appended: to an output holding it once, then twice (the slower of the two)\n")
    with tempfile.TemporaryDirectory(prefix="slovokrut-bench-view-") as tmp:
        for size_mb in args.sizes_mb:
            corpus = os.path.join(tmp, f"corpus-{size_mb}.txt")
            write_corpus(corpus, size_mb)
            result = subprocess.run([args.cli, "template", "-s", "гу", corpus],
                                    capture_output=True, check=True).stdout.decode()
            print(f"«По-большому» of {size_mb} MB: {len(result.encode('utf-16-le')) // 2:,} "
                  "UTF-16 units")
            print(f"  {'output':<18}{'empty':>9}{'appended':>10}  at end  what")
            for kind, what in CANDIDATES:
                with Browser(args.page) as browser:
                    browser.driver.set_script_timeout(600)
                    browser.driver.execute_script(SETUP, kind)
                    first = [browser.driver.execute_async_script(TIME, result, True)
                             for _ in range(args.runs)]
                    browser.driver.execute_script("window.clearOutput(); window.put(arguments[0])",
                                                  result)
                    appended = [browser.driver.execute_async_script(TIME, result, False)
                                for _ in range(2)]
                at_end = all(r[1] for r in first + appended)
                print(f"  {kind:<18}{min(r[0] for r in first) / 1000:>8.3f}s"
                      f"{max(r[0] for r in appended) / 1000:>9.3f}s  "
                      f"{'yes' if at_end else 'no':<6}  {what}")
            print()
    return 0


if __name__ == "__main__":
    sys.exit(main())
