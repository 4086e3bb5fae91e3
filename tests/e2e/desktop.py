# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program from outside, as a person at the screen does.

A private Xvfb with openbox stands in for the classroom desktop. The program is started as it is
installed, its window is found by its caption, and it is worked only with real X input (xdotool).
What the tests read back is what a person sees: screenshots of the window (ImageMagick's import)
and the system clipboard as another program pastes it (xclip).

Coordinates are the window's client coordinates, the ones the layout of the window gives; colours
are 0xRRGGBB as the screen shows them.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

CAPTION = "Binär-Pulsar PSR 1913+16"


def _load_layout():
    """The window's table as the build writes it (tests/e2e/layout.json in the build folder)."""
    path = os.environ.get("BINAERPULSAR_LAYOUT")
    if not path or not os.path.isfile(path):
        sys.exit("BINAERPULSAR_LAYOUT must name the layout.json that the build writes "
                 "(build/tests/e2e/layout.json; its target is layout_json)")
    with open(path, encoding="utf-8") as file:
        return json.load(file)


LAYOUT = _load_layout()
# Each control's place in the window (left, top, width, height), by its name in the program.
PLACES = {name: tuple(control["place"]) for name, control in LAYOUT["controls"].items()}
# The order in which Tab reaches the controls, when all are shown.
KEYBOARD_ORDER = LAYOUT["keyboard_order"]

SCENE = PLACES["Panel1"]
# The 488 × 408 picture at the top left of its view, which is one row taller.
CHART = PLACES["Image1"][:3] + (408,)
# By what they say; the scroll bars and the readout by what they set.
CONTROLS = {control["caption"]: PLACES[name] for name, control in LAYOUT["controls"].items()
            if control["caption"] and control["kind"] in ("button", "radio button")}
CONTROLS.update({"Inklination": PLACES["ScrollBar1"], "Exzentrizität": PLACES["ScrollBar3"],
                 "Periastron": PLACES["ScrollBar4"], "Exzentrizität-Anzeige": PLACES["Edit3"]})


def _overlap(a, b):
    left, top = max(a[0], b[0]), max(a[1], b[1])
    return left, top, min(a[0] + a[2], b[0] + b[2]) - left, min(a[1] + a[3], b[1] + b[3]) - top


# "Drehen" and "Zurückdrehen" overlap here, so one click reaches whichever is shown.
CONTROLS["Drehen/Zurückdrehen"] = _overlap(CONTROLS["Drehen"], CONTROLS["Zurückdrehen"])
# The "Löschen" button lies over the chart's lower right corner.
BUTTON_ON_CHART = (CONTROLS["Löschen"][0] - CHART[0], CONTROLS["Löschen"][1] - CHART[1]) + CONTROLS["Löschen"][2:]


def tab_keys(start, target, shown=(), hidden=(), backwards=False):
    """The Tab presses (Shift+Tab backwards) that take the focus from the control named start to
    target, over the controls that Tab stops at: those shown at start-up, with the names in shown
    shown and those in hidden hidden. A radio button counts only while it is selected, as at
    start-up; a panel's children only while the panel is shown."""
    controls = LAYOUT["controls"]

    def reached(name):
        if name in hidden:
            return False
        if name in shown:
            return True
        control = controls[name]
        if control["hidden"] or (control["kind"] == "radio button" and not control["selected"]):
            return False
        parent = control["parent"]
        return not parent or parent in shown or not controls[parent]["hidden"]

    order = [name for name in KEYBOARD_ORDER if reached(name) or name == start]
    if backwards:
        order.reverse()
    steps = (order.index(target) - order.index(start)) % len(order) if start in order else order.index(target) + 1
    return ["shift+Tab" if backwards else "Tab"] * steps


def centre(box):
    left, top, width, height = box
    return left + width // 2, top + height // 2


def scene_to_window(x, y):
    return SCENE[0] + x, SCENE[1] + y


class Picture:
    """An RGB picture, 8 bits a channel, row by row from the top left."""

    def __init__(self, width, height, rgb):
        assert len(rgb) == width * height * 3, "picture data of the wrong length"
        self.width, self.height, self.rgb = width, height, bytes(rgb)
        self._colours = None

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.rgb[i] << 16 | self.rgb[i + 1] << 8 | self.rgb[i + 2]

    def crop(self, box):
        left, top, width, height = box
        rows = (self.rgb[((top + y) * self.width + left) * 3:((top + y) * self.width + left + width) * 3]
                for y in range(height))
        return Picture(width, height, b"".join(rows))

    def masked(self, box):
        """A copy with the box painted black, to compare what lies around it."""
        left, top, width, height = box
        rgb = bytearray(self.rgb)
        for y in range(top, top + height):
            rgb[(y * self.width + left) * 3:(y * self.width + left + width) * 3] = bytes(width * 3)
        return Picture(self.width, self.height, rgb)

    def colours(self):
        """Every pixel's colour, row by row."""
        if self._colours is None:
            self._colours = [r << 16 | g << 8 | b for r, g, b in zip(self.rgb[0::3], self.rgb[1::3], self.rgb[2::3])]
        return self._colours

    def count(self, colour):
        return self.colours().count(colour)

    def where(self, colour):
        """(x, y) of every pixel of that colour."""
        return [(i % self.width, i // self.width) for i, c in enumerate(self.colours()) if c == colour]

    def __eq__(self, other):
        return (self.width, self.height, self.rgb) == (other.width, other.height, other.rgb)

    def save_ppm(self, path):
        with open(path, "wb") as file:
            file.write(b"P6\n%d %d\n255\n" % (self.width, self.height) + self.rgb)

    @staticmethod
    def from_ppm(data):
        """Reads a binary PPM (P6, maximum 255) as ImageMagick writes it."""
        fields, position = [], 0
        while len(fields) < 4:
            while data[position:position + 1].isspace():
                position += 1
            if data[position:position + 1] == b"#":
                position = data.index(b"\n", position)
                continue
            end = position
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[position:end])
            position = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("not an 8-bit binary PPM")
        width, height = int(fields[1]), int(fields[2])
        return Picture(width, height, data[position + 1:position + 1 + width * height * 3])

    @staticmethod
    def decode(data):
        """Any picture file that ImageMagick reads (PNG, BMP, ...), as 8-bit RGB; alpha is dropped."""
        converted = subprocess.run(["convert", "-", "-alpha", "off", "-depth", "8", "ppm:-"], input=data,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30, check=True)
        return Picture.from_ppm(converted.stdout)

    @staticmethod
    def load(path):
        with open(path, "rb") as file:
            return Picture.decode(file.read())


class Desktop:
    """Xvfb on a free display with openbox, so that maximised windows and focus work as on a desktop;
    without a window manager when window_manager is False."""

    def __init__(self, work_dir, screen="1280x1024", window_manager=True):
        self.work_dir = work_dir
        self.processes = []
        runtime_dir = tempfile.mkdtemp(prefix="runtime-", dir=work_dir)
        # The program remembers its view there: never in the user's own settings.
        self.config_dir = tempfile.mkdtemp(prefix="config-", dir=work_dir)
        self.env = dict(os.environ, XDG_RUNTIME_DIR=runtime_dir, XDG_CONFIG_HOME=self.config_dir,
                        QT_QPA_PLATFORM="xcb")
        for name in ("WAYLAND_DISPLAY", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS"):
            self.env.pop(name, None)
        read_end, write_end = os.pipe()
        with open(os.path.join(work_dir, "xvfb.log"), "wb") as log:
            self._start(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                         "-screen", "0", screen + "x24"], stdout=log, stderr=log, pass_fds=(write_end,))
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    self.stop()
                    raise RuntimeError("Xvfb did not start (package xvfb); see xvfb.log")
                number += chunk
        self.env["DISPLAY"] = ":" + number.decode().strip()
        if not window_manager:
            return
        with open(os.path.join(work_dir, "openbox.log"), "wb") as log:
            self._start(["openbox", "--sm-disable"], stdout=log, stderr=log)
        wait_until(lambda: b"window id" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                                    check=False), 20, "openbox to manage the screen")

    def _start(self, command, **options):
        process = subprocess.Popen(command, env=getattr(self, "env", None), stdin=subprocess.DEVNULL, **options)
        self.processes.append(process)
        return process

    def run(self, command, check=True, timeout=30):
        """Runs a client of this display and returns what it printed."""
        result = subprocess.run(command, env=self.env, capture_output=True, timeout=timeout)
        if check and result.returncode != 0:
            raise RuntimeError(f"{' '.join(command)} failed with status {result.returncode}: "
                               f"{result.stderr.decode(errors='replace')}")
        return result.stdout

    def stop(self):
        end_processes(self.processes)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()


def end_processes(processes):
    """Terminates the processes, the last started first, and empties the list."""
    for process in reversed(processes):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
    processes.clear()


def wait_until(condition, timeout, what, interval=0.05):
    """Polls condition until it returns something true, which is returned; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {timeout} s in vain for {what}")
        time.sleep(interval)


class Program:
    """The program under test on a Desktop, worked through its window. binary is its path, or a
    command line as a list (the Windows build under Wine)."""

    def __init__(self, desktop, binary, log_path, extra_env=None):
        self.desktop = desktop
        self.log_path = log_path
        self._log = open(log_path, "wb")
        command = binary if isinstance(binary, list) else [binary]
        self.process = subprocess.Popen(command, env=dict(desktop.env, **(extra_env or {})),
                                        stdin=subprocess.DEVNULL, stdout=self._log, stderr=self._log)
        self.window = wait_until(self._main_window, 60, f'a window with the caption "{CAPTION}"', 0.2)

    @property
    def pid(self):
        return self.process.pid

    def visible_windows(self):
        """The program's top-level windows that are shown, by id."""
        found = self.desktop.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.pid)], check=False)
        return found.decode().split()

    def window_name(self, window):
        return self.desktop.run(["xdotool", "getwindowname", window], check=False).decode().strip()

    def _main_window(self):
        if self.process.poll() is not None:
            raise AssertionError(f"the program ended with status {self.process.returncode}:\n{self.log()}")
        for window in self.visible_windows():
            if self.window_name(window) == CAPTION:
                return window
        return None

    def log(self):
        if not self._log.closed:
            self._log.flush()
        with open(self.log_path, "rb") as file:
            return file.read().decode(errors="replace")

    # ---- input -----------------------------------------------------------------------------

    def click(self, x, y):
        self.desktop.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1"])

    def click_control(self, name):
        self.click(*centre(CONTROLS[name]))

    def press(self, *keys):
        """Keys as typed, to whatever has the keyboard focus."""
        self.desktop.run(["xdotool", "key", *keys])

    def drag(self, start, end, steps=12):
        """Presses the left button at start, moves to end in steps, as a hand does, and lets go."""
        self.desktop.run(["xdotool", "mousemove", "--window", self.window, str(start[0]), str(start[1]),
                          "mousedown", "1"])
        for step in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * step // steps
            y = start[1] + (end[1] - start[1]) * step // steps
            self.desktop.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y), "sleep", "0.02"])
        self.desktop.run(["xdotool", "mouseup", "1"])

    # ---- what a person sees ----------------------------------------------------------------

    def screenshot(self):
        return Picture.from_ppm(self.desktop.run(["import", "-silent", "-window", self.window,
                                                  "-depth", "8", "ppm:-"]))

    def wait_for_tracks(self):
        """Waits until the start-up picture shows the orbit tracks."""
        self.wait_for_picture(lambda p: p.count(0x808080) > 300, "the orbit tracks")

    def wait_for_picture(self, condition, what, timeout=30):
        """Takes screenshots until condition(screenshot) holds and returns that screenshot."""
        last = []

        def holds():
            last[:] = [self.screenshot()]
            return last[0] if condition(last[0]) else None

        try:
            return wait_until(holds, timeout, what, 0.1)
        except AssertionError:
            if last:
                last[0].save_ppm(self.log_path + ".last-screenshot.ppm")
            raise

    def paste_png(self):
        """The clipboard as another program pastes it, as a picture."""
        return Picture.decode(self.desktop.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"],
                                               timeout=20))

    # ---- end -------------------------------------------------------------------------------

    def wait_for_exit(self, timeout):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not end within {timeout} s") from None

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self._log.close()


def scroll_bar_thumb(picture, bar):
    """The x range of a horizontal scroll bar's thumb: the longest bright run along its middle row."""
    left, top, width, height = bar
    y = top + height // 2
    best, run_start = (0, 0), None
    for x in range(left, left + width + 1):
        bright = x < left + width and min(picture.pixel(x, y) >> shift & 0xFF for shift in (16, 8, 0)) >= 0xF0
        if bright and run_start is None:
            run_start = x
        elif not bright and run_start is not None:
            if x - run_start > best[1] - best[0]:
                best = (run_start, x)
            run_start = None
    return best


def random_point(rng, box, inset=2):
    left, top, width, height = box
    return rng.randint(left + inset, left + width - 1 - inset), rng.randint(top + inset, top + height - 1 - inset)


def run_test_module(settings, description):
    """Reads --program, --assets and --work-dir into settings and runs the calling module's test cases."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, help="the program binary")
    parser.add_argument("--assets", required=True, help="the folder of the program's pictures")
    parser.add_argument("--work-dir", help="for logs and the last screenshot of a failed wait")
    arguments, rest = parser.parse_known_args()
    settings.program = os.path.abspath(arguments.program)
    settings.assets = os.path.abspath(arguments.assets)
    run_tests(settings, arguments.work_dir, "binaerpulsar-e2e-", rest)


def run_tests(settings, work_dir, prefix, argv):
    """Runs the calling module's test cases with the remaining command line, in the work folder named
    or a new one."""
    settings.work_dir = os.path.abspath(work_dir or tempfile.mkdtemp(prefix=prefix))
    os.makedirs(settings.work_dir, exist_ok=True)
    unittest.main(module="__main__", argv=[sys.argv[0], *argv], verbosity=2)
