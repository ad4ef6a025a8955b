#!/usr/bin/env python3
"""Times every command of the browser page in headless Chromium next to slovokrut-cli.

    bench/web/page_bench.py --page build/web-page/slovokrut.html --cli build/cli/slovokrut-cli
                            [--sizes-mb 1 10] [--runs 3]

For each size, a Russian text (the generator of bench/cli) goes into the source box; each
command is clicked with the output box empty and timed from the click to the first frame
after it (the core's work, the page's and the text box's layout), beside the output box's own
part (the same result put in by hand) and the core's call alone, and slovokrut-cli runs the
same mode on the same text from a file into a file. Each pair must give the same text. Prints the best of --runs runs of
each and the ratio of the page to the command line; exits 1 when a pair differs.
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

# Both run with the output box emptied and laid out first, and end at the first frame after.
FRAME = "const frame = (then) => requestAnimationFrame(() => setTimeout(then, 0));"

CLICK = FRAME + """
const [id, done] = [arguments[0], arguments[arguments.length - 1]];
document.getElementById('RichEdit2').value = '';
frame(() => {
  const start = performance.now();
  document.getElementById(id).click();
  const handled = performance.now();
  frame(() => done({
    handled: handled - start,
    shown: performance.now() - start,
    error: [...document.querySelectorAll('.error')].map(e => e.textContent).join(''),
  }));
});
"""

# The text box's own part: the same result put into the empty output box, scrolled to its end
# as the page does after a command.
TEXT_BOX = FRAME + """
const done = arguments[arguments.length - 1];
const output = document.getElementById('RichEdit2');
const text = output.value;
output.value = '';
frame(() => {
  const start = performance.now();
  output.value = text;
  output.scrollTop = output.scrollHeight;
  frame(() => done(performance.now() - start));
});
"""


# The core alone, called as the button's handler calls it but with no text box: a second
# instance of the same module, in the same page.
CORE = """
const [id, done] = [arguments[0], arguments[arguments.length - 1]];
const core = window.benchCore || (window.benchCore = createSlovokrutCore());
const button = document.getElementById(id);
const value = (boxId) => document.getElementById(boxId).value;
const direction = document.getElementById('Decode').checked
  ? core.Direction.Decode : core.Direction.Encode;
const source = value('RichEdit1');
const start = performance.now();
const outcome = button.dataset.insert
  ? core.insert(core.InsertMode[button.dataset.insert], value(button.dataset.syllable), source,
                direction)
  : button.dataset.substitute
  ? core.substitute(core.SubstituteMode[button.dataset.substitute], source, direction)
  : core.findAndReplace(source, value('Edit1'), value('Edit2'));
done(outcome.error ? outcome.error : performance.now() - start);
"""


def set_box(browser, element_id, text):
    browser.driver.execute_script(
        "document.getElementById(arguments[0]).value = arguments[1]", element_id, text)


def time_page(browser, button, runs):
    """The best run of the command and of the text box alone, in seconds."""
    best = None
    for _ in range(runs):
        result = browser.driver.execute_async_script(CLICK, button)
        if result["error"]:
            raise SystemExit(f"{button}: {result['error']}")
        if best is None or result["shown"] < best["shown"]:
            best = result
    text_box = min(browser.driver.execute_async_script(TEXT_BOX) for _ in range(runs))
    core = [browser.driver.execute_async_script(CORE, button) for _ in range(runs)]
    if isinstance(core[0], str):
        raise SystemExit(f"{button}: {core[0]}")
    return best["shown"] / 1000, best["handled"] / 1000, text_box / 1000, min(core) / 1000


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
              "click's handler alone;\ntext box: the output box alone, its result put in by "
              "hand; core: the core's call alone, with no\ntext box; ratios: the page and the "
              "core to slovokrut-cli\n")
        for size_mb in args.sizes_mb:
            corpus = os.path.join(tmp, f"corpus-{size_mb}.txt")
            size = write_corpus(corpus, size_mb)
            text = pathlib.Path(corpus).read_text(encoding="utf-8")
            print(f"{size / 1e6:.1f} MB of Russian text, {text.count(chr(10))} lines")
            print(f"  {'command':<20}{'page':>9}{'handler':>10}{'text box':>10}{'core':>9}"
                  f"{'slovokrut-cli':>15}{'ratio':>8}{'core':>7}  same output")
            encoded = None
            for button, name, cli_args, decodes in COMMANDS:
                source = encoded if decodes else text
                source_file = os.path.join(tmp, "source.txt")
                pathlib.Path(source_file).write_text(source, encoding="utf-8")
                set_box(browser, "RichEdit1", source)
                browser.driver.execute_script(
                    "document.getElementById('Decode').checked = arguments[0]", decodes)
                shown, handled, text_box, core = time_page(browser, button, args.runs)
                cli_out = os.path.join(tmp, "cli.txt")
                command = " ".join(["'" + cli + "'"] + ["'" + a + "'" for a in cli_args])
                cli_time = best_time(command, source_file, cli_out, args.runs, os.environ)
                expected = pathlib.Path(cli_out).read_text(encoding="utf-8")
                if expected and not expected.endswith("\n"):
                    expected += "\n"
                same = browser.value("RichEdit2") == expected
                failed |= not same
                if button == "Button3" and not decodes:
                    encoded = expected
                print(f"  {name:<20}{shown:>8.3f}s{handled:>9.3f}s{text_box:>9.3f}s{core:>8.3f}s"
                      f"{cli_time:>14.3f}s{shown / cli_time:>7.1f}×{core / cli_time:>6.1f}×"
                      f"  {'yes' if same else 'NO'}")
            print()
        errors = browser.errors()
        if errors:
            print("browser log:", *errors, sep="\n  ")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
