#!/usr/bin/env python3
"""Uses the browser page in headless Chromium as a person would.

    page_test.py commands --page build/web-page/slovokrut.html --cli build/cli/slovokrut-cli
    page_test.py phone --page build/web-page/slovokrut.html --screenshot page-360.png

commands: types a text with capitals, Ё, Й, Ъ and Ь, Latin letters, digits, a character outside
code page 1251 and an emoji, clicks every command and compares the output box with what
slovokrut-cli gives for the same text and mode, decodes back, runs find and replace, and
lets «Угадать» find the game of what the games made, checks the errors shown, the Tab order, the
clipboard, the browser's log and that the page made no request at all.

phone: the page on a 360 by 740 phone screen, after a command: nothing is wider than the
screen; a screenshot is saved.
"""

import argparse
import subprocess
import sys
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from chromium import Browser

EMOJI = "😀"
LONG_LINE = " ".join(["мама мыла раму"] * 24)  # grows past the window's 499-byte line
TEXT = (
    "Ёлка и Йошкар-Ола: подъезд, объём, ЪЬ ъь, ёж\n"
    "Hello, World! 2025 год, 7 дней\n"
    f"Тарелка и плита ☺ {EMOJI} конец\n"
    f"{LONG_LINE}"
)

# The window's commands: button, slovokrut-cli mode, the box its syllable comes from.
COMMANDS = [
    ("Button3", "template", "Edit3"),
    ("Button4", "vowel-echo", "Edit8"),
    ("Button5", "consonant-echo", "Edit9"),
    ("Button6", "pair-swap", None),
    ("Button7", "atbash", None),
    ("Button8", "vowel-swap", None),
    ("Button9", "consonant-swap", None),
]

# Tab from the source box: the window's order, with «Копировать» and «Очистить» after the
# output and the decode switch before the games it switches.
TAB_ORDER = ["RichEdit2", "Copy", "Clear", "Edit1", "Button1", "Edit2", "Decode", "Guess", "Edit3",
             "Button3", "Button4", "Edit8", "Edit9", "Button5", "Button6", "Button7", "Button8",
             "Button9"]


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def wait_for(what, attempt, timeout=10):
    """Calls attempt() until it returns something true; fails after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while not (result := attempt()):
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.05)
    return result


def utf16_length(text):
    return len(text.encode("utf-16-le")) // 2


def check_equal(actual, expected, what):
    if actual != expected:
        raise Failure(f"{what}:\n  expected {expected!r}\n  got      {actual!r}")


class Page:
    def __init__(self, browser, cli):
        self.browser = browser
        self.driver = browser.driver
        self.cli = cli

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def focused(self):
        return self.driver.switch_to.active_element.get_attribute("id")

    def clear(self, element_id):
        box = self.element(element_id)
        box.click()
        box.send_keys(Keys.CONTROL, "a")
        box.send_keys(Keys.DELETE)
        check_equal(self.browser.value(element_id), "", f"{element_id} after Ctrl+A, Delete")

    def type(self, element_id, text):
        """Types `text`; what the keyboard driver cannot type (characters beyond U+FFFF) goes
        in the way an input method puts it, as inserted text."""
        self.clear(element_id)
        box = self.element(element_id)
        for i, piece in enumerate(text.split(EMOJI)):
            if i > 0:
                self.driver.execute_cdp_cmd("Input.insertText", {"text": EMOJI})
            if piece:
                box.send_keys(piece)
        check_equal(self.browser.value(element_id), text, f"{element_id} after typing")

    def paste(self, element_id, text):
        """Replaces the box's text the way pasting does."""
        self.clear(element_id)
        self.driver.execute_cdp_cmd("Input.insertText", {"text": text})
        check_equal(self.browser.value(element_id), text, f"{element_id} after pasting")

    def run_cli(self, mode, text, *options):
        result = subprocess.run([self.cli, mode, *options], input=text.encode(),
                                capture_output=True, check=True)
        out = result.stdout.decode()
        # The output box gets each line with its break, the last one too.
        return out if out == "" or out.endswith("\n") else out + "\n"

    def expected(self, mode, syllable_box, text, *options):
        if syllable_box:
            options = ("-s", self.browser.value(syllable_box), *options)
        return self.run_cli(mode, text, *options)

    def output(self):
        return self.browser.text("RichEdit2")

    def clear_output(self):
        self.element("Clear").click()
        check_equal(self.output(), "", "output after «Очистить»")

    def caret_in_output(self):
        """The caret's place in the output's text, in UTF-16 units; None when the selection is
        not a caret inside the output."""
        return self.driver.execute_script("""
            const box = document.getElementById('RichEdit2');
            const selection = getSelection();
            if (!selection.isCollapsed || !box.contains(selection.anchorNode)) return null;
            const before = document.createRange();
            before.setStart(box, 0);
            before.setEnd(selection.anchorNode, selection.anchorOffset);
            return before.toString().length;""")

    def error_of(self, element_id):
        slot = self.element(element_id)
        return slot.text if slot.is_displayed() else None


def check_tab_order(page):
    page.element("RichEdit1").click()
    for expected in TAB_ORDER:
        page.driver.switch_to.active_element.send_keys(Keys.TAB)
        check_equal(page.focused(), expected, "Tab order")
        outline = page.driver.execute_script(
            "const s = getComputedStyle(document.activeElement);"
            "return [s.outlineStyle, parseFloat(s.outlineWidth)];")
        check(outline[0] != "none" and outline[1] >= 2,
              f"{expected} shows no focus outline ({outline})")


def check_commands(page):
    page.type("RichEdit1", TEXT)
    output = ""
    for button, mode, box in COMMANDS:
        if button == "Button4":
            page.element(button).send_keys(Keys.ENTER)
        elif button == "Button5":
            page.element(button).send_keys(Keys.SPACE)
        else:
            page.element(button).click()
        output += page.expected(mode, box, TEXT)
        check_equal(page.output(), output, f"output after {button} ({mode})")

    # The output is read-only: what is typed there changes nothing.
    page.element("RichEdit2").click()
    page.driver.switch_to.active_element.send_keys("заметка", Keys.ENTER, Keys.BACKSPACE)
    check_equal(page.output(), output, "output after typing into it")


def check_decoding(page):
    page.element("Decode").send_keys(Keys.SPACE)
    check(page.element("Decode").is_selected(), "Space did not switch decoding on")
    for button, mode, box in COMMANDS:
        encoded = page.expected(mode, box, TEXT)
        page.paste("RichEdit1", encoded)
        page.clear_output()
        page.element(button).click()
        decoded = page.expected(mode, box, encoded, "-d")
        check_equal(page.output(), decoded, f"{button} ({mode}) decoding")
        if box:
            check_equal(decoded, TEXT + "\n", f"{mode} decoding gives the text back")

    # Decoded with "гу", "наша" should have "га" after its first "а".
    before = page.output()
    page.paste("RichEdit1", "МКС\nнаша")
    page.element("Button3").click()
    error = page.error_of("Button3Error")
    check(error is not None and error.startswith("Строка 2, столбец 2:") and "«а»" in error,
          f"no error naming the line and the letter of a text that is no encoding: {error!r}")
    check_equal(page.output(), before, "output after the refusal")
    page.element("Decode").send_keys(Keys.SPACE)
    check(not page.element("Decode").is_selected(), "Space did not switch decoding off")


def check_guess(page):
    """«Угадать» decodes what a game made as slovokrut-cli guess does and says which game it
    found; a text no game made adds nothing, and one too short to tell is refused."""
    status = page.element("Status")
    for mode, syllable, found in [("template", "гу", "Угадано: «По-большому», слог «гу»"),
                                  ("consonant-echo", "у", "слог «у»"),
                                  ("atbash", None, "Угадано: «Алф.Инверт»")]:
        encoded = page.run_cli(mode, TEXT, *(["-s", syllable] if syllable else []))
        page.paste("RichEdit1", encoded)
        page.clear_output()
        page.element("Guess").send_keys(Keys.ENTER)
        check_equal(page.output(), page.run_cli("guess", encoded), f"«Угадать» after {mode}")
        check_equal(page.output(), TEXT + "\n", f"«Угадать» gives the text back after {mode}")
        check(found in status.text and "добавлено строк — 4" in status.text,
              f"the status after «Угадать» on {mode}: {status.text!r}")
        check_equal(page.error_of("GuessError"), None, "error after «Угадать»")

    before = page.output()
    page.paste("RichEdit1", TEXT)
    page.element("Guess").click()
    check_equal(page.output(), before, "output after «Угадать» on a text no game made")
    check("не зашифрован" in status.text, f"the status for a text no game made: {status.text!r}")

    page.paste("RichEdit1", "наша")
    page.element("Guess").click()
    error = page.error_of("GuessError")
    check(error is not None and error.startswith("Не угадать") and "«шу»" in error,
          f"no refusal of a text too short to tell: {error!r}")
    check_equal(page.output(), before, "output after the refusal of «Угадать»")


def check_find_and_replace(page):
    page.paste("RichEdit1", TEXT)
    page.browser.set_clipboard("в буфере обмена")
    for replacement in ["ляй", "Та", ""]:
        page.type("Edit2", replacement)
        page.element("Button1").click()
        expected = page.run_cli("replace", TEXT, "-f", page.browser.value("Edit1"),
                                "-r", replacement)
        check_equal(page.output(), expected,
                    f"find and replace «та» → «{replacement}»")
        check_equal(page.focused(), "RichEdit2", "focus after find and replace")
        if replacement:
            # After the last replacement, which is in the last line.
            caret = utf16_length(expected[:expected.rfind(replacement) + len(replacement)])
            check_equal(page.caret_in_output(), caret, "the caret after find and replace")
        check_equal(page.error_of("Button1Error"), None, "error after find and replace")
    check_equal(page.browser.clipboard(), "в буфере обмена", "clipboard after find and replace")

    page.element("Copy").click()
    wait_for("«Копировать» to finish", lambda: "скопирован" in page.element("Status").text)
    check_equal(page.browser.clipboard(), page.output(), "clipboard after «Копировать»")


def check_long_output(page):
    """An output of many blocks: the same text as slovokrut-cli, shown at its end, scrolled by
    keyboard, and copied whole or in part as it is."""
    text = TEXT + "\n" + "\n".join(f"{i}: {LONG_LINE}" for i in range(150)) + "\n" + \
        "мама " * 9000 + "\nконец"
    page.paste("RichEdit1", text)
    page.clear_output()
    page.element("Button7").click()
    check_equal(page.output(), page.expected("atbash", None, text), "a long output")
    blocks, gap = page.driver.execute_script("""
        const box = document.getElementById('RichEdit2');
        return [box.children.length, box.scrollHeight - box.scrollTop - box.clientHeight];""")
    check(blocks > 3, f"the long output is in {blocks} blocks")
    check(gap <= 1, f"the output is not shown at its end: {gap} px below")

    # The keys scroll smoothly, over some frames.
    output = page.element("RichEdit2")
    scroll = lambda: page.driver.execute_script("return arguments[0].scrollTop", output)
    output.click()
    output.send_keys(Keys.HOME)
    wait_for("Home to scroll the output to its start", lambda: scroll() == 0)
    output.send_keys(Keys.PAGE_DOWN)
    wait_for("Page Down to scroll the output", lambda: scroll() > 0)

    output.send_keys(Keys.CONTROL, "a")
    output.send_keys(Keys.CONTROL, "c")
    check_equal(page.browser.clipboard(), page.output(), "clipboard after Ctrl+A, Ctrl+C")
    # From inside one block to inside the next, where the break between them is no line break.
    expected = page.driver.execute_script("""
        const [first, second] = document.getElementById('RichEdit2').children;
        getSelection().setBaseAndExtent(first.firstChild, 5, second.firstChild, 7);
        return first.textContent.slice(5) + second.textContent.slice(0, 7);""")
    output.send_keys(Keys.CONTROL, "c")
    check_equal(page.browser.clipboard(), expected, "clipboard after copying across two blocks")


def check_lone_surrogate(page):
    """A text box may hold half a surrogate pair; it passes the core as any other character."""
    page.driver.execute_script(
        "document.getElementById('RichEdit1').value = 'наша \\uD800 ура'")
    page.clear_output()
    page.element("Button3").click()
    expected = page.expected("template", "Edit3", "наша \ufffd ура")
    same = page.driver.execute_script(
        "return document.getElementById('RichEdit2').textContent === "
        "arguments[0].replace('\\uFFFD', '\\uD800')", expected)
    shown = page.driver.execute_script(
        "return JSON.stringify(document.getElementById('RichEdit2').textContent)")
    check(same, f"the lone surrogate did not come through: {shown} for {expected!r}")
    # Selenium cannot bring half a surrogate pair back from the page.
    page.paste("RichEdit1", TEXT)
    page.clear_output()


def check_syllable_error(page):
    before = page.output()
    page.type("Edit3", "☺")
    page.element("Button3").click()
    error = page.error_of("Button3Error")
    check(error is not None and "☺" in error and "1251" in error,
          f"no error for the syllable «☺»: {error!r}")
    check_equal(page.output(), before, "output after the refused syllable")
    page.type("Edit3", "гу")
    page.element("Button3").click()
    check_equal(page.error_of("Button3Error"), None, "the error after a command that worked")


def commands(args):
    with Browser(args.page) as browser:
        page = Page(browser, args.cli)
        check_equal(page.focused(), "RichEdit1", "focus at start")
        check_equal(page.output(), "", "output at start")
        output = page.element("RichEdit2")
        check_equal(output.accessible_name, "Результат", "the output's name for a screen reader")
        for box, preset in [("Edit1", "та"), ("Edit2", "ляй"), ("Edit3", "гу"), ("Edit8", "с"),
                            ("Edit9", "у")]:
            check_equal(browser.value(box), preset, f"preset of {box}")
        check_tab_order(page)
        check_commands(page)
        check_decoding(page)
        check_guess(page)
        check_find_and_replace(page)
        check_long_output(page)
        check_lone_surrogate(page)
        check_syllable_error(page)
        check_equal(browser.errors(), [], "errors in the browser's log")
        check_equal(browser.requests(), [], "requests the page made")


def phone(args):
    with Browser(args.page, width=360, height=740, mobile=True) as browser:
        page = Page(browser, None)
        page.paste("RichEdit1", TEXT)
        page.element("Button3").click()
        page.element("Decode").click()
        page.element("Button3").click()  # an error to show: the text is no encoding
        check(page.error_of("Button3Error"), "no error shown")
        browser.driver.execute_script("window.scrollTo(0, 0)")
        browser.driver.save_screenshot(args.screenshot)
        wide = browser.driver.execute_script("""
            const width = document.documentElement.clientWidth;
            const wide = [];
            if (document.documentElement.scrollWidth > width) wide.push('the page');
            for (const e of document.querySelectorAll('body *')) {
              const r = e.getBoundingClientRect();
              if (r.width > 0 && (r.left < 0 || r.right > width + 0.5)) {
                wide.push(`${e.tagName.toLowerCase()}#${e.id} ${r.left}..${r.right}`);
              }
            }
            return [width, wide];""")
        check_equal(wide[0], 360, "the phone screen's width")
        check(browser.driver.execute_script(
            "const box = document.getElementById('RichEdit2');"
            "return box.scrollWidth <= box.clientWidth"), "the output's lines do not wrap")
        check_equal(wide[1], [], "what is wider than the screen")
        check_equal(browser.errors(), [], "errors in the browser's log")
        check_equal(browser.requests(), [], "requests the page made")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="check", required=True)
    c = sub.add_parser("commands")
    c.add_argument("--page", required=True)
    c.add_argument("--cli", required=True)
    p = sub.add_parser("phone")
    p.add_argument("--page", required=True)
    p.add_argument("--screenshot", required=True)
    args = parser.parse_args()
    try:
        {"commands": commands, "phone": phone}[args.check](args)
    except Failure as e:
        print(f"FAIL: {e}", file=sys.stderr)
        return 1
    print(f"{args.check}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
