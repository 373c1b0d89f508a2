// Starts the program in a Web Worker made from the worker's source (worker.js) and the
// scroll-back's rule, which it thins its output by, and reports what it says.
import { keptLines } from './keep.js';
import { programMain } from './worker.js';

// A starter of the program: `startProgram(compiled, heard)` starts the compiled program and
// gives {send(message), stop()}; it throws where the browser refuses its worker at once
// (Chromium, where a policy forbids it). `heard(message)` gets the worker's messages, and
// {type: 'crash', reason} where the program fails, or {type: 'refused'} where the worker
// could not be loaded or was refused on the way (Firefox).
export function programStarter() {
  // The worker's script, made once: a page opened from the disk may not load a worker from
  // a file beside it, only from a blob of its own.
  let workerUrl = null;
  return function startProgram(compiled, heard) {
    workerUrl ??= URL.createObjectURL(
      new Blob([`'use strict';\n(${programMain})(${keptLines});\n`], { type: 'text/javascript' }),
    );
    const worker = new Worker(workerUrl);
    worker.onmessage = (event) => heard(event.data);
    worker.onerror = (event) => {
      event.preventDefault();
      // An error in the program's run is an ErrorEvent with its message; a worker that could
      // not be loaded gives a plain event.
      if (event instanceof ErrorEvent && event.message) {
        heard({ type: 'crash', reason: event.message });
      } else {
        heard({ type: 'refused' });
      }
    };
    worker.postMessage({ type: 'start', module: compiled });
    return {
      send: (message) => worker.postMessage(message),
      stop: () => worker.terminate(),
    };
  };
}
