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
// - Opening the page, at its folder's address or at index.html, with or without a query,
//   is answered with the one index.html of the cache. Hosts often redirect one address to
//   the other: the cache keeps a page's bytes, never the redirect, which Chromium refuses as
//   the answer to a navigation.
// - Every other request is answered from this version's cache, else from the network.
//
// The page's Content-Security-Policy (its meta element) does not govern this worker: a
// worker's policy is the one of the HTTP headers that sw.js itself is served with.
'use strict';
const OWN = 'tage-';
const CACHE = `${OWN}@WEB_CACHE_NAME@`;
const PAGE = 'index.html';
const FILES = ['@WEB_FILES@'];

// `response` as it would be without the redirect that led to it.
async function unredirected(response) {
  if (!response.redirected) return response;
  const { status, statusText, headers } = response;
  return new Response(await response.blob(), { status, statusText, headers });
}

async function install() {
  const cache = await caches.open(CACHE);
  await Promise.all(
    FILES.map(async (file) => {
      const response = await fetch(new Request(file, { cache: 'reload' }));
      if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
      await cache.put(file, await unredirected(response));
    }),
  );
}

self.addEventListener('install', (event) => {
  event.waitUntil(install());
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

// Whether `request` opens the page: its folder's address or index.html, whatever its query.
function opensPage(request) {
  if (request.mode !== 'navigate') return false;
  const folder = new URL(self.registration.scope).pathname;
  const { pathname } = new URL(request.url);
  return pathname === folder || pathname === `${folder}${PAGE}`;
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(opensPage(request) ? PAGE : request))
      .then((cached) => cached || fetch(request)),
  );
});
