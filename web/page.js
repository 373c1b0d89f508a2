// The page's controls, wired to the run (run.js), the output region (scrollback.js) and the
// link (link.js): each control follows what the run is doing. Loaded last, it first makes
// sure that the page has every part it needs, and says which one it lacks.
'use strict';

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

// What the page cannot do without, and how to tell that it is there: each script defines
// one global, the browser offers the rest.
const NEEDED = [
  ['tage-wasm.js', () => typeof self.TAGE_WASM === 'string'],
  ['program.js', () => typeof programMain === 'function'],
  ['scrollback.js', () => typeof scrollBack === 'object'],
  ['link.js', () => typeof link === 'object'],
  ['run.js', () => typeof run === 'object'],
];
const BROWSER_NEEDS = [
  ['WebAssembly', () => typeof WebAssembly === 'object'],
  ['Web Worker', () => typeof Worker === 'function'],
];

// Why the page cannot run the program, or '' where it can.
function whatIsMissing() {
  const files = NEEDED.filter(([, there]) => !there()).map(([file]) => file);
  if (files.length > 0) {
    return (
      `Die Seite ist unvollständig: ${files.join(', ')} konnte nicht geladen werden. ` +
      'Laden Sie die Seite neu, oder packen Sie das ZIP noch einmal aus.'
    );
  }
  const features = BROWSER_NEEDS.filter(([, there]) => !there()).map(([feature]) => feature);
  if (features.length > 0) {
    return `Dieser Browser kann tage nicht ausführen: Ihm fehlt ${features.join(' und ')}.`;
  }
  return '';
}

// The controls as the run's state says: the input while the program runs, the date field
// while it waits, the link once a run has begun. The focus moves only when a run begins or
// ends. What the program said on standard error, or why it cannot be loaded, is in the
// alert region; how a run ended, in the status line.
function follow(state, before) {
  const running = run.running(state);
  for (const control of [elements.line, elements.send, elements.end, elements.cancel]) {
    control.disabled = !running;
  }
  elements.date.disabled = state !== 'waiting';
  elements.link.disabled = !(running || state === 'ended');
  scrollBack.busy(state === 'working');
  elements.state.textContent = state === 'ended' ? run.ending : '';
  if (state === 'failed') {
    // Said anew each time, so that a screen reader reads it again.
    elements.errors.textContent = '';
    setTimeout(() => {
      elements.errors.textContent = run.failure;
    }, 0);
  } else {
    elements.errors.textContent = run.errors;
  }
  const wasRunning = run.running(before);
  if (state === 'waiting' && datePicker.refocus) {
    // The field was closed while the program read the date it sent: the focus goes back.
    datePicker.refocus = false;
    elements.date.focus();
  }
  if (running && !wasRunning) {
    elements.linkState.textContent = '';
    elements.line.focus();
  } else if (state === 'ended' && wasRunning) {
    elements.restart.focus();
  }
}

// What a line of the input line or the date field sends: typed as at the console.
elements.form.addEventListener('submit', (event) => {
  event.preventDefault();
  const text = `${elements.line.value}\n`;
  elements.line.value = '';
  run.type(text);
});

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
elements.restart.addEventListener('click', () => {
  link.clear();
  run.start(null);
});
elements.link.addEventListener('click', () => {
  const address = link.of(run.typed, run.ended);
  link.set(address);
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
window.addEventListener('hashchange', () => {
  if (typeof run === 'object') run.start(link.read());
});

// The program's bytes come with the page (tage-wasm.js), so that it runs from a folder
// opened straight from the disk too, where the page may load nothing else.
(() => {
  const missing = whatIsMissing();
  if (typeof run !== 'object' || typeof scrollBack !== 'object') {
    // Without these the controls have nothing to follow: they stay disabled.
    elements.errors.textContent = missing;
    elements.restart.disabled = true;
    return;
  }
  run.onChange(follow);
  if (missing) {
    run.fail(missing);
    return;
  }
  run.start(link.read());
  run.load(self.TAGE_WASM);
})();
