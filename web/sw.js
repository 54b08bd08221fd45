// The offline copy: every file of one version in one cache, served from it
// first. A new version installs beside the running one and takes over when
// the page asks (once its game has loaded every file); the old cache is then
// dropped, and the old worker, should it still answer a request, leaves it
// dropped.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "loomtrail-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" })))));
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") event.waitUntil(self.skipWaiting());
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("loomtrail-") && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // Replaced by a newer version: answer from the old cache while it lasts,
  // never open it (that would make it anew, beside the new version's).
  if (self.serviceWorker && self.serviceWorker.state === "redundant") {
    event.respondWith(caches.match(request, { cacheName: CACHE, ignoreSearch: true }).then((hit) => hit || fetch(request)));
    return;
  }
  // A file missing from the cache (the page drops a damaged copy) is fetched and kept again.
  const path = "./" + new URL(request.url).pathname.split("/").pop();
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request).then((response) => {
      if (response.ok && FILES.includes(path === "./" ? "./" : path.slice(2))) cache.put(request, response.clone());
      return response;
    }))));
});
