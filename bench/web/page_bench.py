#!/usr/bin/env python3
"""Times the browser page in headless Chromium next to slovokrut-cli.

    bench/web/page_bench.py --page build/web-page/slovokrut.html --cli build/cli/slovokrut-cli
                            [--sizes-mb 1 10] [--runs 3] [--file-mb 50] [--appends 8]

Commands: for each size, a Russian text (the generator of bench/cli) goes into the source box;
each command is clicked with the output emptied by «Очистить» and timed from the click to the
second animation frame after the command is done (the core's work, the page's, and the frame
that shows the end of the result), beside the core's work alone (the text into the core's
memory and the command's stretches), and slovokrut-cli runs the same mode on the same text
from a file into a file. The first click on a text pays for copying the box's text into the
core, which the clicks after it on the same text are spared: both are shown. Each pair must
give the same text, and the frame must show the end of the output.

Appends: «Инвертация» clicked --appends times over the largest text without emptying the
output, each timed as above: a command costs the text it adds, whatever the output holds.

Files: a file of --file-mb megabytes is opened with «Открыть файл…» (the text box holding its
short preset), transformed by each command and saved with «Сохранить…», timed from choosing
the file to the saved file on disk, with the longest time the page went without drawing a
frame; the saved file must be what slovokrut-cli makes of the same file, byte for byte (of a
cp1251 file, once in UTF-8).

Prints the best of --runs runs of each timing and the ratios to the command line; exits 1 when
a pair differs or a frame does not show the result.
"""

import argparse
import os
import pathlib
import shlex
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "tests" / "support"))

from chromium import Browser  # noqa: E402
from best_time import best_time  # noqa: E402
from corpus import write_corpus  # noqa: E402
from frame_gaps import longest_frame_gap, start_frame_gaps  # noqa: E402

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

# Clicks the button, then waits for the second animation frame after the command is done. With
# the output emptied and laid out first unless told to keep it; the frame must show the end of
# the output (find and replace shows its start, or its last replacement).
CLICK = """
const [id, keep, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
const output = document.getElementById('RichEdit2');
if (!keep) document.getElementById('Clear').click();
const busy = () => document.body.classList.contains('busy');
const atEnd = () => {
  const shown = output.querySelector('.output-shown').lastElementChild;
  const text = output.outputText();
  return output.scrollHeight - output.scrollTop - output.clientHeight <= 1 &&
    (text === '' || shown !== null && text.endsWith(shown.textContent));
};
// A click with the mouse moves the focus to the button as it goes down.
document.getElementById(id).focus();
requestAnimationFrame(() => setTimeout(() => {
  const start = performance.now();
  document.getElementById(id).click();
  const handled = performance.now() - start;
  let frames = 0;
  const frame = () => {
    if (busy()) frames = 0; else ++frames;
    if (frames < 2) {
      requestAnimationFrame(frame);
      return;
    }
    done({
      handled,
      shown: performance.now() - start,
      atEnd: id === 'Button1' || atEnd(),
      error: [...document.querySelectorAll('.error')].map(e => e.textContent).join(''),
    });
  };
  requestAnimationFrame(frame);
}, 0));
"""

# The core's work alone, as the button does it but with no output to show: a second instance
# of the same module in the same page, given the box's text and running the command's
# stretches, as run() in web/page.js does.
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
const refusal = button.dataset.insert
  ? core.beginInsert(core.InsertMode[button.dataset.insert], value(button.dataset.syllable),
                     direction)
  : button.dataset.substitute
  ? core.beginSubstitute(core.SubstituteMode[button.dataset.substitute], direction)
  : core.beginFindAndReplace(value('Edit1'), value('Edit2'));
let progress = { done: false, error: refusal };
while (!refusal && !progress.done) progress = core.step(1 << 20);
const time = performance.now() - start;
core.clearOutput();
done(progress.error ? progress.error : time);
"""



def set_box(browser, element_id, text):
    browser.driver.execute_script(
        "document.getElementById(arguments[0]).value = arguments[1]", element_id, text)


def click(browser, button, keep=False):
    result = browser.driver.execute_async_script(CLICK, button, keep)
    if result["error"]:
        raise SystemExit(f"{button}: {result['error']}")
    return result


def time_page(browser, button, runs):
    """The first click's time, the best of the others, of the core alone, in seconds, and
    whether every frame showed the result."""
    first = click(browser, button)
    best = None
    shown = first["atEnd"]
    for _ in range(runs):
        result = click(browser, button)
        shown = shown and result["atEnd"]
        if best is None or result["shown"] < best["shown"]:
            best = result
    core = [browser.driver.execute_async_script(CORE, button) for _ in range(runs)]
    if isinstance(core[0], str):
        raise SystemExit(f"{button}: {core[0]}")
    return first["shown"] / 1000, best["shown"] / 1000, min(core) / 1000, shown


def cli_output(cli, cli_args, source_file, out):
    subprocess.run([cli, *cli_args, source_file], stdout=open(out, "wb"), check=True)
    return pathlib.Path(out).read_bytes()


def commands_table(browser, tmp, cli, size_mb, runs):
    failed = False
    corpus = os.path.join(tmp, f"corpus-{size_mb}.txt")
    size = write_corpus(corpus, size_mb)
    text = pathlib.Path(corpus).read_text(encoding="utf-8")
    print(f"{size / 1e6:.1f} MB of Russian text, {text.count(chr(10))} lines")
    print(f"  {'command':<20}{'first':>8}{'page':>8}{'core':>8}{'slovokrut-cli':>15}"
          f"{'page ÷ cli':>12}{'core ÷ cli':>12}  shown  same output")
    encoded = None
    for button, name, cli_args, decodes in COMMANDS:
        source = encoded if decodes else text
        source_file = os.path.join(tmp, "source.txt")
        pathlib.Path(source_file).write_text(source, encoding="utf-8")
        set_box(browser, "RichEdit1", source)
        browser.driver.execute_script(
            "document.getElementById('Decode').checked = arguments[0]", decodes)
        first, page, core, shown = time_page(browser, button, runs)
        cli_out = os.path.join(tmp, "cli.txt")
        command = " ".join(["'" + cli + "'"] + ["'" + a + "'" for a in cli_args])
        cli_time = best_time(command, source_file, cli_out, runs, os.environ)
        expected = pathlib.Path(cli_out).read_text(encoding="utf-8")
        same = browser.driver.execute_script(
            "return document.getElementById('RichEdit2').outputText() === arguments[0]", expected)
        failed |= not same or not shown
        if button == "Button3" and not decodes:
            encoded = expected
        print(f"  {name:<20}{first:>7.3f}s{page:>7.3f}s{core:>7.3f}s{cli_time:>14.3f}s"
              f"{page / cli_time:>11.1f}×{core / cli_time:>11.1f}×"
              f"  {'yes' if shown else 'NO':<5}  {'yes' if same else 'NO'}")
    print()
    browser.driver.execute_script("document.getElementById('Decode').checked = false")
    return failed, text


def appends_table(browser, text, times):
    """«Инвертация» over the same text again and again without emptying the output."""
    set_box(browser, "RichEdit1", text)
    browser.driver.execute_script("document.getElementById('Clear').click()")
    print(f"«Инвертация» {times} times over the same text, the output kept: from the click to "
          "the second frame after it")
    seconds = []
    for i in range(times):
        seconds.append(click(browser, "Button6", keep=True)["shown"] / 1000)
        length = browser.driver.execute_script(
            "return document.getElementById('RichEdit2').outputText().length")
        print(f"  append {i + 1}: {seconds[-1]:.3f} s, the output {length / 1e6:.1f} million "
              "characters")
    print(f"  the last ÷ the first: {seconds[-1] / seconds[0]:.2f}\n")


def wait(browser, what, condition, timeout=60):
    deadline = time.monotonic() + timeout
    while not browser.driver.execute_script(condition):
        if time.monotonic() > deadline:
            raise SystemExit(f"timed out waiting for {what}")
        time.sleep(0.01)


def file_round(browser, path, button, decodes, downloads):
    """Opens the file, runs the command on it and saves the output: the seconds each took, from
    choosing the file to the saved file on disk, the longest pause, and the bytes saved."""
    not_busy = "return !document.body.classList.contains('busy')"
    browser.driver.execute_script("document.getElementById('Clear').click()")
    browser.driver.execute_script(
        "document.getElementById('Decode').checked = arguments[0]", decodes)
    start_frame_gaps(browser)
    start = time.perf_counter()
    browser.driver.find_element("id", "FileInput").send_keys(path)
    wait(browser, "the file to open", "return document.getElementById('Status').textContent"
         ".endsWith('открыт') && !document.body.classList.contains('busy')")
    opened = time.perf_counter()
    browser.driver.execute_script(f"document.getElementById('{button}').click()")
    wait(browser, "the command", not_busy)
    error = browser.driver.execute_script(
        "return [...document.querySelectorAll('.error')].map(e => e.textContent).join('')")
    if error:
        raise SystemExit(f"{button} on {path}: {error}")
    done = time.perf_counter()
    browser.driver.execute_script("document.getElementById('Save').click()")
    saved = os.path.join(downloads, pathlib.Path(path).stem + "-результат.txt")
    while not os.path.exists(saved):
        if time.perf_counter() - done > 60:
            raise SystemExit(f"no {saved}")
        time.sleep(0.005)
    end = time.perf_counter()
    pause = longest_frame_gap(browser)
    data = pathlib.Path(saved).read_bytes()
    os.remove(saved)
    return opened - start, done - opened, end - done, end - start, pause / 1000, data


def files_table(browser, tmp, cli, size_mb):
    failed = False
    # The box holds its short preset, as it does for a user who opens a file: replacing a long
    # text in it costs the browser itself a while.
    browser.driver.execute_async_script(
        "const box = document.getElementById('RichEdit1'); box.value = box.defaultValue;"
        "requestAnimationFrame(() => requestAnimationFrame(arguments[arguments.length - 1]))")
    downloads = os.path.join(tmp, "downloads")
    os.mkdir(downloads)
    browser.download_to(downloads)
    utf8 = os.path.join(tmp, f"file-{size_mb}.txt")
    size = write_corpus(utf8, size_mb)
    cp1251 = os.path.join(tmp, f"cp1251-{size_mb}.txt")
    pathlib.Path(cp1251).write_bytes(pathlib.Path(utf8).read_text(encoding="utf-8")
                                     .encode("cp1251"))
    encoded = os.path.join(tmp, f"encoded-{size_mb}.txt")
    cli_output(cli, ["template", "-s", "гу"], utf8, encoded)
    print(f"A file of {size / 1e6:.1f} MB: opened, transformed and saved, from choosing the "
          "file to the saved file on disk")
    print(f"  {'command':<28}{'open':>8}{'command':>9}{'save':>8}{'total':>8}"
          f"{'longest pause':>15}{'cli':>8}{'command ÷ cli':>15}  same bytes as slovokrut-cli")
    rounds = [(name, button, cli_args, decodes, encoded if decodes else utf8)
              for button, name, cli_args, decodes in COMMANDS]
    rounds.append(("Алф.Инверт, the file in cp1251", "Button7", ["atbash", "-e", "cp1251"],
                   False, cp1251))
    for name, button, cli_args, decodes, path in rounds:
        opened, command, save, total, pause, data = file_round(
            browser, path, button, decodes, downloads)
        expected = cli_output(cli, cli_args, path, os.path.join(tmp, "cli.txt"))
        # The command line's run of the same mode over the same file, output to /dev/null.
        command_line = " ".join(shlex.quote(a) for a in [cli, *cli_args])
        cli_time = best_time(command_line, path, os.devnull, 3, os.environ)
        if "cp1251" in cli_args:
            expected = expected.decode("cp1251").encode()
        same = data == expected
        failed |= not same
        print(f"  {name.strip():<28}{opened:>7.2f}s{command:>8.2f}s{save:>7.2f}s{total:>7.2f}s"
              f"{pause * 1000:>12.0f} ms{cli_time:>7.3f}s{command / cli_time:>14.1f}×"
              f"  {'yes' if same else 'NO'}")
    browser.driver.execute_script("document.getElementById('Decode').checked = false")
    browser.driver.execute_script("document.getElementById('CloseFile').click()")
    print()
    return failed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--sizes-mb", type=int, nargs="+", default=[1, 10])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--appends", type=int, default=8)
    parser.add_argument("--file-mb", type=int, default=50)
    args = parser.parse_args()
    cli = os.path.abspath(args.cli)

    failed = False
    with tempfile.TemporaryDirectory(prefix="slovokrut-bench-web-") as tmp, \
            Browser(args.page) as browser:
        browser.driver.set_script_timeout(600)
        print(f"first: the first click on the text; page: the best of {args.runs} clicks "
              "after it, from the click to the\nsecond frame after the command is done; core: "
              "the core's work alone, the text into its memory\nand the command; shown: the "
              "frame showed the end of the output\n")
        text = None
        for size_mb in args.sizes_mb:
            table_failed, text = commands_table(browser, tmp, cli, size_mb, args.runs)
            failed |= table_failed
        if args.appends > 0:
            appends_table(browser, text, args.appends)
        if args.file_mb > 0:
            failed |= files_table(browser, tmp, cli, args.file_mb)
        errors = browser.errors()
        if errors:
            print("browser log:", *errors, sep="\n  ")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
