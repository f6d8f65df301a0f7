// The offline copy of the game: every file of one build in one cache named by the
// build's content hash. A new build means a new service worker (its hash differs): it
// fills a new cache, takes over, and drops the old ones, so a page never mixes files of
// two builds. The build fills in VERSION and FILES.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'snowrider-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Past the browser's HTTP cache: the files must be this build's.
    await cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'})));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('snowrider-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    // The page's options live in its query (?test=1): the file is the same. Only this
    // build's cache answers; once a newer build took over, the network does.
    const hit = await caches.match(request, {ignoreSearch: true, cacheName: CACHE});
    return hit || fetch(request);
  })());
});
