"""Headless Chromium through Debian's chromium-driver, for the page's tests and benchmark.

    with Browser(page, width=1280, height=800) as browser:
        browser.driver.find_element(By.ID, "Button3").click()
        browser.errors()          # what the page logged as an error
        browser.requests()        # every request the page made, beyond itself
        browser.download_to(dir)  # where the files the page saves go

Each browser gets a profile of its own, made fresh and removed afterwards, and is told to make
no requests of its own (no sync, no component updates, no background networking).
"""

import json
import os
import pathlib
import shutil
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

FLAGS = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
]


class Browser:
    def __init__(self, page, width=1280, height=800, mobile=False):
        self.url = pathlib.Path(page).resolve().as_uri()
        self.width = width
        self.height = height
        self.mobile = mobile
        self.profile = None
        self.driver = None

    def __enter__(self):
        self.profile = tempfile.mkdtemp(prefix="slovokrut-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in FLAGS:
            options.add_argument(flag)
        options.add_argument(f"--user-data-dir={self.profile}")
        options.add_argument(f"--window-size={self.width},{self.height}")
        # Chromium's sandbox refuses to start as root; everyone else keeps it.
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        try:
            self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
            if self.mobile:
                self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": self.width, "height": self.height,
                    "deviceScaleFactor": 2, "mobile": True})
            # The page's own clipboard writes need no permission; reading the clipboard back
            # to check it does.
            self.driver.execute_cdp_cmd("Browser.grantPermissions", {
                "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
            # What the browser did before the page (its start page) is not the page's.
            self.driver.get_log("performance")
            self.driver.get(self.url)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        if self.driver is not None:
            self.driver.quit()
            self.driver = None
        if self.profile is not None:
            shutil.rmtree(self.profile, ignore_errors=True)
            self.profile = None
        return False

    def errors(self):
        """The entries of the browser's log at error level since the last call."""
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] == "SEVERE"]

    def requests(self):
        """Every URL the page asked for, beyond the page itself, since the last call. The
        browser's own pages are not the page: Chromium 150's start page, which the page
        replaces, may still be loading its parts when the page is, and they are logged too."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                params = message["params"]
                url = params["request"]["url"]
                if url != self.url and params.get("documentURL") == self.url:
                    urls.append(url)
        urls += self.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => e.name)")
        return urls

    def download_to(self, folder):
        """Downloads the page starts go into `folder`, without asking."""
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {
            "behavior": "allow", "downloadPath": str(folder)})

    def value(self, element_id):
        return self.driver.execute_script(
            "return document.getElementById(arguments[0]).value", element_id)

    def text(self, element_id):
        """The text an element holds, as it stands in the document."""
        return self.driver.execute_script(
            "return document.getElementById(arguments[0]).textContent", element_id)

    def clipboard(self):
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(done, e => done('no clipboard: ' + e));")

    def set_clipboard(self, text):
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.writeText(arguments[0]).then(done, done);", text)
