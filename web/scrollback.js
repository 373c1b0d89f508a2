// The output region with its scroll-back: what the program writes appears there as it
// comes, and what the user types is shown where a console would echo it, as <kbd>. How much
// it draws at a time follows the run's state (run.js), which it asks and does not keep.
'use strict';

(() => {
  const tage = (globalThis[Symbol.for('tage')] ??= {});

  // The one rule of the scroll-back: once a run has written `written` lines, the output
  // region keeps its first `head` lines and the lines from `tail` on, the last 1,000; a line
  // between them says how many were left out. The worker's batches and the page both follow
  // it, so they cannot disagree. The first lines stay whatever follows (`head` never moves),
  // and a line once left out stays out (`tail` only grows). The worker is made from this
  // function's text, so it refers to nothing outside itself.
  tage.keptLines = function keptLines(written) {
    const HEAD = 200;
    const TAIL = 1000;
    return { head: HEAD, tail: Math.max(HEAD, written - TAIL) };
  };
  const { keptLines } = tage;

  const NOTE = (omitted) => `… ${omitted.toLocaleString('de-DE')} Zeilen ausgelassen …\n`;

  // The output region. Its first lines stand before the note, and the rest after it. Every
  // piece of text, and every echo, carries the first and the last line it touches, so that
  // what the rule leaves out can be taken away from the front; an echo belongs to the line it
  // follows. What arrives waits in a queue, thinned by the same rule, and is drawn at once
  // when the program waits or ends. While it writes on, a drawing comes at most every
  // DRAW_MS and adds at most DRAW_LINES lines, the oldest queued; the rest waits for the next
  // one, or is left out by then. After the note, lines stand in blocks of their own, a new
  // one wherever a line begins, so that taking lines away at the front or adding them at the
  // end lays out only the blocks touched. Both keep each drawing short in WebKit, which lays
  // out all the text of a block anew when any of it changes, and needs some 50 ms for a
  // thousand new lines: drawing them all at once held the page up for about 100 ms.
  tage.scrollBack = (() => {
    const DRAW_MS = 250;
    const DRAW_LINES = 250;
    const region = document.getElementById('ausgabe');
    const note = document.createElement('span');
    note.className = 'ausgelassen';
    let written = 0; // complete lines of the program's, as far as the page has heard
    let lineOpen = false; // whether the program's last line heard has no line end yet
    let queued = []; // {text, typed, first, last} not yet drawn, oldest first
    let after = []; // {node, first, last, block} drawn after the note, oldest first
    let drawnAt = -Infinity;
    let drawing = null; // the timer of the next drawing
    let stuck = true; // whether the region follows the newest line
    // Whether the program is writing on, rather than waiting or over.
    const writingOn = () => tage.run.state === 'working';

    region.addEventListener('scroll', () => {
      stuck = region.scrollTop + region.clientHeight >= region.scrollHeight - 4;
    });

    function lineEnds(text) {
      let count = 0;
      for (let at = text.indexOf('\n'); at !== -1; at = text.indexOf('\n', at + 1)) count += 1;
      return count;
    }

    // `text` from the start of its line `line` on, where it starts in line `first`.
    function fromLine(text, first, line) {
      let cut = 0;
      for (let left = line - first; left > 0; left -= 1) cut = text.indexOf('\n', cut) + 1;
      return text.slice(cut);
    }

    function leftOut({ first, last }) {
      const { head, tail } = keptLines(written);
      return first >= head && last < tail;
    }

    function nodeOf({ text, typed }) {
      if (!typed) return document.createTextNode(text);
      const echo = document.createElement('kbd');
      echo.textContent = text;
      return echo;
    }

    // Takes away what the rule now leaves out, and says how much that is.
    function thin() {
      const { head, tail } = keptLines(written);
      let gone = 0;
      while (gone < after.length && leftOut(after[gone])) {
        const { node, block } = after[gone];
        node.remove();
        if (!block.hasChildNodes()) block.remove();
        gone += 1;
      }
      if (gone > 0) after = after.slice(gone);
      const oldest = after[0];
      if (oldest && oldest.first < tail && oldest.node.nodeType === Node.TEXT_NODE) {
        oldest.node.data = fromLine(oldest.node.data, oldest.first, tail);
        oldest.first = tail;
      }
      note.textContent = tail > head ? NOTE(tail - head) : '';
    }

    // The block that a node drawn after the note goes into: the last one while its line goes
    // on, else a new one at the end of `later`.
    function blockAfterNote(later) {
      const newest = after[after.length - 1];
      if (newest && !newest.node.textContent.endsWith('\n')) return newest.block;
      const block = document.createElement('span');
      block.className = 'zeilen';
      later.appendChild(block);
      return block;
    }

    // The queued pieces to draw now: all of them once the program waits or has ended; while
    // it writes on, the oldest DRAW_LINES lines, a piece cut where they end.
    function takeQueued() {
      if (!writingOn()) return queued.splice(0);
      const taken = [];
      let room = DRAW_LINES;
      while (queued.length > 0 && room > 0) {
        const piece = queued[0];
        const lines = piece.last - piece.first + 1;
        if (lines <= room || piece.typed) {
          taken.push(queued.shift());
          room -= lines;
        } else {
          const line = piece.first + room;
          const rest = fromLine(piece.text, piece.first, line);
          const before = piece.text.slice(0, piece.text.length - rest.length);
          taken.push({ ...piece, text: before, last: line - 1 });
          queued[0] = { ...piece, text: rest, first: line };
          room = 0;
        }
      }
      return taken;
    }

    function draw() {
      clearTimeout(drawing);
      drawing = null;
      drawnAt = performance.now();
      const { head } = keptLines(written);
      const later = document.createDocumentFragment();
      for (const piece of takeQueued()) {
        const node = nodeOf(piece);
        if (piece.last < head) {
          region.insertBefore(node, note);
        } else {
          const block = blockAfterNote(later);
          block.appendChild(node);
          after.push({ node, first: piece.first, last: piece.last, block });
        }
      }
      region.appendChild(later);
      thin();
      if (stuck) region.scrollTop = region.scrollHeight;
      if (queued.length > 0) drawLater();
    }

    // The next drawing, DRAW_MS after the last one, unless one is due already.
    function drawLater() {
      if (drawing !== null) return;
      drawing = setTimeout(draw, Math.max(0, drawnAt + DRAW_MS - performance.now()));
    }

    function enqueue(piece) {
      queued.push(piece);
      let gone = 0;
      while (gone < queued.length && leftOut(queued[gone])) gone += 1;
      if (gone > 0) queued = queued.slice(gone);
      drawLater();
    }

    return {
      // The run's `state`: while the program works on what it was given, the region is busy,
      // and a screen reader waits for the lines that come; once the program waits for input,
      // or the run is over, they are drawn at once and read.
      follow(state) {
        const writing = state === 'working';
        region.setAttribute('aria-busy', String(writing));
        if (!writing && drawing !== null) draw();
      },

      clear() {
        clearTimeout(drawing);
        drawing = null;
        region.replaceChildren(note);
        note.textContent = '';
        written = 0;
        lineOpen = false;
        queued = [];
        after = [];
        stuck = true;
      },

      // What the program wrote: pieces of text, each starting in its line `first`.
      show(pieces, writtenNow) {
        written = writtenNow;
        for (const { first, text } of pieces) {
          const ends = lineEnds(text);
          lineOpen = !text.endsWith('\n');
          enqueue({ text, typed: false, first, last: lineOpen ? first + ends : first + ends - 1 });
        }
      },

      echo(text) {
        const line = lineOpen ? written : written - 1;
        enqueue({ text, typed: true, first: line, last: line });
        draw();
      },
    };
  })();
})();
