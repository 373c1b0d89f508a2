// The page's controls, wired to the run (run.js), the output region (scrollback.js) and the
// link (link.js): each follows what the run is doing.
//
// The page's scripts are classic scripts, which a page opened from the disk can load, in
// the order index.html names them. They reach each other through one namespace object,
// globalThis[Symbol.for('tage')]: a symbol, so that no element id and no other script's
// global can stand in for it or for a part in it. Loaded after the parts it needs, this one
// first makes sure that each is there, by what it calls of it, and names the file of any
// that is not; install.js, loaded after it, does the same for this one.
'use strict';

(() => {
  const tage = (globalThis[Symbol.for('tage')] ??= {});
  const elements = {
    errors: document.getElementById('fehler'),
    state: document.getElementById('zustand'),
    line: document.getElementById('eingabe'),
    form: document.getElementById('eingabezeile'),
    send: document.getElementById('senden'),
    date: document.getElementById('datum'),
    end: document.getElementById('ende'),
    cancel: document.getElementById('abbrechen'),
    restart: document.getElementById('neustart'),
    link: document.getElementById('link'),
    linkState: document.getElementById('link-zustand'),
  };

  // The prompt at which the program waits for a day: where a picked date fits.
  const DAY_PROMPT = 'Tag: ';

  // Whether `part` has each of the functions `names`.
  const offers = (part, ...names) =>
    typeof part === 'object' &&
    part !== null &&
    names.every((name) => typeof part[name] === 'function');
  // What the page calls of each part, by the file that brings it.
  const NEEDED = [
    ['tage-wasm.js', () => typeof tage.wasm === 'string'],
    ['program.js', () => typeof tage.programMain === 'function'],
    [
      'scrollback.js',
      () =>
        typeof tage.keptLines === 'function' &&
        offers(tage.scrollBack, 'follow', 'clear', 'show', 'echo'),
    ],
    ['link.js', () => offers(tage.link, 'of', 'read', 'set', 'clear')],
    [
      'run.js',
      () =>
        offers(
          tage.run,
          'onChange',
          'running',
          'lastLine',
          'load',
          'fail',
          'start',
          'type',
          'endInput',
          'finish',
        ),
    ],
  ];
  const BROWSER_NEEDS = [
    ['WebAssembly', () => typeof WebAssembly === 'object'],
    ['Web Worker', () => typeof Worker === 'function'],
  ];

  // Why the page cannot run the program, or '' where it can.
  function whatIsMissing() {
    const files = NEEDED.filter(([, there]) => !there()).map(([file]) => file);
    if (files.length > 0)
      return elements.errors.dataset.unvollstaendig.replace('DATEI', files.join(', '));
    const features = BROWSER_NEEDS.filter(([, there]) => !there()).map(([feature]) => feature);
    if (features.length > 0) {
      return `Dieser Browser kann tage nicht ausführen: Ihm fehlt ${features.join(' und ')}.`;
    }
    return '';
  }
  const missing = whatIsMissing();
  const { run, link } = tage;

  // A date picked in the date field is typed as one line "D M YYYY", in decimal without
  // leading zeros, which the program would read as octal. Picked with the system's or the
  // browser's picker, it goes at once; typed into the field key by key, where the browser
  // reports every complete date on the way (0002, 0020, 0202, 2020), it goes with Enter.
  const datePicker = {
    keyed: false,
    refocus: false, // whether the field had the focus when it sent its date

    // The field's value, "YYYY-MM-DD", as the program's line, or '' where none is complete.
    line() {
      const parts = /^(\d{4,})-(\d{2})-(\d{2})$/.exec(elements.date.value);
      if (!parts) return '';
      const [year, month, day] = parts.slice(1).map(Number);
      return `${day} ${month} ${year}\n`;
    },

    send() {
      const line = this.line();
      if (!line) return;
      elements.date.value = '';
      this.keyed = false;
      this.refocus = document.activeElement === elements.date;
      run.type(line);
    },
  };

  // The controls as the run's state says: the input while the program runs, the date field
  // while it waits for a day, the link once a run has begun. The focus moves when a run
  // begins or is over, and back to where a date was picked once the program waits again.
  // What the program said on standard error, or why it cannot be loaded, is in the alert
  // region; how a run ended, in the status line.
  function follow(state, before) {
    const running = run.running(state);
    for (const control of [elements.line, elements.send, elements.end, elements.cancel]) {
      control.disabled = !running;
    }
    const asksForDay = state === 'waiting' && run.lastLine() === DAY_PROMPT;
    elements.date.disabled = !asksForDay;
    elements.link.disabled = !(running || state === 'over');
    elements.state.textContent = state === 'over' ? run.ending : '';
    if (state === 'failed') {
      // Said anew each time, so that a screen reader reads it again.
      elements.errors.textContent = '';
      setTimeout(() => {
        elements.errors.textContent = run.failure;
      }, 0);
    } else {
      elements.errors.textContent = run.errors;
    }
    if (state === 'waiting' && datePicker.refocus) {
      // The field lost the focus while the program read the date it sent.
      (asksForDay ? elements.date : elements.line).focus();
    }
    if (state !== 'working') datePicker.refocus = false;
    const wasRunning = run.running(before);
    if (running && !wasRunning) {
      elements.linkState.textContent = '';
      elements.line.focus();
    } else if (state === 'over' && wasRunning) {
      elements.restart.focus();
    }
  }

  // The run so far in the page's address, to be made again from there: by the link's
  // button, and before a new version of the page takes over (install.js).
  function keepRunInAddress() {
    const address = link.of(run.typed, run.inputEnded);
    link.set(address);
    return address;
  }

  // Ctrl+D as at a console: what is typed goes without a line end; on an empty line it ends
  // the input.
  function endOfInput() {
    if (elements.line.value) {
      run.type(elements.line.value);
      elements.line.value = '';
    } else {
      run.endInput();
    }
    elements.line.focus();
  }

  function wire() {
    // What a line of the input line sends: typed as at the console.
    elements.form.addEventListener('submit', (event) => {
      event.preventDefault();
      const text = `${elements.line.value}\n`;
      elements.line.value = '';
      run.type(text);
    });
    elements.line.addEventListener('keydown', (event) => {
      const key = event.key.toLowerCase();
      if (event.ctrlKey && key === 'd') {
        event.preventDefault();
        endOfInput();
      } else if (
        event.ctrlKey &&
        key === 'c' &&
        elements.line.selectionStart === elements.line.selectionEnd
      ) {
        event.preventDefault();
        elements.cancel.click();
      }
    });
    elements.date.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') {
        event.preventDefault();
        datePicker.send();
      } else if (event.key !== 'Tab') {
        datePicker.keyed = true;
      }
    });
    elements.date.addEventListener('change', () => {
      if (!datePicker.keyed) datePicker.send();
    });
    elements.date.addEventListener('blur', () => {
      datePicker.keyed = false;
    });
    elements.end.addEventListener('click', endOfInput);
    elements.cancel.addEventListener('click', () => run.finish('Abgebrochen.'));
    elements.link.addEventListener('click', () => {
      const address = keepRunInAddress();
      const said = 'Der Link zu dieser Rechnung steht in der Adresszeile';
      elements.linkState.textContent = `${said}.`;
      if (!navigator.clipboard) return;
      navigator.clipboard.writeText(address).then(
        () => {
          elements.linkState.textContent = `${said} und ist kopiert.`;
        },
        () => {},
      );
    });
    // An address changed by hand to another calculation starts that one.
    window.addEventListener('hashchange', () => run.start(link.read()));
  }

  // For install.js: that this script is here, and how a run is kept when a new version
  // of the page takes over, to be replayed there.
  tage.page = {
    keepRun() {
      if (!missing && (run.typed || run.inputEnded)) keepRunInAddress();
    },
  };
  if (!offers(run, 'onChange', 'fail') || !offers(tage.scrollBack, 'follow')) {
    // Without these the controls have nothing to follow: they stay disabled.
    elements.errors.textContent = missing;
    elements.restart.disabled = true;
    return;
  }
  run.onChange((state) => tage.scrollBack.follow(state));
  run.onChange(follow);
  if (missing) {
    // "Neu starten" says again why.
    elements.restart.addEventListener('click', () => run.fail(missing));
    run.fail(missing);
    return;
  }
  wire();
  elements.restart.addEventListener('click', () => {
    link.clear();
    run.start(null);
  });
  // The program's bytes come with the page (tage-wasm.js), so that it runs from a folder
  // opened straight from the disk too, where the page may load nothing else.
  run.start(link.read());
  run.load(tage.wasm);
})();
