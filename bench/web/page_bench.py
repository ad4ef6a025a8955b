#!/usr/bin/env python3
"""Times every command of the browser page in headless Chromium next to slovokrut-cli.

    bench/web/page_bench.py --page build/web-page/slovokrut.html --cli build/cli/slovokrut-cli
                            [--sizes-mb 1 10] [--runs 3]

For each size, a Russian text (the generator of bench/cli) goes into the source box; each
command is clicked with the output emptied by «Очистить» and timed from the click to the first
frame after it (the core's work, the page's and the output's layout), beside the core's call
alone (the text into the core's memory, the command, the result out as a string), and
slovokrut-cli runs the same mode on the same text from a file into a file. Each pair must give
the same text, and the frame must show the end of the output with every block in view laid
out. Prints the best of
--runs runs of each and the ratios to the command line; exits 1 when a pair differs or the
frame does not show the result.
"""

import argparse
import os
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "cli"))
sys.path.insert(0, str(HERE.parent.parent / "tests" / "web"))

from chromium import Browser  # noqa: E402
from compare_tools import best_time, write_corpus  # noqa: E402

# Button, what it is, slovokrut-cli's arguments for the same; decoding runs on the text the
# command before it made.
COMMANDS = [
    ("Button3", "По-большому «гу»", ["template", "-s", "гу"], False),
    ("Button3", "  расшифровать", ["template", "-s", "гу", "-d"], True),
    ("Button4", "Вставить «с»", ["vowel-echo", "-s", "с"], False),
    ("Button5", "Вставить «у»", ["consonant-echo", "-s", "у"], False),
    ("Button6", "Инвертация", ["pair-swap"], False),
    ("Button7", "Алф.Инверт", ["atbash"], False),
    ("Button8", "Инвертация-2", ["vowel-swap"], False),
    ("Button9", "Инвертация-3", ["consonant-swap"], False),
    ("Button1", "Найти и заменить", ["replace", "-f", "та", "-r", "ляй"], False),
]

# Run with the output emptied and laid out first; ends at the first frame after the click,
# where the output must show its end with the last block laid out.
FRAME = "const frame = (then) => requestAnimationFrame(() => setTimeout(then, 0));"

CLICK = FRAME + """
const [id, done] = [arguments[0], arguments[arguments.length - 1]];
const output = document.getElementById('RichEdit2');
document.getElementById('Clear').click();
// Whether each block laid out only near the screen is, as the browser last said.
const skipped = new Map();
output.addEventListener('contentvisibilityautostatechange',
                        (e) => skipped.set(e.target, e.skipped), { capture: true });
// Every block in the output's view shows its text, and the view is at the end.
const shown = () => {
  const view = output.getBoundingClientRect();
  for (const block of output.children) {
    const r = block.getBoundingClientRect();
    if (r.bottom <= view.top || r.top >= view.bottom) continue;
    if (getComputedStyle(block).contentVisibility === 'auto' && skipped.get(block) !== false) {
      return false;
    }
  }
  return output.scrollHeight - output.scrollTop - output.clientHeight <= 1;
};
// A click with the mouse moves the focus to the button as it goes down.
document.getElementById(id).focus();
frame(() => {
  const start = performance.now();
  document.getElementById(id).click();
  const handled = performance.now();
  frame(() => done({
    handled: handled - start,
    shown: performance.now() - start,
    // Find and replace shows the start of its text, or its last replacement.
    atEnd: id === 'Button1' || shown(),
    error: [...document.querySelectorAll('.error')].map(e => e.textContent).join(''),
  }));
});
"""

# The core alone, called as the button's handler calls it but with no output: a second
# instance of the same module, in the same page. It mirrors run() in web/page.js for a text
# without lone surrogates, as the benchmark's text is.
CORE = """
const [id, done] = [arguments[0], arguments[arguments.length - 1]];
const core = window.benchCore || (window.benchCore = createSlovokrutCore());
const button = document.getElementById(id);
const value = (boxId) => document.getElementById(boxId).value;
const direction = document.getElementById('Decode').checked
  ? core.Direction.Decode : core.Direction.Encode;
const start = performance.now();
const source = value('RichEdit1');
const units = core.sourceUnits(source.length);
for (let i = 0; i < source.length; ++i) units[i] = source.charCodeAt(i);
const reply = button.dataset.insert
  ? core.insert(core.InsertMode[button.dataset.insert], value(button.dataset.syllable),
                direction)
  : button.dataset.substitute
  ? core.substitute(core.SubstituteMode[button.dataset.substitute], direction)
  : core.findAndReplace(value('Edit1'), value('Edit2'));
const text = new TextDecoder('utf-16le').decode(core.resultUnits());
done(reply.error ? reply.error : performance.now() - start);
"""


def set_box(browser, element_id, text):
    browser.driver.execute_script(
        "document.getElementById(arguments[0]).value = arguments[1]", element_id, text)


def time_page(browser, button, runs):
    """The best run of the command, of its handler and of the core alone, in seconds, and
    whether every run's frame showed the result."""
    best = None
    shown = True
    for _ in range(runs):
        result = browser.driver.execute_async_script(CLICK, button)
        if result["error"]:
            raise SystemExit(f"{button}: {result['error']}")
        shown = shown and result["atEnd"]
        if best is None or result["shown"] < best["shown"]:
            best = result
    core = [browser.driver.execute_async_script(CORE, button) for _ in range(runs)]
    if isinstance(core[0], str):
        raise SystemExit(f"{button}: {core[0]}")
    return best["shown"] / 1000, best["handled"] / 1000, min(core) / 1000, shown


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--sizes-mb", type=int, nargs="+", default=[1, 10])
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    cli = os.path.abspath(args.cli)

    failed = False
    with tempfile.TemporaryDirectory(prefix="slovokrut-bench-web-") as tmp, \
            Browser(args.page) as browser:
        browser.driver.set_script_timeout(600)
        print(f"best of {args.runs} runs. page: from the click to the next frame; handler: the "
              "click's handler alone;\ncore: the core's call alone, the text in and out, with no "
              "output; ratios: the page and the core\nto slovokrut-cli; shown: the frame showed "
              "the end of the output, every block in view laid out\n")
        for size_mb in args.sizes_mb:
            corpus = os.path.join(tmp, f"corpus-{size_mb}.txt")
            size = write_corpus(corpus, size_mb)
            text = pathlib.Path(corpus).read_text(encoding="utf-8")
            print(f"{size / 1e6:.1f} MB of Russian text, {text.count(chr(10))} lines")
            print(f"  {'command':<20}{'page':>9}{'handler':>10}{'core':>9}"
                  f"{'slovokrut-cli':>15}{'ratio':>8}{'core':>7}  shown  same output")
            encoded = None
            for button, name, cli_args, decodes in COMMANDS:
                source = encoded if decodes else text
                source_file = os.path.join(tmp, "source.txt")
                pathlib.Path(source_file).write_text(source, encoding="utf-8")
                set_box(browser, "RichEdit1", source)
                browser.driver.execute_script(
                    "document.getElementById('Decode').checked = arguments[0]", decodes)
                page, handled, core, shown = time_page(browser, button, args.runs)
                cli_out = os.path.join(tmp, "cli.txt")
                command = " ".join(["'" + cli + "'"] + ["'" + a + "'" for a in cli_args])
                cli_time = best_time(command, source_file, cli_out, args.runs, os.environ)
                expected = pathlib.Path(cli_out).read_text(encoding="utf-8")
                if expected and not expected.endswith("\n"):
                    expected += "\n"
                same = browser.text("RichEdit2") == expected
                failed |= not same or not shown
                if button == "Button3" and not decodes:
                    encoded = expected
                print(f"  {name:<20}{page:>8.3f}s{handled:>9.3f}s{core:>8.3f}s"
                      f"{cli_time:>14.3f}s{page / cli_time:>7.1f}×{core / cli_time:>6.1f}×"
                      f"  {'yes' if shown else 'NO':<5}  {'yes' if same else 'NO'}")
            print()
        errors = browser.errors()
        if errors:
            print("browser log:", *errors, sep="\n  ")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
