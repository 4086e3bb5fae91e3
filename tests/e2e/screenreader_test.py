#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind pupil hears: the program worked by keys while Orca 43 listens, checked against the
German lines of Orca's debug log ("SPEECH OUTPUT: '...'"). Runs inside a D-Bus session of its own,
on a private Xvfb with openbox.

    dbus-run-session -- python3 screenreader_test.py --program build/ui/binaerpulsar --assets assets
        [--work-dir folder] [unittest options]

Orca needs (screenreader.py sets it all up; skipped with a message when a package is missing):
- the Debian packages orca, speech-dispatcher, speech-dispatcher-espeak-ng, espeak-ng and
  python3-speechd, and the German locale (locales-all);
- its own D-Bus session, where it starts the accessibility bus, and a private home with XDG
  folders: Orca's settings, speech-dispatcher's settings (espeak-ng, German, ALSA) and an .asoundrc
  whose default device is ALSA's null device, so no sound card is needed;
- its debug log made line-buffered (by orca-customizations.py), else the lines come in blocks
  long after they were spoken;
- a key press after SIGTERM, since Orca acts on the signal only at its next event;
- the program's window really active (xdotool windowactivate), else Orca ignores its events;
- QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 for the program, as no desktop tells Qt that Orca runs.
"""

import os
import sys
import unittest

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
from desktop import Desktop, Program, run_test_module  # noqa: E402
from screenreader import ScreenReader, program_environment, skip_reason  # noqa: E402
from window_test import settings  # noqa: E402

EXPLANATIONS = {
    "Inklinationswinkel": "Neigung der Bahnebene gegen die Blickrichtung, von -90 bis 90 Grad.",
    "Exzentrizität": "Wie gestreckt die Bahnellipse ist, von 0 für den Kreis bis 0,70.",
    "Periastronwinkel": "Drehung der Ellipse in ihrer Ebene, von 0 bis 360 Grad.",
}

# A lesson's beginning by keys, from the focus on "Start": the keys of each step, and what Orca
# says then, in this order (each an utterance or its beginning). "Einstellknopf" is Orca's word
# for a spin box; the keypad's Enter is Orca's "where am I".
LESSON = [
    (["Tab", "Tab", "Tab"],
     ["Inklinationswinkel 45 Grad Einstellknopf.", EXPLANATIONS["Inklinationswinkel"]]),
    (["Right"], ["46 Grad"]),
    (["Left"], ["45 Grad"]),
    (["KP_Enter"], ["Einstellknopf Inklinationswinkel 45 Grad.", EXPLANATIONS["Inklinationswinkel"]]),
    # Shift+Tab back to "Start", then the readouts and buttons up to the eccentricity bar.
    (["shift+Tab", "shift+Tab", "shift+Tab"], ["Start Druckknopf."]),
    (["Tab"] * 9, ["Exzentrizität der Ellipse 0,62 Einstellknopf.", EXPLANATIONS["Exzentrizität"]]),
    (["Left"], ["0,61"]),
    (["Home"], ["0"]),
    (["Right"], ["0,01"]),
    (["Tab"], ["Lage der Ellipse (Periastronwinkel) 179 Grad Einstellknopf.", EXPLANATIONS["Periastronwinkel"]]),
    (["Right"], ["180 Grad"]),
    (["End"], ["360 Grad"]),
    # The information page announces itself and gives the focus to "Zurück"; Escape closes it.
    (["F1"], ["Informationsseite", "Zurück Druckknopf."]),
    (["Escape"], ["Info Druckknopf."]),
]


@unittest.skipIf(skip_reason(), skip_reason())
class ScreenReaderTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop(settings.work_dir)
        try:
            cls.reader = ScreenReader(cls.desktop, settings.work_dir)
            cls.program = Program(cls.desktop, settings.program, os.path.join(settings.work_dir, "program.log"),
                                  program_environment())
            cls.reader.activate(cls.program.window)
            cls.reader.wait_for("Start Druckknopf.", timeout=20)
            cls.reader.quiet()
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        if hasattr(cls, "program"):
            cls.program.kill()
        if hasattr(cls, "reader"):
            cls.reader.stop()
        cls.desktop.stop()

    def says(self, keys, expected):
        """Presses the keys one by one and checks that Orca said the expected utterances in order."""
        mark = self.reader.mark()
        for key in keys:
            self.program.press(key)
            self.reader.quiet(0.3)
        self.reader.wait_for(expected[-1], mark)
        self.reader.quiet(0.5)
        said = self.reader.said_since(mark)
        position = 0
        for line in expected:
            found = [i for i in range(position, len(said)) if said[i].startswith(line)]
            self.assertTrue(found, f"after {keys} Orca did not say {line!r} (in order); it said {said!r}")
            position = found[0] + 1

    def test_window_is_presented_by_its_title(self):
        self.assertIn("Binär-Pulsar PSR 1913+16 Rahmen.", self.reader.spoken())

    def test_lesson_by_keys(self):
        for keys, expected in LESSON:
            with self.subTest(keys=keys):
                self.says(keys, expected)


if __name__ == "__main__":
    run_test_module(settings, __doc__)
