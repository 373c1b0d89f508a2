// The page as installed: once served over HTTP(S) it names its manifest, so that it can be
// installed to a home screen, and registers its service worker (sw.js), so that it works
// offline. A new version, once served, installs itself beside the one running and waits;
// the page says so (update.js), and its button hands the run so far to the new version
// (`keepRun`), lets it take over and loads it, where the run is made again. A run in
// progress goes on until that press; without it, the new version is used from the next
// start on, once no window of the page is open any more. A page left open asks for a new
// version when it is shown again, at most once an hour.
import { UpdateOffer, asksAgain } from './update.js';

export function offerUpdates(document, keepRun) {
  const { location, navigator } = document.defaultView;
  if (!/^https?:$/.test(location.protocol)) return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.appendChild(manifest);
  if (!('serviceWorker' in navigator)) return;

  const notice = document.getElementById('neue-version');
  const button = document.getElementById('neue-version-laden');
  let switching = false;

  navigator.serviceWorker.register('sw.js').then(
    (registration) => {
      const offer = new UpdateOffer(navigator.serviceWorker.controller !== null);
      const watch = (worker) => {
        if (!worker) return;
        const follow = () => {
          notice.hidden = !offer.heard(worker, worker.state);
        };
        follow();
        worker.addEventListener('statechange', follow);
      };
      button.addEventListener('click', () => {
        const waiting = offer.waiting();
        if (!waiting) return;
        keepRun();
        switching = true;
        button.disabled = true;
        waiting.postMessage('übernehmen');
      });
      watch(registration.waiting);
      watch(registration.installing);
      registration.addEventListener('updatefound', () => watch(registration.installing));
      let askedAt = Date.now();
      document.addEventListener('visibilitychange', () => {
        if (!asksAgain(document.visibilityState === 'visible', Date.now(), askedAt)) return;
        askedAt = Date.now();
        registration.update().catch(() => {}); // offline: asked again later
      });
    },
    // Without it the page works as before, only not offline.
    () => {},
  );
  // The new version controls the page once it has taken over: the page loads it.
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (switching) location.reload();
  });
}
