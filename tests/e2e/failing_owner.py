#!/usr/bin/env python3
"""A clipboard owner that ends partway through giving its text, which xclip cannot be made to.

    failing_owner.py SELECTION FILE formats|halfway

It takes SELECTION (CLIPBOARD or PRIMARY) for the UTF-8 text in FILE, prints "ready" once the
server has it, and answers requests for its list of formats. At the first request for the text
it ends: `formats` at once, without an answer; `halfway` after announcing the text in pieces
(INCR) and giving the first piece. Its end takes the selection from it.
"""

import ctypes
import ctypes.util
import os
import sys

_x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
_p = ctypes.c_void_p
_ulong = ctypes.c_ulong

SELECTION_REQUEST, SELECTION_NOTIFY, SELECTION_CLEAR, PROPERTY_NOTIFY = 30, 31, 29, 28
PROPERTY_DELETE = 1
PROPERTY_CHANGE_MASK = 1 << 22
XA_ATOM = 4
PIECE = 4096


class SelectionRequest(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", _ulong), ("send_event", ctypes.c_int),
                ("display", _p), ("owner", _ulong), ("requestor", _ulong),
                ("selection", _ulong), ("target", _ulong), ("property", _ulong), ("time", _ulong)]


class SelectionNotify(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", _ulong), ("send_event", ctypes.c_int),
                ("display", _p), ("requestor", _ulong), ("selection", _ulong),
                ("target", _ulong), ("property", _ulong), ("time", _ulong)]


class PropertyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", _ulong), ("send_event", ctypes.c_int),
                ("display", _p), ("window", _ulong), ("atom", _ulong), ("time", _ulong),
                ("state", ctypes.c_int)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("request", SelectionRequest),
                ("notify", SelectionNotify), ("property", PropertyEvent),
                ("pad", ctypes.c_long * 24)]


for name, result, arguments in [
        ("XOpenDisplay", _p, [ctypes.c_char_p]), ("XDefaultRootWindow", _ulong, [_p]),
        ("XCreateSimpleWindow", _ulong, [_p, _ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                         ctypes.c_uint, ctypes.c_uint, _ulong, _ulong]),
        ("XInternAtom", _ulong, [_p, ctypes.c_char_p, ctypes.c_int]),
        ("XSetSelectionOwner", ctypes.c_int, [_p, _ulong, _ulong, _ulong]),
        ("XGetSelectionOwner", _ulong, [_p, _ulong]),
        ("XSelectInput", ctypes.c_int, [_p, _ulong, ctypes.c_long]),
        ("XChangeProperty", ctypes.c_int, [_p, _ulong, _ulong, _ulong, ctypes.c_int,
                                           ctypes.c_int, ctypes.c_char_p, ctypes.c_int]),
        ("XSendEvent", ctypes.c_int, [_p, _ulong, ctypes.c_int, ctypes.c_long, _p]),
        ("XNextEvent", ctypes.c_int, [_p, _p]), ("XSync", ctypes.c_int, [_p, ctypes.c_int]),
        ("XFlush", ctypes.c_int, [_p])]:
    getattr(_x11, name).restype = result
    getattr(_x11, name).argtypes = arguments


def main():
    selection_name, path, how = sys.argv[1:4]
    with open(path, "rb") as f:
        data = f.read()
    display = _x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    window = _x11.XCreateSimpleWindow(display, _x11.XDefaultRootWindow(display),
                                      0, 0, 1, 1, 0, 0, 0)
    atom = lambda name: _x11.XInternAtom(display, name, 0)  # noqa: E731
    selection, targets, utf8, incr = (atom(selection_name.encode()), atom(b"TARGETS"),
                                      atom(b"UTF8_STRING"), atom(b"INCR"))
    _x11.XSetSelectionOwner(display, selection, window, 0)
    _x11.XSync(display, 0)
    if _x11.XGetSelectionOwner(display, selection) != window:
        sys.exit("the selection was not taken")
    print("ready", flush=True)

    def answer(request, property_):
        notify = Event()
        notify.notify.type = SELECTION_NOTIFY
        notify.notify.requestor = request.requestor
        notify.notify.selection = request.selection
        notify.notify.target = request.target
        notify.notify.property = property_
        notify.notify.time = request.time
        _x11.XSendEvent(display, request.requestor, 0, 0, ctypes.byref(notify))
        _x11.XFlush(display)

    event = Event()
    while True:
        _x11.XNextEvent(display, ctypes.byref(event))
        if event.type == SELECTION_CLEAR:
            return
        if event.type != SELECTION_REQUEST:
            continue
        request = event.request
        if request.target == targets:
            offered = (ctypes.c_ulong * 2)(targets, utf8)
            _x11.XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, 0,
                                 ctypes.cast(offered, ctypes.c_char_p), 2)
            answer(request, request.property)
            continue
        if request.target != utf8:
            answer(request, 0)
            continue
        if how == "formats":
            os._exit(0)
        # In pieces: the size first, then a piece each time the reader deletes the property.
        requestor, property_ = request.requestor, request.property
        _x11.XSelectInput(display, requestor, PROPERTY_CHANGE_MASK)
        size = (ctypes.c_ulong * 1)(len(data))
        _x11.XChangeProperty(display, requestor, property_, incr, 32, 0,
                             ctypes.cast(size, ctypes.c_char_p), 1)
        answer(request, property_)
        pieces = 0
        while True:
            _x11.XNextEvent(display, ctypes.byref(event))
            if (event.type == PROPERTY_NOTIFY and event.property.window == requestor
                    and event.property.atom == property_
                    and event.property.state == PROPERTY_DELETE):
                if pieces == 1:
                    os._exit(0)
                _x11.XChangeProperty(display, requestor, property_, utf8, 8, 0, data[:PIECE],
                                     min(PIECE, len(data)))
                _x11.XFlush(display)
                pieces += 1


if __name__ == "__main__":
    main()
