#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How fast the browser build runs, in Chromium and in WebKitGTK (the engine of Safari): the time from
the start of loading to the first full picture (the orbit tracks drawn), the orbit ticks per second
over 10 seconds of a run, and then, the orbit still running, the scene's turn by 90° and back. For
each turn: the frames the program drew and their rate, the rate of those that reached an animation
frame of the page (the others were drawn over before the browser showed them), the orbit ticks per
second between the turn's first and last frame, and that time. The program draws a turn's 50 frames
(51 back) 50 ms apart, 20 a second for about 2.5 s, and ticks the orbit every 10 ms, 100 a second.
All at full speed and with the processor slowed down four times, as on an old tablet. Chromium slows
its page down itself (its DevTools' CPU throttling); WebKitGTK's web process, which runs the page,
gets a quarter of one core in a cgroup of its own (as root). Not a test: the figures go to the
standard output.

    BINAERPULSAR_LAYOUT=build/tests/e2e/layout.json tools/web/benchmark.py [--site build-web/binaerpulsar]
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "web"))
from browser import ENGINES, Browser, Site, engine_missing  # noqa: E402
from desktop import CONTROLS, centre, wait_until  # noqa: E402

CPU_CGROUP = "/sys/fs/cgroup/cpu"

# Polls the window's canvas at every frame until the tracks show above the telescope.
WATCH_FIRST_PICTURE = """
const watch = () => {
  const canvas = document.getElementById("screen").querySelector("div")?.shadowRoot?.querySelector("canvas");
  if (canvas && canvas.width > 0) {
    const scale = canvas.width / canvas.clientWidth;
    const pixels = canvas.getContext("2d").getImageData(8 * scale, 8 * scale, 500 * scale, 576 * scale).data;
    let tracks = 0;
    for (let i = 0; i < pixels.length; i += 4)
      tracks += pixels[i] === 128 && pixels[i + 1] === 128 && pixels[i + 2] === 128;
    if (tracks >= 500) { window.firstFullPicture = performance.now(); return; }
  }
  requestAnimationFrame(watch);
};
watch();
"""

# Counts, turn by turn, the animation frames at which the program had drawn another frame of the
# turn since the one before: the frames the page can have shown.
WATCH_TURN_FRAMES = """
const figures = window.binaerpulsarStatistics;
const shown = window.turnFramesShown = [];
let drawn = 0;
const watch = () => {
  const turns = figures.turns || [];
  const now = turns.reduce((sum, turn) => sum + turn.frames, 0);
  if (now !== drawn) {
    shown[turns.length - 1] = (shown[turns.length - 1] || 0) + 1;
    drawn = now;
  }
  requestAnimationFrame(watch);
};
watch();
"""

TURN_SECONDS = 2.45  # 50 frames 50 ms apart


class SlowedDown:
    """The web process of a WebKitGTK session in a cgroup with a share of one core."""

    def __init__(self, browser, rate):
        self.path = os.path.join(CPU_CGROUP, f"binaerpulsar-benchmark-{os.getpid()}")
        os.makedirs(self.path, exist_ok=True)
        with open(os.path.join(self.path, "cpu.cfs_period_us"), "w") as file:
            file.write("10000")
        with open(os.path.join(self.path, "cpu.cfs_quota_us"), "w") as file:
            file.write(str(10000 // rate))
        driver = browser.processes[0].pid
        found = subprocess.run(["pgrep", "-f", "WebKitWebProcess"],
                               capture_output=True, text=True).stdout.split()
        for pid in found:
            if not self._descends(int(pid), driver):
                continue
            # Thread by thread: a real-time thread (audio) cannot join a group without real-time time.
            for thread in os.listdir(f"/proc/{pid}/task"):
                try:
                    with open(os.path.join(self.path, "tasks"), "w") as file:
                        file.write(thread)
                except OSError:
                    pass

    @staticmethod
    def _descends(pid, ancestor):
        while pid > 1:
            if pid == ancestor:
                return True
            try:
                with open(f"/proc/{pid}/stat") as file:
                    pid = int(file.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                return False
        return False

    def end(self):
        with open(os.path.join(self.path, "tasks")) as file:
            members = file.read().split()
        for thread in members:
            try:
                with open(os.path.join(CPU_CGROUP, "tasks"), "w") as file:
                    file.write(thread)
            except OSError:
                pass  # already gone
        os.rmdir(self.path)


def measure(engine, rate, site, work_dir):
    browser = Browser(engine, work_dir)
    slowed = None
    try:
        if rate > 1 and engine == "chromium":
            browser.cdp("Emulation.setCPUThrottlingRate", {"rate": rate})
        browser.open(site.url + "?statistik")
        if rate > 1 and engine == "webkit":
            slowed = SlowedDown(browser, rate)
        browser.run(WATCH_FIRST_PICTURE)
        first = wait_until(lambda: browser.run("return window.firstFullPicture;"), 120, "the first full picture", 0.1)
        time.sleep(1)
        browser.click(*centre(CONTROLS["Start"]))
        time.sleep(10)
        figures = browser.run("return window.binaerpulsarStatistics;")
        running = (figures["ticks"] - 1) / ((figures["last"] - figures["first"]) / 1000)
        browser.run(WATCH_TURN_FRAMES)
        turns = []
        for number, caption in enumerate(("Drehen", "Zurückdrehen")):
            browser.click(*centre(CONTROLS[caption]))
            # Asked rarely, and only once the turn should be over: each question takes the page's time.
            time.sleep(TURN_SECONDS)
            turn = wait_until(lambda: browser.run(
                "const turn = (window.binaerpulsarStatistics.turns || [])[arguments[0]];"
                "return turn && turn.ended && Object.assign({shown: window.turnFramesShown[arguments[0]]}, turn);",
                number), 120, f"the end of the turn ({caption})", 0.25)
            seconds = (turn["last"] - turn["first"]) / 1000
            turns.append(((turn["frames"] - 1) / seconds, (turn["shown"] - 1) / seconds,
                          (turn["ticksAtLast"] - turn["ticksAtFirst"]) / seconds, turn["frames"], seconds))
            time.sleep(0.5)
        browser.click(*centre(CONTROLS["Stop"]))
        return first / 1000, running, turns
    finally:
        if slowed:
            slowed.end()
        browser.quit()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", default=os.path.join(here, "..", "..", "build-web", "binaerpulsar"))
    parser.add_argument("--engines", nargs="*", default=list(ENGINES), choices=ENGINES)
    arguments = parser.parse_args()
    site = Site(os.path.abspath(arguments.site))
    work_dir = tempfile.mkdtemp(prefix="binaerpulsar-web-benchmark-")
    turn_heading = f"{'frames':>6} {'frames/s':>8} {'shown/s':>7} {'ticks/s':>7} {'over':>7}"
    print(f"{'':10} {'':6} {'':14} {'running':>8}   {'turn by 90°':^40}   {'turn back':^40}")
    print(f"{'engine':10} {'slowed':>6} {'first picture':>14} {'ticks/s':>8}   {turn_heading}   {turn_heading}")
    for engine in arguments.engines:
        if engine_missing(engine):
            print(f"{engine:10} missing: {engine_missing(engine)}")
            continue
        for rate in (1, 4):
            first, running, turns = measure(engine, rate, site, work_dir)
            shown = "   ".join(f"{frames:>6} {frame_rate:>8.1f} {shown_rate:>7.1f} {tick_rate:>7.1f} {seconds:>5.2f} s"
                               for frame_rate, shown_rate, tick_rate, frames, seconds in turns)
            print(f"{engine:10} {rate:>5}× {first:>12.2f} s {running:>8.1f}   {shown}", flush=True)
    site.stop()


if __name__ == "__main__":
    main()
