#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program used as a person uses it: started on a private X server with a window manager, worked
with real clicks, drags and key presses at the places of its controls, and judged only by what the
screen and the clipboard show.

    BINAERPULSAR_LAYOUT=build/tests/e2e/layout.json \\
    window_test.py --program build/ui/binaerpulsar --assets assets [--work-dir folder] [unittest options]
"""

import argparse
import os
import sys
import unittest

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
from desktop import (BUTTON_ON_CHART, CHART, CONTROLS, PLACES, SCENE, Desktop, Picture, Program, centre, run_test_module,
                     scene_to_window, scroll_bar_thumb, wait_until)

# Colours as the screen shows them, 0xRRGGBB.
TRACK = 0x808080
FRAME = 0xC0C0C0
PULSAR = 0x9E9E9E
COMPANION = 0xFFFF00
PANEL = 0x414141
WHITE = 0xFFFFFF

SKY = (SCENE[0], SCENE[1], SCENE[2], 576)  # the scene above the telescope
ARROW_BOX = (SCENE[0] + 188, SCENE[1] + 408, 120, 120)
INFO_PICTURE = PLACES["Image5"]
# Points of the information page's grey panel around its picture, the "Löschen" button among them.
INFO_PANEL_POINTS = [(20, 20), (50, 300), (300, 690), (950, 100), centre(CONTROLS["Löschen"]), (1000, 700)]
CHART_AXIS_COLUMNS = (27, 28)  # the vertical axis; the time axis is rows 202 and 203

settings = argparse.Namespace()
desktop = None


def setUpModule():
    global desktop
    desktop = Desktop(settings.work_dir)


def tearDownModule():
    desktop.stop()


def is_blue(colour):
    return (colour & 0xFF) >= 0xC0 and colour >> 16 <= 0x40 and (colour >> 8 & 0xFF) <= 0x40


def is_grey(colour):
    return colour >> 16 == (colour >> 8 & 0xFF) == (colour & 0xFF)


def is_dark_grey(colour):
    return is_grey(colour) and colour & 0xFF <= 0x80


def chart_seen(picture):
    """The chart on screen, without the button that lies over its corner."""
    return picture.crop(CHART).masked(BUTTON_ON_CHART)


class Curves:
    """What the runs have drawn on the chart: every pixel that differs from the start-up chart."""

    def __init__(self, chart, empty_chart):
        self.pixels = [(i % chart.width, i // chart.width, now)
                       for i, (now, empty) in enumerate(zip(chart.colours(), empty_chart.colours())) if now != empty]
        self.columns = sorted({x for x, _, _ in self.pixels})

    def reaches(self, column):
        return bool(self.columns) and self.columns[-1] >= column


class StartedWindow(unittest.TestCase):
    """The program started afresh for each case, with readers of what its window shows."""

    def setUp(self):
        log = os.path.join(settings.work_dir, self.id().rsplit(".", 1)[1] + ".log")
        self.program = Program(desktop, settings.program, log)
        self.addCleanup(self.program.kill)
        self.empty_chart = Picture.load(os.path.join(settings.assets, "chart.bmp")).masked(BUTTON_ON_CHART)
        # The first activation draws the tracks last: the start-up is over when they show.
        self.start_up = self.program.wait_for_picture(lambda p: self.tracks(p) >= 500, "the orbit tracks")

    # ---- reading the screen ------------------------------------------------------------------

    @staticmethod
    def tracks(picture):
        return picture.crop(SKY).count(TRACK)

    @staticmethod
    def frame(picture):
        return picture.crop(SKY).count(FRAME)

    def curves(self, picture):
        return Curves(chart_seen(picture), self.empty_chart)

    def wait_for_curve(self, column):
        return self.program.wait_for_picture(lambda p: self.curves(p).reaches(column),
                                             f"the curve to reach chart column {column}")

    def assertMarker(self, picture, colour, scene_centre):
        """A 16 × 16 disc of that colour centred at the scene point."""
        x, y = scene_to_window(*scene_centre)
        box = (x - 20, y - 20, 40, 40)
        disc = picture.crop(box).where(colour)
        self.assertGreater(len(disc), 150, f"too few pixels of the disc {colour:06X}")
        xs, ys = [p[0] for p in disc], [p[1] for p in disc]
        self.assertEqual((min(xs) + box[0], max(xs) + 1 + box[0]), (x - 8, x + 8), f"columns of the disc {colour:06X}")
        self.assertEqual((min(ys) + box[1], max(ys) + 1 + box[1]), (y - 8, y + 8), f"rows of the disc {colour:06X}")

    def arrow_shown(self, picture, arrow_file):
        """The share of the arrow picture's drawn (non-black) pixels that the scene shows in its place."""
        arrow = Picture.load(os.path.join(settings.assets, arrow_file))
        shown = picture.crop(ARROW_BOX).colours()
        drawn = [(i, c) for i, c in enumerate(arrow.colours()) if c != 0]
        return sum(shown[i] == c for i, c in drawn) / len(drawn)


class WindowTest(StartedWindow):
    def test_start_up_picture(self):
        picture = self.start_up
        geometry = desktop.run(["xdotool", "getwindowgeometry", self.program.window]).decode()
        self.assertIn("Geometry: 1280x", geometry, "the window is not maximised")
        self.assertMarker(picture, PULSAR, (350, 250))
        self.assertMarker(picture, COMPANION, (150, 250))
        self.assertGreater(self.tracks(picture), 500)
        self.assertGreater(self.frame(picture), 1000)
        self.assertEqual(chart_seen(picture), self.empty_chart, "the chart is not the empty axes")

    def test_start_runs_a_black_curve_from_the_axes_and_stop_draws_the_tracks_again(self):
        self.program.click_control("Start")
        running = self.wait_for_curve(200)
        self.program.wait_for_picture(lambda p: self.tracks(p) < self.tracks(self.start_up) // 2,
                                      "the moving stars to wipe the tracks")
        self.program.click_control("Stop")
        stopped = self.program.wait_for_picture(lambda p: self.tracks(p) >= self.tracks(self.start_up) * 9 // 10,
                                                "the tracks after Stop")

        curves = self.curves(stopped)
        self.assertGreaterEqual(curves.columns[-1], self.curves(running).columns[-1])
        # The first segment runs up the vertical axis from its crossing with the time axis; what
        # shows of the curve begins right beside it and leaves no column out.
        self.assertEqual(curves.columns[0], CHART_AXIS_COLUMNS[-1] + 1)
        self.assertEqual(curves.columns, list(range(curves.columns[0], curves.columns[-1] + 1)))
        self.assertTrue(all(is_grey(c) for _, _, c in curves.pixels), "the curve is not black")
        self.assertGreater(sum(is_dark_grey(c) for _, _, c in curves.pixels), 200)

    def test_second_start_traces_blue_over_the_first_curve(self):
        self.program.click_control("Start")
        self.wait_for_curve(250)
        self.program.click_control("Start")
        picture = self.program.wait_for_picture(
            lambda p: sum(is_blue(c) for _, _, c in self.curves(p).pixels) >= 100, "a blue curve")
        curves = self.curves(picture)
        blue_columns = [x for x, _, c in curves.pixels if is_blue(c)]
        self.assertLessEqual(min(blue_columns), CHART_AXIS_COLUMNS[-1] + 2, "the blue curve does not start at the left")
        black_columns = [x for x, _, c in curves.pixels if is_dark_grey(c)]
        self.assertGreater(max(black_columns), max(blue_columns), "the first, black curve is gone")

    def test_turn_and_turn_back_show_their_arrows(self):
        for button, arrow, other in (("Drehen", "arrow_right.bmp", "arrow_left.bmp"),
                                     ("Zurückdrehen", "arrow_left.bmp", "arrow_right.bmp")):
            with self.subTest(button):
                self.program.click_control("Drehen/Zurückdrehen")
                picture = self.program.wait_for_picture(lambda p: self.arrow_shown(p, arrow) > 0.9,
                                                        f"the arrow of {button}")
                self.assertLess(self.arrow_shown(picture, other), 0.6, "the other arrow shows as well")
                self.program.wait_for_picture(lambda p: self.arrow_shown(p, arrow) < 0.3,
                                              f"the arrow of {button} to go at the end of the turn")

    def test_unsichtbar_removes_the_frame_and_sichtbar_brings_it_back(self):
        self.program.click_control("unsichtbar")
        hidden = self.program.wait_for_picture(lambda p: self.frame(p) == 0, "the frame to go")
        self.assertGreater(self.tracks(hidden), 500, "the tracks went with the frame")
        self.program.click_control("sichtbar")
        self.program.wait_for_picture(lambda p: self.frame(p) > 1000, "the frame to come back")

    def test_eccentricity_thumb_clears_the_chart_and_changes_the_readout(self):
        self.program.click_control("Start")
        self.wait_for_curve(150)
        self.program.click_control("Stop")
        before = self.wait_for_curve(150)
        bar, readout = CONTROLS["Exzentrizität"], CONTROLS["Exzentrizität-Anzeige"]
        thumb = scroll_bar_thumb(before, bar)
        self.assertGreater(thumb[1] - thumb[0], 10, "no thumb found")
        y = centre(bar)[1]
        self.program.drag(((thumb[0] + thumb[1]) // 2, y), (bar[0], y))

        dragged = self.program.wait_for_picture(lambda p: scroll_bar_thumb(p, bar)[0] < thumb[0],
                                                "the thumb to move")
        self.program.wait_for_picture(lambda p: chart_seen(p) == self.empty_chart, "the chart to clear")
        self.assertNotEqual(dragged.crop(readout), before.crop(readout), "the readout did not change")
        # The scroll bar has the keyboard focus now: End takes it to its maximum, at the right.
        self.program.press("End")
        self.program.wait_for_picture(
            lambda p: scroll_bar_thumb(p, bar)[1] > thumb[1]
            and p.crop(readout) not in (before.crop(readout), dragged.crop(readout)),
            "the thumb and the readout to follow the End key")

    def test_info_covers_the_window_and_zurueck_brings_back_the_scene_with_tracks(self):
        self.program.click_control("Info")
        page = self.program.wait_for_picture(lambda p: all(p.pixel(*q) == PANEL for q in INFO_PANEL_POINTS),
                                             "the information page")
        self.assertGreater(page.crop(INFO_PICTURE).count(WHITE), 799 * 630 // 2, "no information picture")
        self.program.click_control("Zurück")
        self.program.wait_for_picture(
            lambda p: p.pixel(50, 300) == 0x000000 and self.tracks(p) >= self.tracks(self.start_up) * 9 // 10,
            "the scene with its tracks")

    def test_clipboard_gives_the_chart_on_screen(self):
        self.program.click_control("Start")
        self.wait_for_curve(150)
        self.program.click_control("Stop")
        screen = chart_seen(self.program.wait_for_picture(lambda p: self.tracks(p) >= 500, "the stopped run"))
        self.assertNotEqual(screen, self.empty_chart)
        self.program.click_control("Clipboard")
        pasted = []

        def pasted_chart():
            try:
                pasted[:] = [self.program.paste_png().masked(BUTTON_ON_CHART)]
            except RuntimeError:  # nothing on the clipboard yet
                return False
            return pasted[0] == screen

        try:
            wait_until(pasted_chart, 20, "the pasted picture to equal the chart", 0.2)
        finally:
            if pasted:
                pasted[0].save_ppm(self.program.log_path + ".pasted.ppm")
                screen.save_ppm(self.program.log_path + ".chart.ppm")

    def test_ende_ends_the_program_with_status_0(self):
        self.program.click_control("Start")
        self.wait_for_curve(50)
        self.program.click_control("ENDE")
        self.assertEqual(self.program.wait_for_exit(20), 0)


if __name__ == "__main__":
    run_test_module(settings, __doc__)
