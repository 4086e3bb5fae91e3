#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A lesson prepared as a teacher does, on a private Xvfb with openbox: the inclination typed as 90°,
a run across the chart, whose sharp minimum leaves the picture at its bottom; then the measurements
saved and read as a spreadsheet reads them (LibreOffice's headless conversion, where it is
installed), the chart with axes saved at 300 dpi, the worksheet printed into a PDF through the print
dialog, and "Alles auf Anfang", after which the window shows exactly what it showed after the start.

    BINAERPULSAR_LAYOUT=build/tests/e2e/layout.json \\
    worksheet_e2e_test.py --program build/ui/binaerpulsar --assets assets [--work-dir folder] [unittest options]
"""

import argparse
import csv
import os
import shutil
import struct
import subprocess
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
from desktop import PLACES, Desktop, Program, centre, run_test_module, wait_until  # noqa: E402

settings = argparse.Namespace()


def png_header(path):
    """Width, height and the dots per metre a PNG file records (0 where it records none)."""
    with open(path, "rb") as file:
        data = file.read()
    width, height = struct.unpack(">II", data[16:24])
    at = data.find(b"pHYs")
    per_metre = struct.unpack(">I", data[at + 4:at + 8])[0] if at > 0 else 0
    return width, height, per_metre


class WorksheetTest(unittest.TestCase):
    def test_lesson_files_and_back_to_start_up(self):
        work = settings.work_dir
        home = os.path.join(work, "home")
        shutil.rmtree(home, ignore_errors=True)
        os.makedirs(home)
        with Desktop(work) as desktop:
            program = Program(desktop, settings.program, os.path.join(work, "lesson.log"), {"HOME": home})
            self.addCleanup(program.kill)
            program.wait_for_tracks()
            start_up = program.screenshot()
            # Where the pointer rested then: a button under it would show it.
            pointer = desktop.run(["xdotool", "getmouselocation", "--shell"]).decode().split()
            pointer = [line.split("=")[1] for line in pointer if line[0] in "XY"]
            start_up.save_ppm(os.path.join(work, "start-up.ppm"))

            def dialog_named(caption):
                return wait_until(lambda: next((w for w in program.visible_windows()
                                                if program.window_name(w) == caption), None), 30, caption)

            def save(keys, caption, path):
                program.press(keys)
                dialog_named(caption)
                desktop.run(["xdotool", "type", "--delay", "20", path])
                program.press("Return")
                wait_until(lambda: os.path.exists(path), 30, path)
                wait_until(lambda: caption not in map(program.window_name, program.visible_windows()), 30,
                           f"{caption} to close")

            # The inclination typed into its readout; a run across the whole chart, then stopped.
            program.click(*centre(PLACES["Edit1"]))
            program.press("ctrl+a")
            desktop.run(["xdotool", "type", "--delay", "20", "90"])
            program.press("Return")
            program.click_control("Start")
            time.sleep(9)  # 652 ticks of 10 ms, with room for a busy machine
            program.click_control("Stop")

            csv_path = os.path.join(home, "messwerte.csv")
            save("ctrl+shift+s", "Messwerte speichern", csv_path)
            with open(csv_path, "rb") as file:
                raw = file.read()
            self.assertTrue(raw.startswith(b"\xef\xbb\xbf"), "no byte-order mark")
            text = raw[3:].decode("utf-8")
            # ";" and decimal commas under German number settings, else "," and points.
            delimiter = ";" if ";" in text.splitlines()[0] else ","
            rows = list(csv.reader(text.splitlines(), delimiter=delimiter))
            self.assertEqual(rows[0][:6], ["Lauf", "Zeit seit Start des Laufs (h)",
                                           "Geschwindigkeit zum Beobachter (km/s)", "Inklinationswinkel (Grad)",
                                           "Exzentrizität", "Periastronwinkel (Grad)"])
            ticks = [int(row[7]) for row in rows[1:]]
            self.assertEqual(ticks, list(range(1, len(ticks) + 1)), "a tick has no row")
            self.assertGreaterEqual(len(ticks), 652)
            lowest = min(float(row[2].replace(",", ".")) for row in rows[1:653])  # one format or the other
            self.assertLess(lowest, -440, "the minimum below the picture is missing")
            self.assertEqual({row[3] for row in rows[1:]}, {"90"})
            self.spreadsheet_reads(csv_path, rows, delimiter)

            png = os.path.join(home, "diagramm.png")
            save("ctrl+alt+s", "Diagramm mit Achsen speichern", png)
            width, height, per_metre = png_header(png)
            self.assertEqual((width, per_metre), (2008, 11811))  # 17 cm at 300 dpi
            pdf = os.path.join(home, "diagramm.pdf")
            save("ctrl+alt+s", "Diagramm mit Achsen speichern", pdf)
            with open(pdf, "rb") as file:
                self.assertTrue(file.read().startswith(b"%PDF-"))

            # The print dialog offers a PDF named after the document in the home folder.
            program.press("ctrl+shift+p")
            dialog = dialog_named("Arbeitsblatt drucken")
            wait_until(lambda: desktop.run(["xdotool", "getactivewindow"], check=False).decode().strip()
                       == dialog, 20, "the print dialog to have the focus")
            program.press("Return")
            sheet = os.path.join(home, "Arbeitsblatt PSR 1913+16.pdf")
            wait_until(lambda: os.path.exists(sheet), 30, "the worksheet")
            if shutil.which("pdftotext"):
                text = subprocess.run(["pdftotext", sheet, "-"], capture_output=True, check=True).stdout.decode()
                for words in ("Arbeitsblatt: Der Binär-Pulsar PSR 1913+16", "1. Umlaufzeit.", "4. Vergleich.",
                              "Inklinationswinkel 90°"):
                    self.assertIn(words, " ".join(text.split()))
            for copy in (csv_path, png, pdf, sheet):
                shutil.copy(copy, work)  # to look at afterwards

            # Everything as after the start, pixel for pixel.
            wait_until(lambda: desktop.run(["xdotool", "getactivewindow"], check=False).decode().strip()
                       == program.window, 20, "the window to have the focus again")
            desktop.run(["xdotool", "mousemove", *pointer])
            program.press("ctrl+shift+r")
            program.wait_for_picture(lambda picture: picture == start_up, "the start-up picture again")

    def spreadsheet_reads(self, path, rows, delimiter):
        """LibreOffice opens the file as a spreadsheet would, its character set guessed from the
        file; its own CSV of the sheet holds the same words and one row per tick."""
        office = shutil.which("soffice") or shutil.which("libreoffice")
        if not office:
            print("LibreOffice is missing: the spreadsheet's reading is not checked", file=sys.stderr)
            return
        out = os.path.join(settings.work_dir, "libreoffice")
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)
        profile = "file://" + os.path.join(out, "profile")
        separator = ord(delimiter)
        subprocess.run([office, f"-env:UserInstallation={profile}", "--headless", f"--infilter=CSV:{separator},34,,1",
                        "--convert-to", f"csv:Text - txt - csv (StarCalc):{separator},34,76,1", "--outdir", out,
                        path],
                       check=True, capture_output=True, timeout=180)
        with open(os.path.join(out, os.path.basename(path)), encoding="utf-8-sig") as file:
            read = list(csv.reader(file, delimiter=delimiter))
        self.assertEqual(read[0], rows[0])  # "Exzentrizität" and "π" intact
        self.assertIn("Modell: Zeit (π/200 je Takt)", read[0])
        self.assertEqual(len(read), len(rows))


if __name__ == "__main__":
    run_test_module(settings, __doc__)
