// The link to a calculation: what was typed, in the page's address after its '#', so that
// it reaches no server, and opening the address types it into a fresh run. A new version of
// the page that takes over a run is handed it the same way, with the text that waited in
// the input line.
const TYPED = 'eingabe';
const ENDED = 'ende';
const LINE = 'zeile';

// The address `address` with the run `typed` (and whether its input was ended, and the text
// `line` not yet sent) as its fragment.
export function linkTo(address, { typed, inputEnded = false, line = '' }) {
  const fragment = new URLSearchParams({ [TYPED]: typed });
  if (inputEnded) fragment.set(ENDED, 'ja');
  if (line) fragment.set(LINE, line);
  const linked = new URL(address);
  linked.hash = fragment.toString();
  return linked.href;
}

// The run that the fragment `hash` of an address names, or null where it names none.
export function linkedRun(hash) {
  const fragment = new URLSearchParams(hash.slice(1));
  if (!fragment.has(TYPED)) return null;
  return {
    typed: fragment.get(TYPED),
    inputEnded: fragment.has(ENDED),
    line: fragment.get(LINE) ?? '',
  };
}

// The address `address` without a fragment.
export function unlinked(address) {
  const plain = new URL(address);
  plain.hash = '';
  return plain.href;
}
