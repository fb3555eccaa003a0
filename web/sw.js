// The game's files, kept by the browser so that the game starts with no network once it has
// been opened. Each build has its own cache, named after a digest of its files (written in by
// the build); a new build served is a new copy of this script, which the browser installs beside
// the old one: it fetches the new files, takes over at once, and drops the old cache. The page
// that is running keeps the files it loaded; the next start uses the new ones.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "stiltstride-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Revalidated with the server, so a file of the old build kept by the HTTP cache is never
    // stored under the new build's name.
    await cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("stiltstride-") && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page itself, with or without its options (?level=2), is index.html.
  const key = request.mode === "navigate" ? new URL("index.html", self.location).href : url.href.split("?")[0];
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(key);
    if (kept) return kept;
    return fetch(request);
  })());
});
