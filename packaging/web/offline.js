// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page and the program in the browser after the first visit, so that it starts again
// without the network (in a classroom with a weak network, or from an iPad's home screen). Each build
// keeps its files under a name of its own; a new build replaces them on the next visit.
"use strict";

const BUILD = "binaerpulsar-@BUILD@";
const FILES = [@FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(BUILD).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("binaerpulsar-") && name !== BUILD)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The kept copy first: it is the build that this worker belongs to. Anything else goes to the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  const file = url.pathname === new URL("./", location).pathname ? new URL("./index.html", location).href : url.href.split("?")[0];
  event.respondWith(caches.open(BUILD).then((cache) => cache.match(file))
    .then((kept) => kept ?? fetch(event.request)));
});
