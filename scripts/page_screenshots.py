#!/usr/bin/env python3
"""Takes the README's pictures of the browser page, after «По-большому» on its sample verse,
in headless Chromium (scripts/screenshot runs it).

    scripts/page_screenshots.py --page build-web/slovokrut.html --wide page.png --phone phone.png

--wide: the page as a 1100 by 717 pixel browser shows it; --phone: as a 360 by 740 phone
screen at twice the pixels shows it. Both from the top, the output from its first line.
"""

import argparse
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "support"))
from chromium import Browser  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402


def after_command(browser, picture):
    driver = browser.driver
    driver.find_element(By.ID, "Button3").click()
    # The result is in once the output holds text; the frame after shows it.
    WebDriverWait(driver, 30).until(lambda d: d.execute_script(
        "return document.getElementById('RichEdit2').textContent.length > 0"))
    # The page and its output from their tops, the result's first line in view.
    driver.execute_script("window.scrollTo(0, 0);"
                          "document.getElementById('RichEdit2').scrollTop = 0")
    driver.execute_async_script("requestAnimationFrame(() => requestAnimationFrame("
                                "arguments[arguments.length - 1]))")
    driver.save_screenshot(picture)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--wide", required=True)
    parser.add_argument("--phone", required=True)
    args = parser.parse_args()
    with Browser(args.page, width=1100, height=717) as browser:
        # The window's size holds the browser's own bars too; the page gets all of it.
        browser.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 1100, "height": 717, "deviceScaleFactor": 1, "mobile": False})
        after_command(browser, args.wide)
    with Browser(args.page, width=360, height=740, mobile=True) as browser:
        after_command(browser, args.phone)
    return 0


if __name__ == "__main__":
    sys.exit(main())
