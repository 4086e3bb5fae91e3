#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The first picture on a bare X server, with no window manager to activate the window: it must be
the start-up picture (tracks, frame, telescope, both markers at their start places) within 3 s, and
no earlier screenshot may show the scene as it was built (markers at their design places).

    BINAERPULSAR_LAYOUT=build/tests/e2e/layout.json \\
    startup_test.py --program build/ui/binaerpulsar --assets assets [--work-dir folder] [unittest options]
"""

import argparse
import os
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
from desktop import SCENE, Desktop, Picture, Program, run_test_module, scene_to_window  # noqa: E402
from window_test import COMPANION, FRAME, PULSAR, SKY, TRACK  # noqa: E402

settings = argparse.Namespace()

TELESCOPE = (SCENE[0] + 81, SCENE[1] + 576, 321, 100)
# Centres of the markers at start-up, and at the design places they have before the creation handler.
START_PLACES = {PULSAR: (350, 250), COMPANION: (150, 250)}
DESIGN_PLACES = {PULSAR: (40, 48), COMPANION: (60, 52)}


def disc_at(picture, colour, scene_centre):
    """A 16 × 16 disc of that colour centred at the scene point (tracks may cross it)."""
    x, y = scene_to_window(*scene_centre)
    box = (x - 20, y - 20, 40, 40)
    disc = [(px + box[0], py + box[1]) for px, py in picture.crop(box).where(colour)]
    if len(disc) < 150:
        return False
    xs, ys = [p[0] for p in disc], [p[1] for p in disc]
    return (min(xs), max(xs) + 1, min(ys), max(ys) + 1) == (x - 8, x + 8, y - 8, y + 8)


def what_is_missing(picture, telescope):
    """The parts of the start-up picture that the screenshot lacks; empty when it shows them all."""
    missing = [f"the marker {colour:06X} at scene {place}"
               for colour, place in START_PLACES.items() if not disc_at(picture, colour, place)]
    sky = picture.crop(SKY)
    if sky.count(TRACK) < 700:
        missing.append("the tracks")
    if sky.count(FRAME) < 1000:
        missing.append("the frame")
    if picture.crop(TELESCOPE) != telescope:
        missing.append("the telescope")
    return missing


class StartWithoutWindowManager(unittest.TestCase):
    def test_the_first_picture_is_the_start_up_picture(self):
        telescope = Picture.load(os.path.join(settings.assets, "telescope.bmp")).crop((0, 0, 321, 100))
        with Desktop(settings.work_dir, window_manager=False) as desktop:
            started = time.monotonic()
            program = Program(desktop, settings.program, os.path.join(settings.work_dir, "program.log"))
            self.addCleanup(program.kill)
            seen = []

            def shows_start_up(picture):
                seen.append(picture)
                return not what_is_missing(picture, telescope)

            program.wait_for_picture(shows_start_up, "the start-up picture",
                                     timeout=max(0.0, 3 - (time.monotonic() - started)))
            for picture in seen:
                stale = [colour for colour, place in DESIGN_PLACES.items() if disc_at(picture, colour, place)]
                self.assertEqual(stale, [], "a marker was shown at its design place")


if __name__ == "__main__":
    run_test_module(settings, __doc__)
