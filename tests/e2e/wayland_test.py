#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program running natively on a Wayland compositor: Debian's weston, nested in a window on a
private Xvfb with its X11 backend (the headless backend has no input seat, and clipboard clients
need one). Qt's Wayland plugin (qt6-wayland) draws the window; wl-paste (wl-clipboard) pastes.

The clipboard's error path is not tested here: a Wayland client cannot tell whether the compositor
took its offer, so a refused clipboard never reaches the program.

    BINAERPULSAR_LAYOUT=build/tests/e2e/layout.json \\
    wayland_test.py --program build/ui/binaerpulsar --assets assets [--work-dir folder] [unittest options]
"""

import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
from desktop import BUTTON_ON_CHART, CONTROLS, LAYOUT, Desktop, Picture, centre, run_test_module, wait_until  # noqa: E402
from startup_test import disc_at  # noqa: E402
from window_test import COMPANION, FRAME, PULSAR, SKY, TRACK, Curves, chart_seen  # noqa: E402

settings = argparse.Namespace()

OUTPUT = (1280, 1000)  # weston's output, inside the 1280 × 1024 Xvfb screen
CLIENT_SIZE = tuple(LAYOUT["client"])  # what the layout needs of the window's client area
WINDOW_COLOUR = 0x5D5D5D


def missing_packages():
    needed = {"weston": shutil.which("weston"), "wl-clipboard": shutil.which("wl-paste"),
              "qt6-wayland": glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so")}
    return [package for package, found in needed.items() if not found]


class Weston:
    """weston with its desktop shell in a window of the Xvfb; the window's X pointer is its seat."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.env = dict(desktop.env, WAYLAND_DISPLAY="wayland-test")
        # Without animations: a window still fading or zooming in shows blended colours.
        config = os.path.join(desktop.work_dir, "weston.ini")
        with open(config, "w") as file:
            file.write("[shell]\nanimation=none\nstartup-animation=none\nfocus-animation=none\n")
        with open(os.path.join(desktop.work_dir, "weston.log"), "wb") as log:
            desktop._start(["weston", f"--config={config}", "--backend=x11-backend.so", "--socket=wayland-test",
                            "--idle-time=0", f"--width={OUTPUT[0]}", f"--height={OUTPUT[1]}"],
                           stdout=log, stderr=log)
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "wayland-test")
        wait_until(lambda: os.path.exists(socket), 30, "weston's socket")

    # With no window manager, weston's window lies at the top left of the X screen.
    def screenshot(self):
        return Picture.from_ppm(self.desktop.run(["import", "-silent", "-window", "root", "-depth", "8",
                                                  "ppm:-"])).crop((0, 0, *OUTPUT))

    def click(self, x, y):
        # weston follows the X pointer only after it has entered its window: in from below the
        # output, then to the place, and the click once weston has seen the motion.
        self.desktop.run(["xdotool", "mousemove", "0", str(OUTPUT[1] + 10), "sleep", "0.1",
                          "mousemove", str(x), str(y), "sleep", "0.3", "click", "1"])

    def paste_png(self):
        result = subprocess.run(["wl-paste", "--no-newline", "--type", "image/png"], env=self.env,
                                capture_output=True, timeout=20)
        if result.returncode != 0:
            raise RuntimeError(result.stderr.decode(errors="replace"))
        return Picture.decode(result.stdout)


class WaylandProgram:
    """The program on weston, found on screen by its yellow marker at its start place."""

    def __init__(self, weston, log_path):
        self.weston = weston
        self.log_path = log_path
        self._log = open(log_path, "wb")
        self.process = subprocess.Popen([settings.program], env=dict(weston.env, QT_QPA_PLATFORM="wayland"),
                                        stdin=subprocess.DEVNULL, stdout=self._log, stderr=self._log)
        self.origin = wait_until(self._client_origin, 30, "the window with the companion at its start place", 0.2)

    def _client_origin(self):
        if self.process.poll() is not None:
            raise AssertionError(f"the program ended with status {self.process.returncode}")
        picture = self.weston.screenshot()
        yellow = picture.where(COMPANION)
        if len(yellow) < 150:
            return None
        # The companion's disc spans the scene pixels 142 to 157; the scene lies at (8, 8) in the client area.
        left, top = min(x for x, _ in yellow) - 150, min(y for _, y in yellow) - 250
        return (left, top) if disc_at(picture.crop((left, top, *CLIENT_SIZE)), COMPANION, (150, 250)) else None

    def client(self, picture=None):
        """The window's client area as laid out, from a screenshot."""
        return (picture or self.weston.screenshot()).crop((*self.origin, *CLIENT_SIZE))

    def click_control(self, name):
        x, y = centre(CONTROLS[name])
        self.weston.click(self.origin[0] + x, self.origin[1] + y)

    def wait_for_client(self, condition, what, timeout=30):
        return wait_until(lambda: (lambda c: c if condition(c) else None)(self.client()), timeout, what, 0.2)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self._log.close()


@unittest.skipIf(missing_packages(), f"needs the Debian packages {', '.join(missing_packages())} "
                 "(tools/deps.sh e2e installs them)")
class WaylandTest(unittest.TestCase):
    def setUp(self):
        self.desktop = Desktop(tempfile.mkdtemp(prefix="wayland-", dir=settings.work_dir), window_manager=False)
        self.addCleanup(self.desktop.stop)
        self.weston = Weston(self.desktop)
        self.program = WaylandProgram(self.weston, os.path.join(self.desktop.work_dir, "program.log"))
        self.addCleanup(self.program.kill)

    def test_shown_maximised_with_the_start_up_picture(self):
        picture = self.weston.screenshot()
        y = self.program.origin[1] + 750  # below the controls, in the window's own colour
        self.assertEqual((picture.pixel(4, y), picture.pixel(OUTPUT[0] - 5, y)), (WINDOW_COLOUR, WINDOW_COLOUR),
                         "the window does not span the output's width: not maximised")
        client = self.program.wait_for_client(lambda c: c.crop(SKY).count(TRACK) >= 700, "the orbit tracks")
        self.assertTrue(disc_at(client, PULSAR, (350, 250)), "the pulsar's marker is not at its start place")
        self.assertGreater(client.crop(SKY).count(FRAME), 1000, "no frame")

    def test_a_run_draws_the_chart_and_clipboard_offers_it_as_png(self):
        empty = chart_seen(self.program.client())
        self.program.click_control("Start")
        self.program.wait_for_client(lambda c: Curves(chart_seen(c), empty).reaches(150), "the curve")
        self.program.click_control("Stop")
        seen_before = [None]

        def chart_stands_still(client):
            seen = chart_seen(client)
            still = seen_before[0] is not None and seen == seen_before[0]
            seen_before[0] = seen
            return still

        shown = chart_seen(self.program.wait_for_client(chart_stands_still, "the chart to stand still"))
        self.program.click_control("Clipboard")

        def pasted_chart():
            try:
                return self.weston.paste_png().masked(BUTTON_ON_CHART) == shown
            except RuntimeError:  # nothing offered yet
                return False

        wait_until(pasted_chart, 20, "the pasted PNG to equal the chart on screen", 0.3)

    def test_ende_exits_with_status_0(self):
        self.program.click_control("ENDE")
        self.assertEqual(self.program.process.wait(20), 0)


if __name__ == "__main__":
    run_test_module(settings, __doc__)
