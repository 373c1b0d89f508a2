// The run of the program: its worker, made from program.js, and everything that reaches its
// standard input. What the run is doing is known here alone, as `run.state`; the controls,
// the link and the output region follow it through `run.onChange` (page.js). What the
// program writes and what is typed go to the output region (scrollback.js) as they come.
'use strict';

(() => {
  const tage = (globalThis[Symbol.for('tage')] ??= {});
  const RECENT = 80; // characters, more than the program's longest prompt
  const REFUSED =
    'Das Programm konnte nicht gestartet werden: Der Browser hat seinen Web Worker abgelehnt ' +
    'oder nicht geladen, etwa wegen der Content-Security-Policy des Servers.';

  const run = {
    // 'loading' while the program is compiled, 'failed' where it cannot be loaded or started
    // (`failure` says why), 'working' while it works on what it was given, 'waiting' while it
    // waits for input, and 'over' once it has ended or was stopped.
    state: 'loading',
    failure: '',
    ending: '', // how the last run ended, for the status line
    errors: '', // what the program wrote on standard error
    listeners: [],
    compiled: null, // the program's module once compiled
    wanted: null, // what to start once compiled: a link's input, or null for none
    worker: null,
    workerUrl: null,
    // What was typed, for the link, and whether the input was ended; a link's lines wait in
    // `replay` and are typed one at a time, whenever the program waits for input.
    typed: '',
    inputEnded: false,
    replay: [],
    recent: '', // the end of what the program wrote, enough for its last line

    // `listener(state, before)` after every change, and whenever what the run says changes.
    onChange(listener) {
      this.listeners.push(listener);
      listener(this.state, this.state);
    },

    become(state) {
      const before = this.state;
      this.state = state;
      for (const listener of this.listeners) listener(state, before);
    },

    // The last line that the program wrote, ended or not, without its line end: where it
    // waits, the prompt it waits at.
    lastLine() {
      const text = this.recent.endsWith('\n') ? this.recent.slice(0, -1) : this.recent;
      return text.slice(text.lastIndexOf('\n') + 1);
    },

    // Whether a run is going in `state`, the run's own unless another is given.
    running(state = this.state) {
      return state === 'working' || state === 'waiting';
    },

    // The program's bytes, given in base64, compiled once; then the run that was asked for
    // meanwhile starts.
    load(base64) {
      Promise.resolve()
        .then(() => WebAssembly.compile(Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))))
        .then(
          (module) => {
            this.compiled = module;
            this.start(this.wanted);
          },
          (error) => this.fail(`Das Programm konnte nicht geladen werden: ${error}`),
        );
    },

    // The page cannot run the program: every later start says why again.
    fail(reason) {
      this.failure = reason;
      this.become('failed');
    },

    // A new run, typing `fromLink`'s input where given. Before the program is compiled, the
    // run starts once it is; where it cannot be loaded, the reason is given again.
    start(fromLink) {
      if (this.state === 'failed') {
        this.become('failed');
        return;
      }
      if (!this.compiled) {
        this.wanted = fromLink;
        return;
      }
      if (this.worker) this.worker.terminate();
      tage.scrollBack.clear();
      this.typed = '';
      this.inputEnded = false;
      this.ending = '';
      this.errors = '';
      this.recent = '';
      this.replay = fromLink ? this.piecesOf(fromLink) : [];
      this.workerUrl ??= URL.createObjectURL(
        new Blob([`'use strict';\n(${tage.programMain})(${tage.keptLines});\n`], {
          type: 'text/javascript',
        }),
      );
      try {
        this.worker = new Worker(this.workerUrl);
      } catch {
        // Refused at once (Chromium, where a policy forbids it).
        this.worker = null;
        this.fail(REFUSED);
        return;
      }
      this.worker.onmessage = (event) => this.heard(event.data);
      this.worker.onerror = (event) => {
        event.preventDefault();
        // A worker that could not be loaded, or was refused on the way (Firefox), gives a
        // plain event; an error in the program's run an ErrorEvent with its message.
        if (event instanceof ErrorEvent && event.message) {
          this.finish(`Das Programm ist abgestürzt: ${event.message}`);
        } else {
          this.worker.terminate();
          this.worker = null;
          this.fail(REFUSED);
        }
      };
      this.worker.postMessage({ type: 'start', module: this.compiled });
      this.become('working');
    },

    // A link's input as the user would have typed it: line by line, then what came without a
    // line end, then the end of the input.
    piecesOf({ typed, inputEnded }) {
      const pieces = typed.split(/(?<=\n)/).filter((piece) => piece !== '');
      return inputEnded ? [...pieces, null] : pieces;
    },

    heard(message) {
      if (message.type === 'output') {
        // When the first prompt was shown, counted from the start of loading (bench/run.sh).
        if (performance.getEntriesByName('erste Frage').length === 0)
          performance.mark('erste Frage');
        for (const { text } of message.pieces) {
          this.recent = (this.recent + text.slice(-RECENT)).slice(-RECENT);
        }
        tage.scrollBack.show(message.pieces, message.written);
      } else if (message.type === 'error') {
        this.errors += message.text;
        this.become(this.state);
      } else if (message.type === 'waiting') {
        this.become('waiting');
        if (this.replay.length > 0) {
          const piece = this.replay.shift();
          if (piece === null) this.endInput();
          else this.type(piece);
        }
      } else if (message.type === 'exit') {
        this.finish(`Das Programm ist beendet (Status ${message.code}).`);
      } else if (message.type === 'crash') {
        this.finish(`Das Programm ist abgestürzt: ${message.reason}`);
      }
    },

    type(text) {
      if (!this.running()) return;
      tage.scrollBack.echo(text);
      this.typed += text;
      this.worker.postMessage({ type: 'input', text });
      this.become('working');
    },

    endInput() {
      if (!this.running()) return;
      this.inputEnded = true;
      this.worker.postMessage({ type: 'end' });
      this.become('working');
    },

    finish(ending) {
      if (!this.running()) return;
      this.worker.terminate();
      this.worker = null;
      this.replay = [];
      this.ending = ending;
      this.become('over');
    },
  };
  tage.run = run;
})();
