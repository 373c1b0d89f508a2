// The page's small rules, as tables: what the scroll-back keeps, the link, the date line,
// the keys of the input line, when a new version is offered, and how the program's bytes are
// handed over.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { DAY_PROMPT, dateLine } from '../../web/src/dateline.js';
import { programBytes, programScript } from '../../web/src/handover.js';
import { controlKey, endOfInput, enteredLine } from '../../web/src/input.js';
import { keptLines, leftOut, omittedNote } from '../../web/src/keep.js';
import { linkTo, linkedRun, unlinked } from '../../web/src/link.js';
import { ASK_EVERY_MS, UpdateOffer, asksAgain } from '../../web/src/update.js';

test('the scroll-back keeps the first 200 lines and the last 1000', () => {
  for (const [written, head, tail] of [
    [0, 200, 200],
    [1200, 200, 200],
    [1201, 200, 201],
    [5000, 200, 4000],
  ]) {
    assert.deepEqual(keptLines(written), { head, tail }, `${written} lines written`);
  }
});

test('a piece is left out where all its lines lie between the first and the last kept', () => {
  // 5000 lines written: lines 0 to 199 and from 4000 on are kept.
  for (const [first, last, out] of [
    [200, 200, true], // a prompt or an echo on the first line left out
    [199, 200, false],
    [150, 150, false],
    [3999, 3999, true],
    [3999, 4000, false],
    [4000, 4000, false],
  ]) {
    assert.equal(leftOut({ first, last }, 5000), out, `lines ${first} to ${last}`);
  }
});

test('the note says how many lines are left out, in German digits', () => {
  for (const [written, note] of [
    [1200, ''],
    [1201, '… 1 Zeilen ausgelassen …\n'],
    [2234, '… 1.034 Zeilen ausgelassen …\n'],
  ]) {
    assert.equal(omittedNote(written), note, `${written} lines written`);
  }
});

test('a link holds what was typed, the end of the input and the text not yet sent', () => {
  const page = 'https://example.invalid/tage/index.html?frage=1#eingabe=alt';
  for (const [run, hash] of [
    [{ typed: '1 3 2020\n' }, '#eingabe=1+3+2020%0A'],
    [{ typed: '', inputEnded: true }, '#eingabe=&ende=ja'],
    [{ typed: '5\n', line: '6 2020' }, '#eingabe=5%0A&zeile=6+2020'],
  ]) {
    const address = linkTo(page, run);
    assert.equal(address, `https://example.invalid/tage/index.html?frage=1${hash}`);
    assert.deepEqual(linkedRun(new URL(address).hash), {
      typed: run.typed,
      inputEnded: Boolean(run.inputEnded),
      line: run.line ?? '',
    });
  }
  const odd = { typed: '#&=+ %ü\r\n0x1F', inputEnded: false, line: 'a&b' };
  assert.deepEqual(linkedRun(new URL(linkTo(page, odd)).hash), odd);
});

test('an address without a run names none, and loses its fragment', () => {
  for (const hash of ['', '#', '#ende=ja', '#zeile=5']) assert.equal(linkedRun(hash), null, hash);
  assert.equal(
    unlinked('http://127.0.0.1/tage/?frage=1#eingabe=5'),
    'http://127.0.0.1/tage/?frage=1',
  );
});

test('a picked date is typed as the program reads it: day, month, year, no leading zeros', () => {
  assert.equal(DAY_PROMPT, 'Tag: ');
  for (const [value, line] of [
    ['2020-09-08', '8 9 2020\n'],
    ['0001-01-01', '1 1 1\n'],
    ['12345-12-31', '31 12 12345\n'],
    ['', ''],
    ['2020-9-08', ''],
    ['202-09-08', ''],
    ['x2020-09-08', ''],
    ['2020-09-08x', ''],
  ]) {
    assert.equal(dateLine(value), line, JSON.stringify(value));
  }
});

test('Ctrl+D ends the input or sends the line without its end; Ctrl+C cancels', () => {
  for (const [key, selected, action] of [
    ['d', false, 'end'],
    ['D', true, 'end'],
    ['c', false, 'cancel'],
    ['C', false, 'cancel'],
    ['c', true, null],
    ['x', false, null],
  ]) {
    assert.equal(controlKey(key, selected), action, `Ctrl+${key}, selected ${selected}`);
  }
  assert.equal(endOfInput(''), null);
  assert.equal(endOfInput('12'), '12');
  assert.equal(enteredLine('5'), '5\n');
  assert.equal(enteredLine(''), '\n');
});

test('a new version is offered while it waits, to a page that a version controls', () => {
  const [first, second] = [{}, {}];
  const offer = new UpdateOffer(true);
  for (const [worker, state, offered, waiting] of [
    [first, 'installing', false, null],
    [first, 'installed', true, first],
    [second, 'installing', true, first],
    [second, 'redundant', true, first],
    [first, 'activating', false, null],
    [second, 'installed', true, second],
    [second, 'redundant', false, null],
  ]) {
    assert.equal(offer.heard(worker, state), offered, state);
    assert.equal(offer.waiting(), waiting, state);
  }
  const uncontrolled = new UpdateOffer(false);
  assert.equal(uncontrolled.heard(first, 'installed'), false);
  assert.equal(uncontrolled.waiting(), null);
});

test('a page shown again asks for a new version at most once an hour', () => {
  assert.equal(ASK_EVERY_MS, 3600000);
  for (const [visible, now, asks] of [
    [true, ASK_EVERY_MS, true],
    [true, ASK_EVERY_MS - 1, false],
    [false, 2 * ASK_EVERY_MS, false],
  ]) {
    assert.equal(asksAgain(visible, now, 0), asks, `visible ${visible} at ${now}`);
    assert.equal(
      asksAgain(visible, now + 7, 7),
      asks,
      `asked at 7, visible ${visible} at ${now + 7}`,
    );
  }
});

test('tage-wasm.js hands the program over; without it the page learns so', async () => {
  const document = new EventTarget();
  const bytes = programBytes(document);
  new Function('document', programScript('AGFzbQ=='))(document);
  document.dispatchEvent(new Event('DOMContentLoaded'));
  assert.equal(await bytes, 'AGFzbQ==');

  const without = new EventTarget();
  const none = programBytes(without);
  without.dispatchEvent(new Event('DOMContentLoaded'));
  await assert.rejects(none);
});
