#!/usr/bin/env python3
"""The page with large files in headless Chromium: open, a command, copy, save.

    bench/web/sizes_bench.py --page build/web-page/slovokrut.html [--sizes-mb 50 200 500]
                             [--commands Button7 Button3]

For each size, in a browser of its own, a file of Russian text (the generator of bench/cli) is
opened with «Открыть файл…», each command is run over it (the output emptied before each),
the output of the last is copied with «Копировать» and saved with «Сохранить…», once into a
file picked with showSaveFilePicker (a stand-in that only counts the bytes) and once as a
download. Each step is timed from its click until the page is done (for the download, until
the file is on disk, whole),
with the longest time the page went without drawing a frame and the renderer's memory (its
resident size after the step, and its peak so far). A step the page refuses is shown with the
page's words, and the steps after it still run.

Takes as much memory as the page does: up to about 3.3 GB at 500 MB, 4.1 GB at 1,800 MB.
"""

import argparse
import os
import pathlib
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "tests" / "support"))

from chromium import Browser  # noqa: E402
from corpus import write_corpus  # noqa: E402
from frame_gaps import longest_frame_gap, start_frame_gaps  # noqa: E402

NAMES = {"Button1": "Найти и заменить", "Button3": "По-большому", "Button4": "Вставить «с»",
         "Button5": "Вставить «у»", "Button6": "Инвертация", "Button7": "Алф.Инверт"}



def descendants(pid):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            stat = pathlib.Path(f"/proc/{entry}/stat").read_text()
        except OSError:
            continue
        parent = int(stat[stat.rindex(")") + 2:].split()[1])
        children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def renderer_memory(browser):
    """The renderers' resident memory now and at its peak, in MB."""
    now = peak = 0
    for pid in descendants(browser.driver.service.process.pid):
        try:
            if b"--type=renderer" not in pathlib.Path(f"/proc/{pid}/cmdline").read_bytes():
                continue
            status = pathlib.Path(f"/proc/{pid}/status").read_text()
        except OSError:
            continue
        fields = dict(line.split(":", 1) for line in status.splitlines() if ":" in line)
        now += int(fields["VmRSS"].split()[0]) // 1024
        peak += int(fields["VmHWM"].split()[0]) // 1024
    return now, peak


def errors(browser):
    return browser.driver.execute_script(
        "return [...document.querySelectorAll('.error')].filter(e => !e.hidden)"
        ".map(e => e.textContent).join(' ')")


def wait_free(browser, timeout=600):
    deadline = time.monotonic() + timeout
    while browser.driver.execute_script("return document.body.classList.contains('busy')"):
        if time.monotonic() > deadline:
            raise SystemExit("timed out")
        time.sleep(0.02)


def step(browser, what, action, done=None):
    start_frame_gaps(browser)
    start = time.perf_counter()
    action()
    wait_free(browser)
    if done is not None:
        done()
    seconds = time.perf_counter() - start
    pause = longest_frame_gap(browser)
    now, peak = renderer_memory(browser)
    refusal = errors(browser)
    result = "refused: " + refusal if refusal else \
        browser.driver.execute_script("return document.getElementById('Status').textContent")
    print(f"  {what:<20}{seconds:>8.2f} s{pause:>9.0f} ms{now:>8} MB{peak:>8} MB  {result}")
    return not refusal


def run_size(page, folder, size_mb, commands, copy_save=True):
    path = os.path.join(folder, f"text-{size_mb}.txt")
    write_corpus(path, size_mb)
    size = os.path.getsize(path)
    downloads = os.path.join(folder, "downloads")
    os.makedirs(downloads, exist_ok=True)
    print(f"{size / 1e6:.0f} MB of Russian text in UTF-8")
    print(f"  {'step':<20}{'time':>10}{'longest gap':>12}{'renderer':>11}{'peak':>11}  the page says")
    with Browser(page) as browser:
        browser.driver.set_script_timeout(600)
        browser.download_to(downloads)
        click = lambda element_id: browser.driver.execute_script(
            "document.getElementById(arguments[0]).click()", element_id)
        opened = step(browser, "open", lambda: browser.driver.find_element(
            "id", "FileInput").send_keys(path))
        if opened:
            for button in commands:
                click("Clear")
                step(browser, NAMES.get(button, button), lambda: click(button))
        if not copy_save:
            os.remove(path)
            print()
            return
        step(browser, "copy", lambda: click("Copy"))
        # The clipboard's copy of the text is the browser's, not the page's: let it go.
        browser.driver.execute_script("navigator.clipboard.writeText('')")

        def saved():
            if errors(browser):
                return
            deadline = time.monotonic() + 600
            while True:
                files = [f for f in os.listdir(downloads) if not f.endswith(".crdownload")]
                if files:
                    break
                if time.monotonic() > deadline:
                    raise SystemExit("no saved file")
                time.sleep(0.05)
            for name in os.listdir(downloads):
                os.remove(os.path.join(downloads, name))

        # Into a file picked with showSaveFilePicker: a stand-in for the picker's file, which
        # counts what is written into it and keeps nothing, so that the step costs the page's
        # side alone (headless Chromium has no dialog to pick a file in).
        browser.driver.execute_script("""
            const file = window.pickedFile = { bytes: 0, pieces: 0 };
            window.showSaveFilePicker = async () => ({ name: 'picked.txt', createWritable:
              async () => ({ write: async (b) => { file.bytes += b.length; ++file.pieces; },
                             close: async () => {}, abort: async () => {} }) });""")
        step(browser, "save, picked file", lambda: click("Save"))
        # The download a browser without the picker makes.
        browser.driver.execute_script("window.showSaveFilePicker = undefined")
        step(browser, "save, download", lambda: click("Save"), saved)
    os.remove(path)
    print()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--sizes-mb", type=int, nargs="+", default=[50, 200, 500])
    parser.add_argument("--commands", nargs="+", default=["Button7", "Button3"])
    parser.add_argument("--no-copy-save", action="store_true",
                        help="only open and run the commands, to find the largest file")
    args = parser.parse_args()
    print("time: from the click until the page is done (the download: until the file is on disk);\n"
          "longest gap: the longest time without a frame; renderer: its resident memory after\n"
          "the step, and the peak so far\n")
    with tempfile.TemporaryDirectory(prefix="slovokrut-bench-sizes-") as folder:
        for size_mb in args.sizes_mb:
            run_size(args.page, folder, size_mb, args.commands, not args.no_copy_save)
    return 0


if __name__ == "__main__":
    sys.exit(main())
