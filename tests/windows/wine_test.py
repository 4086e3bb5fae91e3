#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows build under Wine on a private Xvfb with openbox, worked from outside as the Linux program
is: its start-up picture against the Linux program's, a run, the clipboard seen from X, saving the chart,
ENDE; then the setup program run silently, the installed program started and uninstalled again.

    BINAERPULSAR_LAYOUT=build/tests/e2e/layout.json \\
    wine_test.py --program build-windows/binaerpulsar.exe --linux-program build/ui/binaerpulsar
                 --setup build-windows/Binaerpulsar-Setup-1.0.0.exe --wine tools/windows/wine.sh
                 --assets assets [--work-dir folder] [unittest options]

Exits with 77 (skipped) when the Windows build is missing.
"""

import argparse
import glob
import os
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from desktop import (BUTTON_ON_CHART, CAPTION, CHART, CONTROLS, SCENE, Desktop, Picture, Program,  # noqa: E402
                     run_tests, wait_until)

SKIPPED = 77
TRACK = 0x808080
SKY = (SCENE[0], SCENE[1], SCENE[2], 576)  # the scene above the telescope

settings = argparse.Namespace()
desktop = None


class WindowsProgram(Program):
    """A Windows program under Wine. Wine's window belongs to another process than the one started,
    so the program's windows are found among all shown on this private display."""

    def __init__(self, log_path, exe, extra_env=None):
        # Qt's warnings to the log, not to the Windows debugger.
        env = {"PULSAR_WINEPREFIX": settings.wine_prefix, "QT_QPA_PLATFORM": "windows", "QT_FORCE_STDERR_LOGGING": "1"}
        super().__init__(desktop, [settings.wine, exe], log_path, dict(env, **(extra_env or {})))

    def visible_windows(self):
        return self.desktop.run(["xdotool", "search", "--onlyvisible", "--name", "."], check=False).decode().split()

    def paste_png(self):
        """As X programs paste: they ask for the offered types first. Wine hands out the PNG only
        after that question (a request for it alone finds nothing in a new Wine prefix)."""
        offered = self.desktop.run(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"], timeout=20)
        if b"image/png" not in offered.split():
            raise RuntimeError("no PNG on the clipboard")
        return super().paste_png()


def differing(first, second):
    return sum(a != b for a, b in zip(first.colours(), second.colours()))


def tracks(picture):
    return picture.crop(SKY).count(TRACK)


def tooltip_width(program, control):
    """The width of the tooltip window that the pointer resting on the control brings up."""
    left, top, width, height = CONTROLS[control]
    program.desktop.run(["xdotool", "mousemove", "--window", program.window, "5", "5"])
    others = set(program.visible_windows()) - {program.window}
    program.desktop.run(["xdotool", "mousemove", "--window", program.window, str(left + width // 2),
                         str(top + height // 2)])

    def tooltip():
        for window in set(program.visible_windows()) - others - {program.window}:
            geometry = program.desktop.run(["xdotool", "getwindowgeometry", "--shell", window], check=False)
            size = dict(line.split("=") for line in geometry.decode().split())
            if int(size.get("HEIGHT", 0)) < 40:
                return int(size["WIDTH"])
        return None

    return wait_until(tooltip, 20, f'the tooltip of "{control}"', 0.2)


def start_up_picture(program):
    """The first activation draws the tracks last: the start-up is over when they show."""
    return program.wait_for_picture(lambda p: tracks(p) >= 500, "the orbit tracks", timeout=60)


def setUpModule():
    global desktop
    desktop = Desktop(settings.work_dir)
    # Wine's own programs, from the first start on, in this test's prefix only.
    settings.wine_prefix = os.path.join(settings.work_dir, "wine-prefix")


def tearDownModule():
    subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=settings.wine_prefix), check=False)
    desktop.stop()


class WindowsBuildTest(unittest.TestCase):
    def start(self, name, exe=None, extra_env=None):
        program = WindowsProgram(os.path.join(settings.work_dir, name + ".log"), exe or settings.program, extra_env)
        self.addCleanup(program.kill)
        return program

    def test_start_up_picture_is_the_linux_programs(self):
        linux = Program(desktop, settings.linux_program, os.path.join(settings.work_dir, "linux.log"))
        self.addCleanup(linux.kill)
        expected = start_up_picture(linux)
        linux_tooltip = tooltip_width(linux, "Start")
        linux.click_control("ENDE")
        self.assertEqual(linux.wait_for_exit(20), 0)

        windows = self.start("start-up")
        shown = start_up_picture(windows)
        expected.save_ppm(os.path.join(settings.work_dir, "linux.ppm"))
        shown.save_ppm(os.path.join(settings.work_dir, "windows.ppm"))
        self.assertEqual((shown.width, shown.height), (expected.width, expected.height), "the window's size")
        self.assertEqual(differing(shown.crop(SCENE), expected.crop(SCENE)), 0, "pixels of the scene differ")
        # The "Löschen" button over the chart's corner is text: fonts aside, the chart is the same.
        chart_shown, chart_expected = (p.crop(CHART).masked(BUTTON_ON_CHART) for p in (shown, expected))
        self.assertEqual(differing(chart_shown, chart_expected), 0, "pixels of the chart differ")
        # Tooltips in the faces of the layout, not in the serif face Wine gives Windows' own: a line of
        # their text as long as on Linux, where the rasterisers differ by a pixel or two.
        windows_tooltip = tooltip_width(windows, "Start")
        self.assertLessEqual(abs(windows_tooltip - linux_tooltip), linux_tooltip // 50,
                             f"the tooltip is {windows_tooltip} pixels wide, on Linux {linux_tooltip}")
        windows.click_control("ENDE")
        self.assertEqual(windows.wait_for_exit(20), 0)

    def test_run_clipboard_save_and_ende(self):
        program = self.start("run")
        empty = start_up_picture(program).crop(CHART).masked(BUTTON_ON_CHART)
        program.click_control("Start")
        program.wait_for_picture(lambda p: differing(p.crop(CHART).masked(BUTTON_ON_CHART), empty) > 300,
                                 "the curve on the chart")
        program.click_control("Stop")
        shown = [None]

        def settled(picture):  # the tracks of the stopped run, and the same chart twice in a row
            previous, shown[0] = shown[0], picture.crop(CHART)
            return tracks(picture) >= 500 and previous is not None and shown[0] == previous

        chart = program.wait_for_picture(settled, "the stopped run").crop(CHART)

        program.click_control("Clipboard")
        pasted = []

        def pasted_chart():
            try:
                pasted[:] = [program.paste_png()]
            except (RuntimeError, subprocess.CalledProcessError):  # nothing on the clipboard yet
                return False
            return pasted[0].masked(BUTTON_ON_CHART) == chart.masked(BUTTON_ON_CHART)

        try:
            wait_until(pasted_chart, 20, "the pasted picture to equal the chart on screen", 0.2)
        finally:
            chart.save_ppm(os.path.join(settings.work_dir, "chart.ppm"))
            if pasted:
                pasted[0].save_ppm(os.path.join(settings.work_dir, "pasted.ppm"))
        self.assertEqual((pasted[0].width, pasted[0].height), (488, 408))

        saved = os.path.join(settings.work_dir, "Tafelbild.png")
        if os.path.exists(saved):
            os.remove(saved)  # from an earlier run in the same folder

        def save_dialog_shown():
            return "Diagramm speichern" in map(program.window_name, program.visible_windows())

        program.press("ctrl+s")
        wait_until(save_dialog_shown, 30, "the save dialog")
        # Wine shows the Linux file system as drive Z:.
        desktop.run(["xdotool", "type", "--delay", "20", "Z:" + saved])
        program.press("Return")
        wait_until(lambda: os.path.exists(saved) and os.path.getsize(saved) > 0, 30, "the saved chart")
        wait_until(lambda: not save_dialog_shown(), 30, "the save dialog to close")
        picture = Picture.load(saved)
        self.assertEqual((picture.width, picture.height), (488, 408))
        self.assertGreater(differing(picture.masked(BUTTON_ON_CHART), empty), 300, "the saved chart holds no curve")

        program.click_control("ENDE")
        self.assertEqual(program.wait_for_exit(20), 0)

    def test_setup_installs_starts_and_uninstalls(self):
        env = dict(os.environ, PULSAR_WINEPREFIX=settings.wine_prefix, DISPLAY=desktop.env["DISPLAY"])
        subprocess.run([settings.wine, settings.setup, "/S"], env=env, check=True, timeout=120)
        users = os.path.join(settings.wine_prefix, "drive_c", "users", "*")
        installed = glob.glob(os.path.join(users, "AppData", "Local", "Programs", "Binaerpulsar", "binaerpulsar.exe"))
        self.assertEqual(len(installed), 1, "the program is not installed per user")
        menu_entry = os.path.join(users, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs",
                                  CAPTION + ".lnk")
        self.assertEqual(len(glob.glob(menu_entry)), 1, "no Start menu entry")
        self.assertIn(b"Binaerpulsar", self.uninstall_entries(env))

        program = self.start("installed", installed[0])
        start_up_picture(program)
        program.click_control("ENDE")
        self.assertEqual(program.wait_for_exit(20), 0)

        uninstaller = os.path.join(os.path.dirname(installed[0]), "uninstall.exe")
        subprocess.run([settings.wine, uninstaller, "/S"], env=env, check=True, timeout=120)
        # The uninstaller runs on from a copy of itself and removes the folder when it is done.
        wait_until(lambda: not os.path.exists(os.path.dirname(installed[0])), 60, "the program folder to go")
        self.assertEqual(glob.glob(menu_entry), [], "the Start menu entry is left")
        self.assertNotIn(b"Binaerpulsar", self.uninstall_entries(env))

    @staticmethod
    def uninstall_entries(env):
        return subprocess.run([settings.wine, "reg", "query",
                               r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall"],
                              env=env, capture_output=True, timeout=60).stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    for name, what in (("--program", "binaerpulsar.exe"), ("--linux-program", "the Linux build's program"),
                       ("--setup", "the setup program"), ("--wine", "tools/windows/wine.sh"),
                       ("--assets", "the folder of the program's pictures")):
        parser.add_argument(name, required=True, help=what)
    parser.add_argument("--work-dir", help="for logs, screenshots and the Wine prefix")
    arguments, rest = parser.parse_known_args()
    for name in ("program", "linux_program", "setup", "wine", "assets"):
        setattr(settings, name, os.path.abspath(getattr(arguments, name)))
    if not os.path.exists(settings.program):
        print(f"Skipped: no Windows build ({settings.program} is missing). tools/windows/build.sh makes it "
              "(the first time with the cross Qt, about 20 minutes on two cores).")
        sys.exit(SKIPPED)
    run_tests(settings, arguments.work_dir, "binaerpulsar-wine-", rest)


if __name__ == "__main__":
    main()
