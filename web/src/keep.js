// What the scroll-back keeps of a long run, and the note that stands for what it leaves out.
// The rule is shared by the page's output region and the program's worker, which thins
// what it sends by it, so that the two cannot disagree.

// Once a run has written `written` complete lines, the output region keeps its first `head`
// lines and the lines from `tail` on, the last 1,000. The first lines stay whatever follows
// (`head` never moves), and a line once left out stays out (`tail` only grows). The worker
// is made from this function's text, so it refers to nothing outside itself.
export function keptLines(written) {
  const HEAD = 200;
  const TAIL = 1000;
  return { head: HEAD, tail: Math.max(HEAD, written - TAIL) };
}

// Whether the lines `first` to `last` of a run that has written `written` lines are all
// left out: none is among the first lines, and none among the last.
export function leftOut({ first, last }, written) {
  const { head, tail } = keptLines(written);
  return first >= head && last < tail;
}

// The line that stands where `written` lines leave some out, or '' where none is.
export function omittedNote(written) {
  const { head, tail } = keptLines(written);
  const omitted = tail - head;
  return omitted > 0 ? `… ${omitted.toLocaleString('de-DE')} Zeilen ausgelassen …\n` : '';
}
