#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A lesson given with the keyboard only: real key presses from outside, judged by what the screen
shows, the focus mark among it.

    BINAERPULSAR_LAYOUT=build/tests/e2e/layout.json \\
    keyboard_test.py --program build/ui/binaerpulsar --assets assets [--work-dir folder] [unittest options]
"""

import os
import sys
import time

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
from desktop import CONTROLS, run_test_module, tab_keys, wait_until
# The same command line, desktop and start of the program as the window's own tests.
from window_test import (INFO_PANEL_POINTS, PANEL, StartedWindow, settings, setUpModule,  # noqa: F401
                         tearDownModule)

MARK = 0xFFFF00  # the outer ring of the focus mark


def marked(picture, name):
    """Whether the focus mark rings the control: its outer ring is drawn all round the box."""
    left, top, width, height = CONTROLS[name]
    ring = [(x, y) for x in range(left, left + width) for y in (top, top + height - 1)]
    ring += [(x, y) for y in range(top, top + height) for x in (left, left + width - 1)]
    return all(picture.pixel(x, y) == MARK for x, y in ring)


def page_shown(picture):
    return all(picture.pixel(*q) == PANEL for q in INFO_PANEL_POINTS)


class KeyboardTest(StartedWindow):
    def last_column(self, picture):
        columns = self.curves(picture).columns
        return columns[-1] if columns else 0

    def wait_for_growth(self, beyond):
        return self.wait_for_curve(beyond + 20)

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
        self.program.press(*tab_keys("Button1", "Button3"))
        self.wait_for_mark("Stop")
        self.program.press("space")
        self.wait_for_mark("Stop")  # now "Weiter", at the same place
        self.assertStill()
        stopped = self.last_column(self.program.screenshot())
        self.assertGreater(stopped, self.last_column(running))

        self.program.press("space")
        self.wait_for_growth(stopped)
        self.program.press(*tab_keys("Button3", "Button8"))  # ENDE, inclination bar, its readout, Info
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
        self.assertGreater(self.frame(back), 1000, "the frame of the orbital plane is gone")

        self.program.press("space")
        self.program.wait_for_picture(page_shown, "the information page again")
        self.program.press("Escape")
        self.program.wait_for_picture(
            lambda p: not page_shown(p) and self.tracks(p) >= 500 and marked(p, "Info"),
            "the scene with its tracks after Escape")

        self.program.press(*tab_keys("Button8", "Button2", backwards=True))  # readout, inclination bar, ENDE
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

    def test_keys_work_after_saving_over_a_file(self):
        """After "Ja" to the question whether to replace a file, the window has the keyboard again
        and the focus is where it was."""
        saved = os.path.join(settings.work_dir, "vorhanden.png")
        with open(saved, "wb") as file:
            file.write(b"alt")
        program = self.program

        def dialogs():
            return [w for w in program.visible_windows() if program.window_name(w) == "Diagramm speichern"]

        program.press(*tab_keys("Button1", "Button3"))
        self.wait_for_mark("Stop")
        program.press("ctrl+s")
        wait_until(dialogs, 30, "the save dialog")
        program.desktop.run(["xdotool", "type", "--delay", "20", saved])
        program.press("Return")
        wait_until(lambda: len(dialogs()) == 2, 30, "the question whether to replace the file")
        program.press("alt+j")
        wait_until(lambda: not dialogs(), 30, "the dialog to close")

        def replaced():
            with open(saved, "rb") as file:
                return file.read().startswith(b"\x89PNG")
        wait_until(replaced, 30, "the file to be replaced")

        self.wait_for_mark("Stop")
        self.assertEqual(program.desktop.run(["xdotool", "getactivewindow"]).decode().strip(), program.window,
                         "the window is not active")
        program.press("shift+Tab")
        self.wait_for_mark("Start")
        program.press("F1")
        program.wait_for_picture(page_shown, "the information page after F1")


if __name__ == "__main__":
    run_test_module(settings, __doc__)
