#!/usr/bin/env python3
"""Uses the browser page in headless Chromium as a person would.

    page_test.py commands --page build/web-page/slovokrut.html --cli build/cli/slovokrut-cli
    page_test.py phone --page build/web-page/slovokrut.html --screenshot page-360.png

commands: types a text with capitals, Ё, Й, Ъ and Ь, Latin letters, digits, a character outside
code page 1251 and an emoji, clicks every command and compares the output box with what
slovokrut-cli gives for the same text and mode, decodes back, runs find and replace, lets
«Угадать» find the game of what the games made (over a long file without a long frame), gives the commands texts whose sizes multiply
past 2^32, opens files in UTF-8 and cp1251 and saves what the commands make of them, and
checks the errors shown, the Tab order, the clipboard, the browser's log and that the page made
no request at all.

phone: the page on a 360 by 740 phone screen, after a command: nothing is wider than the
screen; a screenshot is saved.
"""

import argparse
import os
import pathlib
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from chromium import Browser  # noqa: E402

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
TAB_ORDER = ["OpenFile", "RichEdit2", "Copy", "Save", "Clear", "Edit1", "Button1", "Edit2",
             "Decode", "Guess", "Edit3", "Button3", "Button4", "Edit8", "Edit9", "Button5",
             "Button6", "Button7", "Button8", "Button9"]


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
        """The output's whole text, every block of it, in the document or not."""
        return self.driver.execute_script(
            "return document.getElementById('RichEdit2').outputText()")

    def wait_done(self, what):
        """Waits until no command, opening or saving is under way."""
        wait_for(what, lambda: self.driver.execute_script(
            "return !document.body.classList.contains('busy')"), timeout=60)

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
    """An output of many blocks, of which only those near the screen are in the document: the
    same text as slovokrut-cli, shown at its end, scrolled by keyboard, and copied whole or in
    part as it is."""
    text = TEXT + "\n" + "\n".join(f"{i}: {LONG_LINE}" for i in range(150)) + "\n" + \
        "мама " * 9000 + "\nконец"
    page.paste("RichEdit1", text)
    page.clear_output()
    page.element("Button7").click()
    expected = page.expected("atbash", None, text)
    check_equal(page.output(), expected, "a long output")
    shown, gap, end = page.driver.execute_script("""
        const box = document.getElementById('RichEdit2');
        return [box.textContent.length, box.scrollHeight - box.scrollTop - box.clientHeight,
                box.querySelector('.output-shown').lastElementChild.textContent.slice(-20)];""")
    check(shown < len(expected) / 3, f"{shown} of {len(expected)} characters in the document")
    check(gap <= 1, f"the output is not shown at its end: {gap} px below")
    check_equal(end, expected[-20:], "the end of the output in view")

    # The keys scroll smoothly, over some frames.
    output = page.element("RichEdit2")
    scroll = lambda: page.driver.execute_script("return arguments[0].scrollTop", output)
    output.click()
    output.send_keys(Keys.HOME)
    wait_for("Home to scroll the output to its start", lambda: scroll() == 0)
    wait_for("the start of the output in view", lambda: page.driver.execute_script(
        "return document.getElementById('RichEdit2').textContent.startsWith(arguments[0])",
        expected[:40]))
    output.send_keys(Keys.PAGE_DOWN)
    wait_for("Page Down to scroll the output", lambda: scroll() > 0)

    output.send_keys(Keys.CONTROL, "a")
    output.send_keys(Keys.CONTROL, "c")
    check_equal(page.browser.clipboard(), expected, "clipboard after Ctrl+A, Ctrl+C")
    # From inside one block to inside the next, where the break between them is no line break:
    # Page Down until two are in the document.
    blocks = lambda: page.driver.execute_script(
        "return arguments[0].querySelector('.output-shown').children.length", output)
    for _ in range(100):
        if blocks() >= 2:
            break
        top = scroll()
        output.send_keys(Keys.PAGE_DOWN)
        wait_for("Page Down to scroll the output", lambda: scroll() > top)
    check(blocks() >= 2, "no two blocks in the document after Page Down")
    expected = page.driver.execute_script("""
        const [first, second] = document.querySelector('#RichEdit2 .output-shown').children;
        getSelection().setBaseAndExtent(first.firstChild, 5, second.firstChild, 7);
        return first.textContent.slice(5) + second.textContent.slice(0, 7);""")
    output.send_keys(Keys.CONTROL, "c")
    check_equal(page.browser.clipboard(), expected, "clipboard after copying across two blocks")


def check_tall_output(page, folder):
    """An output taller than the view's scroll range, where every pixel of it stands for several
    of the text's: shown at its end, at its start after Home, at its end again after End, and
    copied whole. The text comes from a file, which a text box would take long to lay out."""
    page.clear_output()
    path = os.path.join(folder, "tall.txt")
    pathlib.Path(path).write_text("мама\n" * 800000 + "конец", encoding="utf-8")
    page.element("FileInput").send_keys(path)
    page.wait_done("opening a file of 800,000 lines")
    page.element("Button7").click()
    page.wait_done("«Алф.Инверт» over 800,000 lines")
    output = page.element("RichEdit2")
    state = lambda: page.driver.execute_script("""
        const box = arguments[0];
        const shown = box.querySelector('.output-shown').textContent;
        return [box.scrollHeight - box.scrollTop - box.clientHeight,
                box.outputText().length, shown.slice(0, 5), shown.slice(-6)];""", output)
    gap, length, _, end = state()
    check_equal(length, 5 * 800000 + 6, "the length of the tall output")
    check(gap <= 1 and end == "фрсъи\n", f"the tall output is not shown at its end: {state()}")
    output.click()
    output.send_keys(Keys.HOME)
    wait_for("Home to show the start of the tall output", lambda: state()[2] == "тятя\n")
    output.send_keys(Keys.PAGE_DOWN)
    wait_for("Page Down to move the tall output", lambda: state()[0] > 1)
    output.send_keys(Keys.END)
    wait_for("End to show the end of the tall output",
             lambda: state()[0] <= 1 and state()[3] == "фрсъи\n")
    output.send_keys(Keys.CONTROL, "a")
    output.send_keys(Keys.CONTROL, "c")
    check(page.browser.clipboard() == "тятя\n" * 800000 + "фрсъи\n",
          "the clipboard after Ctrl+A, Ctrl+C in the tall output")
    page.element("CloseFile").click()
    page.clear_output()


def check_lone_surrogate(page):
    """A text box may hold half a surrogate pair; it passes the core as any other character,
    and a message shows it by its code."""
    page.driver.execute_script(
        "document.getElementById('RichEdit1').value = 'наша \\uD800 ура'")
    page.clear_output()
    page.element("Button3").click()
    expected = page.expected("template", "Edit3", "наша \ufffd ура")
    same = page.driver.execute_script(
        "return document.getElementById('RichEdit2').outputText() === "
        "arguments[0].replace('\\uFFFD', '\\uD800')", expected)
    shown = page.driver.execute_script(
        "return JSON.stringify(document.getElementById('RichEdit2').outputText())")
    check(same, f"the lone surrogate did not come through: {shown} for {expected!r}")
    # Selenium cannot bring half a surrogate pair back from the page.
    page.paste("RichEdit1", TEXT)
    page.clear_output()
    page.driver.execute_script("document.getElementById('Edit3').value = 'г\\uD800'")
    page.element("Button3").click()
    check_equal(page.error_of("Button3Error"),
                "Слог «г\\uD800» не годится: знака «\\uD800» (U+D800) нет в кодовой странице "
                "1251.", "the refusal of a syllable with half a surrogate pair")
    page.type("Edit3", "гу")


def check_sizes_past_32_bits(page):
    """Texts and syllables whose sizes multiply past 2^32, which the page's 32-bit WebAssembly
    must neither wrap nor take for more than they are."""
    set_boxes = lambda **boxes: page.driver.execute_script("".join(
        f"document.getElementById('{box}').value = {text};" for box, text in boxes.items()))
    status = lambda: page.element("Status").text
    same = lambda expression: page.driver.execute_script(
        "const value = (id) => document.getElementById(id).value;"
        f"return document.getElementById('RichEdit2').outputText() === ({expression});")

    # 2^20 characters without a vowel and a syllable of 4,094 letters: nothing is inserted.
    page.clear_output()
    set_boxes(RichEdit1="'ббббббб ббббббб\\n'.repeat(65536)", Edit8="'с'.repeat(4094)")
    page.element("Button4").click()
    page.wait_done("the insertion over 2^20 characters")
    check_equal(page.error_of("Button4Error"), None, "the error of an insertion of nothing")
    check(same("value('RichEdit1')"), "2^20 characters without a vowel did not come out as they were")
    check_equal(status(), "Вставить с сохранением гласной: добавлено строк — 65536",
                "the status after an insertion of nothing")

    # 43,000 vowels with a syllable of 100,000 letters would be 4.3 billion characters; one
    # vowel among 43,000 letters makes 143,002.
    page.clear_output()
    set_boxes(RichEdit1="'а'.repeat(43000)", Edit8="'с'.repeat(100000)")
    page.element("Button4").click()
    page.wait_done("the insertion past 2^32 characters")
    check_equal(page.error_of("Button4Error"), "Не хватает памяти для такого длинного текста.",
                "the refusal of a result past 2^32 characters")
    check_equal(page.output(), "", "the output after the refusal")
    set_boxes(RichEdit1="'б'.repeat(43000) + 'а'")
    page.element("Button4").click()
    page.wait_done("the insertion of one long syllable")
    check_equal(page.error_of("Button4Error"), None, "the error of one long syllable")
    check(same("'б'.repeat(43000) + 'а' + 'с'.repeat(100000) + 'а\\n'"),
          "one vowel with a syllable of 100,000 letters")

    # 5,000 lines of «а» and 200 «б», 2^20 characters in all, each «а» becoming 4,096 «г»:
    # twice the text times 4,096 passes 2^32, yet the replacement ends.
    page.clear_output()
    set_boxes(RichEdit1="('а' + 'б'.repeat(200) + '\\n').repeat(5000).padEnd(1 << 20, 'б')",
              Edit1="'а'", Edit2="'г'.repeat(4096)")
    page.element("Button1").click()
    page.wait_done("the replacement past 2^32 characters")
    check_equal(page.error_of("Button1Error"), None, "the error of a replacement that ends")
    check_equal(status(), "Найти и заменить: замен — 5000", "the status after the replacement")
    check(same("value('RichEdit1').replaceAll('а', 'г'.repeat(4096)) + '\\n'"),
          "the replacement of 5,000 «а» by 4,096 «г»")

    set_boxes(Edit1="'та'", Edit2="'ляй'", Edit8="'с'")
    page.paste("RichEdit1", TEXT)
    page.clear_output()


def wait_for_file(path):
    """The bytes of a download once it is complete."""
    wait_for(f"the download {path}", lambda: os.path.exists(path), timeout=30)
    return pathlib.Path(path).read_bytes()


def check_files(page, folder):
    """«Открыть файл…» reads a file into the core, UTF-8 or else cp1251, the text box showing
    its start; «Сохранить…» downloads the output, as slovokrut-cli makes it of the file."""
    downloads = os.path.join(folder, "downloads")
    os.mkdir(downloads)
    page.browser.download_to(downloads)
    before = page.browser.value("RichEdit1")
    page.clear_output()
    page.element("Save").click()
    check_equal(page.error_of("SaveError"), "Сохранять нечего: результат пуст.",
                "saving an empty output")

    long_text = "мама мыла раму\r\n" * 3000 + "конец\n"
    files = [
        ("письмо.txt", (TEXT + "\r\nвторая\n").encode(), [], "в UTF-8"),
        ("old.txt", "Ёлка и ёж\r\nмама мыла раму\n".encode("cp1251"), ["-e", "cp1251"],
         "в кодировке cp1251 (в UTF-8 он не читается)"),
        ("длинный.txt", long_text.encode(), [], "в UTF-8"),
    ]
    for name, content, options, encoding in files:
        path = os.path.join(folder, name)
        pathlib.Path(path).write_bytes(content)
        page.element("FileInput").send_keys(path)
        page.wait_done(f"opening {name}")
        note = page.element("FileNote").text
        text = content.decode("cp1251" if options else "utf-8").replace("\r\n", "\n")
        characters = len(content.decode("cp1251" if options else "utf-8"))
        check(note.startswith(f"Команды берут текст из файла «{name}» {encoding}: {characters} "
                              "символ"), f"the note on {name}: {note!r}")
        shown = page.browser.value("RichEdit1")
        if len(text) > 20000:
            check(shown.endswith("…") and text.startswith(shown[:-1]) and len(shown) < 20100,
                  f"the start of {name} in the box: {len(shown)} characters")
            check("только его начало" in note, f"the note on a long file: {note!r}")
        else:
            check_equal(shown, text, f"{name} in the box")
        check(page.element("RichEdit1").get_attribute("readonly") is not None,
              "the box is read-only while a file is open")

        page.clear_output()
        page.element("Button3").click()
        page.wait_done(f"«По-большому» over {name}")
        page.element("Save").click()
        saved = os.path.join(downloads, name.rsplit(".", 1)[0] + "-результат.txt")
        got = wait_for_file(saved)
        os.remove(saved)
        expected = subprocess.run([page.cli, "template", "-s", "гу", *options, path],
                                  capture_output=True, check=True).stdout
        if options:
            expected = expected.decode("cp1251").encode()
        check(got == expected, f"the saved output of {name} is not slovokrut-cli's: "
                               f"{len(got)} bytes for {len(expected)}")

    page.element("CloseFile").click()
    check_equal(page.browser.value("RichEdit1"), before, "the box after «Закрыть файл»")
    check(page.element("RichEdit1").get_attribute("readonly") is None,
          "the box is read-only after «Закрыть файл»")
    check(not page.element("FileNote").is_displayed(), "the note after «Закрыть файл»")
    page.clear_output()


def check_guess_in_slices(page, folder):
    """«Угадать» over a long file runs in slices like every other command: the page draws its
    frames all along, none more than 200 ms after the one before."""
    plain = (TEXT + "\n") * 160_000  # about 64 MB of UTF-8
    path = os.path.join(folder, "long-atbash.txt")
    pathlib.Path(path).write_bytes(page.run_cli("atbash", plain).encode())
    page.element("FileInput").send_keys(path)
    page.wait_done("opening a long file")
    page.clear_output()
    page.driver.execute_script("""
        window.frameGaps = {longest: 0, last: null, on: true};
        const frame = (time) => {
          if (frameGaps.last !== null) {
            frameGaps.longest = Math.max(frameGaps.longest, time - frameGaps.last);
          }
          frameGaps.last = time;
          if (frameGaps.on) requestAnimationFrame(frame);
        };
        requestAnimationFrame(frame);""")
    page.element("Guess").click()
    page.wait_done("«Угадать» over a long file")
    longest = page.driver.execute_script("frameGaps.on = false; return frameGaps.longest")
    check(longest <= 200, f"a frame {longest:.0f} ms after the one before during «Угадать»")
    status = page.element("Status").text
    check_equal(status, f"Угадано: «Алф.Инверт»: добавлено строк — {plain.count(chr(10))}",
                "the status after «Угадать» over a long file")
    check(page.driver.execute_script("""
        const text = document.getElementById('RichEdit2').outputText();
        return text.length === arguments[0] && text.startsWith(arguments[1]) &&
               text.endsWith(arguments[2]);""", utf16_length(plain), plain[:2000], plain[-2000:]),
          "«Угадать» over a long file did not give its text back")
    page.element("CloseFile").click()
    page.clear_output()


def check_syllable_error(page):
    before = page.output()
    page.type("Edit3", "☺")
    page.element("Button3").click()
    check_equal(page.error_of("Button3Error"),
                "Слог «☺» не годится: знака «☺» (U+263A) нет в кодовой странице 1251.",
                "the refusal of the syllable «☺»")
    check_equal(page.output(), before, "output after the refused syllable")
    # The full stop after a closing bracket, as in the window: the core makes the sentence.
    page.driver.execute_script("document.getElementById('Edit3').value = 'г\\u0000у'")
    page.element("Button3").click()
    check_equal(page.error_of("Button3Error"),
                "Слог «г\\x00у» не годится: в нём нулевой символ (U+0000).",
                "the refusal of a syllable with U+0000")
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
        check_sizes_past_32_bits(page)
        with tempfile.TemporaryDirectory(prefix="slovokrut-page-files-") as folder:
            check_files(page, folder)
            check_tall_output(page, folder)
            check_guess_in_slices(page, folder)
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
