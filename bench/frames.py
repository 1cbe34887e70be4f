#!/usr/bin/python3
# Counts the frames a window shows, from outside the program: the X server's
# DAMAGE reports on the window, heard for a number of seconds. Each report of
# new damage is subtracted at once, so the next change reports again; reports
# less than 3 ms apart are one frame (a program copies a frame's rectangles one
# after another). Prints: frames, seconds, frames per second, the median and
# the 99th percentile of the intervals between frames, in milliseconds.
#
#   frames.py WINDOW-ID SECONDS   (on $DISPLAY; python3-xlib)
import sys
import time

from Xlib import X, display
from Xlib.ext import damage


def main():
    win_id, seconds = int(sys.argv[1], 0), float(sys.argv[2])
    d = display.Display()
    d.damage_query_version()
    win = d.create_resource_object("window", win_id)
    dmg = win.damage_create(damage.DamageReportNonEmpty)  # the damage object's id
    d.sync()
    stamps = []
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while d.pending_events():
            e = d.next_event()
            if e.type == d.extension_event.DamageNotify:
                now = time.monotonic()
                if not stamps or now - stamps[-1] > 0.003:
                    stamps.append(now)
                d.damage_subtract(dmg, X.NONE, X.NONE)
        time.sleep(0.0005)
    gaps = sorted((b - a) * 1000 for a, b in zip(stamps, stamps[1:]))
    median = gaps[len(gaps) // 2] if gaps else float("nan")
    p99 = gaps[min(len(gaps) - 1, int(len(gaps) * 0.99))] if gaps else float("nan")
    print(f"{len(stamps)} {seconds:.2f} {len(stamps) / seconds:.1f} {median:.1f} {p99:.1f}")


if __name__ == "__main__":
    main()
