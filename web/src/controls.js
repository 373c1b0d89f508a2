// The page's controls, each following the run's state for one concern of its own: which
// controls are open, what the status line and the alert region say, and where the focus
// goes; and what the input line, its keys and the buttons do to the run.
import { controlKey, endOfInput, enteredLine } from './input.js';
import { isRunning } from './run.js';

// The input line, its button, "Ende der Eingabe" and "Abbrechen" are open while a run goes;
// the link, once a run has begun.
function followOpenControls(elements, state) {
  const running = isRunning(state);
  for (const control of [elements.line, elements.send, elements.end, elements.cancel]) {
    control.disabled = !running;
  }
  elements.link.disabled = !(running || state === 'over');
}

// The status line says how a run ended.
function followStatus(elements, run, state) {
  elements.state.textContent = state === 'over' ? run.ending() : '';
}

// The alert region says why the page cannot run the program, or what the program wrote on
// standard error.
function followAlerts(elements, run, state) {
  if (state === 'failed') {
    // Said anew each time, so that a screen reader reads it again.
    elements.errors.textContent = '';
    setTimeout(() => {
      elements.errors.textContent = run.failure();
    }, 0);
  } else {
    elements.errors.textContent = run.errors();
  }
}

// The focus moves to the input line when a run begins, and to "Neu starten" once it is over.
function followFocus(elements, state, before) {
  const wasRunning = isRunning(before);
  if (isRunning(state) && !wasRunning) {
    elements.linkState.textContent = '';
    elements.line.focus();
  } else if (state === 'over' && wasRunning) {
    elements.restart.focus();
  }
}

export function followRun(elements, run) {
  run.onChange((state) => followOpenControls(elements, state));
  run.onChange((state) => followStatus(elements, run, state));
  run.onChange((state) => followAlerts(elements, run, state));
  run.onChange((state, before) => followFocus(elements, state, before));
}

// What the input line and the buttons do. `linkToRun()` puts the run into the page's address
// and gives that address.
export function wireInput(elements, run, linkToRun) {
  const { line } = elements;
  // Ctrl+D as at a console: what is typed goes without a line end; on an empty line it ends
  // the input.
  const endLine = () => {
    const text = endOfInput(line.value);
    line.value = '';
    if (text === null) run.endInput();
    else run.type(text);
    line.focus();
  };
  elements.form.addEventListener('submit', (event) => {
    event.preventDefault();
    const text = enteredLine(line.value);
    line.value = '';
    run.type(text);
  });
  line.addEventListener('keydown', (event) => {
    if (!event.ctrlKey) return;
    const action = controlKey(event.key, line.selectionStart !== line.selectionEnd);
    if (action === null) return;
    event.preventDefault();
    if (action === 'end') endLine();
    else elements.cancel.click();
  });
  elements.end.addEventListener('click', endLine);
  elements.cancel.addEventListener('click', () => run.finish('Abgebrochen.'));
  elements.link.addEventListener('click', () => {
    const address = linkToRun();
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
}
