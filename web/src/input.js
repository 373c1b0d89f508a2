// How a key in the input line reaches the program, as at a console.

// What `key` with Ctrl pressed does in the input line: 'end' for Ctrl+D, 'cancel' for
// Ctrl+C where nothing is selected (with a selection it copies), else nothing.
export function controlKey(key, selected) {
  const pressed = key.toLowerCase();
  if (pressed === 'd') return 'end';
  if (pressed === 'c' && !selected) return 'cancel';
  return null;
}

// What Ctrl+D sends for the input line's `text`: the text without a line end, or, on an
// empty line, the end of the input (null).
export function endOfInput(text) {
  return text === '' ? null : text;
}

// What Enter sends for the input line's `text`: the line with its line end.
export function enteredLine(text) {
  return `${text}\n`;
}
