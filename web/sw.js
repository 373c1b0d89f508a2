// The page's service worker, once it has been opened over HTTP(S): it keeps the page's
// files, so that the page works offline and can be installed to a home screen.
//
// - Its cache is named for the version and a hash of the page's files, made at build time:
//   any changed file makes a new cache, and so a new sw.js, which the browser takes for a
//   new version of the page.
// - Installing fetches every file past the browser's HTTP cache, so that a version's cache
//   holds that version's bytes and no other.
// - A new version waits until the page asks it to take over (its button "Neue Version
//   verwenden"), or until no window of the page is left.
// - Activating deletes only tage's own older caches: other applications of the same origin
//   keep theirs.
// - Every request is answered from this version's cache, else from the network.
'use strict';
const OWN = 'tage-';
const CACHE = `${OWN}@WEB_CACHE_NAME@`;
const FILES = ['./', '@WEB_FILES@'];

self.addEventListener('install', (event) => {
  const fresh = FILES.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(fresh)));
});

self.addEventListener('message', (event) => {
  if (event.data === 'übernehmen') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith(OWN) && name !== CACHE)
            .map((name) => caches.delete(name)),
        ),
      ),
  );
});

self.addEventListener('fetch', (event) => {
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(event.request))
      .then((cached) => cached || fetch(event.request)),
  );
});
