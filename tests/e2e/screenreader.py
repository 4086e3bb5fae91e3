# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca, the screen reader, listening to a Desktop, and what it said.

Orca (43 on Debian 12, 48 on Debian 13) speaks German through speech-dispatcher and espeak-ng into ALSA's null device, so no sound
card is needed. What it says is read from its debug log, where each utterance is a line

    12:12:35.194991 - SPEECH OUTPUT: 'Bildschirmleser an.'

What Orca needs here, and why:
- The D-Bus session of the test (run it in dbus-run-session): Orca, the accessibility bus that Orca
  starts and the program meet there. The program needs QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, since no
  desktop settings service tells Qt that a screen reader runs (program_environment() has it all).
- A home of its own, with XDG folders: Orca's settings and start-up file, speech-dispatcher's
  settings (espeak-ng, German, ALSA) and an .asoundrc whose default device is the null device.
- speech-dispatcher started here rather than spawned by Orca, so that it ends with the test;
  Orca finds it through SPEECHD_ADDRESS.
- Orca writes its debug log (--debug-file) block-buffered: the start-up file
  (orca-customizations.py, which Orca runs after opening the log) makes it line-buffered, so each
  utterance is in the file when Orca has said it.
- Orca acts on SIGTERM only when its next event arrives (the signal handler is Python's, the main
  loop GLib's): stop() sends a harmless key after the signal, and kills after a grace period.
- Orca presents only what happens in the active window: activate() makes the program's window the
  active one (xdotool windowactivate); Orca then speaks its title and the focused control.
"""

import glob
import os
import re
import subprocess
import tempfile
import time

from desktop import end_processes, wait_until

# The Debian packages and a file that shows each installed.
PACKAGES = {
    "orca": "/usr/bin/orca",
    "speech-dispatcher": "/usr/bin/speech-dispatcher",
    "speech-dispatcher-espeak-ng": "/usr/lib/speech-dispatcher-modules/sd_espeak-ng",
    "espeak-ng-data": "/usr/lib/*/espeak-ng-data/de_dict",
    "python3-speechd": "/usr/lib/python3/dist-packages/speechd/__init__.py",
    "locales-all": "/usr/lib/locale/de_DE.utf8/LC_MESSAGES",
    "gir1.2-atspi-2.0": "/usr/lib/*/girepository-1.0/Atspi-2.0.typelib",
}

# Orca writes an utterance in quotes, then the voice: "SPEECH OUTPUT: 'Start Druckknopf.'{...}"
# (Orca 48 with the voice's family inside: "{'established': False, 'family': {...}}"); what it reads
# out with "say all" (keypad plus), a line at a time, as
# "DEFAULT SAY ALL: [text | Erklärungen] 'Zwei Neutronensterne ...' (30-91, current: 30)"
# (Orca 48: "DEFAULT: SAY ALL: <Atspi.Accessible object at 0x...> '...' (30-91, current: 30)").
SPEECH_LINE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\s*(?:\{(?:[^{}]|\{[^{}]*\})*\})?\s*$"
                         r"|SAY ALL: (?:\[.*?\]|<.*?>) '(.*)' \(\d+-\d+, current: \d+\)\s*$")
LOCALE = "de_DE.UTF-8"

SPEECH_DISPATCHER_SETTINGS = """\
LogLevel 3
AddModule "espeak-ng" "sd_espeak-ng" "/etc/speech-dispatcher/modules/espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "de"
AudioOutputMethod "alsa"
"""

# ALSA's default device swallows the sound.
ALSA_SETTINGS = "pcm.!default { type null }\n"

# Run by Orca at start-up, after it has opened its debug log.
ORCA_START_UP = """\
from orca import debug
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
"""


# The German name of an AT-SPI role, as at-spi2-core translates it for Orca.
ROLE_NAME = """\
import gettext, sys, gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi
name = Atspi.role_get_name(getattr(Atspi.Role, sys.argv[1]))
print(gettext.translation("at-spi2-core", languages=["de"], fallback=True).gettext(name))
"""


def role_name(role):
    """What Orca calls an AT-SPI role (PUSH_BUTTON) in German: at-spi2-core's word for it, which
    Orca 43 on Debian 12 and Orca 48 on Debian 13 both speak ("Druckknopf" and "Knopf", from
    at-spi2-core 2.46 and 2.56). None when the AT-SPI bindings are missing."""
    try:
        return subprocess.run(["/usr/bin/python3", "-c", ROLE_NAME, role], capture_output=True, text=True,
                              check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return None


def orca_version():
    """The major version of the Orca installed (43 on Debian 12, 48 on Debian 13), or 0 without one."""
    try:
        output = subprocess.run(["orca", "--version"], capture_output=True, text=True, timeout=30).stdout
    except (OSError, subprocess.TimeoutExpired):
        return 0
    found = re.search(r"(\d+)\.\d+", output)
    return int(found.group(1)) if found else 0


def missing_packages():
    """The Debian packages that the screen-reader tests need and that are not installed."""
    return [package for package, path in PACKAGES.items() if not glob.glob(path)]


def skip_reason():
    """Why the screen-reader tests cannot run here, or None."""
    missing = missing_packages()
    if missing:
        return f"needs the Debian packages {', '.join(missing)} (tools/deps.sh e2e installs them)"
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        return "needs a D-Bus session of its own: run the test inside dbus-run-session"
    return None


def program_environment():
    """What the program needs in its environment to be heard by the ScreenReader."""
    return {"DBUS_SESSION_BUS_ADDRESS": os.environ["DBUS_SESSION_BUS_ADDRESS"],
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "LC_ALL": LOCALE}


class ScreenReader:
    """Orca on a Desktop, with speech-dispatcher of its own. Its debug log is orca.log in work_dir."""

    def __init__(self, desktop, work_dir):
        self.desktop = desktop
        self.work_dir = work_dir
        self.log_path = os.path.join(work_dir, "orca.log")
        self.processes = []
        home = tempfile.mkdtemp(prefix="home-", dir=work_dir)
        folders = {name: os.path.join(home, path) for name, path in
                   (("XDG_CONFIG_HOME", ".config"), ("XDG_DATA_HOME", ".local/share"),
                    ("XDG_CACHE_HOME", ".cache"))}
        speech_settings = os.path.join(folders["XDG_CONFIG_HOME"], "speech-dispatcher")
        orca_settings = os.path.join(folders["XDG_DATA_HOME"], "orca")
        for folder in (*folders.values(), speech_settings, orca_settings):
            os.makedirs(folder, exist_ok=True)
        _write(os.path.join(home, ".asoundrc"), ALSA_SETTINGS)
        _write(os.path.join(speech_settings, "speechd.conf"), SPEECH_DISPATCHER_SETTINGS)
        _write(os.path.join(orca_settings, "orca-customizations.py"), ORCA_START_UP)
        socket = os.path.join(desktop.env["XDG_RUNTIME_DIR"], "speechd.sock")
        self.env = dict(desktop.env, HOME=home, **folders, LANG=LOCALE, LC_ALL=LOCALE,
                        DBUS_SESSION_BUS_ADDRESS=os.environ["DBUS_SESSION_BUS_ADDRESS"],
                        SPEECHD_ADDRESS="unix_socket:" + socket)
        self.env.pop("LANGUAGE", None)
        self._start("speech-dispatcher", ["speech-dispatcher", "--run-single", "--timeout", "0",
                                          "--config-dir", speech_settings, "--communication-method",
                                          "unix_socket", "--socket-path", socket, "--log-dir", work_dir])
        wait_until(lambda: os.path.exists(socket), 20, "speech-dispatcher to open its socket")
        self._start("orca", ["orca", "--debug-file", self.log_path])
        try:
            # "Bildschirmleser an." ("Screen reader on.") comes once Orca listens.
            wait_until(lambda: self.spoken(), 60, "Orca to say that it is on", 0.2)
        except AssertionError:
            self.stop()
            raise

    def _start(self, name, command):
        with open(os.path.join(self.work_dir, name + ".out"), "wb") as output:
            self.processes.append(subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL,
                                                   stdout=output, stderr=subprocess.STDOUT))

    def spoken(self):
        """Everything Orca has said so far, an utterance a line."""
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return [match.group(1) if match.group(1) is not None else match.group(2)
                        for match in map(SPEECH_LINE.search, log) if match]
        except FileNotFoundError:
            return []

    def mark(self):
        """A place in what was said, for said_since and wait_for."""
        return len(self.spoken())

    def said_since(self, mark):
        return self.spoken()[mark:]

    def wait_for(self, wanted, since=0, timeout=10):
        """Waits until Orca has said, after the mark since, an utterance that contains wanted (a
        string) or for which wanted (a function) is true; returns what was said after the mark."""
        holds = wanted if callable(wanted) else (lambda line: wanted in line)
        try:
            return wait_until(lambda: (lambda said: said if any(map(holds, said)) else None)(self.said_since(since)),
                              timeout, f"Orca to say {wanted!r}", 0.1)
        except AssertionError as failure:
            raise AssertionError(f"{failure}; it said {self.said_since(since)!r}") from None

    def quiet(self, seconds=1.0, timeout=20):
        """Waits until Orca has said nothing for the given time."""
        deadline = time.monotonic() + timeout
        count, since = self.mark(), time.monotonic()
        while time.monotonic() - since < seconds:
            if time.monotonic() > deadline:
                raise AssertionError(f"Orca kept talking for {timeout} s")
            time.sleep(0.1)
            if self.mark() != count:
                count, since = self.mark(), time.monotonic()

    def activate(self, window):
        """Makes the window the active one, as a click on its title would, so that Orca presents it
        (its title first, then the focused control)."""
        self.desktop.run(["xdotool", "windowactivate", "--sync", window])

    def stop(self):
        orca = self.processes[1] if len(self.processes) > 1 else None
        if orca and orca.poll() is None:
            orca.terminate()
            # Orca's handler runs at its next event: a key that means nothing to anyone.
            self.desktop.run(["xdotool", "key", "shift"], check=False)
            try:
                orca.wait(10)
            except subprocess.TimeoutExpired:
                orca.kill()
                orca.wait()
        end_processes(self.processes)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()


def _write(path, text):
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)
