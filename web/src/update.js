// When the page offers a new version of itself. A new version, once the browser has
// installed it beside the one running, waits; the page offers it while it waits, and no
// longer once it has taken over from another window of the page or was given up. Only a
// page that a version controls already has one to replace.

// How often a page left open asks for a new version when it is shown again.
export const ASK_EVERY_MS = 60 * 60 * 1000;

export class UpdateOffer {
  #controlled;
  #waiting = null;

  constructor(controlled) {
    this.#controlled = controlled;
  }

  // The service worker `worker` has reached `state`; gives whether the page offers a new
  // version now.
  heard(worker, state) {
    if (!this.#controlled) return false;
    if (state === 'installed') this.#waiting = worker;
    else if (worker === this.#waiting) this.#waiting = null;
    return this.#waiting !== null;
  }

  // The version on offer, or null.
  waiting() {
    return this.#waiting;
  }
}

// Whether a page shown again (`visible`) at `now` asks for a new version, where it last
// asked at `askedAt`.
export function asksAgain(visible, now, askedAt) {
  return visible && now - askedAt >= ASK_EVERY_MS;
}
