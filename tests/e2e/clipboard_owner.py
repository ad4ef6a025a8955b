"""Another program holding the X clipboard, in each of the states a paste may meet it in.

An owner is xclip in the foreground: it offers its data until another program takes the
selection or it is ended. xclip says when it is ready and, before it waits for each request
for its data, the number of that request, so an owner can be ended right after giving its
data, and a stopped one never answers at all. An owner that ends before it gives its data,
or halfway through, is failing_owner.py.
"""

import os
import sys
import signal
import struct
import subprocess
import tempfile
import threading
import time
import zlib

READY_TIMEOUT = 20


def png_picture():
    """A 4 by 4 red picture as a PNG file's bytes."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    rows = b"".join(b"\x00" + b"\xff\x00\x00" * 4 for _ in range(4))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 4, 4, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class Owner:
    """xclip holding `data` on `selection` ("clipboard" or "primary") as `target` (UTF-8
    text when none is given)."""

    def __init__(self, env, selection, data, target=None, preexec_fn=None):
        self.file = tempfile.NamedTemporaryFile(prefix="slovokrut-clip-", delete=False)
        self.file.write(data)
        self.file.close()
        command = ["xclip", "-selection", selection, "-i", "-quiet"]
        if target is not None:
            command += ["-t", target]
        self.process = subprocess.Popen(command + [self.file.name], env=env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, preexec_fn=preexec_fn)
        self.answered = 0
        self._base = 0
        self._lines = []
        self._ready = threading.Event()
        self._condition = threading.Condition()
        self._end_after = None
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        if not self._ready.wait(READY_TIMEOUT):
            self.end()
            raise OSError(f"xclip did not take the {selection} selection: {self._lines!r}")
        # xclip says it is ready before its claim to the selection has reached the server
        # (the claim goes out with its next read of events), and on a busy machine the
        # question below may come first and find no owner, or the one before: the question
        # is asked again until xclip itself has answered one. xclip counts the requests for
        # its data only, not those for its list of formats.
        deadline = time.monotonic() + READY_TIMEOUT
        while True:
            asked = subprocess.run(["xclip", "-o", "-selection", selection,
                                    "-t", target or "UTF8_STRING"],
                                   env=env, capture_output=True, timeout=READY_TIMEOUT)
            with self._condition:
                if asked.returncode == 0 and self._condition.wait_for(
                        lambda: self.answered >= 1, 0.5):
                    self._base = self.answered
                    break
            if time.monotonic() > deadline:
                self.end()
                raise OSError(f"xclip does not answer for the {selection} selection: "
                              + asked.stderr.decode(errors="replace") + repr(self._lines))
            time.sleep(0.05)

    def _read(self):
        # The pipe is this thread's: it is closed here, once xclip has ended and the pipe has
        # run dry, never under a read in progress.
        with self.process.stdout as lines:
            for raw in lines:
                line = raw.decode(errors="replace").strip()
                self._lines.append(line)
                if line.startswith("Waiting for selection requests"):
                    self._ready.set()
                elif line.startswith("Waiting for selection request number"):
                    with self._condition:
                        self.answered = int(line.split()[-1]) - 1
                        if (self._end_after is not None
                                and self.answered - self._base >= self._end_after):
                            self._kill()
                        self._condition.notify_all()
        self._ready.set()

    def _kill(self):
        if self.process.poll() is None:
            self.process.kill()

    def lost(self, timeout):
        """True when another program takes the selection within `timeout` seconds: xclip
        ends on its own then."""
        try:
            self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return False
        return True

    def end_after(self, requests):
        """Ends the owner as soon as it has given its data `requests` more times."""
        with self._condition:
            self._end_after = requests
            if self.answered - self._base >= requests:
                self._kill()

    def stop(self):
        """From now on the owner holds the selection and answers nothing."""
        self.process.send_signal(signal.SIGSTOP)

    def end(self):
        """Ends the owner, stopped or not; the selection then has no owner."""
        self._kill()
        self.process.wait()
        self._reader.join(READY_TIMEOUT)
        try:
            os.unlink(self.file.name)
        except FileNotFoundError:
            pass


class FailingOwner:
    """failing_owner.py holding `text` on `selection`, ending as `how` says: "formats" or
    "halfway"."""

    def __init__(self, env, selection, text, how, preexec_fn=None):
        self.file = tempfile.NamedTemporaryFile(prefix="slovokrut-clip-", delete=False)
        self.file.write(text.encode())
        self.file.close()
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "failing_owner.py")
        self.process = subprocess.Popen(
            [sys.executable, script, selection.upper(), self.file.name, how], env=env,
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, preexec_fn=preexec_fn)
        if self.process.stdout.readline().strip() != b"ready":
            self.end()
            raise OSError(f"failing_owner.py did not take the {selection} selection")

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.process.stdout.close()
        try:
            os.unlink(self.file.name)
        except FileNotFoundError:
            pass


def no_owner(env, selection, preexec_fn=None):
    """Leaves `selection` with no owner: an owner takes it and ends."""
    Owner(env, selection, b"-", preexec_fn=preexec_fn).end()
