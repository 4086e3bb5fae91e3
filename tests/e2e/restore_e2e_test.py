#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Un-maximising on a 1366 × 768 laptop screen under openbox, as a user does with a double click on
the title bar: the window comes back with its whole frame on the screen, the title bar included,
so that it can still be moved. The frame is read as the window manager states it
(_NET_FRAME_EXTENTS) around the client area that xwininfo reports.

    BINAERPULSAR_LAYOUT=build/tests/e2e/layout.json \\
    restore_e2e_test.py --program build/ui/binaerpulsar --assets assets [--work-dir folder] [unittest options]
"""

import argparse
import os
import re
import sys
import unittest

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
from desktop import Desktop, Program, run_test_module, wait_until

SCREEN = (1366, 768)

settings = argparse.Namespace()


def frame(program):
    """(left, top, right, bottom) of the frame on the screen, or None while the window manager has
    not stated its extents."""
    extents = program.desktop.run(["xprop", "-id", program.window, "_NET_FRAME_EXTENTS"], check=False).decode()
    numbers = re.findall(r"\d+", extents.partition("=")[2])
    if len(numbers) != 4:
        return None
    left, right, top, bottom = map(int, numbers)
    info = program.desktop.run(["xwininfo", "-id", program.window]).decode()

    def field(name):
        return int(re.search(name + r":\s+(-?\d+)", info).group(1))
    x, y = field("Absolute upper-left X"), field("Absolute upper-left Y")
    width, height = field("Width"), field("Height")
    return x - left, y - top, x + width + right, y + height + bottom


def maximised(program):
    state = program.desktop.run(["xprop", "-id", program.window, "_NET_WM_STATE"], check=False).decode()
    return "_NET_WM_STATE_MAXIMIZED_VERT" in state


def on_screen(box):
    return box is not None and box[0] >= 0 and box[1] >= 0 and box[2] <= SCREEN[0] and box[3] <= SCREEN[1]


class RestoreTest(unittest.TestCase):
    def test_unmaximised_window_keeps_its_title_bar_on_the_screen(self):
        work = settings.work_dir
        with Desktop(work, screen="%dx%d" % SCREEN) as desktop:
            program = Program(desktop, settings.program, os.path.join(work, "program.log"))
            self.addCleanup(program.kill)
            wait_until(lambda: maximised(program) and frame(program), 30, "the maximised window")
            program.wait_for_tracks()
            left, top, right, _ = frame(program)
            title_bar = ((left + right) // 2, top + 5)
            desktop.run(["xdotool", "mousemove", *map(str, title_bar), "click", "--repeat", "2", "--delay", "120",
                         "1"])
            wait_until(lambda: not maximised(program), 20, "the window to be un-maximised")
            try:
                # Long enough for the window manager's last word on the frame.
                wait_until(lambda: on_screen(frame(program)), 5, "the whole frame on the screen")
            finally:
                desktop.run(["import", "-silent", "-window", "root", os.path.join(work, "restored.png")],
                            check=False)
            left, top, right, bottom = frame(program)
            self.assertEqual(top, 0, "the title bar is not at the top of the screen")
            self.assertLessEqual(bottom - top, SCREEN[1])


if __name__ == "__main__":
    run_test_module(settings, __doc__)
