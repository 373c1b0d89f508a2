// The run of the program: what it is doing, and everything that reaches its standard input.
// What the run is doing is known here alone; the page's controls, the link and the output
// region follow it through `onChange`. The program itself, and where its output and the
// echoes of what is typed are shown, come as arguments, so that the rules here need neither
// a browser nor a document.
//
// States: 'loading' while the program is compiled, 'failed' where it cannot be loaded or
// started (`failure()` says why), 'working' while it works on what it was given, 'waiting'
// while it waits for input, and 'over' once it has ended or was stopped (`ending()` says how).
const RECENT = 80; // characters, more than the program's longest prompt
export const REFUSED =
  'Das Programm konnte nicht gestartet werden: Der Browser hat seinen Web Worker abgelehnt ' +
  'oder nicht geladen, etwa wegen der Content-Security-Policy des Servers.';

// Whether a run is going in `state`.
export const isRunning = (state) => state === 'working' || state === 'waiting';

// A link's input as the user would have typed it: line by line, then what came without a
// line end, then the end of the input (null).
export function piecesOf({ typed, inputEnded }) {
  const pieces = typed.split(/(?<=\n)/).filter((piece) => piece !== '');
  return inputEnded ? [...pieces, null] : pieces;
}

export class Run {
  #startProgram;
  #output;
  #state = 'loading';
  #listeners = [];
  #failure = '';
  #ending = '';
  #errors = ''; // what the program wrote on standard error
  #compiled = null; // the program once compiled
  #wanted = null; // what to start once compiled: a link's run, or null for none
  #program = null; // the program running: {send(message), stop()}
  #typed = '';
  #inputEnded = false;
  #replay = []; // a link's pieces not yet typed, each when the program waits for input
  #recent = ''; // the end of what the program wrote, enough for its last line

  // `startProgram(compiled, heard)` starts the program and gives {send, stop}, or throws
  // where the browser refuses it; it reports through `heard(message)`. `output` shows what
  // the program writes and what is typed: {clear(), show(pieces, written), echo(text)}.
  constructor({ startProgram, output }) {
    this.#startProgram = startProgram;
    this.#output = output;
  }

  // `listener(state, before)` now, after every change, and whenever what the run says
  // changes.
  onChange(listener) {
    this.#listeners.push(listener);
    listener(this.#state, this.#state);
  }

  state() {
    return this.#state;
  }

  // Whether a run is going.
  running() {
    return isRunning(this.#state);
  }

  // Why the page cannot run the program.
  failure() {
    return this.#failure;
  }

  // How the last run ended.
  ending() {
    return this.#ending;
  }

  // What the program wrote on standard error.
  errors() {
    return this.#errors;
  }

  // The last line that the program wrote, ended or not, without its line end: where it
  // waits, the prompt it waits at.
  lastLine() {
    const text = this.#recent.endsWith('\n') ? this.#recent.slice(0, -1) : this.#recent;
    return text.slice(text.lastIndexOf('\n') + 1);
  }

  // The run so far as a link gives it: what was typed and what of a link still waits to be
  // typed, and whether the input was ended or is still to be.
  kept() {
    return {
      typed: this.#typed + this.#replay.join(''), // the end of the input (null) joins as ''
      inputEnded: this.#inputEnded || this.#replay.includes(null),
    };
  }

  // The program is compiled: the run that was asked for meanwhile starts.
  loaded(compiled) {
    this.#compiled = compiled;
    this.start(this.#wanted);
  }

  // The page cannot run the program: every later start says why again.
  fail(reason) {
    this.#failure = reason;
    this.#become('failed');
  }

  // A new run, typing `fromLink`'s input where given. Before the program is compiled, the
  // run starts once it is; where it cannot be run, the reason is given again.
  start(fromLink) {
    if (this.#state === 'failed') {
      this.#become('failed');
      return;
    }
    if (!this.#compiled) {
      this.#wanted = fromLink;
      return;
    }
    this.#stop();
    this.#output.clear();
    this.#typed = '';
    this.#inputEnded = false;
    this.#ending = '';
    this.#errors = '';
    this.#recent = '';
    this.#replay = fromLink ? piecesOf(fromLink) : [];
    let program = null;
    const heard = (message) => {
      if (program === this.#program) this.#heard(message);
    };
    try {
      program = this.#startProgram(this.#compiled, heard);
    } catch {
      this.fail(REFUSED);
      return;
    }
    this.#program = program;
    this.#become('working');
  }

  // `text` typed, as the program reads it: echoed, kept for the link, sent.
  type(text) {
    if (!this.running()) return;
    this.#output.echo(text);
    this.#typed += text;
    this.#program.send({ type: 'input', text });
    this.#become('working');
  }

  // The end of the input, as Ctrl+D at a console.
  endInput() {
    if (!this.running()) return;
    this.#inputEnded = true;
    this.#program.send({ type: 'end' });
    this.#become('working');
  }

  // Ends the run at once, saying `ending`.
  finish(ending) {
    if (!this.running()) return;
    this.#stop();
    this.#replay = [];
    this.#ending = ending;
    this.#become('over');
  }

  #stop() {
    if (this.#program) this.#program.stop();
    this.#program = null;
  }

  #become(state) {
    const before = this.#state;
    this.#state = state;
    for (const listener of this.#listeners) listener(state, before);
  }

  // A message of the program's: {type: 'output', pieces, written}, {type: 'error', text},
  // {type: 'waiting'}, {type: 'exit', code}, {type: 'crash', reason}, or {type: 'refused'}
  // where the browser would not start it after all.
  #heard(message) {
    if (message.type === 'output') {
      for (const { text } of message.pieces) {
        // Stryker disable next-line MethodExpression: the cuts bound only time and memory
        this.#recent = (this.#recent + text.slice(-RECENT)).slice(-RECENT);
      }
      this.#output.show(message.pieces, message.written);
    } else if (message.type === 'error') {
      this.#errors += message.text;
      this.#become(this.#state);
    } else if (message.type === 'waiting') {
      this.#become('waiting');
      this.#replayNext();
    } else if (message.type === 'exit') {
      this.finish(`Das Programm ist beendet (Status ${message.code}).`);
    } else if (message.type === 'crash') {
      this.finish(`Das Programm ist abgestürzt: ${message.reason}`);
    } else if (message.type === 'refused') {
      this.#stop();
      this.fail(REFUSED);
    }
  }

  #replayNext() {
    if (this.#replay.length === 0) return;
    const piece = this.#replay.shift();
    if (piece === null) this.endInput();
    else this.type(piece);
  }
}
