#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind pupil hears: a whole lesson worked by keys while Orca 43 listens, checked against
the German lines of Orca's debug log ("SPEECH OUTPUT: '...'" and the lines of "say all"). Runs
inside a D-Bus session of its own, on a private Xvfb with openbox. Everything Orca said in the
lesson is written to lesson-speech.txt in the work folder, step by step.

    BINAERPULSAR_LAYOUT=build/tests/e2e/layout.json \\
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
import re
import sys
import unittest
from collections import namedtuple

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
from desktop import Desktop, Program, run_test_module, tab_keys  # noqa: E402
from screenreader import ScreenReader, program_environment, skip_reason  # noqa: E402
from window_test import settings  # noqa: E402

TITLE = "Binär-Pulsar PSR 1913+16 Rahmen."
EXPLANATIONS = {
    "Inklinationswinkel": "Neigung der Bahnebene gegen die Himmelsebene, von -90 bis 90 Grad.",
    "Exzentrizität": "Wie gestreckt die Bahnellipse ist, von 0 für den Kreis bis 0,70. Jede Änderung löscht "
                     "das Diagramm.",
    "Periastronwinkel": "Drehung der Ellipse in ihrer Ebene, von 0 bis 360 Grad.",
}


def notice(sentence):
    """An announcement as Orca speaks it: the role of the object that carries it, then the sentence."""
    return f"Benachrichtigung {sentence}."


def exactly(text):
    """An utterance that is the text and nothing more ("0" must not match "0,61")."""
    return re.compile(re.escape(text))


def containing(text):
    return re.compile(".*" + re.escape(text) + ".*")


# A step of the lesson: the keys pressed one after another; what Orca says then, in this order
# (an utterance's beginning, or a pattern for the whole utterance); `watch`: seconds the pupil
# then watches the run; `once`: the beginning of an utterance that may come at most once.
Step = namedtuple("Step", "keys said watch once", defaults=(0, None))

KM_S = r"[+−-]?\d+ km/s \((?:zum Beobachter|vom Beobachter weg)\)"

# The lesson, from the focus on "Start". "Einstellknopf" is Orca's word for a spin box, as the
# scroll bars show themselves; the keypad's Enter is Orca's "where am I", its plus "say all".
LESSON = [
    # The orbit is set by the arrow keys, Home and End, and Page Up and Down by ten.
    Step(tab_keys("Button1", "ScrollBar1"), ["Inklinationswinkel 45 Grad Einstellknopf.", EXPLANATIONS["Inklinationswinkel"]]),
    Step(["Right"], [exactly("46 Grad")]),
    Step(["Left"], [exactly("45 Grad")]),
    Step(["KP_Enter"], ["Einstellknopf Inklinationswinkel 45 Grad.", EXPLANATIONS["Inklinationswinkel"]]),
    Step(["Prior"], [exactly("35 Grad")]),
    Step(["Next"], [exactly("45 Grad")]),
    # Over its readout, Info, Drehen, the frame's radio buttons and Clipboard.
    Step(tab_keys("ScrollBar1", "ScrollBar3"), ["Exzentrizität der Ellipse 0,62 Einstellknopf.", EXPLANATIONS["Exzentrizität"]]),
    Step(["Left"], [exactly("0,61")]),
    Step(["Home"], [exactly("0")]),
    Step(["Right"], [exactly("0,01")]),
    Step(["End"], [exactly("0,7")]),
    Step(["Prior"], [exactly("0,6")]),
    Step(["Right"], [exactly("0,61")]),
    Step(tab_keys("ScrollBar3", "ScrollBar4"), ["Lage der Ellipse (Periastronwinkel) 179 Grad Einstellknopf.", EXPLANATIONS["Periastronwinkel"]]),
    Step(["Right"], [exactly("180 Grad")]),
    Step(["Next"], [exactly("190 Grad")]),
    Step(["Prior"], [exactly("180 Grad")]),
    Step(["End"], [exactly("360 Grad")]),
    # "Löschen" on the empty chart before the first run answers all the same.
    Step(tab_keys("ScrollBar4", "Button5"), ["Löschen Druckknopf."]),
    Step(["space"], [notice("Löschen: Das Diagramm ist schon leer")]),
    # Back over every control to "Start"; a run, watched for a while, and stopped.
    Step(tab_keys("Button5", "Button1", backwards=True), ["Start Druckknopf."]),
    Step(["space"], [notice("Lauf 1 gestartet, Kurve schwarz")], watch=4),
    Step(tab_keys("Button1", "Button3"), ["Stop Druckknopf."]),
    Step(["space"], [re.compile(notice(r"Angehalten nach \d+,\d Umläufen")), "Weiter Druckknopf."]),
    # The chart's menu, opened at its first command and left again for "Weiter".
    Step(["shift+F10"], [notice("Diagramm-Menü"), "Diagramm speichern …"]),
    Step(["Down"], ["Diagramm mit Achsen speichern …"]),
    Step(["Escape"], ["Weiter Druckknopf."], once="Binär-Pulsar PSR 1913+16"),
    # The chart and the scene described, and the last curve read point by point.
    Step(["F6"], ["Diagramm der Radialgeschwindigkeit Bild.",
                  re.compile(r"Eine Kurve, Lauf 1 in Schwarz\. Im letzten Lauf bisher höchstens \d+ km/s zum "
                             r"Beobachter und \d+ km/s vom Beobachter weg\.")]),
    Step(["alt+Right"], [re.compile(r"Benachrichtigung t = \d+,\d h · v = " + KM_S + r"\.?")]),
    Step(["alt+Right"], [re.compile(r"Benachrichtigung t = \d+,\d h · v = " + KM_S + r"\.?")]),
    # From one highest or lowest point of the curve to the next.
    Step(["alt+Next"], [re.compile(r"Benachrichtigung t = \d+,\d h · v = " + KM_S + r"\.?")]),
    Step(["shift+F6"], ["Szene Bild.", "Inklination 45 Grad. Der Pulsar ist der graue Stern, sein Begleiter der "
                                       "gelbe. Rahmen der Bahnebene sichtbar."]),
    # From the scene Tab goes on at "Start", then over ENDE, the inclination bar and its readout.
    Step(tab_keys("Panel1", "Button7", shown=["Button7"], hidden=["Button3"]),
         ["Start Druckknopf.", "Weiter Druckknopf."]),
    Step(["space"], [notice("Lauf geht weiter"), "Stop Druckknopf."]),
    # Over ENDE, the inclination bar, its readout and Info.
    Step(tab_keys("Button3", "Button10"), ["Drehen Druckknopf."]),
    Step(["space"], [notice("Szene um 90 Grad gedreht"), "Zurückdrehen Druckknopf."]),
    Step(["space"], [notice("Szene zurückgedreht"), "Drehen Druckknopf."]),
    # The information page: its words under the picture, line by line and all at once.
    Step(["F1"], ["Informationsseite", "Zurück Druckknopf."]),
    Step(["Tab"], ["Erklärungen", "Der Binär-Pulsar PSR 1913+16."]),
    Step(["Down"], ["Das System PSR 1913+16"]),
    Step(["KP_Add"], [containing("Formel: v r gleich 2 Pi mal a 1 mal Sinus i"),
                      containing("Formel: a 1 gleich m 2 geteilt durch m 1 plus m 2, mal a."),
                      containing("Formel: d Theta nach d t gleich 2 Pi durch P")]),
    Step(["Escape"], ["Info Druckknopf."]),
    # Over Drehen and the frame's radio buttons.
    Step(tab_keys("Button8", "Button4"), ["Diagramm in die Zwischenablage kopieren Druckknopf."]),
    Step(["space"], [notice("Diagramm in die Zwischenablage kopiert")]),
    # Over both bars and their readouts.
    Step(tab_keys("Button4", "Button5"), ["Löschen Druckknopf."]),
    Step(["space"], [notice("Diagramm gelöscht")]),
    # The page of keys and help, read line by line, and closed again.
    Step(["shift+F1"], [containing("Tastenkürzel und Hilfe")]),
    Step(["Down", "Down"], [containing("So arbeitest du allein mit dem Programm")]),
    Step(["Escape"], ["Löschen Druckknopf."]),
    # Everything as after the start, the focus on "Start".
    Step(["ctrl+shift+r"], [notice("Alles auf Anfang: wie nach dem Start")]),
    Step(tab_keys("Button1", "Button2"), ["ENDE Druckknopf."]),
    Step(["space"], [notice("Programm wird beendet")]),
]


def matches(expected, line):
    return expected.fullmatch(line) is not None if isinstance(expected, re.Pattern) else line.startswith(expected)


def shown(expected):
    return expected.pattern if isinstance(expected, re.Pattern) else expected


@unittest.skipIf(skip_reason(), skip_reason())
class ScreenReaderTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop(settings.work_dir)
        cls.transcript = []  # (what was done, what Orca said then)
        try:
            cls.reader = ScreenReader(cls.desktop, settings.work_dir)
            cls.program = Program(cls.desktop, settings.program, os.path.join(settings.work_dir, "program.log"),
                                  program_environment())
            cls.reader.activate(cls.program.window)
            cls.reader.wait_for("Start Druckknopf.", timeout=30)
            cls.reader.quiet()
            cls.transcript.append(("Programmstart", cls.reader.spoken()))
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
        with open(os.path.join(settings.work_dir, "lesson-speech.txt"), "w", encoding="utf-8") as file:
            for done, said in cls.transcript:
                file.write(f"[{done}]\n" + "".join(f"  '{line}'\n" for line in said))

    def says(self, step):
        """Presses the step's keys one by one and checks that Orca said the expected utterances in
        order, each within the timeout however busy the machine is."""
        mark = self.reader.mark()
        for key in step.keys:
            self.program.press(key)
            self.reader.quiet(0.3)
        try:
            self.reader.wait_for(lambda _: self.heard(step.said, self.reader.said_since(mark)) is None, mark, 20)
            self.reader.quiet(0.5 + step.watch)
        except AssertionError:
            pass  # what was missing is told below
        said = self.reader.said_since(mark)
        self.transcript.append((" ".join(step.keys), said))
        missing = self.heard(step.said, said)
        self.assertIsNone(missing, f"after {step.keys} Orca did not say {missing!r} (in order); it said {said!r}")
        if step.once:
            self.assertLessEqual(sum(line.startswith(step.once) for line in said), 1,
                                 f"after {step.keys} Orca said {step.once!r} more than once: {said!r}")

    @staticmethod
    def heard(expected, said):
        """The first expected utterance that was not said in order after the ones before it, or None."""
        position = 0
        for wanted in expected:
            found = next((i for i in range(position, len(said)) if matches(wanted, said[i])), None)
            if found is None:
                return shown(wanted)
            position = found + 1
        return None

    def test_window_is_presented_by_its_title(self):
        self.assertIn(TITLE, self.reader.spoken())

    def test_whole_lesson_by_keys(self):
        start_up = self.transcript[0][1]
        self.assertIsNone(self.heard([TITLE, "Start Druckknopf."], start_up), start_up)
        for step in LESSON:
            self.says(step)
        # "ENDE" ends the program once the sentence has been read.
        self.assertEqual(self.program.wait_for_exit(20), 0)


if __name__ == "__main__":
    run_test_module(settings, __doc__)
