#!/usr/bin/env python3
"""A lesson given with the keyboard only: real key presses from outside, judged by what the screen
shows, the focus mark among it.

    keyboard_test.py --program build/ui/binaerpulsar --assets assets [--work-dir folder] [unittest options]
"""

import argparse
import os
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
from desktop import BUTTON_ON_CHART, CONTROLS, Desktop, Picture, Program
from window_test import INFO_PANEL_POINTS, PANEL, SKY, TRACK, Curves, chart_seen

MARK = 0xFFFF00  # the outer ring of the focus mark

settings = argparse.Namespace()
desktop = None


def setUpModule():
    global desktop
    desktop = Desktop(settings.work_dir)


def tearDownModule():
    desktop.stop()


def marked(picture, name):
    """Whether the focus mark rings the control: its outer ring is drawn all round the box."""
    left, top, width, height = CONTROLS[name]
    ring = [(x, y) for x in range(left, left + width) for y in (top, top + height - 1)]
    ring += [(x, y) for y in range(top, top + height) for x in (left, left + width - 1)]
    return all(picture.pixel(x, y) == MARK for x, y in ring)


def page_shown(picture):
    return all(picture.pixel(*q) == PANEL for q in INFO_PANEL_POINTS)


class KeyboardTest(unittest.TestCase):
    def setUp(self):
        log = os.path.join(settings.work_dir, self.id().rsplit(".", 1)[1] + ".log")
        self.program = Program(desktop, settings.program, log)
        self.addCleanup(self.program.kill)
        self.empty_chart = Picture.from_bmp(os.path.join(settings.assets, "chart.bmp")).masked(BUTTON_ON_CHART)
        self.start_up = self.program.wait_for_picture(lambda p: self.tracks(p) >= 500, "the orbit tracks")

    @staticmethod
    def tracks(picture):
        return picture.crop(SKY).count(TRACK)

    def last_column(self, picture):
        columns = Curves(chart_seen(picture), self.empty_chart).columns
        return columns[-1] if columns else 0

    def wait_for_growth(self, beyond):
        return self.program.wait_for_picture(lambda p: self.last_column(p) > beyond + 20,
                                             f"the curve to grow beyond chart column {beyond}")

    def assertStill(self, seconds=0.5):
        """The curve does not grow: the run is stopped."""
        before = self.last_column(self.program.screenshot())
        time.sleep(seconds)
        self.assertEqual(self.last_column(self.program.screenshot()), before, "the run goes on")

    def wait_for_mark(self, name):
        return self.program.wait_for_picture(lambda p: marked(p, name), f'the focus mark on "{name}"')

    def test_a_lesson_with_the_keyboard_only(self):
        self.assertTrue(marked(self.start_up, "Start"), "the focus is not on Start at start-up")
        self.program.press("space")
        running = self.wait_for_growth(0)
        self.program.press("Tab")
        self.wait_for_mark("Stop")
        self.program.press("space")
        self.wait_for_mark("Stop")  # now "Weiter", at the same place
        self.assertStill()
        stopped = self.last_column(self.program.screenshot())
        self.assertGreater(stopped, self.last_column(running))

        self.program.press("space")
        self.wait_for_growth(stopped)
        self.program.press("Tab", "Tab", "Tab", "Tab")  # ENDE, inclination bar, its readout, Info
        self.wait_for_mark("Info")
        self.program.press("space")
        self.program.wait_for_picture(page_shown, "the information page")
        self.wait_for_mark("Zurück")

        # Tab stays on the page, so Space reaches nothing beneath it: it presses "Zurück".
        self.program.press(*["Tab"] * 20)
        self.wait_for_mark("Zurück")
        self.program.press("space")
        back = self.program.wait_for_picture(lambda p: not page_shown(p) and marked(p, "Info"),
                                             "the scene again with the focus on Info")
        self.assertEqual(back.crop(CONTROLS["Drehen"]), self.start_up.crop(CONTROLS["Drehen"]),
                         "a control beneath the page was worked")
        self.assertGreater(back.crop(SKY).count(0xC0C0C0), 1000, "the frame of the orbital plane is gone")

        self.program.press("space")
        self.program.wait_for_picture(page_shown, "the information page again")
        self.program.press("Escape")
        self.program.wait_for_picture(
            lambda p: not page_shown(p) and self.tracks(p) >= 500 and marked(p, "Info"),
            "the scene with its tracks after Escape")

        self.program.press("shift+Tab", "shift+Tab", "shift+Tab")  # readout, inclination bar, ENDE
        self.wait_for_mark("ENDE")
        self.program.press("space")
        self.assertEqual(self.program.wait_for_exit(20), 0)

    def test_space_after_a_click_on_stop_resumes_the_run(self):
        self.program.click_control("Start")
        self.wait_for_growth(0)
        self.program.click_control("Stop")
        self.assertStill()
        stopped = self.last_column(self.program.screenshot())
        self.program.press("space")
        self.wait_for_growth(stopped)
        self.assertIsNone(self.program.process.poll(), "the program ended")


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
