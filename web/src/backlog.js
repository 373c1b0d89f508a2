// What the output region has still to draw: the program's text and the echoes of what was
// typed, as pieces that each know the first and the last line of the run they touch, so
// that what the scroll-back leaves out can be dropped before it is ever drawn.
import { leftOut } from './keep.js';

// The number of line ends in `text`.
export function lineEnds(text) {
  let count = 0;
  for (let at = text.indexOf('\n'); at !== -1; at = text.indexOf('\n', at + 1)) count += 1;
  return count;
}

// `text` from the start of its line `line` on, where it starts in line `first`.
export function fromLine(text, first, line) {
  let cut = 0;
  for (let left = line - first; left > 0; left -= 1) cut = text.indexOf('\n', cut) + 1;
  return text.slice(cut);
}

// A piece is {text, typed, first, last}: the program's text (typed false) or an echo of
// what was typed, which belongs to the line it follows.
export class Backlog {
  #written = 0; // complete lines of the program's, as far as the page has heard
  // Whether the program's line under way has no line end yet: its first line too, empty.
  #lineOpen = true;
  #queued = []; // pieces not yet drawn, oldest first

  // The lines the program has completed so far.
  written() {
    return this.#written;
  }

  // Whether a piece waits to be drawn.
  pending() {
    return this.#queued.length > 0;
  }

  // What the program wrote: pieces of text, each starting in its line `first`, after which
  // `written` lines are complete.
  heard(pieces, written) {
    this.#written = written;
    for (const { first, text } of pieces) {
      const ends = lineEnds(text);
      this.#lineOpen = !text.endsWith('\n');
      this.#add({
        text,
        typed: false,
        first,
        last: this.#lineOpen ? first + ends : first + ends - 1,
      });
    }
  }

  // What was typed, where a console echoes it: on the program's open line, else after the
  // last line it ended.
  echoed(text) {
    const line = this.#lineOpen ? this.#written : this.#written - 1;
    this.#add({ text, typed: true, first: line, last: line });
  }

  // Whether `piece` is left out by now.
  leftOut(piece) {
    return leftOut(piece, this.#written);
  }

  #add(piece) {
    this.#queued.push(piece);
    let gone = 0;
    // Stryker disable next-line ConditionalExpression,EqualityOperator: the newest piece stays
    while (gone < this.#queued.length && this.leftOut(this.#queued[gone])) gone += 1;
    this.#queued.splice(0, gone);
  }

  // The oldest queued pieces that hold at most `room` lines, a piece of the program's cut
  // where they end (an echo is on one line). Without `room`, every queued piece.
  take(room = Infinity) {
    const taken = [];
    while (this.#queued.length > 0 && room > 0) {
      const piece = this.#queued[0];
      const lines = piece.last - piece.first + 1;
      if (lines <= room) {
        taken.push(this.#queued.shift());
        room -= lines;
      } else {
        const line = piece.first + room;
        const rest = fromLine(piece.text, piece.first, line);
        taken.push({
          ...piece,
          text: piece.text.slice(0, piece.text.length - rest.length),
          last: line - 1,
        });
        this.#queued[0] = { ...piece, text: rest, first: line };
        room = 0;
      }
    }
    return taken;
  }
}
