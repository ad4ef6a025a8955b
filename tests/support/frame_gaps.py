"""The longest time a page goes without drawing a frame, for the page's benchmarks.

    start_frame_gaps(browser)     # from now on
    ms = longest_frame_gap(browser)
"""

# Counts the time between animation frames from now on; the longest is the longest time the
# page could not answer.
TICKER = """
cancelAnimationFrame(window.benchTicker);
window.benchPause = 0;
let last = performance.now();
const tick = () => {
  const now = performance.now();
  window.benchPause = Math.max(window.benchPause, now - last);
  last = now;
  window.benchTicker = requestAnimationFrame(tick);
};
window.benchTicker = requestAnimationFrame(tick);
"""


def start_frame_gaps(browser):
    browser.driver.execute_script(TICKER)


def longest_frame_gap(browser):
    """The longest gap since start_frame_gaps, in milliseconds; the counting stops."""
    return browser.driver.execute_script(
        "cancelAnimationFrame(window.benchTicker); return window.benchPause")
