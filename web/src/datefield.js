// The date field: open only where the program asks for a day, and a date picked there typed
// as the program reads it (dateline.js). Picked with the system's or the browser's picker, it
// goes at once; typed into the field key by key, where the browser reports every complete
// date on the way (0002, 0020, 0202, 2020), it goes with Enter.
import { DAY_PROMPT, dateLine } from './dateline.js';

export function wireDateField(elements, run) {
  const field = elements.date;
  let keyed = false; // whether the date is being typed key by key
  let refocus = false; // whether the field had the focus when it sent its date

  function send() {
    const line = dateLine(field.value);
    if (!line) return;
    field.value = '';
    keyed = false;
    refocus = field.ownerDocument.activeElement === field;
    run.type(line);
  }

  field.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      send();
    } else if (event.key !== 'Tab') {
      keyed = true;
    }
  });
  field.addEventListener('change', () => {
    if (!keyed) send();
  });
  field.addEventListener('blur', () => {
    keyed = false;
  });

  run.onChange((state) => {
    const asksForDay = state === 'waiting' && run.lastLine() === DAY_PROMPT;
    field.disabled = !asksForDay;
    if (state === 'waiting' && refocus) {
      // The field lost the focus while the program read the date it sent.
      (asksForDay ? field : elements.line).focus();
    }
    if (state !== 'working') refocus = false;
  });
}
