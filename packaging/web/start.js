// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the program into the page: says what is loading and how far it has come, says in German
// when the browser cannot run it, shows the end page after "ENDE", and registers the offline copy.
"use strict";

(() => {
  const notice = document.getElementById("notice");
  const status = document.getElementById("status");
  const progress = document.getElementById("progress");
  const restart = document.getElementById("restart");
  const screen = document.getElementById("screen");
  const wasmBytes = Number(document.currentScript.dataset.wasmBytes);

  const megabytes = (bytes) => (bytes / 1e6).toLocaleString("de-DE", {minimumFractionDigits: 1, maximumFractionDigits: 1});

  function say(text, {done = false, fraction} = {}) {
    status.textContent = text;
    progress.hidden = done;
    if (fraction !== undefined)
      progress.value = fraction;
    else
      progress.removeAttribute("value");  // a bar that only says that something happens
    restart.hidden = !done;
    document.body.classList.remove("running");
  }

  restart.addEventListener("click", () => location.reload());

  // WebAssembly with exceptions (try, catch, throw): Safari from iPadOS 15.2 on, Chrome, Edge and
  // Firefox of recent years.
  function canRun() {
    if (typeof WebAssembly !== "object" || typeof WebAssembly.validate !== "function") return false;
    const withExceptions = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
                                           13, 3, 1, 0, 0, 10, 9, 1, 7, 0, 6, 64, 8, 0, 11, 11]);
    return WebAssembly.validate(withExceptions);
  }

  // The program's code, read with a running count of its bytes, then compiled.
  async function fetchProgram() {
    const response = await fetch("binaerpulsar.wasm");
    if (!response.ok) throw new Error(`binaerpulsar.wasm: ${response.status} ${response.statusText}`);
    let received = 0;
    const counted = new ReadableStream({
      async start(controller) {
        const reader = response.body.getReader();
        for (;;) {
          const {done, value} = await reader.read();
          if (done) break;
          received += value.byteLength;
          say(`Das Programm wird geladen … ${megabytes(Math.min(received, wasmBytes))} von ${megabytes(wasmBytes)} MB`,
              {fraction: Math.min(received / wasmBytes, 1)});
          controller.enqueue(value);
        }
        controller.close();
      },
    });
    const bytes = await new Response(counted).arrayBuffer();
    say("Das Programm wird übersetzt …");
    return WebAssembly.compile(bytes);
  }

  // Qt offers its mirror of the widgets for screen readers behind a button; the program switches it on.
  function switchOnScreenReaderMirror() {
    const click = () => {
      const root = screen.querySelector("div")?.shadowRoot;
      const button = root?.querySelector("button.hidden-visually-read-by-screen-reader");
      if (!button) return false;
      button.click();
      return true;
    };
    if (click()) return;
    const watcher = new MutationObserver(() => click() && watcher.disconnect());
    watcher.observe(screen, {childList: true, subtree: true});
    setTimeout(() => watcher.disconnect(), 10000);
  }

  async function start() {
    if (!canRun()) {
      say("Dieser Browser kann das Programm nicht ausführen: ihm fehlt WebAssembly mit Ausnahmebehandlung. " +
          "Es läuft in Safari ab iPadOS 15.2 und in aktuellen Fassungen von Chrome, Edge und Firefox.", {done: true});
      restart.hidden = true;
      return;
    }
    say("Das Programm wird geladen …", {fraction: 0});
    const parameters = new URLSearchParams(location.search);
    const environment = {};
    if (parameters.has("statistik")) environment.BINAERPULSAR_STATISTICS = "1";
    try {
      await qtLoad({
        qt: {
          module: fetchProgram(),
          entryFunction: window.binaerpulsar_entry,
          containerElements: [screen],
          environment,
          onLoaded: () => {
            document.body.classList.add("running");
            if (!parameters.has("ohne-vorleser")) switchOnScreenReaderMirror();
          },
          onExit: (exit) => {
            if (exit.crashed)
              say(`Das Programm ist unerwartet abgebrochen (${exit.text ?? "ohne Meldung"}).`, {done: true});
            else
              say("Das Programm ist beendet.", {done: true});
            screen.replaceChildren();
            restart.focus();
          },
        },
      });
    } catch (error) {
      say(`Das Programm konnte nicht geladen werden (${error.message}). Bitte laden Sie die Seite neu.`, {done: true});
    }
  }

  // The browser may refuse the clipboard after the program has handed the chart over.
  const banner = document.getElementById("banner");
  document.getElementById("banner-close").addEventListener("click", () => { banner.hidden = true; });
  window.binaerpulsarClipboardRefused = (reason) => {
    document.getElementById("banner-text").textContent =
      `Der Browser hat das Diagramm nicht in die Zwischenablage gelassen (${reason}).`;
    banner.hidden = false;
  };

  // "ENDE" cannot close the browser's tab: the program says here that it has ended.
  window.binaerpulsarEnded = () => {
    say("Das Programm ist beendet.", {done: true});
    screen.replaceChildren();
    restart.focus();
  };

  if ("serviceWorker" in navigator && window.isSecureContext)
    navigator.serviceWorker.register("offline.js").catch(() => {});  // without it the page only needs the network
  start();
})();
