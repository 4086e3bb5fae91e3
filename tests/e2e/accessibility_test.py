#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds in the window: the accessibility tree read through AT-SPI, as Orca
reads it. Runs inside a D-Bus session of its own (dbus-run-session), on a private Xvfb.

    BINAERPULSAR_LAYOUT=build/tests/e2e/layout.json \\
    dbus-run-session -- python3 accessibility_test.py --program build/ui/binaerpulsar --assets assets
        [--work-dir folder] [unittest options]
"""

import os
import sys
import unittest

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
import pyatspi  # Debian python3-pyatspi

from desktop import Desktop, Program, wait_until
# The same command line and settings as the window's own tests.
from desktop import run_test_module
from window_test import settings

# Name, text (the readout as Orca speaks it) and value of each scroll bar. The bars show themselves
# as spin boxes: Orca speaks those by their text.
SCROLL_BARS = [
    ("Inklinationswinkel", "45 Grad", 45.0),
    ("Exzentrizität der Ellipse", "0,62", 0.62),
    ("Lage der Ellipse (Periastronwinkel)", "179 Grad", 179.0),
]
READOUTS = [("Anzeige Inklinationswinkel in Grad", "45"), ("Anzeige Exzentrizität", "0,62"),
            ("Anzeige Periastronwinkel", "179°")]
PICTURES = ["Szene", "Diagramm der Radialgeschwindigkeit", "Erklärungen"]
BUTTONS = ["Start", "Stop", "Weiter", "ENDE", "Info", "Zurück", "Drehen", "Zurückdrehen",
           "Diagramm in die Zwischenablage kopieren", "Löschen"]
RADIO_BUTTONS = ["sichtbar", "unsichtbar"]


def nodes(node):
    yield node
    for i in range(node.childCount):
        yield from nodes(node.getChildAtIndex(i))


class AccessibilityTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
            raise RuntimeError("no D-Bus session: run the test inside dbus-run-session")
        # Asking for the desktop starts the accessibility bus, which Qt waits for before it joins.
        registry = pyatspi.Registry.getDesktop(0)
        cls.desktop = Desktop(settings.work_dir)
        cls.program = Program(cls.desktop, settings.program, os.path.join(settings.work_dir, "program.log"),
                              {"DBUS_SESSION_BUS_ADDRESS": os.environ["DBUS_SESSION_BUS_ADDRESS"],
                               "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "LC_ALL": "de_DE.UTF-8"})

        def application():
            for i in range(registry.childCount):
                app = registry.getChildAtIndex(i)
                if app is not None and app.name == "Binaerpulsar" and app.childCount > 0:
                    return app
            return None

        cls.tree = list(nodes(wait_until(application, 30, "the program in the accessibility tree", 0.2)))

    @classmethod
    def tearDownClass(cls):
        cls.program.kill()
        cls.desktop.stop()

    def found(self, role, name):
        matches = [n for n in self.tree if n.getRole() == role and n.name == name]
        self.assertEqual(len(matches), 1, f"{pyatspi.Role(role)} {name!r}: found {len(matches)} times")
        return matches[0]

    def test_scroll_bars_tell_name_and_value_as_shown(self):
        for name, spoken, value in SCROLL_BARS:
            with self.subTest(name):
                bar = self.found(pyatspi.ROLE_SPIN_BUTTON, name)
                self.assertEqual(bar.queryText().getText(0, -1), spoken)
                self.assertAlmostEqual(bar.queryValue().currentValue, value)
                self.assertGreater(len(bar.description), 20, "the explanation of the bar")

    def test_readouts_tell_what_they_show(self):
        for name, shown in READOUTS:
            with self.subTest(name):
                text = self.found(pyatspi.ROLE_TEXT, name).queryText()
                self.assertEqual(text.getText(0, -1), shown)

    def test_pictures_are_described(self):
        for name in PICTURES:
            with self.subTest(name):
                self.assertGreater(len(self.found(pyatspi.ROLE_IMAGE, name).description), 20)

    def test_buttons_keep_their_captions(self):
        for role, names in ((pyatspi.ROLE_PUSH_BUTTON, BUTTONS), (pyatspi.ROLE_RADIO_BUTTON, RADIO_BUTTONS)):
            for name in names:
                with self.subTest(name):
                    self.found(role, name)


if __name__ == "__main__":
    run_test_module(settings, __doc__)
