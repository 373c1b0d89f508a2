// The output region with its scroll-back: what the program writes appears there as it comes,
// and what the user types is shown where a console would echo it, as <kbd>. What it keeps of
// a long run follows the rule of keep.js; how much it draws at a time follows the run's
// state, which it is told through `follow` alone.
//
// Its first lines stand before the note of what is left out, and the rest after it. What
// arrives waits in a backlog, thinned by the same rule, and is drawn at once when the
// program waits or ends. While it writes on, a drawing comes at most every DRAW_MS and adds
// at most DRAW_LINES lines, the oldest queued; the rest waits for the next one, or is left
// out by then. After the note, lines stand in blocks of their own, a new one wherever a line
// begins, so that taking lines away at the front or adding them at the end lays out only the
// blocks touched. Both keep each drawing short in WebKit, which lays out all the text of a
// block anew when any of it changes, and needs some 50 ms for a thousand new lines: drawing
// them all at once held the page up for about 100 ms.
import { Backlog, fromLine } from './backlog.js';
import { keptLines, omittedNote } from './keep.js';

const DRAW_MS = 250;
const DRAW_LINES = 250;

export class ScrollBack {
  #region;
  #note;
  #backlog = new Backlog();
  #after = []; // {node, first, last, block} drawn after the note, oldest first
  #drawnAt = -Infinity;
  #drawing = null; // the timer of the next drawing
  #stuck = true; // whether the region follows the newest line
  #writing = false; // whether the program writes on, rather than waiting or being over

  constructor(region) {
    this.#region = region;
    this.#note = region.ownerDocument.createElement('span');
    this.#note.className = 'ausgelassen';
    region.addEventListener('scroll', () => {
      this.#stuck = region.scrollTop + region.clientHeight >= region.scrollHeight - 4;
    });
  }

  // The run's `state`: while the program works on what it was given, the region is busy,
  // and a screen reader waits for the lines that come; once the program waits for input,
  // or the run is over, they are drawn at once and read.
  follow(state) {
    this.#writing = state === 'working';
    this.#region.setAttribute('aria-busy', String(this.#writing));
    if (!this.#writing && this.#drawing !== null) this.#draw();
  }

  clear() {
    clearTimeout(this.#drawing);
    this.#drawing = null;
    this.#region.replaceChildren(this.#note);
    this.#note.textContent = '';
    this.#backlog = new Backlog();
    this.#after = [];
    this.#stuck = true;
  }

  // What the program wrote: pieces of text, each starting in its line `first`.
  show(pieces, written) {
    // When the first prompt was shown, counted from the start of loading (bench/run.sh).
    if (performance.getEntriesByName('erste Frage').length === 0) performance.mark('erste Frage');
    this.#backlog.heard(pieces, written);
    this.#drawLater();
  }

  echo(text) {
    this.#backlog.echoed(text);
    this.#draw();
  }

  #nodeOf({ text, typed }) {
    const document = this.#region.ownerDocument;
    if (!typed) return document.createTextNode(text);
    const echo = document.createElement('kbd');
    echo.textContent = text;
    return echo;
  }

  // Takes away what the rule now leaves out, and says how much that is.
  #thin() {
    const written = this.#backlog.written();
    const { tail } = keptLines(written);
    let gone = 0;
    while (gone < this.#after.length && this.#backlog.leftOut(this.#after[gone])) {
      const { node, block } = this.#after[gone];
      node.remove();
      if (!block.hasChildNodes()) block.remove();
      gone += 1;
    }
    if (gone > 0) this.#after = this.#after.slice(gone);
    const oldest = this.#after[0];
    if (oldest && oldest.first < tail && oldest.node.nodeType === oldest.node.TEXT_NODE) {
      oldest.node.data = fromLine(oldest.node.data, oldest.first, tail);
      oldest.first = tail;
    }
    this.#note.textContent = omittedNote(written);
  }

  // The block that a node drawn after the note goes into: the last one while its line goes
  // on, else a new one at the end of `later`.
  #blockAfterNote(later) {
    const newest = this.#after[this.#after.length - 1];
    if (newest && !newest.node.textContent.endsWith('\n')) return newest.block;
    const block = this.#region.ownerDocument.createElement('span');
    block.className = 'zeilen';
    later.appendChild(block);
    return block;
  }

  #draw() {
    clearTimeout(this.#drawing);
    this.#drawing = null;
    this.#drawnAt = performance.now();
    const { head } = keptLines(this.#backlog.written());
    const later = this.#region.ownerDocument.createDocumentFragment();
    // While the program writes on, the oldest lines; once it waits or has ended, all.
    for (const piece of this.#backlog.take(this.#writing ? DRAW_LINES : Infinity)) {
      const node = this.#nodeOf(piece);
      if (piece.last < head) {
        this.#region.insertBefore(node, this.#note);
      } else {
        const block = this.#blockAfterNote(later);
        block.appendChild(node);
        this.#after.push({ node, first: piece.first, last: piece.last, block });
      }
    }
    this.#region.appendChild(later);
    this.#thin();
    if (this.#stuck) this.#region.scrollTop = this.#region.scrollHeight;
    if (this.#backlog.pending()) this.#drawLater();
  }

  // The next drawing, DRAW_MS after the last one, unless one is due already.
  #drawLater() {
    if (this.#drawing !== null) return;
    this.#drawing = setTimeout(
      () => this.#draw(),
      Math.max(0, this.#drawnAt + DRAW_MS - performance.now()),
    );
  }
}
