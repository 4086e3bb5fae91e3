#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Full screen for a 1920 × 1080 projector, as a teacher uses it: F11 gives the largest zoom that
fits, a run draws its curve there, Ctrl+S saves the chart under a typed name, and the next start
comes up as the last one ended. Saving the chart to a full disk says so and keeps the old file.

    BINAERPULSAR_LAYOUT=build/tests/e2e/layout.json \\
    classroom_e2e_test.py --program build/ui/binaerpulsar --assets assets [--work-dir folder] [unittest options]
"""

import argparse
import os
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
from desktop import CHART, CONTROLS, LAYOUT, SCENE, Desktop, Picture, Program, centre, run_test_module, wait_until

SCREEN = (1920, 1080)
CONTENT_AT_100 = tuple(LAYOUT["client"])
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


def scene_panel_width(picture, row_index=SCENE_ROW):
    """The width of the first stretch of the row that is not the window colour: the scene."""
    if picture.height <= row_index:
        return 0
    row = [picture.pixel(x, row_index) for x in range(picture.width)] + [WINDOW_COLOUR]
    start = next((x for x, colour in enumerate(row) if colour != WINDOW_COLOUR), len(row))
    end = next((x for x in range(start, len(row)) if row[x] == WINDOW_COLOUR), len(row))
    return end - start


def full_screen_at_150(program):
    def shown(picture):
        return (picture.width, picture.height) == SCREEN and scene_panel_width(picture) == round(500 * ZOOM)
    return program.wait_for_picture(shown, "full screen with the scene 750 pixels wide")


def full_disk(test, folder):
    """Mounts a tiny tmpfs on folder (root only) and returns a function that fills it up."""
    os.makedirs(folder, exist_ok=True)
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", folder], capture_output=True)
    if mounted.returncode != 0:
        test.skipTest("a small tmpfs for the full disk could not be mounted (needs root): " +
                      mounted.stderr.decode(errors="replace").strip())
    test.addCleanup(subprocess.run, ["umount", folder], check=True)

    def fill():
        with open(os.path.join(folder, "voll"), "ab", buffering=0) as filler:
            try:
                while True:
                    filler.write(bytes(4096))
            except OSError:
                pass
    return fill


def wait_for_windows(program, caption, count=1):
    """The program's windows of that caption, once there are count of them."""
    def shown():
        found = [w for w in program.visible_windows() if program.window_name(w) == caption]
        return found if len(found) >= count else None
    return wait_until(shown, 30, f'{count} window(s) "{caption}"')


def failure_told(program, caption):
    """Waits for the failure message by its German caption (its reason and path are tested in the
    widget tests), closes it, and waits for the window to have the keyboard again."""
    wait_for_windows(program, caption)
    program.press("Return")
    wait_until(lambda: not [w for w in program.visible_windows() if program.window_name(w) == caption], 30,
               "the message to close")
    wait_until(lambda: program.desktop.run(["xdotool", "getactivewindow"], check=False).decode().strip()
               == program.window, 10, "the window to be active again")


class ClassroomTest(unittest.TestCase):
    def test_full_screen_run_save_and_remembered_state(self):
        work = settings.work_dir
        with Desktop(work, screen="%dx%d" % SCREEN) as desktop:
            program = Program(desktop, settings.program, os.path.join(work, "first.log"))
            self.addCleanup(program.kill)
            program.wait_for_tracks()
            program.press("F11")
            full = full_screen_at_150(program)
            self.assertEqual(full.pixel(5, 5), WINDOW_COLOUR, "the content is not centred on the window colour")

            chart = (*on_screen(*CHART[:2]), round(CHART[2] * ZOOM), round(CHART[3] * ZOOM))
            shown = [full.crop(chart)]

            def settled(picture):  # two screenshots in a row show the same chart
                previous, shown[0] = shown[0], picture.crop(chart)
                return shown[0] == previous
            empty = program.wait_for_picture(settled, "the zoomed chart to settle").crop(chart)
            program.desktop.run(["xdotool", "mousemove", *map(str, on_screen(*centre(CONTROLS["Start"]))),
                                 "click", "1"])
            program.wait_for_picture(
                lambda p: sum(a != b for a, b in zip(p.crop(chart).colours(), empty.colours())) > 3000,
                "the curve on the zoomed chart")

            def save_dialog_shown():  # by its caption: a tooltip is a window too
                return "Diagramm speichern" in map(program.window_name, program.visible_windows())

            saved = os.path.join(work, "Tafelbild.png")
            if os.path.exists(saved):
                os.remove(saved)  # from an earlier run in the same folder
            program.press("ctrl+s")
            wait_until(save_dialog_shown, 30, "the save dialog")
            program.desktop.run(["xdotool", "type", "--delay", "20", saved])
            program.press("Return")
            wait_until(lambda: os.path.exists(saved), 30, "the saved chart")
            wait_until(lambda: not save_dialog_shown(), 30, "the save dialog to close")
            picture = Picture.load(saved)
            self.assertEqual((picture.width, picture.height), (488, 408))
            start_up = Picture.load(os.path.join(settings.assets, "chart.bmp"))
            self.assertGreater(sum(a != b for a, b in zip(picture.colours(), start_up.colours())), 300,
                               "the saved chart holds no curve")

            program.desktop.run(["xdotool", "mousemove", *map(str, on_screen(*centre(CONTROLS["ENDE"]))),
                                 "click", "1"])
            self.assertEqual(program.wait_for_exit(20), 0)

            again = Program(desktop, settings.program, os.path.join(work, "second.log"))
            self.addCleanup(again.kill)
            full_screen_at_150(again)

    def test_a_remembered_zoom_that_the_framed_window_cannot_hold(self):
        """150 % fills the screen's height, but the title bar takes its part of it: the window starts
        at 125 %, whole and without a scroll bar, and the choice of 150 % stays for a larger screen."""
        work = settings.work_dir
        with Desktop(work, screen="%dx%d" % SCREEN) as desktop:
            config = os.path.join(desktop.config_dir, "Binaerpulsar", "Binaerpulsar.conf")
            os.makedirs(os.path.dirname(config))
            with open(config, "w") as file:
                file.write("[Ansicht]\nZoom=150\n")
            program = Program(desktop, settings.program, os.path.join(work, "framed.log"))
            self.addCleanup(program.kill)
            sky_row = round((SCENE[1] + 30) * 1.25)
            shown = program.wait_for_picture(lambda p: scene_panel_width(p, sky_row) == round(SCENE[2] * 1.25),
                                             "the scene at 125 %")
            self.assertGreaterEqual(shown.height, round(CONTENT_AT_100[1] * 1.25), "the content is cut off")
            with open(config) as file:
                self.assertIn("Zoom=150", file.read())

    def test_saving_the_chart_to_a_full_disk_says_so_and_keeps_the_old_file(self):
        folder = os.path.join(settings.work_dir, "voll")
        fill = full_disk(self, folder)
        old = os.path.join(folder, "Tafelbild.png")
        with open(os.path.join(settings.assets, "icons", "16x16.png"), "rb") as picture:
            old_bytes = picture.read()
        with open(old, "wb") as file:
            file.write(old_bytes)
        fill()

        with Desktop(settings.work_dir) as desktop:
            program = Program(desktop, settings.program, os.path.join(settings.work_dir, "full-disk.log"))
            self.addCleanup(program.kill)

            # A new file: the message, and no empty file left behind.
            new = os.path.join(folder, "neu.png")
            program.press("ctrl+s")
            wait_for_windows(program, "Diagramm speichern")
            desktop.run(["xdotool", "type", "--delay", "20", new])
            program.press("Return")
            failure_told(program, "Speichern fehlgeschlagen")
            self.assertFalse(os.path.exists(new), "an empty file was left behind")

            # Over the old file, answering the question with "Ja": the old bytes stay.
            program.press("ctrl+s")
            wait_for_windows(program, "Diagramm speichern")
            desktop.run(["xdotool", "type", "--delay", "20", old])
            program.press("Return")
            wait_for_windows(program, "Diagramm speichern", 2)  # the question whether to replace it
            program.press("alt+j")
            failure_told(program, "Speichern fehlgeschlagen")
            with open(old, "rb") as file:
                self.assertEqual(file.read(), old_bytes, "the old file was changed")
            self.assertEqual(sorted(os.listdir(folder)), ["Tafelbild.png", "voll"])

    def test_printing_into_a_pdf_on_a_full_disk_says_so_and_keeps_the_old_file(self):
        """The print dialog offers a PDF named after the document in the home folder, here on a full
        disk: a new one is not left behind empty, an old one stays as it was."""
        home = os.path.join(settings.work_dir, "voll-drucken")
        fill = full_disk(self, home)
        pdf = os.path.join(home, "Radialgeschwindigkeit.pdf")
        old_bytes = b"%PDF-1.4\n% die alte Seite\n%%EOF\n"

        with Desktop(settings.work_dir) as desktop:
            program = Program(desktop, settings.program, os.path.join(settings.work_dir, "full-print.log"),
                              {"HOME": home})
            self.addCleanup(program.kill)
            program.wait_for_tracks()

            def print_into_the_offered_file(replacing):
                program.press("ctrl+p")
                dialog = wait_for_windows(program, "Diagramm drucken")[0]
                wait_until(lambda: desktop.run(["xdotool", "getactivewindow"], check=False).decode().strip()
                           == dialog, 20, "the print dialog to have the focus")
                program.press("Return")
                if replacing:
                    wait_until(lambda: len(program.visible_windows()) > 2, 30, "the question whether to replace it")
                    program.press("alt+j")
                failure_told(program, "Drucken fehlgeschlagen")

            fill()
            print_into_the_offered_file(replacing=False)
            self.assertEqual(sorted(os.listdir(home)), ["voll"], "a file was left behind")

            os.remove(os.path.join(home, "voll"))
            with open(pdf, "wb") as file:
                file.write(old_bytes)
            fill()
            print_into_the_offered_file(replacing=True)
            with open(pdf, "rb") as file:
                self.assertEqual(file.read(), old_bytes, "the old PDF was changed")
            self.assertEqual(sorted(os.listdir(home)), ["Radialgeschwindigkeit.pdf", "voll"])


if __name__ == "__main__":
    run_test_module(settings, __doc__)
