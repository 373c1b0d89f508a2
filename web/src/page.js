// The page: the output region, the run and the controls, wired together, and the program
// started once its bytes are there (handover.js). This is the one script the page loads,
// bundled with the modules it imports.
//
// Whatever the page needs and lacks is named in its alert region: tage-wasm.js missing or cut
// short, WebAssembly or Web Workers. Where this script itself is missing, the sentence that
// names it stands in the page from the start, shown by the style sheet after a while unless
// this script takes it away.
import { followRun, wireInput } from './controls.js';
import { wireDateField } from './datefield.js';
import { programBytes } from './handover.js';
import { offerUpdates } from './install.js';
import { linkTo, linkedRun, unlinked } from './link.js';
import { programStarter } from './program.js';
import { Run } from './run.js';
import { ScrollBack } from './scrollback.js';

function elementsOf(document) {
  const element = (id) => document.getElementById(id);
  return {
    errors: element('fehler'),
    incomplete: element('unvollstaendig'),
    missingFile: element('fehlende-datei'),
    state: element('zustand'),
    output: element('ausgabe'),
    line: element('eingabe'),
    form: element('eingabezeile'),
    send: element('senden'),
    date: element('datum'),
    end: element('ende'),
    cancel: element('abbrechen'),
    restart: element('neustart'),
    link: element('link'),
    linkState: element('link-zustand'),
  };
}

// The sentence that names a file the page lacks.
function missingFile(elements, file) {
  elements.missingFile.textContent = file;
  return elements.incomplete.textContent;
}

// Why this browser cannot run the program, or '' where it can.
function browserLacks(window) {
  const lacks = [
    ['WebAssembly', typeof window.WebAssembly === 'object'],
    ['Web Worker', typeof window.Worker === 'function'],
  ]
    .filter(([, there]) => !there)
    .map(([feature]) => feature);
  return lacks.length > 0
    ? `Dieser Browser kann tage nicht ausführen: Ihm fehlt ${lacks.join(' und ')}.`
    : '';
}

// The program compiled from its bytes in base64.
const compiled = (base64) =>
  WebAssembly.compile(Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)));

function main(document) {
  const window = document.defaultView;
  const { history, location } = window;
  const elements = elementsOf(document);
  // This script is here: the sentence that would have said otherwise goes.
  elements.incomplete.remove();
  elements.state.textContent = '';
  elements.state.classList.remove('bis-skript');

  const scrollBack = new ScrollBack(elements.output);
  const run = new Run({ startProgram: programStarter(), output: scrollBack });
  run.onChange((state) => scrollBack.follow(state));
  followRun(elements, run);
  wireDateField(elements, run);

  // The run so far in the page's address, to be made again from there: by the link's
  // button, and with the text of the input line when a new version takes over.
  const linkToRun = (line = '') => {
    const address = linkTo(location.href, { ...run.kept(), line });
    history.replaceState(null, '', address);
    return address;
  };
  // The run that the address names: its text not yet sent goes back into the input line,
  // and out of the address.
  const startFromAddress = () => {
    const linked = linkedRun(location.hash);
    if (linked?.line) {
      elements.line.value = linked.line;
      history.replaceState(null, '', linkTo(location.href, { ...linked, line: '' }));
    }
    run.start(linked);
  };
  wireInput(elements, run, () => linkToRun());
  elements.restart.addEventListener('click', () => {
    // A page that cannot run keeps the link it was opened with.
    if (run.state() !== 'failed' && location.hash) {
      history.replaceState(null, '', unlinked(location.href));
    }
    run.start(null);
  });
  // An address changed by hand to another calculation starts that one.
  window.addEventListener('hashchange', startFromAddress);
  offerUpdates(document, () => {
    const { typed, inputEnded } = run.kept();
    if (run.state() !== 'failed' && (typed || inputEnded || elements.line.value)) {
      linkToRun(elements.line.value);
    }
  });

  const lacks = browserLacks(window);
  if (lacks) {
    run.fail(lacks);
    return;
  }
  startFromAddress();
  programBytes(document).then(
    (base64) =>
      Promise.resolve(base64)
        .then(compiled)
        .then(
          (program) => run.loaded(program),
          (error) => run.fail(`Das Programm konnte nicht geladen werden: ${error}`),
        ),
    () => run.fail(missingFile(elements, 'tage-wasm.js')),
  );
}

main(document);
