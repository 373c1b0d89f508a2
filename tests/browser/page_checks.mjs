// The checks of the page, the same in every browser engine (engines.mjs drives each one).
// Each returns true where it passed, and says what it found either way.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { programScript } from '../../web/src/handover.js';

const FIRST_PROMPT = 'Geben Sie das erste Datum';
const ENDED = 'Das Programm ist beendet';
const CRASHED = 'Das Programm ist abgestürzt: ';
const NOT_LOADED = 'Das Programm konnte nicht geladen werden: ';

// Runs in the page: waits until the element `id` shows `text` (the output region without
// the echoes of what was typed, any other element without what the style sheet hides) and
// gives what it shows; for no `text`, until the program waits for input or has ended.
function pageWaitFor(id, text, milliseconds) {
  const shown = () => {
    const element = document.getElementById(id);
    const hidden = [...element.querySelectorAll('*')].map((node) =>
      id === 'ausgabe' ? node.matches('kbd') : getComputedStyle(node).visibility === 'hidden',
    );
    const copy = element.cloneNode(true);
    [...copy.querySelectorAll('*')].forEach((node, at) => hidden[at] && node.remove());
    return copy.textContent;
  };
  const idle = () => document.getElementById('ausgabe').getAttribute('aria-busy') === 'false';
  return new Promise((resolve, reject) => {
    const deadline = performance.now() + milliseconds;
    const look = () => {
      const seen = shown();
      if (text === null ? idle() : seen.includes(text)) resolve(seen);
      else if (performance.now() > deadline) {
        const awaited = text === null ? 'the program to wait' : `"${text}" in #${id}`;
        reject(new Error(`waited ${milliseconds} ms in vain for ${awaited}: ${seen.slice(-200)}`));
      } else setTimeout(look, 5);
    };
    look();
  });
}

function waitFor(session, id, text, milliseconds = 30000) {
  return session.run(pageWaitFor, id, text, milliseconds);
}

const waitIdle = (session) => waitFor(session, 'ausgabe', null);

async function openPage(session, url) {
  await session.open(url);
  await waitFor(session, 'ausgabe', FIRST_PROMPT);
  await waitIdle(session);
}

// Puts `text` into the input line as typed and presses `key`, then waits until the program
// waits again or has ended (unless `busy`, for a run that goes on); false once the program
// has ended and takes no more input.
async function typeLine(session, text, key, { busy = false } = {}) {
  const open = await session.run((value) => {
    const line = document.getElementById('eingabe');
    if (line.disabled) return false;
    line.value = value;
    return true;
  }, text);
  if (!open) return false;
  await session.press('#eingabe', key);
  if (!busy) await waitIdle(session);
  return true;
}

// The lines of a transcript's input as a user would type them, and the rest after the last
// line end, which goes with Ctrl+D.
function typedLines(bytes) {
  let text;
  if (bytes[0] === 0xff && bytes[1] === 0xfe) text = bytes.subarray(2).toString('utf16le');
  else if (bytes[0] === 0xfe && bytes[1] === 0xff)
    text = Buffer.from(bytes.subarray(2)).swap16().toString('utf16le');
  else text = new TextDecoder().decode(bytes);
  const lines = text.split('\n');
  return { lines, unfinished: lines.pop() };
}

// Types a transcript's input; false where Ctrl+D left the text it sent in the input line.
async function typeTranscript(session, input) {
  const { lines, unfinished } = typedLines(input);
  for (const text of lines) {
    if (!(await typeLine(session, text, 'Enter'))) break;
  }
  let emptied = true;
  if (unfinished && (await typeLine(session, unfinished, 'Control+d')))
    emptied = await session.run(() => document.getElementById('eingabe').value === '');
  await typeLine(session, '', 'Control+d');
  return emptied;
}

// Changes the page's address to `hash` as by hand, once the page has heard of it.
const changeHash = (session, hash) =>
  session.run(
    (to) =>
      new Promise((resolve) => {
        addEventListener('hashchange', resolve, { once: true });
        location.hash = to;
      }).then(() => true),
    hash,
  );

const focused = (session) => session.run(() => document.activeElement?.id);

// Every transcript typed line by line gives exactly its output, with every line typed
// echoed; the link made after it, opened anew or put into the address by hand, gives it
// again. The input line has the focus at the start and after "Neu starten".
export async function checkTranscripts(session, pageUrl, transcripts) {
  const names = fs
    .readdirSync(transcripts)
    .filter((name) => name.endsWith('.in'))
    .sort();
  const failed = [];
  for (const name of names) {
    const input = fs.readFileSync(path.join(transcripts, name));
    const expected = fs.readFileSync(path.join(transcripts, name.replace(/\.in$/, '.out')), 'utf8');
    await openPage(session, pageUrl);
    if ((await focused(session)) !== 'eingabe') failed.push(`${name}: no focus on the input line`);
    if (!(await typeTranscript(session, input))) failed.push(`${name}: Ctrl+D left its text`);
    const typed = await endedRun(session);
    const linked = await linkedRun(session, typed.address);
    const echoed = new URLSearchParams(new URL(typed.address).hash.slice(1)).get('eingabe');
    if (typed.echoes !== echoed) failed.push(`${name}: echoed ${JSON.stringify(typed.echoes)}`);
    // The address changed by hand, to another run and back, in the page of its link.
    await changeHash(session, `#${new URLSearchParams({ eingabe: 'x\n' })}`);
    await waitIdle(session);
    const hopped = await session.run(() => document.querySelector('#ausgabe kbd')?.textContent);
    if (hopped !== 'x\n') failed.push(`${name}: an address changed by hand shows no new run`);
    await changeHash(session, new URL(typed.address).hash);
    const changed = await endedRun(session);
    for (const [how, shown] of [
      ['typed', typed.plain],
      ['from its link', linked.plain],
      ['from an address changed by hand', changed.plain],
    ]) {
      if (shown !== expected) {
        failed.push(`${name} ${how}`);
        console.log(`${name} ${how}: the page shows\n${shown}`);
      }
    }
  }
  // "Neu starten" begins an empty run and takes the calculation out of the address, and out
  // of the next link.
  await session.click('#neustart');
  await waitIdle(session);
  const restarted = await session.run(() => [
    location.hash,
    document.getElementById('ausgabe').textContent,
    document.activeElement?.id,
  ]);
  await session.click('#link');
  const linkAfter = await session.run(() => location.hash);
  const emptied =
    restarted[0] === '' &&
    restarted[1].endsWith('Tag: \n') &&
    !restarted[1].includes('Monat') &&
    restarted[2] === 'eingabe' &&
    linkAfter === '#eingabe=';
  console.log(
    `transcripts: ${names.length} typed, from their links and from the address, ` +
      `${failed.length ? `failed: ${failed.join(', ')}` : 'all as at the console'}; Neu starten ` +
      (emptied
        ? 'empties the run, the address and the next link, and gives the input line the focus'
        : `leaves ${JSON.stringify([...restarted, linkAfter])}`),
  );
  return failed.length === 0 && emptied;
}

// Runs in the page: picks `date` ("YYYY-MM-DD") in the date field as a picker does, once
// the program waits for a day.
function pagePick(date) {
  const field = document.getElementById('datum');
  if (field.disabled) return false;
  field.focus();
  field.value = date;
  field.dispatchEvent(new Event('input', { bubbles: true }));
  field.dispatchEvent(new Event('change', { bubbles: true }));
  return true;
}

// The run that just ended: what the output region shows without the echoes of what was
// typed and with them, and the link made to it.
async function endedRun(session) {
  await waitFor(session, 'zustand', ENDED).catch(async (error) => {
    // Why not: what the alert region and the output region say.
    const [alert, output] = await session.run(() =>
      ['fehler', 'ausgabe'].map((id) => document.getElementById(id).textContent.slice(-300)),
    );
    throw new Error(
      `${error.message}; alert ${JSON.stringify(alert)}, output ${JSON.stringify(output)}`,
    );
  });
  const plain = await waitFor(session, 'ausgabe', '');
  await session.click('#link');
  const [full, echoes, address] = await session.run(() => [
    document.getElementById('ausgabe').textContent,
    [...document.querySelectorAll('#ausgabe kbd')].map((echo) => echo.textContent).join(''),
    location.href,
  ]);
  return { plain, full, echoes, address };
}

// The run that the link `address` makes, opened anew.
async function linkedRun(session, address) {
  await session.open('about:blank');
  await session.open(address);
  return endedRun(session);
}

// Types `keys` (DDMMYYYY) into the date field key by key, then Enter, once the field holds
// that date.
async function keyDate(session, keys) {
  if (await session.run(() => document.getElementById('datum').disabled)) return false;
  await session.keys('#datum', keys);
  const date = `${keys.slice(4)}-${keys.slice(2, 4)}-${keys.slice(0, 2)}`;
  const held = await session.run(() => document.getElementById('datum').value);
  if (held !== date) throw new Error(`the date field holds ${JSON.stringify(held)} after ${keys}`);
  await session.press('#datum', 'Enter');
  return true;
}

// The date field is open only where the program asks for a day (not at "Monat:" and "Jahr:"),
// and a date picked before the run is over, with the program working on, leaves the focus
// to the run's state: after "Neu starten" it is in the input line.
async function checkDateFieldAsked(session, pageUrl) {
  await openPage(session, pageUrl);
  const open = [];
  for (const line of ['1', '3', '2020']) {
    await typeLine(session, line, 'Enter');
    open.push(await session.run(() => !document.getElementById('datum').disabled));
  }
  await openPage(session, pageUrl);
  await typeLine(session, '1 1 -1000000000', 'Enter');
  await session.run(pagePick, '2020-01-01');
  await session.click('#abbrechen');
  await waitFor(session, 'zustand', 'Abgebrochen.');
  await session.click('#neustart');
  await waitIdle(session);
  const focus = await focused(session);
  const ok = open.join() === 'false,false,true' && focus === 'eingabe';
  console.log(
    `date field open at Monat:, Jahr:, the next Tag:: ${open.join(', ')}; ` +
      `after a picked date, Abbrechen and Neu starten the focus is on ${focus}`,
  );
  return ok;
}

// A run whose dates are picked, or typed into the date field key by key, then ended as the
// transcripts end, and what its link shows when opened anew.
async function pickedRun(session, pageUrl, dates, keyed) {
  await openPage(session, pageUrl);
  for (const date of dates) {
    const taken = keyed ? await keyDate(session, date) : await session.run(pagePick, date);
    if (!taken) throw new Error(`the date field took no ${date}`);
    await waitIdle(session);
  }
  await typeLine(session, 'x', 'Enter');
  const picked = await endedRun(session);
  picked.linked = (await linkedRun(session, picked.address)).full;
  return picked;
}

// Dates picked in the date field are typed as "D M YYYY": the guide's example gives its
// transcript's output, 08 and 09 are not read as octal but as typed without the zero, a
// date typed key by key goes with Enter, and the link after picking makes the same run
// again. The field takes a date only where the program asks for a day; a date that was
// picked before the run was over leaves the focus where "Neu starten" puts it.
export async function checkPickedDates(session, pageUrl, transcripts) {
  const rows = [
    // what is picked, or keyed in (day, month and year as the German date field has them),
    // and what gives the same: a transcript's output, or lines typed
    { picked: ['1999-06-15', '2003-02-20'], transcript: 'distant_years' },
    { picked: ['2020-09-08', '2021-08-09'], typed: ['8 9 2020', '9 8 2021'] },
    { keyed: ['08092020', '09082021'], typed: ['8 9 2020', '9 8 2021'] },
  ];
  let ok = await checkDateFieldAsked(session, pageUrl);
  for (const row of rows) {
    if (row.keyed && !session.typesDates) {
      console.log(
        `keyed in ${row.keyed.join(' and ')}: left out, as this engine's date field takes no keys`,
      );
      continue;
    }
    const picked = await pickedRun(session, pageUrl, row.picked || row.keyed, Boolean(row.keyed));
    let same;
    if (row.transcript) {
      const expected = path.join(transcripts, `${row.transcript}.out`);
      same = picked.plain === fs.readFileSync(expected, 'utf8');
    } else {
      await openPage(session, pageUrl);
      for (const line of [...row.typed, 'x']) await typeLine(session, line, 'Enter');
      const typed = await endedRun(session);
      same = picked.full === typed.full && picked.address === typed.address;
    }
    const linked = picked.linked === picked.full;
    console.log(
      `${row.keyed ? 'keyed in' : 'picked'} ${(row.picked || row.keyed).join(' and ')}: ` +
        (same ? `as ${row.transcript || row.typed.join(' and ')}` : `otherwise:\n${picked.full}`) +
        (linked ? ', and again from its link' : `, but its link shows\n${picked.linked}`),
    );
    ok = ok && same && linked;
  }
  return ok;
}

function grouped(count) {
  return String(count).replace(/\B(?=(\d{3})+(?!\d))/g, '.');
}

// A run longer than the scroll-back shows exactly the program's first 200 lines, a note of
// how many were left out, and its last 1,000 lines, scrolled to the newest; a line typed
// while the program works on reaches it (here the last input, which ends the run).
export async function checkScrollBack(session, pageUrl, nodeProgram) {
  const input = '1 1 1000\n1 1 100000\n';
  const lines = execFileSync(process.execPath, [nodeProgram], { input, maxBuffer: 1 << 26 })
    .toString('utf8')
    .split(/(?<=\n)/);
  const left = lines.length - 1200;
  const expected =
    `${lines.slice(0, 200).join('')}… ${grouped(left)} Zeilen ausgelassen …\n` +
    lines.slice(-1000).join('');
  await openPage(session, pageUrl);
  await typeLine(session, '1 1 1000', 'Enter');
  await typeLine(session, '1 1 100000', 'Enter', { busy: true });
  await typeLine(session, 'x', 'Enter', { busy: true });
  await waitFor(session, 'zustand', ENDED);
  const shown = await waitFor(session, 'ausgabe', 'Vom 1. 1. 1000 bis 1. 1. 100000');
  const newest = await session.run(() => {
    const region = document.getElementById('ausgabe');
    return region.scrollTop + region.clientHeight >= region.scrollHeight - 4;
  });
  if (!newest) {
    console.log('scroll-back: the output region does not show its newest line');
    return false;
  }
  if (shown !== expected) {
    let at = 0;
    while (shown[at] === expected[at]) at += 1;
    console.log(
      `scroll-back: of ${lines.length} lines the page shows otherwise from ` +
        `${JSON.stringify(shown.slice(Math.max(0, at - 80), at + 80))}`,
    );
    return false;
  }
  console.log(
    `scroll-back: of ${lines.length} lines the first 200, ${grouped(left)} left out ` +
      'and the last 1000, as the program wrote them',
  );
  return true;
}

// Runs in the page: how long each timer waited for its turn, in turn after turn for
// `milliseconds`.
function pageTimerWaits(milliseconds) {
  return new Promise((resolve) => {
    const waits = [];
    const start = performance.now();
    const tick = (last) =>
      setTimeout(() => {
        const now = performance.now();
        waits.push(now - last);
        if (now - start < milliseconds) tick(now);
        else resolve(waits);
      }, 0);
    tick(start);
  });
}

// Runs in the page: how long this machine takes, now, to draw `lines` of the program's lines
// into a scratch copy of the output region and lay them out, the median of five.
function pageDrawingTime(lines) {
  const region = document.getElementById('ausgabe');
  const text = 'Inklusive 123456789 sind es 45086037 Tage.\n'.repeat(lines);
  const times = [];
  for (let i = 0; i < 5; i += 1) {
    const scratch = region.cloneNode(false);
    scratch.removeAttribute('id');
    region.after(scratch);
    const started = performance.now();
    scratch.textContent = text;
    scratch.getBoundingClientRect();
    times.push(performance.now() - started);
    scratch.remove();
  }
  return times.sort((a, b) => a - b)[2];
}

// Runs in the page: from now on, every quarter of a second, or every other `milliseconds`
// where that is longer, the page's own thread is held for `milliseconds`, as a page that
// draws too much at once would be.
function pageBlockOften(milliseconds) {
  setInterval(
    () => {
      const until = performance.now() + milliseconds;
      while (performance.now() < until);
    },
    Math.max(250, 2 * milliseconds),
  );
}

// Runs in the page: clicks "Abbrechen" and says how long the click took, whether the output
// stays as it was, and what the status line says then.
function pageCancel() {
  const region = document.getElementById('ausgabe');
  const started = performance.now();
  document.getElementById('abbrechen').click();
  const took = performance.now() - started;
  const shown = region.textContent;
  return new Promise((resolve) =>
    setTimeout(
      () =>
        resolve({
          took,
          kept: region.textContent === shown,
          state: document.getElementById('zustand').textContent,
        }),
      200,
    ),
  );
}

// Runs in the page: a worker that keeps a processor busy, as the program's does while it
// runs, until the page calls `stopBusy()`.
function pageBusyWorker() {
  const busy = new Worker(URL.createObjectURL(new Blob(['for (;;);'])));
  window.stopBusy = () => busy.terminate();
}

// How long one task of the page's may take while a long span runs: four times what a timer
// waits at most while the page is idle and what it takes to draw a thousand lines at once
// (four times what the page draws at a time), both measured in the same page beside a busy
// worker, so that the limit follows the machine's load.
async function responsiveLimit(session) {
  await session.run(pageBusyWorker);
  const idle = Math.max(...(await session.run(pageTimerWaits, 1000)));
  const drawing = await session.run(pageDrawingTime, 1000);
  await session.run(() => window.stopBusy());
  return { limit: 4 * (idle + drawing), idle, drawing };
}

// Whether the page blocked, by the timer waits of a second: a page that blocks does so at
// every drawing, four times a second, or freezes; a busy machine holds a page now and then.
// So more than one wait over the limit, or one over four times it, is a page that blocks.
const overLimit = (waits, limit) => waits.filter((wait) => wait > limit).length;
const blocks = (waits, limit) => overLimit(waits, limit) > 1 || Math.max(...waits) > 4 * limit;

// Opens the page anew and starts a span of two billion years, until the output region shows
// `shown`.
async function startLongSpan(session, pageUrl, shown) {
  await openPage(session, pageUrl);
  await typeLine(session, '1 1 -1000000000', 'Enter');
  await typeLine(session, '1 1 1000000000', 'Enter', { busy: true });
  await waitFor(session, 'ausgabe', shown);
}

// The timer waits of a second while a span of two billion years runs, once its output has
// begun to be left out; where `blockFor` is given, with the page held that long often
// (pageBlockOften), for long enough to see it held at least four times.
async function waitsInSpan(session, pageUrl, blockFor) {
  await startLongSpan(session, pageUrl, 'ausgelassen');
  if (!blockFor) return session.run(pageTimerWaits, 1000);
  await session.run(pageBlockOften, blockFor);
  return session.run(pageTimerWaits, Math.max(1000, 8 * blockFor));
}

// A span of two billion years keeps the page responsive, and "Abbrechen" ends it at once:
// what had arrived is shown, and nothing after. The measure holds on a busy machine, as its
// limit is taken in the same page (responsiveLimit) and one long wait is forgiven; that it
// tells a page that blocks, is shown by one that is made to.
export async function checkResponsive(session, pageUrl) {
  await openPage(session, pageUrl);
  const { limit, idle, drawing } = await responsiveLimit(session);
  const waits = await waitsInSpan(session, pageUrl);
  const stopped = await session.run(pageCancel);
  const blocked = await waitsInSpan(session, pageUrl, 2 * limit);
  await session.click('#abbrechen');
  const ok =
    !blocks(waits, limit) &&
    stopped.took <= 4 * limit &&
    stopped.kept &&
    stopped.state === 'Abgebrochen.' &&
    blocks(blocked, limit);
  const ms = (value) => `${value.toFixed(0)} ms`;
  console.log(
    `long span: ${overLimit(waits, limit)} timer waits over ${ms(limit)} (four times an idle wait of ` +
      `${ms(idle)} and drawing 1000 lines in ${ms(drawing)}), the longest ` +
      `${ms(Math.max(...waits))}; Abbrechen took ${ms(stopped.took)}, state ` +
      `${JSON.stringify(stopped.state)}, output ${stopped.kept ? 'still' : 'changed after Abbrechen'}; ` +
      `a page held for ${ms(2 * limit)} again and again keeps ${overLimit(blocked, limit)} waiting longer, ` +
      (blocks(blocked, limit) ? 'which the measure tells' : 'which the measure misses') +
      (ok ? '' : ': failed'),
  );
  return ok && (await checkStoppedSpans(session, pageUrl));
}

// Ctrl+C in the input line, with nothing selected there, stops a long span; "Neu starten"
// during one leaves nothing of it running: the new run's output stays its own.
async function checkStoppedSpans(session, pageUrl) {
  await startLongSpan(session, pageUrl, 'Inklusive');
  await session.press('#eingabe', 'Control+c');
  const stopped = await waitFor(session, 'zustand', 'Abgebrochen.').catch(() => 'still running');
  await startLongSpan(session, pageUrl, 'Inklusive');
  await session.click('#neustart');
  await waitIdle(session);
  const fresh = await session.run(
    () =>
      new Promise((resolve) => {
        const shown = document.getElementById('ausgabe').textContent;
        setTimeout(
          () => resolve(document.getElementById('ausgabe').textContent === shown && shown),
          300,
        );
      }),
  );
  const ok = stopped === 'Abgebrochen.' && fresh && !fresh.includes('Inklusive');
  console.log(
    `Ctrl+C in a long span: ${stopped}; Neu starten during one: ` +
      (ok ? 'the new run alone is shown' : `the page shows ${JSON.stringify(fresh).slice(0, 200)}`),
  );
  return ok;
}

// WebAssembly's binary form, just enough for a few small broken programs. Every count and
// size here is below 64, so that each number is a single byte.
function moduleBytes(importName) {
  const vector = (...items) => [items.length, ...items.flat()];
  const name = (text) => vector(...Buffer.from(text));
  const section = (id, ...content) => [id, content.flat().length, ...content.flat()];
  const message = [...Buffer.from('Vor dem Absturz\n')];
  const iovec = [32, 0, 0, 0, message.length, 0, 0, 0];
  const start = [0x41, 1, 0x41, 16, 0x41, 1, 0x41, 8, 0x10, 0, 0x1a, 0x00, 0x0b];
  return Buffer.from([
    0x00,
    0x61,
    0x73,
    0x6d,
    1,
    0,
    0,
    0,
    ...section(1, vector([0x60, 4, 0x7f, 0x7f, 0x7f, 0x7f, 1, 0x7f], [0x60, 0, 0])),
    ...section(2, vector([...name('wasi_snapshot_preview1'), ...name(importName), 0x00, 0])),
    ...section(3, vector([1])),
    ...section(5, vector([0x00, 1])),
    ...section(7, vector([...name('memory'), 0x02, 0], [...name('_start'), 0x00, 1])),
    ...section(10, vector([start.length + 1, 0, ...start])),
    ...section(
      11,
      vector([0, 0x41, 16, 0x0b, ...vector(...iovec)], [0, 0x41, 32, 0x0b, ...vector(...message)]),
    ),
  ]);
}

const MISSING = 'Die Seite ist unvollständig: ';
const REFUSED = 'Das Programm konnte nicht gestartet werden: ';
const CANNOT = 'Dieser Browser kann tage nicht ausführen: ';

// The scripts that the page's index.html loads, in its order.
export function scriptsOf(web) {
  const html = fs.readFileSync(path.join(web, 'index.html'), 'utf8');
  return [...html.matchAll(/<script src="([^"]+)"/g)].map((tag) => tag[1]);
}

// What the page is given, and where it says what happened and how that begins, and what
// stays in the output region: a program in tage-wasm.js, a
// change to a copy of the page, or a script run before the page's own.
function brokenRows(web) {
  const program = (bytes) => (copy) =>
    fs.writeFileSync(path.join(copy, 'tage-wasm.js'), programScript(bytes.toString('base64')));
  const edit = (file, change) => (copy) => {
    const where = path.join(copy, file);
    fs.writeFileSync(where, change(fs.readFileSync(where, 'utf8')));
  };
  return [
    {
      name: 'a trap after a line',
      change: program(moduleBytes('fd_write')),
      says: ['zustand', CRASHED],
      output: 'Vor dem Absturz\n',
    },
    {
      name: 'an import the page lacks',
      change: program(moduleBytes('random_get')),
      says: ['zustand', CRASHED],
      output: '',
    },
    {
      name: 'no program at all',
      change: program(Buffer.from('kein Programm')),
      says: ['fehler', NOT_LOADED],
      output: '',
    },
    // Each script the page loads taken away: the page names it (its own script by the
    // sentence that the style sheet shows after a while).
    ...scriptsOf(web).map((file) => ({
      name: `no ${file}`,
      change: (copy) => fs.rmSync(path.join(copy, file)),
      says: ['fehler', MISSING],
      names: file,
      output: '',
    })),
    {
      name: 'tage-wasm.js cut short',
      change: edit('tage-wasm.js', (text) => text.slice(0, text.length / 2)),
      says: ['fehler', MISSING],
      names: 'tage-wasm.js',
      output: '',
    },
    {
      name: 'a worker that the policy refuses',
      change: edit('index.html', (text) =>
        text.replace("worker-src 'self' blob:", "worker-src 'none'"),
      ),
      says: ['fehler', REFUSED],
      output: '',
    },
    {
      name: 'no WebAssembly',
      before: 'delete globalThis.WebAssembly;',
      says: ['fehler', `${CANNOT}Ihm fehlt WebAssembly.`],
      output: '',
    },
    {
      name: 'no Web Worker',
      before: 'delete globalThis.Worker;',
      says: ['fehler', `${CANNOT}Ihm fehlt Web Worker.`],
      output: '',
    },
  ];
}

// A program that fails is shown to have failed, with what it wrote before, the input
// closed and "Neu starten" at hand; a page that cannot load or start it says why in its
// alert region, and again at "Neu starten"; a page without one of its scripts names it. Where the driver cannot run a script before the page's own, the rows
// that need one are left out and named.
export async function checkCrashes(session, web) {
  const copies = fs.mkdtempSync(path.join(os.tmpdir(), 'tage-page-'));
  let ok = true;
  const left = [];
  try {
    for (const [row, broken] of brokenRows(web).entries()) {
      // A folder of its own for each, so that no engine takes the program from its cache.
      const copy = path.join(copies, String(row));
      fs.cpSync(web, copy, { recursive: true });
      if (broken.change) broken.change(copy);
      const undo = broken.before ? await session.beforeScripts(broken.before) : () => {};
      if (!undo) {
        left.push(broken.name);
        continue;
      }
      const [region, begins] = broken.says;
      await session.open(pathToFileURL(path.join(copy, 'index.html')).href);
      let said;
      try {
        said = await waitFor(session, region, begins);
      } finally {
        await undo();
      }
      const crashed = begins === CRASHED;
      if (!crashed) {
        await session.click('#neustart');
        said = await waitFor(session, region, begins);
      }
      // The input is closed; so is the link, where no run began.
      const closing = crashed ? ['eingabe', 'datum'] : ['eingabe', 'datum', 'link'];
      const seen = await session.run(
        (ids) => ({
          output: document.getElementById('ausgabe').textContent,
          closed: ids.every((id) => document.getElementById(id).disabled),
          focus: document.activeElement && document.activeElement.id,
        }),
        closing,
      );
      const shown =
        said.startsWith(begins) &&
        (!broken.names || said.includes(broken.names)) &&
        seen.output === broken.output &&
        seen.closed &&
        (!crashed || seen.focus === 'neustart');
      console.log(
        `${broken.name}: ${JSON.stringify(said)}${crashed ? '' : ', again at Neu starten'}` +
          (shown
            ? ''
            : `, but the output is ${JSON.stringify(seen.output)}, input ${seen.closed ? 'closed' : 'open'}, focus on ${seen.focus}`),
      );
      ok = ok && shown;
    }
  } finally {
    fs.rmSync(copies, { recursive: true, force: true });
  }
  if (left.length)
    console.log(`left out, as the driver runs no script before the page's: ${left.join(', ')}`);
  return ok;
}

export function checkQuiet(session) {
  const errors = session.consoleErrors();
  if (errors === null) return null;
  console.log(errors.length ? `console errors: ${errors.join('\n')}` : 'no console error');
  return errors.length === 0;
}

// Serves `web` at http://127.0.0.1:PORT/tage/ as static hosts serve files, each to be kept
// for an hour in the browser's HTTP cache, and keeps every address asked of it;
// `serveFrom(folder)` serves another folder there from then on. Where `redirecting`, it
// answers index.html with a permanent redirect to the folder, as many hosts do.
function serve(web, { redirecting = false } = {}) {
  const asked = [];
  let root = web;
  const types = {
    '.html': 'text/html',
    '.js': 'text/javascript',
    '.css': 'text/css',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
  };
  const server = http.createServer((request, response) => {
    asked.push(request.url);
    const inside = request.url.match(/^\/tage\/([^?#]*)(\?.*)?$/);
    if (redirecting && inside && inside[1] === 'index.html') {
      response.writeHead(301, { location: `/tage/${inside[2] || ''}` }).end();
      return;
    }
    const file = inside && path.join(root, inside[1] || 'index.html');
    if (!file || !file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'content-type': types[path.extname(file)] || 'application/octet-stream',
      'cache-control': 'max-age=3600',
    });
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) =>
    server.listen(0, '127.0.0.1', () => {
      resolve({
        server,
        asked,
        url: `http://127.0.0.1:${server.address().port}/tage/`,
        serveFrom: (folder) => {
          root = folder;
        },
      });
    }),
  );
}

// Runs in the page: the icons that the page and its `manifest` name but that cannot be
// loaded or have another size than they say.
async function pageIconsAmiss(manifest) {
  const links = [...document.querySelectorAll('link[rel="icon"], link[rel="apple-touch-icon"]')];
  const named = [
    ...manifest.icons,
    ...links.map((link) => ({ src: link.getAttribute('href'), sizes: 'any' })),
  ];
  const amiss = [];
  for (const { src, sizes } of named) {
    const picture = new Image();
    picture.src = src;
    const loaded = await picture.decode().then(
      () => true,
      () => false,
    );
    const size = `${picture.naturalWidth}x${picture.naturalHeight}`;
    if (!loaded || (sizes !== 'any' && sizes !== size))
      amiss.push(`${src} (${loaded ? size : 'not loaded'})`);
  }
  return amiss;
}

// Served over HTTP from the loopback, the page asks for nothing outside its folder, has
// every icon it names, caches itself under its version's name, and works again once the
// server has gone.
export async function checkServed(session, web) {
  const { server, asked, url } = await serve(web);
  let ok = true;
  try {
    await openPage(session, `${url}index.html`);
    const caches = await session.run(() => navigator.serviceWorker.ready.then(() => caches.keys()));
    // A new version must come with a cache of its own, or the old page stays.
    if (caches.length !== 1 || !/^tage-\d+\.\d+\.\d+-[0-9a-f]{16}$/.test(caches[0])) {
      console.log(
        `offline: the page is cached as ${JSON.stringify(caches)}, not under its version and hash`,
      );
      ok = false;
    }
    const manifest = JSON.parse(fs.readFileSync(path.join(web, 'manifest.webmanifest'), 'utf8'));
    const icons = await session.run(pageIconsAmiss, manifest);
    console.log(
      icons.length
        ? `icons amiss: ${icons.join(', ')}`
        : 'every icon that the page and its manifest name is there, in its size',
    );
    ok = ok && icons.length === 0;
    const requested = [
      ...new Set([
        ...(session.requests() || []),
        ...asked.map((route) => new URL(route, url).href),
      ]),
    ];
    const outside = requested.filter(
      (address) => !address.startsWith(url) && !/^(blob|data):/.test(address),
    );
    console.log(
      outside.length
        ? `asked outside its folder: ${outside.join(' ')}`
        : `${requested.length} addresses asked, all inside the page's folder` +
            (session.requests() ? '' : ' (as the server saw them)'),
    );
    ok = ok && outside.length === 0;
    await new Promise((resolve) => server.close(resolve));
    server.closeAllConnections();
    for (const address of ['index.html', '', '?frage=1', 'index.html?frage=1'])
      await openPage(session, url + address);
    console.log(
      'served over HTTP: works offline after the first visit, at index.html and the folder, with and without a query',
    );
  } catch (error) {
    console.log(`served over HTTP: ${error.message}`);
    ok = false;
  } finally {
    server.close();
  }
  return ok;
}

// On a host that redirects index.html to the page's folder, the page installed at the
// folder opens at both addresses, online and offline.
export async function checkRedirectingHost(session, web) {
  const { server, url } = await serve(web, { redirecting: true });
  const opened = [];
  try {
    await openPage(session, url);
    await session.run(() => navigator.serviceWorker.ready.then(() => true));
    for (const online of [true, false]) {
      if (!online) {
        await new Promise((resolve) => server.close(resolve));
        server.closeAllConnections();
      }
      for (const address of ['', 'index.html']) {
        await openPage(session, url + address);
        opened.push(`${address || 'the folder'} ${online ? 'online' : 'offline'}`);
      }
    }
  } catch (error) {
    opened.push(error.message);
  } finally {
    server.close();
  }
  console.log(`a host that redirects index.html to the folder: opened ${opened.join(', ')}`);
  return opened.length === 4 && opened.every((step) => / (online|offline)$/.test(step));
}

// Asks `fn(...args)` in the page every 100 ms until it gives something true, through
// reloads, and gives that; throws after 30 s.
async function waitUntil(session, what, fn, ...args) {
  const milliseconds = 30000;
  const deadline = Date.now() + milliseconds;
  for (;;) {
    const seen = await session.run(fn, ...args).catch(() => null); // while it reloads
    if (seen) return seen;
    if (Date.now() > deadline) throw new Error(`waited ${milliseconds} ms in vain for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

const NEXT = '<!-- die nächste Fassung -->';

// A copy of the page in `folder` as a next build of the same version would be: index.html
// changed in its bytes (a comment, NEXT, in its body), and sw.js made anew for the files as
// the build makes it, by packaging/make_service_worker.cmake.
function nextBuild(web, folder) {
  fs.cpSync(web, folder, { recursive: true });
  const page = path.join(folder, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('</body>', `${NEXT}\n</body>`));
  const worker = fs.readFileSync(path.join(web, 'sw.js'), 'utf8');
  const files = [...worker.match(/const FILES = \[([^\]]*)\]/)[1].matchAll(/'([^']+)'/g)];
  const version = worker.match(/const CACHE = `\$\{OWN\}([0-9.]+)-/)[1];
  const top = fileURLToPath(new URL('../../', import.meta.url));
  execFileSync('cmake', [
    `-DTEMPLATE=${path.join(top, 'web', 'sw.js')}`,
    `-DWEB=${folder}`,
    `-DFILES=${files.map((file) => file[1]).join(',')}`,
    `-DVERSION=${version}`,
    `-DOUTPUT=${path.join(folder, 'sw.js')}`,
    '-P',
    path.join(top, 'packaging', 'make_service_worker.cmake'),
  ]);
}

// Runs in the page: the names of the origin's caches, and the bytes of every response in
// tage's own, in base64 by path.
async function pageCaches() {
  const names = await caches.keys();
  const files = {};
  for (const name of names.filter((cache) => cache.startsWith('tage-'))) {
    const cache = await caches.open(name);
    for (const request of await cache.keys()) {
      const bytes = new Uint8Array(await (await cache.match(request)).arrayBuffer());
      let binary = '';
      for (const byte of bytes) binary += String.fromCharCode(byte);
      files[new URL(request.url).pathname] = btoa(binary);
    }
  }
  return { names, files };
}

// Served over HTTP as static hosts serve files, a page that was installed takes its next
// build whole, one that differs in a file's bytes and not in its version: a page left open
// offers it when shown again an hour later, and still after a reload; pressed during a run,
// the button brings the new build with the same run, its echoes and output, the program
// waiting where it waited, and the text not yet sent in the input line; every
// file of its cache, under a new name, is the new build's, and it runs offline. Another
// application's cache on the same origin outlives both installs.
export async function checkUpdate(session, web) {
  const copies = fs.mkdtempSync(path.join(os.tmpdir(), 'tage-next-'));
  const nextFolder = path.join(copies, 'web');
  nextBuild(web, nextFolder);
  const { server, url, serveFrom } = await serve(web);
  const page = `${url}index.html`;
  const isNext = (marker) => document.body.innerHTML.includes(marker);
  const offered = () => {
    const notice = document.getElementById('neue-version');
    return !notice.hidden && notice.textContent.includes('Neue Version');
  };
  const shown = () => document.getElementById('ausgabe').textContent;
  const steps = [];
  let ok = false;
  try {
    await session.open(page);
    await session.run(() =>
      caches.open('andere-anwendung').then((cache) => cache.put('/andere/', new Response('da'))),
    );
    await openPage(session, page);
    const [first] = await session.run(() =>
      navigator.serviceWorker.ready
        .then(() => caches.keys())
        .then((names) => names.filter((name) => name.startsWith('tage-'))),
    );
    steps.push(`installed as ${first}`);
    // Opened once more, the page is one that its version controls.
    await openPage(session, page);
    await waitUntil(
      session,
      'the page controlled',
      () => navigator.serviceWorker.controller !== null,
    );

    serveFrom(nextFolder);
    // The page left open, shown again an hour later, asks for a new version by itself.
    await session.run(() => {
      const hourLater = Date.now() + 60 * 60 * 1000;
      Date.now = () => hourLater;
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await waitUntil(session, 'the notice once the page left open is shown again', offered);
    await openPage(session, page);
    await waitUntil(session, 'the notice of a new version after a reload', offered);
    steps.push('offered Neue Version to the page shown again, and after a reload');
    for (const line of ['1', '3', '2020', '5']) await typeLine(session, line, 'Enter');
    const before = await session.run(shown);
    // Text typed into the input line, not yet sent, goes along too.
    await session.run(() => {
      document.getElementById('eingabe').value = '6 2020';
    });
    await session.click('#neue-version-laden');
    await waitUntil(session, 'the new build', isNext, NEXT);
    // Once the new build's program is compiled, it replays the run and waits again.
    const kept = await waitUntil(
      session,
      'the same run, waiting',
      (expected) =>
        document.getElementById('ausgabe').textContent === expected &&
        document.getElementById('ausgabe').getAttribute('aria-busy') === 'false' &&
        !document.getElementById('eingabe').disabled &&
        document.getElementById('eingabe').value === '6 2020',
      before,
    ).catch(() => false);
    const after = await session.run(() => [
      document.getElementById('ausgabe').textContent,
      document.getElementById('eingabe').value,
    ]);
    steps.push(
      kept
        ? 'after the press the new build, with the same run waiting and the text of its input line'
        : `after the press the new build shows ${JSON.stringify(after)}, not ${JSON.stringify(before)}`,
    );

    const { names, files } = await session.run(pageCaches);
    const own = names.filter((name) => name.startsWith('tage-'));
    const wrong = Object.entries(files)
      .filter(([route, bytes]) => {
        const file = path.join(nextFolder, route.replace(/^\/tage\//, '') || 'index.html');
        return !fs.existsSync(file) || fs.readFileSync(file).toString('base64') !== bytes;
      })
      .map(([route]) => route);
    steps.push(
      `its cache ${own.join(', ')} holds ${Object.keys(files).length} files` +
        (wrong.length ? `, not the new build's: ${wrong.join(' ')}` : ", all the new build's"),
    );
    const other = names.includes('andere-anwendung');
    steps.push(
      other
        ? "the other application's cache is still there"
        : "the other application's cache is gone",
    );

    await new Promise((resolve) => server.close(resolve));
    server.closeAllConnections();
    await openPage(session, page);
    const offline = await session.run(isNext, NEXT);
    steps.push(offline ? 'offline the new build' : 'offline the old build');
    ok =
      kept &&
      own.length === 1 &&
      own[0] !== first &&
      Object.keys(files).length > 1 &&
      wrong.length === 0 &&
      other &&
      offline;
  } catch (error) {
    steps.push(error.message);
  } finally {
    server.close();
    fs.rmSync(copies, { recursive: true, force: true });
  }
  console.log(`update over HTTP: ${steps.join('; ')}`);
  return ok;
}

// axe-core finds nothing in the light and in the dark scheme, with a run shown.
export async function checkAccessible(session, pageUrl, axeSource) {
  if (!(await session.colorScheme('light'))) return null;
  let ok = true;
  await openPage(session, pageUrl);
  await typeLine(session, '15 6 1999', 'Enter');
  await typeLine(session, '20 2 2003', 'Enter');
  await waitFor(session, 'ausgabe', 'Vom 15. 6. 1999');
  await session.inject(axeSource);
  for (const scheme of ['light', 'dark']) {
    await session.colorScheme(scheme);
    const violations = await session.run(() =>
      window.axe
        .run(document)
        .then((found) =>
          found.violations.map(
            (v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target).join(', ')})`,
          ),
        ),
    );
    console.log(
      `axe-core, ${scheme} scheme: ${violations.length ? violations.join('\n') : 'no violation'}`,
    );
    ok = ok && violations.length === 0;
  }
  return ok;
}

// Pictures for the README, 1280 and 360 px wide; at 360 px the page fits the width.
export async function takeScreenshots(launchAt, pageUrl, folder) {
  fs.mkdirSync(folder, { recursive: true });
  let ok = true;
  for (const [width, height] of [
    [1280, 900],
    [360, 740],
  ]) {
    const session = await launchAt({ width, height });
    try {
      await openPage(session, pageUrl);
      await typeLine(session, '15 6 1999', 'Enter');
      await typeLine(session, '20 2 2003', 'Enter');
      await waitFor(session, 'ausgabe', 'Vom 15. 6. 1999');
      const wider = await session.run(
        () => document.documentElement.scrollWidth > window.innerWidth,
      );
      await session.screenshot(path.join(folder, `seite-${width}.png`));
      if (wider) console.log(`at ${width} px the page is wider than the window`);
      ok = ok && !wider;
    } finally {
      await session.close();
    }
  }
  console.log(`screenshots at 1280 and 360 px in ${folder}`);
  return ok;
}

// Milliseconds from the start of loading to the first prompt, the median of nine loads.
export async function firstPromptMilliseconds(session, pageUrl) {
  const times = [];
  for (let i = 0; i < 9; i += 1) {
    await openPage(session, pageUrl);
    times.push(await session.run(() => performance.getEntriesByName('erste Frage')[0].startTime));
  }
  return times.sort((a, b) => a - b)[4];
}

// Seconds from typing the second date of a span of a million years to its summary shown.
export async function millionYearsSeconds(session, pageUrl) {
  await openPage(session, pageUrl);
  await typeLine(session, '1 1 1000', 'Enter');
  await waitFor(session, 'ausgabe', 'Geben Sie das zweite Datum');
  return session.run(
    () =>
      new Promise((resolve) => {
        const region = document.getElementById('ausgabe');
        const started = performance.now();
        new MutationObserver((changes, observer) => {
          if (region.textContent.includes('Vom 1. 1. 1000 bis 1. 1. 1001000')) {
            observer.disconnect();
            resolve((performance.now() - started) / 1000);
          }
        }).observe(region, { childList: true, characterData: true, subtree: true });
        document.getElementById('eingabe').value = '1 1 1001000';
        document.getElementById('eingabezeile').requestSubmit();
      }),
  );
}
