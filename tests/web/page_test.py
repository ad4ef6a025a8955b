#!/usr/bin/env python3
"""Uses the browser page in headless Chromium as a person would, each case on the page loaded
afresh, so that one failure hides no other.

    page_test.py commands --page build/web-page/slovokrut.html --cli build/cli/slovokrut-cli
                          [unittest's options and case names]
    page_test.py phone --page build/web-page/slovokrut.html --screenshot page-360.png

commands: types a text with capitals, Ё, Й, Ъ and Ь, Latin letters, digits, a character outside
code page 1251 and an emoji, clicks every command and compares the output box with what
slovokrut-cli gives for the same text and mode, decodes back, runs find and replace, lets
«Угадать» find the game of what the games made (over a long file without a long frame), gives
the commands texts whose sizes multiply past 2^32, opens files in UTF-8, UTF-16 and cp1251 and saves what the commands make of them
(the last line and CRLF as slovokrut-cli keeps them; a result of some 20 MB into a picked file
a piece at a time, downloaded and copied), and checks the errors shown, the status, the Tab
order, the names a screen reader reads, the clipboard (an empty output leaves it alone), the
browser's log and that the page made no request at all.

phone: the page on a 360 by 740 phone screen, after a command: nothing is wider than the
screen and Tab goes down the column as it shows; a screenshot is saved.
"""

import argparse
import hashlib
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from chromium import Browser  # noqa: E402
from corpus import write_corpus  # noqa: E402
from frame_gaps import longest_frame_gap, start_frame_gaps  # noqa: E402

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

# Tab from the source box: the page's own order as it shows its controls, the boxes before
# the button they serve, with «Копировать» and «Очистить» after the output and the decode switch
# before the games it switches. On a wide screen the columns are source, commands, output; on
# a phone the output stands under the source.
COMMAND_TAB_ORDER = ["Edit1", "Edit2", "Button1", "Decode", "Guess", "Edit3", "Button3", "Edit8",
                     "Button4", "Edit9", "Button5", "Button6", "Button7", "Button8", "Button9"]
OUTPUT_TAB_ORDER = ["RichEdit2", "Copy", "Save", "Clear"]
TAB_ORDER = ["OpenFile"] + COMMAND_TAB_ORDER + OUTPUT_TAB_ORDER
PHONE_TAB_ORDER = ["OpenFile"] + OUTPUT_TAB_ORDER + COMMAND_TAB_ORDER


def wait_for(what, attempt, timeout=10):
    """Calls attempt() until it returns something true; fails after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while not (result := attempt()):
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.05)
    return result


def utf16_length(text):
    return len(text.encode("utf-16-le")) // 2


def same_or_fail(actual, expected, what):
    """For the page's helpers below: what they did came out as it should."""
    if actual != expected:
        raise AssertionError(f"{what}:\n  expected {expected!r}\n  got      {actual!r}")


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
        same_or_fail(self.browser.value(element_id), "", f"{element_id} after Ctrl+A, Delete")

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
        same_or_fail(self.browser.value(element_id), text, f"{element_id} after typing")

    def paste(self, element_id, text):
        """Replaces the box's text the way pasting does."""
        self.clear(element_id)
        self.driver.execute_cdp_cmd("Input.insertText", {"text": text})
        same_or_fail(self.browser.value(element_id), text, f"{element_id} after pasting")

    def run_cli(self, mode, text, *options):
        result = subprocess.run([self.cli, mode, *options], input=text.encode(),
                                capture_output=True, check=True)
        return result.stdout.decode()

    def expected(self, mode, syllable_box, text, *options):
        if syllable_box:
            options = ("-s", self.browser.value(syllable_box), *options)
        return self.run_cli(mode, text, *options)

    def output(self):
        """The output's whole text, every block of it, in the document or not."""
        return self.driver.execute_script(
            "return document.getElementById('RichEdit2').outputText()")

    def wait_done(self, what):
        """Waits until no command, opening or saving is under way."""
        wait_for(what, lambda: self.driver.execute_script(
            "return !document.body.classList.contains('busy')"), timeout=60)

    def clear_output(self):
        self.element("Clear").click()
        same_or_fail(self.output(), "", "output after «Очистить»")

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

    def tab_through(self, testcase, order):
        """Tab from the source box goes through `order`, each control showing its focus."""
        self.element("RichEdit1").click()
        for expected in order:
            self.driver.switch_to.active_element.send_keys(Keys.TAB)
            testcase.assertEqual(self.focused(), expected, "Tab order")
            outline = self.driver.execute_script(
                "const s = getComputedStyle(document.activeElement);"
                "return [s.outlineStyle, parseFloat(s.outlineWidth)];")
            testcase.assertTrue(outline[0] != "none" and outline[1] >= 2,
                                f"{expected} shows no focus outline ({outline})")

    def sha256_of_clipboard(self):
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.clipboard.readText()
              .then((text) => crypto.subtle.digest('SHA-256', new TextEncoder().encode(text)))
              .then((hash) => done([...new Uint8Array(hash)]
                                   .map((b) => b.toString(16).padStart(2, '0')).join('')),
                    (e) => done('no clipboard: ' + e));""")


def wait_for_file(path):
    """The bytes of a download once it is complete."""
    wait_for(f"the download {path}", lambda: os.path.exists(path), timeout=30)
    return pathlib.Path(path).read_bytes()




def file_input(page, path):
    """Chooses `path` in «Открыть файл…» and waits until it is open or refused."""
    page.element("FileInput").send_keys(path)
    page.wait_done(f"opening {path}")


class Commands(unittest.TestCase):
    """The page in one browser, loaded afresh for each case."""

    page_path = None
    cli = None

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser(cls.page_path).__enter__()
        cls.page = Page(cls.browser, cls.cli)

    @classmethod
    def tearDownClass(cls):
        cls.browser.__exit__(None, None, None)

    def setUp(self):
        self.browser.driver.get(self.browser.url)
        wait_for("the core", lambda: self.browser.driver.execute_script(
            "return document.getElementById('RichEdit2').outputText !== undefined"))
        # Headless Chromium has no dialog to choose a file in: «Сохранить…» downloads, as in a
        # browser without showSaveFilePicker, unless a case gives it a picker of its own.
        self.browser.driver.execute_script("window.showSaveFilePicker = undefined")
        self.folder = tempfile.mkdtemp(prefix="slovokrut-page-files-")

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)
        self.assertEqual(self.browser.errors(), [], "errors in the browser's log")
        self.assertEqual(self.browser.requests(), [], "requests the page made")

    def status(self):
        return self.page.element("Status").text

    def write(self, name, content):
        path = os.path.join(self.folder, name)
        pathlib.Path(path).write_bytes(content)
        return path

    def save(self, name):
        """Clicks «Сохранить…» and returns the bytes saved as `name`."""
        downloads = os.path.join(self.folder, "downloads")
        os.makedirs(downloads, exist_ok=True)
        self.browser.download_to(downloads)
        self.page.element("Save").click()
        self.page.wait_done("saving")
        path = os.path.join(downloads, name)
        got = wait_for_file(path)
        os.remove(path)
        return got

    def test_start(self):
        self.assertEqual(self.page.focused(), "RichEdit1", "focus at start")
        self.assertEqual(self.page.output(), "", "output at start")
        self.assertEqual(self.page.element("RichEdit2").accessible_name, "Результат",
                         "the output's name for a screen reader")
        for box, preset in [("Edit1", "та"), ("Edit2", "ляй"), ("Edit3", "гу"), ("Edit8", "с"),
                            ("Edit9", "у")]:
            self.assertEqual(self.browser.value(box), preset, f"preset of {box}")

    def test_tab_order(self):
        """Tab follows the wide layout's columns: source, commands, output."""
        self.page.tab_through(self, TAB_ORDER)
        lefts = [self.page.element(i).rect["x"] for i in ("RichEdit1", "Edit1", "RichEdit2")]
        self.assertTrue(lefts[0] < lefts[1] < lefts[2], f"the columns' places: {lefts}")



    def test_commands(self):
        self.page.type("RichEdit1", TEXT)
        output = ""
        for button, mode, box in COMMANDS:
            if button == "Button4":
                self.page.element(button).send_keys(Keys.ENTER)
            elif button == "Button5":
                self.page.element(button).send_keys(Keys.SPACE)
            else:
                self.page.element(button).click()
            # Each result starts a line, though TEXT's last line, and so each result's, has no
            # line break.
            output += ("\n" if output else "") + self.page.expected(mode, box, TEXT)
            self.assertEqual(self.page.output(), output, f"output after {button} ({mode})")

        # The output is read-only: what is typed there changes nothing.
        self.page.element("RichEdit2").click()
        self.page.driver.switch_to.active_element.send_keys("заметка", Keys.ENTER, Keys.BACKSPACE)
        self.assertEqual(self.page.output(), output, "output after typing into it")



    def test_decoding(self):
        self.page.element("Decode").send_keys(Keys.SPACE)
        self.assertTrue(self.page.element("Decode").is_selected(), "Space did not switch decoding on")
        for button, mode, box in COMMANDS:
            encoded = self.page.expected(mode, box, TEXT)
            self.page.paste("RichEdit1", encoded)
            self.page.clear_output()
            self.page.element(button).click()
            decoded = self.page.expected(mode, box, encoded, "-d")
            self.assertEqual(self.page.output(), decoded, f"{button} ({mode}) decoding")
            if box:
                self.assertEqual(decoded, TEXT, f"{mode} decoding gives the text back")

        # Decoded with "гу", "наша" should have "га" after its first "а".
        before = self.page.output()
        self.page.paste("RichEdit1", "МКС\nнаша")
        self.page.element("Button3").click()
        error = self.page.error_of("Button3Error")
        self.assertTrue(error is not None and error.startswith("Строка 2, столбец 2:") and "«а»" in error,
              f"no error naming the line and the letter of a text that is no encoding: {error!r}")
        self.assertEqual(self.page.output(), before, "output after the refusal")
        self.page.element("Decode").send_keys(Keys.SPACE)
        self.assertTrue(not self.page.element("Decode").is_selected(), "Space did not switch decoding off")



    def test_guess(self):
        """«Угадать» decodes what a game made as slovokrut-cli guess does and says which game it
        found; a text no game made adds nothing, and one too short to tell is refused."""
        status = self.page.element("Status")
        for mode, syllable, found in [("template", "гу", "Угадано: «По-большому», слог «гу»"),
                                      ("consonant-echo", "у", "слог «у»"),
                                      ("atbash", None, "Угадано: «Алф.Инверт»")]:
            encoded = self.page.run_cli(mode, TEXT, *(["-s", syllable] if syllable else []))
            self.page.paste("RichEdit1", encoded)
            self.page.clear_output()
            self.page.element("Guess").send_keys(Keys.ENTER)
            self.assertEqual(self.page.output(), self.page.run_cli("guess", encoded), f"«Угадать» after {mode}")
            self.assertEqual(self.page.output(), TEXT, f"«Угадать» gives the text back after {mode}")
            self.assertTrue(found in status.text and "добавлено строк — 4" in status.text,
                  f"the status after «Угадать» on {mode}: {status.text!r}")
            self.assertEqual(self.page.error_of("GuessError"), None, "error after «Угадать»")

        before = self.page.output()
        self.page.paste("RichEdit1", TEXT)
        self.page.element("Guess").click()
        self.assertEqual(self.page.output(), before, "output after «Угадать» on a text no game made")
        self.assertTrue("не зашифрован" in status.text, f"the status for a text no game made: {status.text!r}")

        self.page.paste("RichEdit1", "наша")
        self.page.element("Guess").click()
        error = self.page.error_of("GuessError")
        self.assertTrue(error is not None and error.startswith("Не угадать") and "«шу»" in error,
              f"no refusal of a text too short to tell: {error!r}")
        self.assertEqual(self.page.output(), before, "output after the refusal of «Угадать»")



    def test_guess_in_slices(self):
        """«Угадать» over a long file runs in slices like every other command: the page draws its
        frames all along, none more than 200 ms after the one before."""
        plain = (TEXT + "\n") * 160_000  # about 64 MB of UTF-8
        path = self.write("long-atbash.txt", self.page.run_cli("atbash", plain).encode())
        file_input(self.page, path)
        # The other tests share the machine: a gap is the page's only if it comes every time.
        gaps = []
        for _ in range(3):
            self.page.clear_output()
            start_frame_gaps(self.browser)
            self.page.element("Guess").click()
            self.page.wait_done("«Угадать» over a long file")
            gaps.append(longest_frame_gap(self.browser))
            if gaps[-1] <= 200:
                break
        self.assertLessEqual(min(gaps), 200,
                             f"the longest frame gaps during «Угадать», in ms: {gaps}")
        self.assertEqual(self.status(),
                         f"Угадано: «Алф.Инверт»: добавлено строк — {plain.count(chr(10))}",
                         "the status after «Угадать» over a long file")
        self.assertTrue(self.browser.driver.execute_script("""
            const text = document.getElementById('RichEdit2').outputText();
            return text.length === arguments[0] && text.startsWith(arguments[1]) &&
                   text.endsWith(arguments[2]);""", utf16_length(plain), plain[:2000],
            plain[-2000:]), "«Угадать» over a long file did not give its text back")

    def test_find_and_replace(self):
        self.page.paste("RichEdit1", TEXT)
        self.browser.set_clipboard("в буфере обмена")
        for replacement in ["ляй", "Та", ""]:
            self.page.type("Edit2", replacement)
            self.page.element("Button1").click()
            expected = self.page.run_cli("replace", TEXT, "-f", self.browser.value("Edit1"),
                                    "-r", replacement)
            self.assertEqual(self.page.output(), expected,
                        f"find and replace «та» → «{replacement}»")
            self.assertEqual(self.page.focused(), "RichEdit2", "focus after find and replace")
            if replacement:
                # After the last replacement, which is in the last line.
                caret = utf16_length(expected[:expected.rfind(replacement) + len(replacement)])
                self.assertEqual(self.page.caret_in_output(), caret, "the caret after find and replace")
            self.assertEqual(self.page.error_of("Button1Error"), None, "error after find and replace")
        self.assertEqual(self.browser.clipboard(), "в буфере обмена", "clipboard after find and replace")

        self.page.element("Copy").click()
        wait_for("«Копировать» to finish", lambda: "скопирован" in self.page.element("Status").text)
        self.assertEqual(self.browser.clipboard(), self.page.output(), "clipboard after «Копировать»")



    def test_long_output(self):
        """An output of many blocks, of which only those near the screen are in the document: the
        same text as slovokrut-cli, shown at its end, scrolled by keyboard, and copied whole or in
        part as it is."""
        text = TEXT + "\n" + "\n".join(f"{i}: {LONG_LINE}" for i in range(150)) + "\n" + \
            "мама " * 9000 + "\nконец"
        self.page.paste("RichEdit1", text)
        self.page.clear_output()
        self.page.element("Button7").click()
        expected = self.page.expected("atbash", None, text)
        self.assertEqual(self.page.output(), expected, "a long output")
        shown, gap, end = self.page.driver.execute_script("""
            const box = document.getElementById('RichEdit2');
            return [box.textContent.length, box.scrollHeight - box.scrollTop - box.clientHeight,
                    box.querySelector('.output-shown').lastElementChild.textContent.slice(-20)];""")
        self.assertTrue(shown < len(expected) / 3, f"{shown} of {len(expected)} characters in the document")
        self.assertTrue(gap <= 1, f"the output is not shown at its end: {gap} px below")
        self.assertEqual(end, expected[-20:], "the end of the output in view")

        # The keys scroll smoothly, over some frames.
        output = self.page.element("RichEdit2")
        scroll = lambda: self.page.driver.execute_script("return arguments[0].scrollTop", output)
        output.click()
        output.send_keys(Keys.HOME)
        wait_for("Home to scroll the output to its start", lambda: scroll() == 0)
        wait_for("the start of the output in view", lambda: self.page.driver.execute_script(
            "return document.getElementById('RichEdit2').textContent.startsWith(arguments[0])",
            expected[:40]))
        output.send_keys(Keys.PAGE_DOWN)
        wait_for("Page Down to scroll the output", lambda: scroll() > 0)

        output.send_keys(Keys.CONTROL, "a")
        output.send_keys(Keys.CONTROL, "c")
        self.assertEqual(self.browser.clipboard(), expected, "clipboard after Ctrl+A, Ctrl+C")
        # From inside one block to inside the next, where the break between them is no line break:
        # Page Down until two are in the document.
        blocks = lambda: self.page.driver.execute_script(
            "return arguments[0].querySelector('.output-shown').children.length", output)
        for _ in range(100):
            if blocks() >= 2:
                break
            top = scroll()
            output.send_keys(Keys.PAGE_DOWN)
            wait_for("Page Down to scroll the output", lambda: scroll() > top)
        self.assertTrue(blocks() >= 2, "no two blocks in the document after Page Down")
        expected = self.page.driver.execute_script("""
            const [first, second] = document.querySelector('#RichEdit2 .output-shown').children;
            getSelection().setBaseAndExtent(first.firstChild, 5, second.firstChild, 7);
            return first.textContent.slice(5) + second.textContent.slice(0, 7);""")
        output.send_keys(Keys.CONTROL, "c")
        self.assertEqual(self.browser.clipboard(), expected, "clipboard after copying across two blocks")



    def test_tall_output(self):
        """An output taller than the view's scroll range, where every pixel of it stands for several
        of the text's: shown at its end, at its start after Home, at its end again after End, and
        copied whole. The text comes from a file, which a text box would take long to lay out."""
        self.page.clear_output()
        path = os.path.join(self.folder, "tall.txt")
        pathlib.Path(path).write_text("мама\n" * 800000 + "конец", encoding="utf-8")
        self.page.element("FileInput").send_keys(path)
        self.page.wait_done("opening a file of 800,000 lines")
        self.page.element("Button7").click()
        self.page.wait_done("«Алф.Инверт» over 800,000 lines")
        output = self.page.element("RichEdit2")
        state = lambda: self.page.driver.execute_script("""
            const box = arguments[0];
            const shown = box.querySelector('.output-shown').textContent;
            return [box.scrollHeight - box.scrollTop - box.clientHeight,
                    box.outputText().length, shown.slice(0, 5), shown.slice(-6)];""", output)
        gap, length, _, end = state()
        self.assertEqual(length, 5 * 800000 + 5, "the length of the tall output")
        self.assertTrue(gap <= 1 and end == "\nфрсъи", f"the tall output is not shown at its end: {state()}")
        output.click()
        output.send_keys(Keys.HOME)
        wait_for("Home to show the start of the tall output", lambda: state()[2] == "тятя\n")
        output.send_keys(Keys.PAGE_DOWN)
        wait_for("Page Down to move the tall output", lambda: state()[0] > 1)
        output.send_keys(Keys.END)
        wait_for("End to show the end of the tall output",
                 lambda: state()[0] <= 1 and state()[3] == "\nфрсъи")
        output.send_keys(Keys.CONTROL, "a")
        output.send_keys(Keys.CONTROL, "c")
        self.assertTrue(self.browser.clipboard() == "тятя\n" * 800000 + "фрсъи",
              "the clipboard after Ctrl+A, Ctrl+C in the tall output")
        self.page.element("CloseFile").click()
        self.page.clear_output()



    def test_lone_surrogate(self):
        """A text box may hold half a surrogate pair; it passes the core as any other character,
        and a message shows it by its code."""
        self.page.driver.execute_script(
            "document.getElementById('RichEdit1').value = 'наша \\uD800 ура'")
        self.page.clear_output()
        self.page.element("Button3").click()
        expected = self.page.expected("template", "Edit3", "наша \ufffd ура")
        same = self.page.driver.execute_script(
            "return document.getElementById('RichEdit2').outputText() === "
            "arguments[0].replace('\\uFFFD', '\\uD800')", expected)
        shown = self.page.driver.execute_script(
            "return JSON.stringify(document.getElementById('RichEdit2').outputText())")
        self.assertTrue(same, f"the lone surrogate did not come through: {shown} for {expected!r}")
        # Selenium cannot bring half a surrogate pair back from the self.page.
        self.page.paste("RichEdit1", TEXT)
        self.page.clear_output()
        self.page.driver.execute_script("document.getElementById('Edit3').value = 'г\\uD800'")
        self.page.element("Button3").click()
        self.assertEqual(self.page.error_of("Button3Error"),
                    "Слог «г\\uD800» не годится: знака «\\uD800» (U+D800) нет в кодовой странице "
                    "1251.", "the refusal of a syllable with half a surrogate pair")
        self.page.type("Edit3", "гу")



    def test_sizes_past_32_bits(self):
        """Texts and syllables whose sizes multiply past 2^32, which the self.page's 32-bit WebAssembly
        must neither wrap nor take for more than they are."""
        set_boxes = lambda **boxes: self.page.driver.execute_script("".join(
            f"document.getElementById('{box}').value = {text};" for box, text in boxes.items()))
        status = lambda: self.page.element("Status").text
        same = lambda expression: self.page.driver.execute_script(
            "const value = (id) => document.getElementById(id).value;"
            f"return document.getElementById('RichEdit2').outputText() === ({expression});")

        # 2^20 characters without a vowel and a syllable of 4,094 letters: nothing is inserted.
        self.page.clear_output()
        set_boxes(RichEdit1="'ббббббб ббббббб\\n'.repeat(65536)", Edit8="'с'.repeat(4094)")
        self.page.element("Button4").click()
        self.page.wait_done("the insertion over 2^20 characters")
        self.assertEqual(self.page.error_of("Button4Error"), None, "the error of an insertion of nothing")
        self.assertTrue(same("value('RichEdit1')"), "2^20 characters without a vowel did not come out as they were")
        self.assertEqual(status(), "Вставить с сохранением гласной: добавлено строк — 65536",
                    "the status after an insertion of nothing")

        # 43,000 vowels with a syllable of 100,000 letters would be 4.3 billion characters; one
        # vowel among 43,000 letters makes 143,002.
        self.page.clear_output()
        set_boxes(RichEdit1="'а'.repeat(43000)", Edit8="'с'.repeat(100000)")
        self.page.element("Button4").click()
        self.page.wait_done("the insertion past 2^32 characters")
        self.assertEqual(self.page.error_of("Button4Error"),
                         "Не хватает памяти для такого длинного текста: в памяти страницы, 4 ГБ, "
                         "исходный текст и результаты вместе; по проверке — любая команда над "
                         "файлом до 1 800 МБ, пока «Результат» пуст.",
                         "the refusal of a result past 2^32 characters")
        self.assertEqual(self.page.output(), "", "the output after the refusal")
        set_boxes(RichEdit1="'б'.repeat(43000) + 'а'")
        self.page.element("Button4").click()
        self.page.wait_done("the insertion of one long syllable")
        self.assertEqual(self.page.error_of("Button4Error"), None, "the error of one long syllable")
        self.assertTrue(same("'б'.repeat(43000) + 'а' + 'с'.repeat(100000) + 'а'"),
              "one vowel with a syllable of 100,000 letters")

        # 5,000 lines of «а» and 200 «б», 2^20 characters in all, each «а» becoming 4,096 «г»:
        # twice the text times 4,096 passes 2^32, yet the replacement ends.
        self.page.clear_output()
        set_boxes(RichEdit1="('а' + 'б'.repeat(200) + '\\n').repeat(5000).padEnd(1 << 20, 'б')",
                  Edit1="'а'", Edit2="'г'.repeat(4096)")
        self.page.element("Button1").click()
        self.page.wait_done("the replacement past 2^32 characters")
        self.assertEqual(self.page.error_of("Button1Error"), None, "the error of a replacement that ends")
        self.assertEqual(status(), "Найти и заменить: замен — 5000", "the status after the replacement")
        self.assertTrue(same("value('RichEdit1').replaceAll('а', 'г'.repeat(4096))"),
              "the replacement of 5,000 «а» by 4,096 «г»")

        set_boxes(Edit1="'та'", Edit2="'ляй'", Edit8="'с'")
        self.page.paste("RichEdit1", TEXT)
        self.page.clear_output()



    def test_files(self):
        """«Открыть файл…» reads a file into the core, UTF-8 or else cp1251, the text box showing
        its start; «Сохранить…» downloads the output, as slovokrut-cli makes it of the file."""
        downloads = os.path.join(self.folder, "downloads")
        os.mkdir(downloads)
        self.browser.download_to(downloads)
        before = self.browser.value("RichEdit1")
        self.page.clear_output()
        self.page.element("Save").click()
        self.assertEqual(self.page.error_of("SaveError"), "Сохранять нечего: результат пуст.",
                    "saving an empty output")

        long_text = "мама мыла раму\r\n" * 3000 + "конец\n"
        files = [
            ("письмо.txt", (TEXT + "\r\nвторая\n").encode(), [], "в UTF-8"),
            ("old.txt", "Ёлка и ёж\r\nмама мыла раму\n".encode("cp1251"), ["-e", "cp1251"],
             "в кодировке cp1251 (в UTF-8 он не читается)"),
            ("длинный.txt", long_text.encode(), [], "в UTF-8"),
        ]
        for name, content, options, encoding in files:
            path = os.path.join(self.folder, name)
            pathlib.Path(path).write_bytes(content)
            self.page.element("FileInput").send_keys(path)
            self.page.wait_done(f"opening {name}")
            note = self.page.element("FileNote").text
            text = content.decode("cp1251" if options else "utf-8").replace("\r\n", "\n")
            characters = len(content.decode("cp1251" if options else "utf-8"))
            self.assertTrue(note.startswith(f"Команды берут текст из файла «{name}» {encoding}: {characters} "
                                  "символ"), f"the note on {name}: {note!r}")
            shown = self.browser.value("RichEdit1")
            if len(text) > 20000:
                self.assertTrue(shown.endswith("…") and text.startswith(shown[:-1]) and len(shown) < 20100,
                      f"the start of {name} in the box: {len(shown)} characters")
                self.assertTrue("только его начало" in note, f"the note on a long file: {note!r}")
            else:
                self.assertEqual(shown, text, f"{name} in the box")
            self.assertTrue(self.page.element("RichEdit1").get_attribute("readonly") is not None,
                  "the box is read-only while a file is open")

            self.page.clear_output()
            self.page.element("Button3").click()
            self.page.wait_done(f"«По-большому» over {name}")
            self.page.element("Save").click()
            saved = os.path.join(downloads, name.rsplit(".", 1)[0] + "-результат.txt")
            got = wait_for_file(saved)
            os.remove(saved)
            expected = subprocess.run([self.page.cli, "template", "-s", "гу", *options, path],
                                      capture_output=True, check=True).stdout
            if options:
                expected = expected.decode("cp1251").encode()
            self.assertTrue(got == expected, f"the saved output of {name} is not slovokrut-cli's: "
                                   f"{len(got)} bytes for {len(expected)}")

        self.page.element("CloseFile").click()
        self.assertEqual(self.browser.value("RichEdit1"), before, "the box after «Закрыть файл»")
        self.assertTrue(self.page.element("RichEdit1").get_attribute("readonly") is None,
              "the box is read-only after «Закрыть файл»")
        self.assertTrue(not self.page.element("FileNote").is_displayed(), "the note after «Закрыть файл»")
        self.page.clear_output()



    def test_syllable_error(self):
        before = self.page.output()
        self.page.type("Edit3", "☺")
        self.page.element("Button3").click()
        self.assertEqual(self.page.error_of("Button3Error"),
                    "Слог «☺» не годится: знака «☺» (U+263A) нет в кодовой странице 1251.",
                    "the refusal of the syllable «☺»")
        self.assertEqual(self.page.output(), before, "output after the refused syllable")
        # The full stop after a closing bracket, as in the window: the core makes the sentence.
        self.page.driver.execute_script("document.getElementById('Edit3').value = 'г\\u0000у'")
        self.page.element("Button3").click()
        self.assertEqual(self.page.error_of("Button3Error"),
                    "Слог «г\\x00у» не годится: в нём нулевой символ (U+0000).",
                    "the refusal of a syllable with U+0000")
        self.page.type("Edit3", "гу")
        self.page.element("Button3").click()
        self.assertEqual(self.page.error_of("Button3Error"), None, "the error after a command that worked")

    def test_buttons_have_names_of_their_own(self):
        """A screen reader tells the two «Вставить» apart, and every button from the others."""
        buttons = self.browser.driver.find_elements(By.CSS_SELECTOR, "button:not([hidden])")
        names = [button.accessible_name for button in buttons]
        self.assertEqual(len(set(names)), len(names), f"the buttons' names: {names}")
        self.assertEqual(self.page.element("Button4").accessible_name,
                         "Вставить с сохранением гласной")
        self.assertEqual(self.page.element("Button5").accessible_name,
                         "Вставить с сохранением согласной")

    def test_copy_of_nothing_leaves_the_clipboard(self):
        self.browser.set_clipboard("в буфере обмена")
        self.page.clear_output()
        self.page.element("Copy").click()
        self.assertEqual(self.page.error_of("CopyError"), "Копировать нечего: результат пуст.")
        self.assertNotIn("скопирован", self.status())
        self.assertEqual(self.browser.clipboard(), "в буфере обмена")

    def test_a_refusal_leaves_no_earlier_status(self):
        self.page.element("Button3").click()
        self.assertIn("добавлено строк", self.status())
        self.page.type("Edit3", "☺")
        self.page.element("Button3").click()
        self.assertIsNotNone(self.page.error_of("Button3Error"))
        self.assertEqual(self.status(), "", "the status after a refusal")

    def test_progress_is_told_at_most_once_a_second(self):
        path = self.write("long.txt", ("мама мыла раму\n" * 2000000).encode())
        file_input(self.page, path)
        self.browser.driver.execute_script("""
            window.statusChanges = 0;
            const status = document.getElementById('Status');
            // What a screen reader reads: each new text, not its clearing.
            new MutationObserver(() => { if (status.textContent) ++window.statusChanges; }).observe(
                status,
                { childList: true, characterData: true, subtree: true });""")
        start = time.monotonic()
        self.page.element("Button3").click()
        self.page.wait_done("«По-большому» over a long file")
        seconds = time.monotonic() - start
        changes = self.browser.driver.execute_script("return window.statusChanges")
        # The progress once a second, and the result once.
        # The result once, and the progress once for each second after the first.
        self.assertLessEqual(changes, 1 + seconds, f"{changes} changes in {seconds:.1f} s")
        self.assertIn("добавлено строк — 2000000", self.status())

    def test_files_keep_their_last_line_and_line_breaks(self):
        """What a command makes of a file is what slovokrut-cli makes of it, byte for byte:
        the last line without a break stays so, CRLF stays CRLF, after one command or two."""
        for name, content in [("без-разрыва.txt", "наша\nмама".encode()),
                              ("crlf.txt", "наша\r\nмама\r\nконец".encode()),
                              ("crlf-до-конца.txt", "наша\r\nмама\r\n".encode())]:
            with self.subTest(name):
                path = self.write(name, content)
                file_input(self.page, path)
                self.page.clear_output()
                self.page.element("Button3").click()
                self.page.element("Button7").click()
                got = self.save(name.rsplit(".", 1)[0] + "-результат.txt")
                template = self.page.run_cli("template", content.decode(), "-s", "гу")
                atbash = self.page.run_cli("atbash", content.decode())
                between = "" if template.endswith("\n") else \
                    "\r\n" if "\r\n" in template else "\n"
                self.assertEqual(got.decode(), template + between + atbash)

    def test_files_in_utf16_and_cut_utf8(self):
        text = "\ufeffНаша Таня 😀\r\nгромко плачет"
        cases = [
            ("le.txt", text.encode("utf-16-le"), "в UTF-16 LE", text, False),
            ("be.txt", text.encode("utf-16-be"), "в UTF-16 BE", text, False),
            ("cut.txt", "мама мыла раму ".encode() + "ё".encode()[:1], "в UTF-8",
             "мама мыла раму \ufffd", True),
        ]
        for name, content, encoding, decoded, cut in cases:
            with self.subTest(name):
                file_input(self.page, self.write(name, content))
                note = self.page.element("FileNote").text
                self.assertTrue(note.startswith(f"Команды берут текст из файла «{name}» {encoding}"),
                                note)
                self.assertEqual("обрезан" in note, cut, note)
                self.page.clear_output()
                self.page.element("Button7").click()
                self.assertEqual(self.page.output(), self.page.run_cli("atbash", decoded))

    def test_a_long_files_preview_parts_no_pair(self):
        path = self.write("pairs.txt", ("а" * 19999 + "😀" * 10).encode())
        file_input(self.page, path)
        self.assertEqual(self.browser.value("RichEdit1"), "а" * 19999 + "…")

    def install_picker(self, fails=None):
        """Gives the page a showSaveFilePicker whose file keeps in the page what is written
        into it, piece by piece; `fails` is "choosing" (the user closes the dialog), "refused"
        (the browser shows no dialog here) or "writing" (the second piece cannot be written)."""
        self.browser.driver.execute_script("""
            const fails = arguments[0];
            const file = window.pickedFile = { pieces: [], closed: false, aborted: false };
            window.showSaveFilePicker = async (options) => {
              file.suggested = options.suggestedName;
              if (fails === 'choosing') throw new DOMException('closed', 'AbortError');
              if (fails === 'refused') throw new DOMException('no user gesture', 'SecurityError');
              return { name: 'выбранный.txt', createWritable: async () => ({
                write: async (bytes) => {
                  if (fails === 'writing' && file.pieces.length === 1) {
                    throw new DOMException('the disk is full', 'QuotaExceededError');
                  }
                  file.pieces.push(new Uint8Array(bytes));
                },
                close: async () => { file.closed = true; },
                abort: async () => { file.aborted = true; },
              }) };
            };""", fails)

    def picked_file(self):
        """What the picker's file holds: its SHA-256, its size, its pieces and their largest,
        whether it was closed or aborted, and the name suggested for it."""
        return self.browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const file = window.pickedFile;
            new Blob(file.pieces).arrayBuffer()
              .then((bytes) => crypto.subtle.digest('SHA-256', bytes)).then((hash) => done({
              sha256: [...new Uint8Array(hash)].map((b) => b.toString(16).padStart(2, '0'))
                .join(''),
              size: file.pieces.reduce((n, p) => n + p.length, 0),
              pieces: file.pieces.length,
              largest: Math.max(0, ...file.pieces.map((p) => p.length)),
              closed: file.closed, aborted: file.aborted, suggested: file.suggested }));""")

    def test_a_large_result_is_saved_and_copied_whole(self):
        """«По-большому» over a file of 12 MB, its result of some 20 MB (in the core a byte a
        character), saved into the file the user picks a piece at a time, downloaded, and
        copied: each time the bytes slovokrut-cli writes."""
        path = os.path.join(self.folder, "большой.txt")
        write_corpus(path, 12)
        expected = subprocess.run([self.cli, "template", "-s", "гу", path], capture_output=True,
                                  check=True).stdout
        digest = hashlib.sha256(expected).hexdigest()
        file_input(self.page, path)
        self.page.element("Button3").click()
        self.page.wait_done("«По-большому» over 12 MB")
        self.assertEqual(self.page.error_of("Button3Error"), None)
        self.assertEqual(self.browser.driver.execute_script(
            "return document.getElementById('RichEdit2').outputText().length"),
            utf16_length(expected.decode()), "the output's length")

        self.install_picker()
        self.page.element("Save").click()
        self.page.wait_done("saving into the picked file")
        picked = self.picked_file()
        self.assertEqual((picked["sha256"], picked["size"]), (digest, len(expected)),
                         "the picked file's bytes")
        self.assertTrue(picked["closed"] and not picked["aborted"], f"the file: {picked}")
        self.assertGreater(picked["pieces"], 4, "the file written in pieces")
        self.assertLessEqual(picked["largest"], 3 << 20, "the largest piece written")
        self.assertEqual(picked["suggested"], "большой-результат.txt")
        megabytes = f"{round(len(expected) / 1e6, 1):g}".replace(".", ",")
        self.assertEqual(self.status(),
                         f"Результат ({megabytes} МБ) сохранён в файл «выбранный.txt»")

        self.browser.driver.execute_script("window.showSaveFilePicker = undefined")
        self.assertTrue(self.save("большой-результат.txt") == expected, "the downloaded file")

        self.page.element("Copy").click()
        self.page.wait_done("copying")
        self.assertEqual(self.status(), "Результат скопирован в буфер обмена")
        self.assertEqual(self.page.sha256_of_clipboard(), digest, "the clipboard's text")
        self.browser.set_clipboard("")

    def test_a_save_into_a_picked_file_that_fails_says_so(self):
        """A file not chosen saves nothing and says so; one that cannot be written is let go
        as it was, and the page says why and that the file is unchanged; where the browser
        shows no picker, the result is downloaded instead."""
        self.browser.driver.execute_script(
            "document.getElementById('RichEdit1').value = 'мама мыла раму\\n'.repeat(100000)")
        self.page.element("Button7").click()
        self.page.wait_done("«Алф.Инверт»")
        self.install_picker("choosing")
        self.page.element("Save").click()
        self.page.wait_done("saving into no file")
        self.assertEqual(self.status(), "Результат не сохранён: файл не выбран")
        self.assertEqual(self.page.error_of("SaveError"), None)
        self.install_picker("writing")
        self.page.element("Save").click()
        self.page.wait_done("saving into a file that fails")
        picked = self.picked_file()
        self.assertTrue(picked["aborted"] and not picked["closed"], f"the file: {picked}")
        self.assertEqual(self.page.error_of("SaveError"), "Результат не сохранён: the disk is "
                         "full; файл «выбранный.txt» остался каким был.")
        self.assertEqual(self.status(), "")
        self.install_picker("refused")
        self.assertTrue(self.save("результат.txt") ==
                        self.page.run_cli("atbash", "мама мыла раму\n" * 100000).encode(),
                        "the download instead of the picked file")
        self.assertEqual(self.page.error_of("SaveError"), None)

    def test_a_file_named_with_a_dot_first_is_saved_with_a_name(self):
        file_input(self.page, self.write(".hidden", "наша".encode()))
        self.page.element("Button3").click()
        self.assertEqual(self.save("hidden-результат.txt"), "нагашага".encode())

    def test_a_file_too_large_is_refused_and_the_box_stays_the_source(self):
        """A file larger than the page opens is refused before it is read, with its size and
        the limit; the commands still take the text box's text."""
        self.page.paste("RichEdit1", "наша")
        self.page.element("Button3").click()
        self.browser.driver.execute_script("""
            const mb = new Blob([new Uint8Array(1 << 20)]);
            const file = new File(new Array(1800).fill(mb), 'огромный.txt');
            const files = new DataTransfer();
            files.items.add(file);
            const input = document.getElementById('FileInput');
            input.files = files.files;
            input.dispatchEvent(new Event('change'));""")
        self.page.wait_done("the refusal of a large file")
        error = self.page.error_of("FileError")
        self.assertEqual(error, "Файл «огромный.txt» не открыт: в нём 1 887,4 МБ, а страница "
                                "открывает файлы не больше 1 800 МБ.")
        # Just over the limit, where megabytes would show the two the same: in bytes.
        self.browser.driver.execute_script("""
            const file = new File([new Blob([new Uint8Array(1800e6 / 1e5)])], 'ровно.txt');
            Object.defineProperty(file, 'size', { value: 1800e6 + 1 });
            const input = document.getElementById('FileInput');
            Object.defineProperty(input, 'files', { value: [file], configurable: true });
            input.dispatchEvent(new Event('change'));""")
        self.page.wait_done("the refusal of a file just over the limit")
        self.assertEqual(self.page.error_of("FileError"),
                         "Файл «ровно.txt» не открыт: в нём 1 800 000 001 байт, а страница "
                         "открывает файлы не больше 1 800 000 000 байт.")
        self.page.clear_output()
        self.page.element("Button3").click()
        self.assertEqual(self.page.output(), "нагашага")

    def test_a_long_line_is_parted_between_words(self):
        """The blocks of a line longer than one part it where it may wrap: after a space."""
        self.page.paste("RichEdit1", "мама мыла раму " * 3000)
        self.page.element("Button7").click()
        # The view stands at the output's end: the blocks in the document are the last ones.
        text, blocks = self.browser.driver.execute_script(
            "return [document.getElementById('RichEdit2').outputText(), "
            "[...document.querySelectorAll('#RichEdit2 .output-shown > div')]"
            ".map(block => block.textContent)]")
        self.assertEqual(text, self.page.expected("atbash", None, "мама мыла раму " * 3000))
        self.assertTrue(text.endswith("".join(blocks)))
        start = len(text) - len("".join(blocks))
        self.assertGreater(start, 0, "the line is in one block")
        self.assertEqual(text[start - 1], " ", "the character before the first block shown")
        for block in blocks[:-1]:
            self.assertEqual(block[-1], " ", "the end of a block")


class Phone(unittest.TestCase):
    """The page on a 360 by 740 phone screen, after a command."""

    page_path = None
    screenshot = None

    def test_nothing_is_wider_than_the_screen(self):
        with Browser(self.page_path, width=360, height=740, mobile=True) as browser:
            page = Page(browser, None)
            page.paste("RichEdit1", TEXT)
            page.element("Button3").click()
            page.element("Decode").click()
            page.element("Button3").click()  # an error to show: the text is no encoding
            self.assertTrue(page.error_of("Button3Error"), "no error shown")
            browser.driver.execute_script("window.scrollTo(0, 0)")
            browser.driver.save_screenshot(self.screenshot)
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
            self.assertEqual(wide[0], 360, "the phone screen's width")
            self.assertTrue(browser.driver.execute_script(
                "const box = document.getElementById('RichEdit2');"
                "return box.scrollWidth <= box.clientWidth"), "the output's lines do not wrap")
            self.assertEqual(wide[1], [], "what is wider than the screen")
            # Tab goes down the one column as it shows: source, output, commands.
            tops = [page.element(i).rect["y"] for i in ("RichEdit1", "RichEdit2", "Edit1")]
            self.assertTrue(tops[0] < tops[1] < tops[2], f"the column's places: {tops}")
            page.tab_through(self, PHONE_TAB_ORDER)
            self.assertEqual(browser.errors(), [], "errors in the browser's log")
            self.assertEqual(browser.requests(), [], "requests the page made")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="check", required=True)
    c = sub.add_parser("commands")
    c.add_argument("--page", required=True)
    c.add_argument("--cli", required=True)
    c.add_argument("cases", nargs="*", help="cases to run, as Commands.test_files")
    p = sub.add_parser("phone")
    p.add_argument("--page", required=True)
    p.add_argument("--screenshot", required=True)
    p.add_argument("cases", nargs="*", help="cases to run")
    args = parser.parse_args()
    if args.check == "commands":
        Commands.page_path, Commands.cli = args.page, args.cli
        case = Commands
    else:
        Phone.page_path, Phone.screenshot = args.page, args.screenshot
        case = Phone
    loader = unittest.TestLoader()
    suite = loader.loadTestsFromNames(args.cases, sys.modules[__name__]) if args.cases \
        else loader.loadTestsFromTestCase(case)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
