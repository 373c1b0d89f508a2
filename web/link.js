'use strict';

// The link to a calculation: what was typed, in the page's address after its '#', so that
// it reaches no server, and opening the address types it into a fresh run.
(globalThis[Symbol.for('tage')] ??= {}).link = {
  TYPED: 'eingabe',
  ENDED: 'ende',

  // The page's address with `typed` (and whether the input was ended) as its fragment.
  of(typed, inputEnded) {
    const fragment = new URLSearchParams({ [this.TYPED]: typed });
    if (inputEnded) fragment.set(this.ENDED, 'ja');
    const address = new URL(location.href);
    address.hash = fragment.toString();
    return address.href;
  },

  // What the page's address says was typed, or null where it says nothing.
  read() {
    const fragment = new URLSearchParams(location.hash.slice(1));
    if (!fragment.has(this.TYPED)) return null;
    return { typed: fragment.get(this.TYPED), inputEnded: fragment.has(this.ENDED) };
  },

  set(address) {
    history.replaceState(null, '', address);
  },

  clear() {
    const address = new URL(location.href);
    address.hash = '';
    if (address.href !== location.href) history.replaceState(null, '', address.href);
  },
};
