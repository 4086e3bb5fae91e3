#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reading the chart with the real pointer and keys: the crosshair and its label over the chart at
100 % and 200 %, gone when the pointer leaves, never in the copy on the clipboard; Alt+Right puts
the cursor on the curve. Ctrl+P and Return in Qt's print dialog, where no printer is set up, print
to a PDF file, which poppler-utils read back. The screenshots and the page stay in the work folder
to be looked at.

    BINAERPULSAR_LAYOUT=build/tests/e2e/layout.json \\
    measure_e2e_test.py --program build/ui/binaerpulsar --assets assets [--work-dir folder] [unittest options]
"""

import argparse
import datetime
import os
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
from desktop import BUTTON_ON_CHART, CHART, Desktop, Program, run_test_module, tab_keys, wait_until

CROSS = 0xC80000  # the crosshair's colour, which the chart picture never has
settings = argparse.Namespace()


def chart_box(zoom):
    left, top, width, height = CHART
    return round(left * zoom), round(top * zoom), round(width * zoom), round(height * zoom)


def point_away(program, zoom):
    """The pointer on the window's background between the scene and the chart, where no tooltip comes."""
    program.desktop.run(["xdotool", "mousemove", "--window", program.window, str(round(514 * zoom)),
                         str(round(300 * zoom))])


def cross_pixels(picture, zoom):
    return picture.crop(chart_box(zoom)).count(CROSS)


def draw_a_curve(program):
    """Waits for the start-up picture, then runs until the chart shows a curve, and stops."""
    program.wait_for_tracks()
    empty = program.screenshot().crop(CHART).colours()
    program.click_control("Start")
    program.wait_for_picture(
        lambda p: sum(a != b for a, b in zip(p.crop(CHART).colours(), empty)) > 600, "a curve")
    program.click_control("Stop")


class MeasureTest(unittest.TestCase):
    def test_readout_under_the_pointer_and_on_the_curve(self):
        work = settings.work_dir
        # Room for the whole content at 200 %, 2034 × 1426.
        with Desktop(work, screen="2200x1600") as desktop:
            program = Program(desktop, settings.program, os.path.join(work, "program.log"))
            self.addCleanup(program.kill)
            draw_a_curve(program)

            away = program.screenshot()
            self.assertEqual(cross_pixels(away, 1), 0)
            program.desktop.run(["xdotool", "mousemove", "--window", program.window,
                                 str(CHART[0] + 200), str(CHART[1] + 150)])
            shown = program.wait_for_picture(lambda p: cross_pixels(p, 1) > 488 + 408, "the crosshair at 100 %")
            shown.save_ppm(os.path.join(work, "readout-100.ppm"))
            # The whole row and column through the pointer.
            self.assertEqual(shown.pixel(CHART[0] + 60, CHART[1] + 150), CROSS)
            self.assertEqual(shown.pixel(CHART[0] + 200, CHART[1] + 380), CROSS)

            # The copy on the clipboard, made from the keyboard with the pointer still there: "Weiter"
            # has the focus after "Stop"; Info, Drehen, sichtbar, Clipboard follow.
            program.press(*tab_keys("Button7", "Button4", shown=["Button7"], hidden=["Button3"]), "Return")
            pasted = program.paste_png()
            self.assertEqual((pasted.width, pasted.height), (488, 408))
            self.assertEqual(pasted.count(CROSS), 0)
            # What the screen shows of it, but for the "Löschen" button over its corner.
            self.assertEqual(pasted.masked(BUTTON_ON_CHART), away.crop(CHART).masked(BUTTON_ON_CHART))

            point_away(program, 1)
            gone = program.wait_for_picture(lambda p: cross_pixels(p, 1) == 0, "the crosshair gone")
            self.assertEqual(gone.crop(CHART), away.crop(CHART))

            program.press("ctrl+plus", "ctrl+plus", "ctrl+plus")
            program.wait_for_picture(lambda p: p.width >= 2034, "the window at 200 %")
            box = chart_box(2)
            program.desktop.run(["xdotool", "mousemove", "--window", program.window,
                                 str(box[0] + 400), str(box[1] + 300)])
            zoomed = program.wait_for_picture(lambda p: cross_pixels(p, 2) > 2 * (976 + 816),
                                              "the crosshair at 200 %")
            zoomed.save_ppm(os.path.join(work, "readout-200.ppm"))

            point_away(program, 2)
            program.wait_for_picture(lambda p: cross_pixels(p, 2) == 0, "the crosshair gone at 200 %")
            program.press(*["alt+Right"] * 40)
            cursor = program.wait_for_picture(lambda p: cross_pixels(p, 2) > 0, "the keyboard cursor at 200 %")
            cursor.save_ppm(os.path.join(work, "cursor-200.ppm"))

    def test_print_to_a_pdf_file_through_the_dialog(self):
        work = settings.work_dir
        home = os.path.join(work, "home")
        os.makedirs(home, exist_ok=True)
        pdf = os.path.join(home, "Radialgeschwindigkeit.pdf")
        if os.path.exists(pdf):
            os.remove(pdf)
        with Desktop(work) as desktop:
            # The dialog offers a PDF file named after the document in the home folder.
            program = Program(desktop, settings.program, os.path.join(work, "print.log"), {"HOME": home})
            self.addCleanup(program.kill)
            draw_a_curve(program)
            program.press("ctrl+p")
            dialog = wait_until(lambda: next((w for w in program.visible_windows()
                                              if program.window_name(w) == "Diagramm drucken"), None),
                                20, 'the dialog "Diagramm drucken"')
            # Return goes to the dialog only once the window manager has given it the focus.
            wait_until(lambda: desktop.run(["xdotool", "getactivewindow"], check=False).decode().strip() == dialog,
                       20, "the dialog to have the focus")
            desktop.run(["import", "-window", "root", os.path.join(work, "print-dialog.png")])
            program.press("Return")
            wait_until(lambda: dialog not in program.visible_windows() and os.path.exists(pdf)
                       and os.path.getsize(pdf) > 1000, 30, "the PDF file")

        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
        self.assertRegex(info, r"Pages:\s+1\n")
        text = " ".join(subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True,
                                       check=True).stdout.split())
        # The window runs without a German locale here: a decimal point.
        today = datetime.date.today().strftime("%d.%m.%Y")
        # The legend's row of the one run, and the date with the program's name.
        self.assertIn("Lauf 1 (schwarz): Inklinationswinkel 45° · Exzentrizität 0.62 · Periastronwinkel 179°", text)
        self.assertIn(f"Binär-Pulsar PSR 1913+16 · {today}", text)
        subprocess.run(["pdftoppm", "-r", "60", "-png", "-singlefile", pdf, os.path.join(work, "page")], check=True)


if __name__ == "__main__":
    run_test_module(settings, __doc__)
