// Keeps every file of the game, so it starts with no network once it has
// been opened. The network is asked first (a new build reaches the player at
// once); the kept copy answers when it cannot be reached.
"use strict";
const CACHE = "shiftpoint";
const FILES = [
  "./", "index.html", "shiftpoint-page.js", "shiftpoint.js", "shiftpoint.wasm",
  "manifest.webmanifest", "icon-192.png", "icon-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  // Only the game's own files; nothing else is ever asked for.
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())),
  );
});
