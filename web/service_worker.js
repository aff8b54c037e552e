// SPDX-License-Identifier: GPL-3.0-or-later

// Keeps the page's folder for offline use: on installation it caches the few files the page
// consists of (build_page.py writes their list and a version from their contents), answers from
// that cache, and drops the caches of earlier versions. The files are fetched from the server, past
// the browser's HTTP cache: a host that sends no Cache-Control lets that cache keep a file for
// hours, and a new version would be cached with its predecessor's files.

const version = "@VERSION@";
const files = /* @FILES@ */ [];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(version)
      .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: "reload" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(names.filter((name) => name !== version).map((name) => caches.delete(name))),
      )
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches
      .open(version)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(event.request)),
  );
});
