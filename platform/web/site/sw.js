// The offline copy: every file of this build goes into one cache named after
// the build on install (all of them or none), and is served from it. A new
// build's worker waits until no page of the old one is open, then drops the
// old cache, so a page never mixes files of two builds.
"use strict";
const BUILD = "@BUILD@";
const FILES = @FILES@;
const CACHE = "vesk-" + BUILD;

self.addEventListener("install", (event) => {
  // From the browser's HTTP cache where it holds the file (asked again of the
  // server, which answers "not modified"), so the first visit downloads once.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((n) => n.startsWith("vesk-") && n !== CACHE).map((n) => caches.delete(n)))));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request.mode === "navigate" ? "./" : request, { ignoreSearch: true })
      .then((hit) => hit || fetch(request))));
});
