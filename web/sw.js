// The service worker: keeps every file of the game (the list and the
// version are written in by the build, web/site.py) in a cache of this
// version, so that the game plays offline once it was open, and answers the
// page from there. A new build has a new version: its worker fills a new
// cache and, once active, deletes the old ones.
'use strict';
const VERSION = '@VERSION@';
const FILES = ['@FILES@'];
const CACHE = 'pomstalka-' + VERSION;

self.addEventListener('install', event => {
  // Revalidated with the server, not taken from the browser's HTTP cache,
  // which could still hold the last build's files.
  event.waitUntil(caches.open(CACHE)
                    .then(cache => cache.addAll(FILES.map(f => new Request(f, {cache: 'no-cache'}))))
                    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
                    .then(keys => Promise.all(keys.filter(k => k.startsWith('pomstalka-') && k !== CACHE)
                                                  .map(k => caches.delete(k))))
                    .then(() => self.clients.claim()));
});

// The game's files from the cache (the page's address whatever its ?lang=),
// anything else from the network.
self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(CACHE)
                      .then(cache => cache.match(request, {ignoreSearch: true}))
                      .then(hit => hit || fetch(request)));
});
