#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind pupil hears: a whole lesson worked by keys while Orca listens (43 on Debian 12, 48
on Debian 13, each with ways of its own to say a role or a value), checked against the German lines
of Orca's debug log ("SPEECH OUTPUT: '...'" and the lines of "say all"). Runs inside a D-Bus
session of its own, on a private Xvfb with openbox. Everything Orca said in the lesson is written
to lesson-speech.txt in the work folder, step by step.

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

import itertools
import os
import re
import sys
import unittest
from collections import namedtuple

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
from desktop import Desktop, Program, run_test_module, tab_keys  # noqa: E402
from screenreader import ScreenReader, orca_version, program_environment, role_name, skip_reason  # noqa: E402
from window_test import settings  # noqa: E402

# Orca's words for the roles: a button is a "Druckknopf" on Debian 12, a "Knopf" on Debian 13;
# "Einstellknopf" is a spin box, as the scroll bars show themselves.
BUTTON, SPIN_BOX, PICTURE, NOTIFICATION = map(role_name, ("PUSH_BUTTON", "SPIN_BUTTON", "IMAGE", "NOTIFICATION"))
# Orca 48 says some things in ways of its own.
ORCA_48 = orca_version() >= 48
# The window by its title and role.
TITLE = "Binär-Pulsar PSR 1913+16 Rahmen" + ("" if ORCA_48 else ".")
EXPLANATIONS = {
    "Inklinationswinkel": "Neigung der Bahnebene gegen die Himmelsebene, von -90 bis 90 Grad.",
    "Exzentrizität": "Wie gestreckt die Bahnellipse ist, von 0 für den Kreis bis 0,70. Jede Änderung löscht "
                     "das Diagramm.",
    "Periastronwinkel": "Drehung der Ellipse in ihrer Ebene, von 0 bis 360 Grad.",
}
# Labels beside controls, whose words no control of theirs says: a panel is never read out with them.
CAPTIONS = ["( Grad )", "( Periastronwink.)", "Binär-Pulsar · 2026"]


class Run:
    """Utterances that come right one after the other (an utterance's beginning, or a pattern for
    the whole)."""

    def __init__(self, *parts):
        self.parts = parts

    def __repr__(self):
        return " then ".join(map(shown, self.parts))


class Together:
    """Utterances in this order, which Orca 48 may change: it speaks where the focus went before an
    announcement that came first ("Weiter Knopf." before "Angehalten ...")."""

    def __init__(self, *parts):
        self.parts = parts

    def __repr__(self):
        return " and ".join(map(shown, self.parts))


def notice(sentence):
    """An announcement as Orca speaks it: the role of the object that carries it, then the sentence
    (a pattern); Orca 48 in two utterances."""
    if ORCA_48:
        return Run(exactly(NOTIFICATION), re.compile(f"{sentence}\\.?"))
    return re.compile(f"{NOTIFICATION} {sentence}\\.?")


def spin_box(name, value, where_am_i=False):
    """A scroll bar as Orca presents it, by name, value and role; Orca 43 puts the role last, or
    first when asked "where am I", Orca 48 after the name."""
    if ORCA_48:
        return f"{name} {SPIN_BOX} {value}."
    return f"{SPIN_BOX} {name} {value}." if where_am_i else f"{name} {value} {SPIN_BOX}."


def picture(name, description):
    """A picture that takes the focus, by name and role, then its description (a pattern); Orca 48
    in one utterance."""
    if ORCA_48:
        return re.compile(f"{re.escape(name)} {PICTURE} {description}")
    return Run(f"{name} {PICTURE}.", re.compile(description))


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

# The lesson, from the focus on "Start". The keypad's Enter is Orca's "where am I", its plus
# "say all".
LESSON = [
    # The orbit is set by the arrow keys, Home and End, and Page Up and Down by ten.
    Step(tab_keys("Button1", "ScrollBar1"), [spin_box("Inklinationswinkel", "45 Grad"), EXPLANATIONS["Inklinationswinkel"]]),
    Step(["Right"], [exactly("46 Grad")]),
    Step(["Left"], [exactly("45 Grad")]),
    Step(["KP_Enter"], [spin_box("Inklinationswinkel", "45 Grad", where_am_i=True),
                        EXPLANATIONS["Inklinationswinkel"]]),
    Step(["Prior"], [exactly("35 Grad")]),
    Step(["Next"], [exactly("45 Grad")]),
    # Over its readout, Info, Drehen, the frame's radio buttons and Clipboard.
    Step(tab_keys("ScrollBar1", "ScrollBar3"), [spin_box("Exzentrizität der Ellipse", "0,62"),
                                                EXPLANATIONS["Exzentrizität"]]),
    Step(["Left"], [exactly("0,61")]),
    Step(["Home"], [exactly("0")]),
    Step(["Right"], [exactly("0,01")]),
    Step(["End"], [exactly("0,7")]),
    Step(["Prior"], [exactly("0,6")]),
    Step(["Right"], [exactly("0,61")]),
    Step(tab_keys("ScrollBar3", "ScrollBar4"), [spin_box("Lage der Ellipse (Periastronwinkel)", "179 Grad"),
                                                EXPLANATIONS["Periastronwinkel"]]),
    Step(["Right"], [exactly("180 Grad")]),
    Step(["Next"], [exactly("190 Grad")]),
    Step(["Prior"], [exactly("180 Grad")]),
    Step(["End"], [exactly("360 Grad")]),
    # "Löschen" on the empty chart before the first run answers all the same.
    Step(tab_keys("ScrollBar4", "Button5"), [f"Löschen {BUTTON}."]),
    Step(["space"], [notice(re.escape("Löschen: Das Diagramm ist schon leer"))]),
    # Back over every control to "Start"; a run, watched for a while, and stopped.
    Step(tab_keys("Button5", "Button1", backwards=True), [f"Start {BUTTON}."]),
    Step(["space"], [notice(re.escape("Lauf 1 gestartet, Kurve schwarz"))], watch=4),
    Step(tab_keys("Button1", "Button3"), [f"Stop {BUTTON}."]),
    Step(["space"], [Together(notice(r"Angehalten nach \d+,\d Umläufen"), f"Weiter {BUTTON}.")]),
    # The chart's menu, opened at its first command and left again for "Weiter".
    Step(["shift+F10"], [Together(notice(re.escape("Diagramm-Menü")), "Diagramm speichern …")]),
    Step(["Down"], ["Diagramm mit Achsen speichern …"]),
    Step(["Escape"], [f"Weiter {BUTTON}."], once="Binär-Pulsar PSR 1913+16"),
    # The chart and the scene described, and the last curve read point by point.
    Step(["F6"], [picture("Diagramm der Radialgeschwindigkeit",
                          r"Eine Kurve, Lauf 1 in Schwarz\. Im letzten Lauf bisher höchstens \d+ km/s zum "
                          r"Beobachter und \d+ km/s vom Beobachter weg\.")]),
    Step(["alt+Right"], [notice(r"t = \d+,\d h · v = " + KM_S)]),
    Step(["alt+Right"], [notice(r"t = \d+,\d h · v = " + KM_S)]),
    # From one highest or lowest point of the curve to the next.
    Step(["alt+Next"], [notice(r"t = \d+,\d h · v = " + KM_S)]),
    Step(["shift+F6"], [picture("Szene", re.escape("Inklination 45 Grad. Der Pulsar ist der graue Stern, sein "
                                                   "Begleiter der gelbe. Rahmen der Bahnebene sichtbar."))]),
    # From the scene Tab goes on at "Start", then over ENDE, the inclination bar and its readout.
    Step(tab_keys("Panel1", "Button7", shown=["Button7"], hidden=["Button3"]),
         [f"Start {BUTTON}.", f"Weiter {BUTTON}."]),
    Step(["space"], [Together(notice(re.escape("Lauf geht weiter")), f"Stop {BUTTON}.")]),
    # Over ENDE, the inclination bar, its readout and Info.
    Step(tab_keys("Button3", "Button10"), [f"Drehen {BUTTON}."]),
    Step(["space"], [Together(notice(re.escape("Szene um 90 Grad gedreht")), f"Zurückdrehen {BUTTON}.")]),
    Step(["space"], [Together(notice(re.escape("Szene zurückgedreht")), f"Drehen {BUTTON}.")]),
    # The information page: its words under the picture, line by line and all at once.
    Step(["F1"], ["Informationsseite", f"Zurück {BUTTON}."]),
    Step(["Tab"], ["Erklärungen", "Der Binär-Pulsar PSR 1913+16."]),
    Step(["Down"], ["Das System PSR 1913+16"]),
    Step(["KP_Add"], [containing("Formel: v r gleich 2 Pi mal a 1 mal Sinus i"),
                      containing("Formel: a 1 gleich m 2 geteilt durch m 1 plus m 2, mal a."),
                      containing("Formel: d Theta nach d t gleich 2 Pi durch P")]),
    Step(["Escape"], [f"Info {BUTTON}."]),
    # Over Drehen and the frame's radio buttons.
    Step(tab_keys("Button8", "Button4"), [f"Diagramm in die Zwischenablage kopieren {BUTTON}."]),
    Step(["space"], [notice(re.escape("Diagramm in die Zwischenablage kopiert"))]),
    # Over both bars and their readouts.
    Step(tab_keys("Button4", "Button5"), [f"Löschen {BUTTON}."]),
    Step(["space"], [notice(re.escape("Diagramm gelöscht"))]),
    # The page of keys and help, read line by line, and closed again.
    Step(["shift+F1"], [containing("Tastenkürzel und Hilfe")]),
    Step(["Down", "Down"], [containing("So arbeitest du allein mit dem Programm")]),
    Step(["Escape"], [f"Löschen {BUTTON}."]),
    # Everything as after the start, the focus on "Start".
    Step(["ctrl+shift+r"], [notice(re.escape("Alles auf Anfang: wie nach dem Start"))]),
    Step(tab_keys("Button1", "Button2"), [f"ENDE {BUTTON}."]),
    Step(["space"], [notice(re.escape("Programm wird beendet"))]),
]


def matches(expected, line):
    return expected.fullmatch(line) is not None if isinstance(expected, re.Pattern) else line.startswith(expected)


def heard_from(expected, said, position):
    """Where in said the expected utterances end, when they come from position on, or None."""
    if isinstance(expected, Together):
        ends = []
        for order in itertools.permutations(expected.parts) if ORCA_48 else [expected.parts]:
            at = position
            for part in order:
                at = heard_from(part, said, at)
                if at is None:
                    break
            if at is not None:
                ends.append(at)
        return min(ends, default=None)
    run = expected.parts if isinstance(expected, Run) else [expected]
    return next((i + len(run) for i in range(position, len(said) - len(run) + 1)
                 if all(matches(wanted, line) for wanted, line in zip(run, said[i:]))), None)


def shown(expected):
    return expected.pattern if isinstance(expected, re.Pattern) else repr(expected) \
        if isinstance(expected, (Run, Together)) else expected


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
            cls.reader.wait_for(f"Start {BUTTON}.", timeout=30)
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
            position = heard_from(wanted, said, position)
            if position is None:
                return shown(wanted)
        return None

    def test_window_is_presented_by_its_title(self):
        self.assertIn(TITLE, self.reader.spoken())

    def test_whole_lesson_by_keys(self):
        start_up = self.transcript[0][1]
        self.assertIsNone(self.heard([TITLE, f"Start {BUTTON}."], start_up), start_up)
        for step in LESSON:
            self.says(step)
        # "ENDE" ends the program once the sentence has been read.
        self.assertEqual(self.program.wait_for_exit(20), 0)
        heard = [line for _, said in self.transcript for line in said]
        self.assertEqual([line for line in heard if any(caption in line for caption in CAPTIONS)], [])


if __name__ == "__main__":
    run_test_module(settings, __doc__)
