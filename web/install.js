// The page as installed: once served over HTTP(S) it names its manifest, so that it can be
// installed to a home screen, and registers its service worker (sw.js), so that it works
// offline. A new version, once served, installs itself beside the one running and waits;
// the page says so, and its button puts the run so far into the page's address, lets the
// new version take over and loads it, where the run is made again from the address. A run
// in progress goes on until that press; without it, the new version is used from the next
// start on, once no window of the page is open any more. A page left open asks for a new
// version when it is shown again, at most once an hour.
//
// Loaded last, it also makes sure that page.js, which checks every other script, was there.
'use strict';

(() => {
  const tage = (globalThis[Symbol.for('tage')] ??= {});
  if (typeof tage.page?.keepRun !== 'function') {
    const errors = document.getElementById('fehler');
    errors.textContent = errors.dataset.unvollstaendig.replace('DATEI', 'page.js');
    document.getElementById('zustand').textContent = '';
  }
  if (!/^https?:$/.test(location.protocol)) return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.appendChild(manifest);
  if (!('serviceWorker' in navigator)) return;

  const notice = document.getElementById('neue-version');
  const button = document.getElementById('neue-version-laden');
  const HOUR_MS = 60 * 60 * 1000;
  let waiting = null;
  let switching = false;

  function offer(worker) {
    waiting = worker;
    notice.hidden = false;
  }

  button.addEventListener('click', () => {
    if (!waiting) return;
    tage.page?.keepRun();
    switching = true;
    button.disabled = true;
    waiting.postMessage('übernehmen');
  });
  // The new version controls the page once it has taken over: the page loads it.
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (switching) location.reload();
  });

  // A new version is offered while it waits, installed; once it has taken over (from another
  // window of the page) or was given up, there is nothing to offer here.
  function watch(worker) {
    if (!worker) return;
    const follow = () => {
      if (worker.state === 'installed') offer(worker);
      else if (worker === waiting) notice.hidden = true;
    };
    follow();
    worker.addEventListener('statechange', follow);
  }

  navigator.serviceWorker.register('sw.js').then(
    (registration) => {
      // Only a page that a version controls already has an older one to replace.
      if (!navigator.serviceWorker.controller) return;
      watch(registration.waiting);
      watch(registration.installing);
      registration.addEventListener('updatefound', () => watch(registration.installing));
      let askedAt = Date.now();
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState !== 'visible' || Date.now() - askedAt < HOUR_MS) return;
        askedAt = Date.now();
        registration.update().catch(() => {}); // offline: asked again later
      });
    },
    // Without it the page works as before, only not offline.
    () => {},
  );
})();
