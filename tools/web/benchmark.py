#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How fast the browser build runs, in Chromium and in WebKitGTK (the engine of Safari): the time from
the start of loading to the first full picture (the orbit tracks drawn), and the orbit ticks per second
over 10 seconds of a run, each at full speed and with the processor slowed down four times, as on an
old tablet. Chromium slows its page down itself (its DevTools' CPU throttling); WebKitGTK's web
process, which runs the page, gets a quarter of one core in a cgroup of its own (as root). Not a test: the figures go to the standard output.

    BINAERPULSAR_LAYOUT=build/tests/e2e/layout.json tools/web/benchmark.py [--site build-web/binaerpulsar]
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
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
        browser.click(*centre(CONTROLS["Stop"]))
        time.sleep(0.5)
        figures = browser.run("return window.binaerpulsarStatistics;")
        seconds = (figures["last"] - figures["first"]) / 1000
        return first / 1000, (figures["ticks"] - 1) / seconds, figures["ticks"], seconds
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
    print(f"{'engine':10} {'slowed':>6} {'first picture':>14} {'ticks/s':>8} {'ticks':>6} {'over':>7}")
    for engine in arguments.engines:
        if engine_missing(engine):
            print(f"{engine:10} missing: {engine_missing(engine)}")
            continue
        for rate in (1, 4):
            first, rate_shown, ticks, seconds = measure(engine, rate, site, work_dir)
            print(f"{engine:10} {rate:>5}× {first:>12.2f} s {rate_shown:>8.1f} {ticks:>6} {seconds:>5.2f} s", flush=True)
    site.stop()


if __name__ == "__main__":
    main()
