#!/usr/bin/env python3
"""Takes the README's pictures of the window, on a private Xvfb display (scripts/screenshot
runs it): as it opens, and after «По-большому» on its sample verse.

    scripts/window_screenshots.py --program build/main/slovokrut --layout main/main.ui
        --opened window.png --after window-after.png
"""

import argparse
import hashlib
import pathlib
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "support"))
from x_display import Display, click, die_with_parent, find_window, places_in  # noqa: E402


def shoot(display, window, picture):
    """Saves the window once two shots a second apart, one blink of the text cursor, agree:
    the window has painted all there is."""
    previous = None
    for _ in range(20):
        time.sleep(1)
        display.run("import", "-window", str(window), "-strip",
                    "-define", "png:exclude-chunks=date,time", f"png:{picture}")
        current = hashlib.sha256(pathlib.Path(picture).read_bytes()).digest()
        if current == previous:
            return
        previous = current


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--layout", required=True)
    parser.add_argument("--opened", required=True)
    parser.add_argument("--after", required=True)
    args = parser.parse_args()

    button = places_in(args.layout, ["Button3"])["Button3"]  # По-большому
    display = Display()
    program = None
    try:
        program = subprocess.Popen([args.program], env=dict(display.env, LANG="C.UTF-8"),
                                   stdin=subprocess.DEVNULL, preexec_fn=die_with_parent)
        window = find_window(display, program)
        shoot(display, window, args.opened)
        click(display, window, button)
        shoot(display, window, args.after)
    finally:
        if program is not None and program.poll() is None:
            program.terminate()
            program.wait()
        display.stop()


if __name__ == "__main__":
    main()
