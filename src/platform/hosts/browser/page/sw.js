// The page's service worker: keeps a copy of the page's few files, under a
// name that carries the build's hash, for a visit with the network off. Every
// file is fetched from the network first (so a rebuilt page is whole at once,
// never an old script beside a new page) and taken from the copy only when the
// network fails. A new build's worker makes its own copy, takes over at once
// and drops the older ones. tools/web writes the build's hash into CACHE.
"use strict";

const CACHE = "sayings-@BUILD@";
const FILES = [
  "./", "index.html", "page.css", "page.js", "sayings.js", "sayings7.js", "about.html", "manifest.webmanifest",
  "icon.svg", "icon-32.png", "icon-180.png", "icon-192.png", "icon-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("sayings-") && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    try {
      return await fetch(request.url, { cache: "no-cache" });
    } catch {
      const cache = await caches.open(CACHE);
      return (await cache.match(request, { ignoreSearch: true })) ?? Response.error();
    }
  })());
});
