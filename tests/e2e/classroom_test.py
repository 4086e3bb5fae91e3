#!/usr/bin/env python3
"""Full screen for a 1920 × 1080 projector, as a teacher uses it: F11 gives the largest zoom that
fits, a run draws its curve there, Ctrl+S saves the chart under a typed name, and the next start
comes up as the last one ended.

    classroom_test.py --program build/ui/binaerpulsar --assets assets [--work-dir folder] [unittest options]
"""

import argparse
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
from desktop import CONTROLS, Desktop, Picture, Program, centre, wait_until

SCREEN = (1920, 1080)
WINDOW_COLOUR = 0x5D5D5D
# At 150 % the content, 1017 × 713 at 100 %, is 1526 × 1070, centred on the screen.
ZOOM = 1.5
CONTENT = (1526, 1070)
OFFSET = ((SCREEN[0] - CONTENT[0]) // 2, (SCREEN[1] - CONTENT[1]) // 2)
SCENE_ROW = OFFSET[1] + round(30 * ZOOM)  # a row of the scene's sky, above the frame

settings = argparse.Namespace()


def on_screen(x, y):
    """A point of the 100 % layout where the full screen at 150 % shows it."""
    return OFFSET[0] + round(x * ZOOM), OFFSET[1] + round(y * ZOOM)


def scene_panel_width(picture):
    """The width of the first stretch of the row that is not the window colour: the scene."""
    if picture.height <= SCENE_ROW:
        return 0
    row = [picture.pixel(x, SCENE_ROW) for x in range(picture.width)] + [WINDOW_COLOUR]
    start = next((x for x, colour in enumerate(row) if colour != WINDOW_COLOUR), len(row))
    end = next((x for x in range(start, len(row)) if row[x] == WINDOW_COLOUR), len(row))
    return end - start


def full_screen_at_150(program):
    def shown(picture):
        return (picture.width, picture.height) == SCREEN and scene_panel_width(picture) == round(500 * ZOOM)
    return program.wait_for_picture(shown, "full screen with the scene 750 pixels wide")


class ClassroomTest(unittest.TestCase):
    def test_full_screen_run_save_and_remembered_state(self):
        work = settings.work_dir
        with Desktop(work, screen="%dx%d" % SCREEN) as desktop:
            program = Program(desktop, settings.program, os.path.join(work, "first.log"))
            self.addCleanup(program.kill)
            wait_until(lambda: program.screenshot().count(0x808080) > 300, 30, "the orbit tracks")
            program.press("F11")
            full = full_screen_at_150(program)
            self.assertEqual(full.pixel(5, 5), WINDOW_COLOUR, "the content is not centred on the window colour")

            chart = (*on_screen(520, 8), round(488 * ZOOM), round(408 * ZOOM))
            empty = full.crop(chart)
            program.desktop.run(["xdotool", "mousemove", *map(str, on_screen(*centre(CONTROLS["Start"]))),
                                 "click", "1"])
            program.wait_for_picture(
                lambda p: sum(a != b for a, b in zip(p.crop(chart).colours(), empty.colours())) > 1000,
                "the curve on the zoomed chart")

            saved = os.path.join(work, "Tafelbild.png")
            program.press("ctrl+s")
            wait_until(lambda: len(program.visible_windows()) > 1, 30, "the save dialog")
            program.desktop.run(["xdotool", "type", "--delay", "20", saved])
            program.press("Return")
            wait_until(lambda: os.path.exists(saved), 30, "the saved chart")
            with open(saved, "rb") as file:
                picture = Picture.from_png(file.read())
            self.assertEqual((picture.width, picture.height), (488, 408))
            start_up = Picture.from_bmp(os.path.join(settings.assets, "chart.bmp"))
            self.assertGreater(sum(a != b for a, b in zip(picture.colours(), start_up.colours())), 300,
                               "the saved chart holds no curve")

            program.desktop.run(["xdotool", "mousemove", *map(str, on_screen(*centre(CONTROLS["ENDE"]))),
                                 "click", "1"])
            self.assertEqual(program.wait_for_exit(20), 0)

            again = Program(desktop, settings.program, os.path.join(work, "second.log"))
            self.addCleanup(again.kill)
            full_screen_at_150(again)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, help="the program binary")
    parser.add_argument("--assets", required=True, help="the folder of the program's pictures")
    parser.add_argument("--work-dir", help="for logs and the last screenshot of a failed wait")
    arguments, rest = parser.parse_known_args()
    settings.program = os.path.abspath(arguments.program)
    settings.assets = os.path.abspath(arguments.assets)
    settings.work_dir = os.path.abspath(arguments.work_dir or tempfile.mkdtemp(prefix="binaerpulsar-e2e-"))
    os.makedirs(settings.work_dir, exist_ok=True)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
