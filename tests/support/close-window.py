#!/usr/bin/python3
"""Waits for an X window with the given title, prints its size, and asks it to close as a window
manager would (WM_DELETE_WINDOW).
usage: close-window.py <title> [timeout seconds]   exit 0 when the request was sent."""
import sys
import time

from Xlib import X, display, error, protocol


def find(window, title):
    try:
        if window.get_wm_name() == title and window.get_attributes().map_state == X.IsViewable:
            return window
        children = window.query_tree().children
    except error.XError:
        return None
    for child in children:
        found = find(child, title)
        if found:
            return found
    return None


def main():
    title = sys.argv[1]
    deadline = time.time() + float(sys.argv[2] if len(sys.argv) > 2 else 30)
    d = display.Display()
    target = None
    while not target and time.time() < deadline:
        target = find(d.screen().root, title)
        if not target:
            time.sleep(0.1)
    if not target:
        print("no window titled " + title)
        return 1
    geometry = target.get_geometry()
    print(f"size {geometry.width}x{geometry.height}")
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=target, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    target.send_event(event, event_mask=X.NoEventMask)
    # A round trip, not a flush: a client that leaves right after writing can be dropped by the
    # server before it has read the request, and the close would never be sent.
    d.sync()
    d.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
