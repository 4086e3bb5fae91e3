# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the browser build in real browsers, as a pupil at a tablet or a computer does.

The site (build-web/binaerpulsar) is served on 127.0.0.1 by a small server of Python's own, which
can be stopped to take the network away. Two engines are driven through the W3C WebDriver protocol,
with Python's standard library only: Chromium headless through Debian's chromedriver, and WebKitGTK,
the engine of Safari, through WebKitWebDriver and its MiniBrowser on a private Xvfb. Coordinates are
CSS pixels of the page, which are the window's client coordinates, since the window fills the page.
"""

import base64
import http.server
import json
import os
import signal
import socket
import subprocess
import sys
import threading
import time
import urllib.error
import urllib.request

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from desktop import Desktop, Picture, end_processes, wait_until  # noqa: E402

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
WEBKITDRIVER = "/usr/bin/WebKitWebDriver"
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
ENGINES = ("chromium", "webkit")


def engine_missing(engine):
    """What is missing to drive the engine, or None."""
    needed = {"chromium": (CHROMIUM, CHROMEDRIVER), "webkit": (WEBKITDRIVER, MINIBROWSER)}[engine]
    missing = [path for path in needed if not os.access(path, os.X_OK)]
    return ", ".join(missing) or None


class Site:
    """The folder served on 127.0.0.1 as a plain web server would, with the types a school's server
    must give: application/wasm for the program, so that the browser compiles it as it arrives."""

    TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".webmanifest": "application/manifest+json",
             ".svg": "image/svg+xml", ".html": "text/html; charset=utf-8", ".css": "text/css"}

    def __init__(self, folder):
        self.folder = folder
        self.port = None
        self.requests = []
        self.server = None
        self.start()

    def start(self):
        site = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **Site.TYPES)

            def __init__(self, *arguments, **options):
                super().__init__(*arguments, directory=site.folder, **options)

            def log_message(self, *_):
                site.requests.append(self.path)

        class Server(http.server.ThreadingHTTPServer):
            def handle_error(self, request, client_address):
                # A browser that goes while a file is on its way is no fault of the site.
                if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
                    super().handle_error(request, client_address)

        self.server = Server(("127.0.0.1", self.port or 0), Handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        """The network is gone: nothing answers on the port any more."""
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}/"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class WebDriverError(RuntimeError):
    pass


class Browser:
    """One browser session of an engine, its page viewport width × height CSS pixels at the given
    device pixel ratio (Chromium only: WebKitGTK keeps the screen's)."""

    def __init__(self, engine, work_dir, viewport=(1280, 800), scale=1, downloads=None):
        self.engine = engine
        self.work_dir = work_dir
        self.processes = []
        self.desktop = None
        self.downloads = downloads or os.path.join(work_dir, "downloads")
        os.makedirs(self.downloads, exist_ok=True)
        port = free_port()
        self.log = open(os.path.join(work_dir, f"{engine}-driver.log"), "ab")
        log = self.log
        if engine == "chromium":
            env = dict(os.environ)
            command = [CHROMEDRIVER, f"--port={port}"]
            capabilities = {"browserName": "chrome", "goog:chromeOptions": {
                "binary": CHROMIUM,
                # As root Chromium needs --no-sandbox; no first-run pages, no background network.
                # A German browser, as in a German school: its language gives the decimal comma.
                "args": ["--headless=new", "--lang=de-DE", "--no-sandbox", "--no-first-run",
                         "--disable-background-networking",
                         "--disable-component-update", "--disable-sync", "--disable-features=Translate",
                         f"--window-size={viewport[0]},{viewport[1]}",
                         f"--user-data-dir={os.path.join(work_dir, 'chromium-profile-' + str(port))}"],
                "prefs": {"download.default_directory": self.downloads, "download.prompt_for_download": False,
                          "intl.accept_languages": "de-DE,de"}}}
        else:
            self.desktop = Desktop(work_dir, screen="1920x1200", window_manager=False)
            env = dict(self.desktop.env, LANG="de_DE.UTF-8", LANGUAGE="de_DE")
            command = [WEBKITDRIVER, f"--port={port}"]
            capabilities = {"webkitgtk:browserOptions": {"binary": MINIBROWSER, "args": ["--automation"]}}
        # In a process group of its own, with the browser it starts, so that both end together.
        self.processes.append(subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                               start_new_session=True))
        self.base = f"http://127.0.0.1:{port}"
        wait_until(self._ready, 30, f"{engine}'s WebDriver to answer")
        self.session = self.command("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}})["sessionId"]
        self.set_viewport(*viewport, scale=scale)

    def _ready(self):
        try:
            with urllib.request.urlopen(self.base + "/status", timeout=2) as response:
                return json.load(response)["value"].get("ready", True)
        except (OSError, ValueError):
            return False

    def command(self, method, path, body=None, timeout=120):
        if not path.startswith("/session") or path == "/session":
            url = self.base + path
        else:
            url = f"{self.base}/session/{self.session}{path[len('/session'):]}"
        data = json.dumps(body if body is not None else {}).encode() if method == "POST" else None
        request = urllib.request.Request(url, data=data, method=method, headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as response:
                return json.load(response)["value"]
        except urllib.error.HTTPError as error:
            raise WebDriverError(f"{method} {path}: {error.read().decode(errors='replace')}") from None

    # ---- the page ------------------------------------------------------------------------

    def open(self, url):
        self.command("POST", "/session/url", {"url": url})

    def reload(self):
        self.command("POST", "/session/refresh")

    def run(self, script, *arguments):
        """Runs a JavaScript function body in the page and returns what it returns."""
        return self.command("POST", "/session/execute/sync", {"script": script, "args": list(arguments)})

    def run_async(self, script, *arguments):
        """A function body whose last argument is the callback that gives the result."""
        return self.command("POST", "/session/execute/async", {"script": script, "args": list(arguments)})

    def viewport(self):
        return tuple(self.run("return [innerWidth, innerHeight, devicePixelRatio];"))

    def set_viewport(self, width, height, scale=1):
        if self.engine == "chromium":
            self.cdp("Emulation.setDeviceMetricsOverride",
                     {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})
            return
        # WebKitGTK: the window round the page, grown by what its frame takes.
        self.command("POST", "/session/window/rect", {"width": width, "height": height})
        for _ in range(3):
            shown_width, shown_height, _ = self.viewport()
            if (shown_width, shown_height) == (width, height):
                return
            rect = self.command("GET", "/session/window/rect")
            self.command("POST", "/session/window/rect", {"width": rect["width"] + width - shown_width,
                                                           "height": rect["height"] + height - shown_height})
        raise AssertionError(f"WebKitGTK shows the page at {self.viewport()[:2]}, not {width} × {height}")

    def screenshot(self):
        """The page's viewport as the screen shows it, at the device pixel ratio."""
        return Picture.decode(base64.b64decode(self.command("GET", "/session/screenshot")))

    def cdp(self, command, parameters=None):
        """A command of Chromium's DevTools protocol."""
        if self.engine != "chromium":
            raise NotImplementedError("the DevTools protocol is Chromium's")
        return self.command("POST", "/session/goog/cdp/execute", {"cmd": command, "params": parameters or {}})

    # ---- input ---------------------------------------------------------------------------

    def _pointer(self, kind, x, y, hold=0.05):
        self.command("POST", "/session/actions", {"actions": [{
            "type": "pointer", "id": kind, "parameters": {"pointerType": kind},
            "actions": [{"type": "pointerMove", "x": int(x), "y": int(y), "duration": 0},
                        {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": int(hold * 1000)},
                        {"type": "pointerUp", "button": 0}]}]})
        self.command("DELETE", "/session/actions")

    def click(self, x, y):
        self._pointer("mouse", x, y)

    def tap(self, x, y):
        self._pointer("touch", x, y)

    KEYS = {"Tab": "\ue004", "Return": "\ue006", "Escape": "\ue00c", "space": " ", "ctrl": "\ue009",
            "shift": "\ue008", "alt": "\ue00a", "F1": "\ue031", "Left": "\ue012", "Right": "\ue014"}

    def press(self, *keys):
        """Keys as typed, each a name of KEYS or a character, chords as "ctrl+p"."""
        actions = []
        for key in keys:
            parts = [self.KEYS.get(part, part) for part in key.split("+")]
            actions += [{"type": "keyDown", "value": part} for part in parts]
            actions += [{"type": "keyUp", "value": part} for part in reversed(parts)]
        self.command("POST", "/session/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": actions}]})
        self.command("DELETE", "/session/actions")

    # ---- end -----------------------------------------------------------------------------

    def quit(self):
        try:
            self.command("DELETE", "/session", timeout=30)
        except (WebDriverError, OSError):
            pass
        for process in self.processes:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        end_processes(self.processes)
        self.log.close()
        if self.desktop:
            self.desktop.stop()
