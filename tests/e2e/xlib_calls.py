"""The few Xlib calls the window's tests make that xdotool and xclip do not.

- Keysyms for every character a test types, on key codes of their own: xdotool types a
  character missing from the keyboard map by remapping a spare key for a moment, and on a fast
  run some of those characters are lost or doubled.
- _NET_WM_PING, which Qt answers from its event loop: a window that answers is alive, and
  four answers in a row mean that every key and click sent before the first has been handled.
- The cursor shown under the pointer, to tell the busy cursor from the idle one.
"""

import ctypes
import ctypes.util
import hashlib
import itertools
import select
import time

from x_display import CLIENT_MESSAGE, XEvent

_x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
_xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes"))

_STRUCTURE_NOTIFY_MASK = 1 << 17
_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class _ModifierKeymap(ctypes.Structure):
    _fields_ = [("max_keypermod", ctypes.c_int), ("modifiermap", ctypes.POINTER(ctypes.c_ubyte))]


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def _declare(function, result, *arguments):
    function.restype = result
    function.argtypes = list(arguments)


_p = ctypes.c_void_p
_declare(_x11.XOpenDisplay, _p, ctypes.c_char_p)
_declare(_x11.XCloseDisplay, ctypes.c_int, _p)
_declare(_x11.XDefaultRootWindow, ctypes.c_ulong, _p)
_declare(_x11.XConnectionNumber, ctypes.c_int, _p)
_declare(_x11.XInternAtom, ctypes.c_ulong, _p, ctypes.c_char_p, ctypes.c_int)
_declare(_x11.XSelectInput, ctypes.c_int, _p, ctypes.c_ulong, ctypes.c_long)
_declare(_x11.XSendEvent, ctypes.c_int, _p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, _p)
_declare(_x11.XFlush, ctypes.c_int, _p)
_declare(_x11.XSync, ctypes.c_int, _p, ctypes.c_int)
_declare(_x11.XPending, ctypes.c_int, _p)
_declare(_x11.XNextEvent, ctypes.c_int, _p, _p)
_declare(_x11.XFree, ctypes.c_int, _p)
_declare(_x11.XDisplayKeycodes, ctypes.c_int, _p, ctypes.POINTER(ctypes.c_int),
         ctypes.POINTER(ctypes.c_int))
_declare(_x11.XGetKeyboardMapping, ctypes.POINTER(ctypes.c_ulong), _p, ctypes.c_ubyte,
         ctypes.c_int, ctypes.POINTER(ctypes.c_int))
_declare(_x11.XChangeKeyboardMapping, ctypes.c_int, _p, ctypes.c_int, ctypes.c_int,
         ctypes.POINTER(ctypes.c_ulong), ctypes.c_int)
_declare(_x11.XGetModifierMapping, ctypes.POINTER(_ModifierKeymap), _p)
_declare(_x11.XFreeModifiermap, ctypes.c_int, ctypes.POINTER(_ModifierKeymap))
_declare(_xfixes.XFixesGetCursorImage, ctypes.POINTER(_CursorImage), _p)

# Key codes from here up carry keys no test presses (multimedia and the like).
_FIRST_SPARE_KEYCODE = 140

_tokens = itertools.count(1)


def _keysym(character):
    code = ord(character)
    if 0x20 <= code <= 0x7E or 0xA0 <= code <= 0xFF:
        return code
    return 0x01000000 + code


class XConnection:
    """A connection of the test's own to the display `name`."""

    def __init__(self, name):
        self.display = _x11.XOpenDisplay(name.encode())
        if not self.display:
            raise OSError(f"cannot open display {name}")
        self.root = _x11.XDefaultRootWindow(self.display)
        self.protocols = _x11.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
        self.ping_atom = _x11.XInternAtom(self.display, b"_NET_WM_PING", 0)
        # Qt sends its answer to a ping to the root window, to those who watch its structure
        # or, in another version, its substructure.
        _x11.XSelectInput(self.display, self.root,
                          _STRUCTURE_NOTIFY_MASK | _SUBSTRUCTURE_NOTIFY_MASK)
        _x11.XSync(self.display, 0)

    def close(self):
        if self.display:
            _x11.XCloseDisplay(self.display)
            self.display = None

    def type_characters(self, characters):
        """Gives every character of `characters` a key of its own, the capital of a letter on
        the same key with Shift."""
        low, high = ctypes.c_int(), ctypes.c_int()
        _x11.XDisplayKeycodes(self.display, ctypes.byref(low), ctypes.byref(high))
        per_key = ctypes.c_int()
        mapping = _x11.XGetKeyboardMapping(self.display, low.value, high.value - low.value + 1,
                                           ctypes.byref(per_key))
        _x11.XFree(mapping)
        modifiers = _x11.XGetModifierMapping(self.display)
        keymap = modifiers.contents
        held = {keymap.modifiermap[i] for i in range(8 * keymap.max_keypermod)}
        _x11.XFreeModifiermap(modifiers)
        spare = [code for code in range(_FIRST_SPARE_KEYCODE, high.value + 1) if code not in held]
        keys = []
        placed = set()
        for character in characters:
            if character in placed:
                continue
            small, capital = character.lower(), character.upper()
            if small != capital and len(small) == 1 and len(capital) == 1:
                keys.append((small, capital))
                placed.update((small, capital))
            else:
                keys.append((character, character))
                placed.add(character)
        if len(keys) > len(spare):
            raise OSError(f"{len(keys)} characters to type, {len(spare)} spare keys")
        for (small, capital), code in zip(keys, spare):
            syms = [_keysym(small), _keysym(capital)] + [0] * (per_key.value - 2)
            _x11.XChangeKeyboardMapping(self.display, code, per_key.value,
                                        (ctypes.c_ulong * per_key.value)(*syms), 1)
        _x11.XSync(self.display, 0)

    def ping(self, window, timeout):
        """True when `window` answers a _NET_WM_PING within `timeout` seconds."""
        token = next(_tokens)
        event = XEvent()
        event.client.type = CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = self.protocols
        event.client.format = 32
        event.client.data[0] = self.ping_atom
        event.client.data[1] = token
        event.client.data[2] = window
        _x11.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        _x11.XFlush(self.display)
        deadline = time.monotonic() + timeout
        fd = _x11.XConnectionNumber(self.display)
        answer = XEvent()
        while True:
            while _x11.XPending(self.display):
                _x11.XNextEvent(self.display, ctypes.byref(answer))
                if (answer.type == CLIENT_MESSAGE and answer.client.window == self.root
                        and answer.client.data[0] == self.ping_atom
                        and answer.client.data[1] == token):
                    return True
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return False
            select.select([fd], [], [], remaining)

    def settle(self, window, timeout):
        """True when the window has handled everything sent to it before this call: it
        answers four pings, each sent after the answer to the one before. The server may take
        the first ping before the last keys of an xdotool that has just ended; Qt answers a
        ping as it reads it, but hands the keys read with it to the widgets on a later turn of
        its loop, which may come after it has read the next ping."""
        deadline = time.monotonic() + timeout
        return all(self.ping(window, max(deadline - time.monotonic(), 0.1)) for _ in range(4))

    def cursor(self):
        """The cursor shown now: its name, where it has one, and a digest of its picture."""
        image = _xfixes.XFixesGetCursorImage(self.display)
        if not image:
            return None
        try:
            shown = image.contents
            count = shown.width * shown.height
            pixels = bytes((ctypes.c_ulong * count).from_address(
                ctypes.addressof(shown.pixels.contents)))
            name = shown.name.decode(errors="replace") if shown.name else ""
            return name, hashlib.sha1(pixels).hexdigest()
        finally:
            _x11.XFree(image)

