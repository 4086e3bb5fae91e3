#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser build served on 127.0.0.1 and worked in a real browser engine, as pupils do on tablets
and computers: its start-up picture and a run against the Linux build's, touch, the keyboard, the
chart's download, printing, the clipboard and the other dialogs, the iPad's two viewports, and a
reload without the network.

    BINAERPULSAR_LAYOUT=build/tests/e2e/layout.json \\
    web_test.py --engine chromium|webkit --site build-web/binaerpulsar --program build/ui/binaerpulsar
                --chart-after-ticks build/tests/web/chartafterticks --assets assets [--work-dir folder]

Exits with 77 (skipped) when the browser build or the engine is missing.
"""

import argparse
import base64
import os
import subprocess
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Site, engine_missing  # noqa: E402
from desktop import (BUTTON_ON_CHART, CHART, CONTROLS, PLACES, SCENE, Desktop, Picture, Program, centre,  # noqa: E402
                     run_tests, wait_until)

SKIPPED = 77
TRACK = 0x808080
WINDOW = 0x5D5D5D
SKY = (SCENE[0], SCENE[1], SCENE[2], 576)  # the scene above the telescope
LANDSCAPE, PORTRAIT = (1024, 700), (768, 950)  # an iPad's page in CSS pixels
CLIENT = (1017, 713)  # the window's client area at 100 %

settings = argparse.Namespace()
site = None
linux_start_up = None

# Downloads as the page makes them: Qt hands the bytes to a link of a blob's address and clicks it.
# MiniBrowser, WebKitGTK's browser, would ask where in a window of its own, which takes the input from
# the page: there the bytes are only caught.
CATCH_DOWNLOADS = """
window.caughtDownloads = [];
const blobs = new Map();
const createObjectURL = URL.createObjectURL;
URL.createObjectURL = (blob) => { const url = createObjectURL(blob); blobs.set(url, blob); return url; };
const click = HTMLAnchorElement.prototype.click;
const reallyDownload = arguments[0];
HTMLAnchorElement.prototype.click = function () {
  if (!this.download) return click.call(this);
  window.caughtDownloads.push({name: this.download, blob: blobs.get(this.href)});
  if (reallyDownload) click.call(this);
};
// The browser's own file pickers would wait for a person; the download is what Safari gives.
window.showOpenFilePicker = window.showSaveFilePicker = undefined;
"""


def differing(first, second):
    return sum(a != b for a, b in zip(first.colours(), second.colours()))


def tracks(picture):
    return picture.crop(SKY).count(TRACK)


def chart(picture):
    """The chart as the page shows it, without the button over its corner."""
    return picture.crop(CHART).masked(BUTTON_ON_CHART)


class Page:
    """The program in a browser, at a viewport of the page."""

    def __init__(self, test, viewport=(1280, 800), scale=1, query="", ready=lambda p: tracks(p) >= 500):
        """Waits until the start-up picture is `ready`: the orbit tracks are shown, at 100 %."""
        self.browser = Browser(settings.engine, settings.work_dir, viewport, scale)
        test.addCleanup(self.browser.quit)
        self.browser.open(site.url + query)
        self.wait_for_picture(ready, "the start-up picture", 90)
        self.browser.run(CATCH_DOWNLOADS, settings.engine == "chromium")

    def screenshot(self):
        return self.browser.screenshot()

    def wait_for_picture(self, condition, what, timeout=30):
        last = []

        def holds():
            last[:] = [self.browser.screenshot()]
            return last[0] if condition(last[0]) else None

        try:
            return wait_until(holds, timeout, what, 0.1)
        except AssertionError:
            if last:
                last[0].save_ppm(os.path.join(settings.work_dir, f"{settings.engine}-last-screenshot.ppm"))
            raise

    def settled(self):
        """The picture once the scene and the chart stay as they are."""
        previous = [None]

        def unchanged(picture):
            same = previous[0] is not None and picture.crop(SCENE) == previous[0].crop(SCENE) \
                and chart(picture) == chart(previous[0])
            previous[0] = picture
            return same

        return self.wait_for_picture(unchanged, "the picture to come to rest")

    def click(self, name):
        self.browser.click(*centre(CONTROLS[name]))

    def tap(self, x, y):
        """A finger's tap. WebKitGTK's driver has no touch: there the page gets the pointer events
        that a touch screen gives, as Safari on the iPad sends them, under the id of the one pointer
        that is always there, so that Qt can capture it."""
        if settings.engine == "chromium":
            self.browser.tap(x, y)
            return
        self.browser.run("""
            const [x, y] = arguments;
            const canvas = document.getElementById("screen").querySelector("div").shadowRoot.querySelector("canvas");
            for (const type of ["pointerdown", "pointerup"])
              canvas.dispatchEvent(new PointerEvent(type, {pointerType: "touch", pointerId: 1, isPrimary: true,
                clientX: x, clientY: y, button: 0, buttons: type === "pointerdown" ? 1 : 0, bubbles: true,
                composed: true, width: 20, height: 20, pressure: type === "pointerdown" ? 0.5 : 0}));""", x, y)

    def downloads(self):
        """What the page has handed out: (name, bytes) of each."""
        caught = self.browser.run_async("""
            const done = arguments[arguments.length - 1];
            Promise.all(window.caughtDownloads.map(async (download) => {
              const bytes = new Uint8Array(await download.blob.arrayBuffer());
              let text = "";
              for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
              return [download.name, btoa(text)];
            })).then(done);""")
        return [(name, base64.b64decode(data)) for name, data in caught]

    def wait_for_download(self, name, timeout=30):
        def found():
            return next((data for shown, data in self.downloads() if shown == name), None)
        return wait_until(found, timeout, f"the download {name}", 0.2)

    def running(self):
        """The program answers: "Start" draws a new curve on the chart."""
        before = chart(self.screenshot())
        self.click("Start")
        self.wait_for_picture(lambda p: differing(chart(p), before) > 100, "a new curve after Start")
        self.click("Stop")
        return True


def setUpModule():
    global site, linux_start_up
    site = Site(settings.site)
    with Desktop(settings.work_dir) as desktop:
        linux = Program(desktop, settings.program, os.path.join(settings.work_dir, "linux.log"),
                        {"LC_ALL": "de_DE.UTF-8"})
        try:
            linux_start_up = linux.wait_for_picture(lambda p: tracks(p) >= 500, "the Linux program's start-up picture")
        finally:
            linux.kill()
    linux_start_up.save_ppm(os.path.join(settings.work_dir, "linux-start-up.ppm"))


def tearDownModule():
    site.stop()


class WebTest(unittest.TestCase):
    def save(self, picture, name):
        picture.save_ppm(os.path.join(settings.work_dir, f"{settings.engine}-{name}.ppm"))

    def test_start_up_picture_is_the_linux_programs(self):
        page = Page(self)
        shown = page.settled()
        self.save(shown, "start-up")
        self.assertEqual(differing(shown.crop(SCENE), linux_start_up.crop(SCENE)), 0, "pixels of the scene differ")
        # The "Löschen" button over the chart's corner is text: fonts aside, the chart is the same.
        self.assertEqual(differing(chart(shown), chart(linux_start_up)), 0, "pixels of the chart differ")

    def test_a_run_is_the_linux_programs(self):
        page = Page(self, query="?statistik")
        page.click("Start")
        empty = chart(linux_start_up)
        page.wait_for_picture(lambda p: differing(chart(p), empty) > 300, "the curve on the chart")
        time.sleep(1)
        page.click("Stop")
        shown = page.settled()
        self.save(shown, "run")
        ticks = page.browser.run("return window.binaerpulsarStatistics.ticks;")
        self.assertGreater(ticks, 50)
        scene_file, chart_file = (os.path.join(settings.work_dir, f"{settings.engine}-linux-{what}.png")
                                  for what in ("scene", "chart"))
        subprocess.run([settings.chart_after_ticks, str(ticks), scene_file, chart_file], check=True, timeout=120,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        expected_chart = Picture.load(chart_file).masked(BUTTON_ON_CHART)
        self.assertEqual(differing(chart(shown), expected_chart), 0, f"the chart after {ticks} ticks differs")
        self.assertEqual(differing(shown.crop(SCENE), Picture.load(scene_file)), 0,
                         f"the scene after {ticks} ticks differs")

    def test_touch_taps_start_and_a_scroll_bar(self):
        page = Page(self)
        before = page.settled()
        page.tap(*centre(CONTROLS["Start"]))
        page.wait_for_picture(lambda p: differing(chart(p), chart(before)) > 100, "the curve after a tap on Start")
        page.tap(*centre(CONTROLS["Stop"]))
        stopped = page.settled()
        # The inclination bar's left arrow: 45 becomes 44, the readout and the scene change.
        left, top, _, height = PLACES["ScrollBar1"]
        page.tap(left + height // 2, top + height // 2)
        readout = PLACES["Edit1"]
        turned = page.wait_for_picture(lambda p: p.crop(readout) != stopped.crop(readout), "the readout to change")
        self.assertNotEqual(turned.crop(SCENE), stopped.crop(SCENE), "the tap on the arrow did not tilt the orbit")

    def test_tab_and_space(self):
        page = Page(self)
        before = page.settled()
        page.browser.press("space")  # the focus starts on "Start"
        page.wait_for_picture(lambda p: differing(chart(p), chart(before)) > 100, "the curve after Space on Start")
        page.browser.press("Tab", "space")  # "Stop"
        stopped = page.settled()
        time.sleep(0.5)
        self.assertEqual(chart(page.screenshot()), chart(stopped), "the run goes on after Tab and Space on Stop")

    def test_the_chart_downloaded_is_the_chart(self):
        page = Page(self)
        page.click("Start")
        page.wait_for_picture(lambda p: differing(chart(p), chart(linux_start_up)) > 300, "the curve on the chart")
        page.click("Stop")
        shown = page.settled()
        page.browser.press("ctrl+s")
        saved = Picture.decode(page.wait_for_download("Radialgeschwindigkeit.png"))
        self.assertEqual((saved.width, saved.height), (488, 408))
        self.assertEqual(differing(saved.masked(BUTTON_ON_CHART), chart(shown)), 0, "the download is not the chart")
        if settings.engine == "chromium":  # Chromium's downloads are there to look at
            path = os.path.join(page.browser.downloads, "Radialgeschwindigkeit.png")
            wait_until(lambda: os.path.exists(path), 30, "the downloaded file")

    def test_printing_and_every_dialog_leave_the_program_running(self):
        page = Page(self)
        page.browser.press("ctrl+p")
        self.assertTrue(page.wait_for_download("Radialgeschwindigkeit.pdf").startswith(b"%PDF-"))
        self.assertTrue(page.running())
        page.browser.press("ctrl+shift+S")
        rows = page.wait_for_download("Radialgeschwindigkeit.csv").decode().splitlines()
        self.assertGreater(len(rows), 10, "the measurements of the run are missing")
        page.browser.press("F1")  # the information page, and back
        page.wait_for_picture(lambda p: p.crop(SKY).count(0xFFFFFF) > 100000, "the information page")
        self.save(page.screenshot(), "information-page")
        page.browser.press("Escape")
        page.wait_for_picture(lambda p: tracks(p) >= 500, "the scene again")
        # The clipboard: copied, or refused by the browser with a German message above the window.
        page.click("Clipboard")
        time.sleep(1)
        banner = page.browser.run("return document.getElementById('banner').hidden ? '' : "
                                  "document.getElementById('banner-text').textContent;")
        if banner:
            self.assertIn("Zwischenablage", banner)
        self.assertTrue(page.running())
        # A page that the browser does not trust gets no clipboard: the handler's error is shown.
        page.browser.run("delete window.ClipboardItem;")
        before = page.screenshot()
        page.click("Clipboard")
        boxed = page.wait_for_picture(lambda p: differing(p, before) > 2000, "the message box")
        self.save(boxed, "clipboard-message")
        page.browser.press("Return")
        page.wait_for_picture(lambda p: differing(p.crop(SCENE), before.crop(SCENE)) == 0, "the box to close")
        self.assertTrue(page.running())

    def test_an_ipad_shows_the_whole_window_without_scrolling(self):
        for viewport in (LANDSCAPE, PORTRAIT):
            with self.subTest(viewport=viewport):
                # A Retina screen, where the engine lets it be set; the window shrunk to the page, where
                # the tracks keep few pixels of their grey.
                page = Page(self, viewport, scale=2, ready=lambda p: p.count(0xFFFFFF) > 50000)
                shown = page.settled()
                self.save(shown, "ipad-%dx%d" % viewport)
                scale = page.browser.viewport()[2]
                width, height = page.browser.run("return [document.documentElement.scrollWidth, "
                                                 "document.documentElement.scrollHeight];")
                self.assertLessEqual((width, height), viewport, "the page scrolls")
                # The window's own scroll bars would stand at the page's right or lower edge, beside
                # or below the content where it leaves room.
                factor = min(viewport[0] / CLIENT[0], viewport[1] / CLIENT[1])
                right, bottom = (round(length * factor * scale) for length in CLIENT)
                for strip in ((right, 0, shown.width - right, shown.height), (0, bottom, shown.width, shown.height - bottom)):
                    if strip[2] > 0 and strip[3] > 0:
                        beside = shown.crop(strip)
                        self.assertEqual(beside.count(WINDOW), beside.width * beside.height, "a scroll bar shows")
                # The last readout's white box, at the lower right of the window, is on the page.
                left, top, box_width, box_height = PLACES["Edit4"]
                readout = shown.crop(tuple(round(v * factor * scale) for v in (left, top, box_width, box_height)))
                self.assertGreater(readout.count(0xFFFFFF), readout.width * readout.height // 3)
                page.browser.quit()

    def test_screen_readers_get_the_controls_german_names_and_values(self):
        if settings.engine != "chromium":
            self.skipTest("the accessibility tree is read through Chromium's DevTools")
        page = Page(self)
        nodes = [node for node in page.browser.cdp("Accessibility.getFullAXTree")["nodes"] if not node.get("ignored")]

        def shown(node, key):
            return node.get(key, {}).get("value")

        buttons = {shown(node, "name") for node in nodes if shown(node, "role") == "button"}
        self.assertLessEqual({"Start", "Stop", "ENDE", "Info", "Drehen", "Löschen",
                              "Diagramm in die Zwischenablage kopieren"}, buttons)
        # The three orbit bars, as spin buttons with their readouts' numbers.
        values = sorted(float(shown(node, "value")) for node in nodes if shown(node, "role") == "spinbutton")
        self.assertEqual([round(value, 2) for value in values], [0.62, 45, 179])
        # The labels' text.
        texts = {shown(node, "name") for node in nodes if shown(node, "role") == "StaticText"}
        self.assertLessEqual({"Inklinationswinkel", "( Grad )", "Exzentrizität der Ellipse", "Rahmen der Bahnebene"}, texts)

    def test_zoom_and_slow_motion_are_kept_in_the_browser(self):
        page = Page(self, viewport=(1920, 1200), query="?statistik")
        page.browser.press("ctrl+=", "ctrl+l")  # 125 %, slow motion on
        beyond = (CLIENT[0], CLIENT[1], 1271 - CLIENT[0], 891 - CLIENT[1])  # what 125 % covers beyond 100 %

        def zoomed(picture):
            return picture.crop(beyond).count(WINDOW) < beyond[2] * beyond[3] // 2

        page.wait_for_picture(zoomed, "the window at 125 %")
        page.browser.reload()
        page.wait_for_picture(lambda p: zoomed(p) and p.count(TRACK) >= 500, "the window at 125 % after a reload", 90)
        page.browser.press("ctrl+0")  # back to 100 %, for the clicks at the table's places
        page.wait_for_picture(lambda p: not zoomed(p), "the window at 100 %")
        page.click("Start")
        time.sleep(3)
        page.click("Stop")
        figures = page.browser.run("return window.binaerpulsarStatistics;")
        rate = (figures["ticks"] - 1) / ((figures["last"] - figures["first"]) / 1000)
        self.assertLess(rate, 40, f"{rate:.0f} ticks a second: slow motion is not kept")

    def test_ende_ends_the_program_and_the_page_starts_it_again(self):
        page = Page(self)
        page.click("ENDE")
        notice = "return document.body.classList.contains('running') ? '' : document.getElementById('status').textContent;"
        self.assertEqual(wait_until(lambda: page.browser.run(notice), 30, "the end page"), "Das Programm ist beendet.")
        self.assertEqual(page.browser.run("return document.activeElement.textContent;"), "Neu starten")
        page.browser.press("Return")
        page.wait_for_picture(lambda p: tracks(p) >= 500, "the program started again", 90)

    def test_a_browser_without_webassembly_is_told_in_german(self):
        if settings.engine != "chromium":
            self.skipTest("the page is changed before its scripts run through Chromium's DevTools")
        browser = Browser(settings.engine, settings.work_dir)
        self.addCleanup(browser.quit)
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly;"})
        browser.open(site.url)
        status = browser.run("return document.getElementById('status').textContent;")
        self.assertIn("Dieser Browser kann das Programm nicht ausführen", status)

    def test_it_starts_again_without_the_network(self):
        page = Page(self)
        page.browser.run_async("const done = arguments[0];"
                               "navigator.serviceWorker.ready.then(() => done(true));")
        wait_until(lambda: page.browser.run("return !!navigator.serviceWorker.controller;") or
                   page.browser.reload() or False, 60, "the offline worker to take the page")
        site.stop()
        try:
            page.browser.reload()
            page.wait_for_picture(lambda p: tracks(p) >= 500, "the start-up picture without the network", 90)
        finally:
            site.start()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--engine", required=True, choices=("chromium", "webkit"))
    for name, what in (("--site", "the browser build's folder"), ("--program", "the Linux build's program"),
                       ("--chart-after-ticks", "the Linux build's chartafterticks"),
                       ("--assets", "the folder of the program's pictures")):
        parser.add_argument(name, required=True, help=what)
    parser.add_argument("--work-dir", help="for logs, screenshots and downloads")
    arguments, rest = parser.parse_known_args()
    settings.engine = arguments.engine
    for name in ("site", "program", "chart_after_ticks", "assets"):
        setattr(settings, name, os.path.abspath(getattr(arguments, name)))
    if not os.path.exists(os.path.join(settings.site, "binaerpulsar.wasm")):
        print(f"skipped: no browser build in {settings.site} (tools/web/build.sh makes it)")
        sys.exit(SKIPPED)
    missing = engine_missing(settings.engine)
    if missing:
        print(f"skipped: {settings.engine} is missing ({missing}; tools/deps.sh web installs it)")
        sys.exit(SKIPPED)
    run_tests(settings, arguments.work_dir, "binaerpulsar-web-", rest)


if __name__ == "__main__":
    main()
