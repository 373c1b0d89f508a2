// Writes the bytes of a WebAssembly program into the script that hands them to the page
// (web/src/handover.js), as base64.
//
//   node embed_wasm.mjs PROGRAM.wasm OUTPUT.js
import fs from 'node:fs';
import { programScript } from '../web/src/handover.js';

const [program, output] = process.argv.slice(2);
fs.writeFileSync(output, programScript(fs.readFileSync(program).toString('base64')));
