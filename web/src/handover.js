// How the program's bytes reach the page. A page opened from the disk may load scripts beside
// it but may not fetch a file, so the bytes come in a script of their own, tage-wasm.js, made
// at build time (packaging/embed_wasm.mjs), which hands them over in an event on the document.
// Stryker disable next-line StringLiteral: any name does that both sides share
const PROGRAM_EVENT = 'tage-programm';

// The text of tage-wasm.js for the program's bytes in base64.
export function programScript(base64) {
  return (
    // Stryker disable next-line StringLiteral: a comment of the script's
    '// tage.wasm, made at build time, handed over to the page (web/src/handover.js).\n' +
    `document.dispatchEvent(new CustomEvent('${PROGRAM_EVENT}', { detail: '${base64}' }));\n`
  );
}

// The bytes in base64, once tage-wasm.js has handed them over on `document`; rejected where it
// has not by the time the page's scripts have all run (DOMContentLoaded), as where it is
// missing or cut short. The page's script must run before it.
export function programBytes(document) {
  return new Promise((resolve, reject) => {
    document.addEventListener(PROGRAM_EVENT, (event) => resolve(event.detail));
    document.addEventListener('DOMContentLoaded', reject);
  });
}
