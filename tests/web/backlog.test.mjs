// What the output region has still to draw: the pieces of the program's text and the echoes,
// each with the lines it touches, thinned by the scroll-back's rule and taken a few lines at
// a time.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Backlog, fromLine, lineEnds } from '../../web/src/backlog.js';

const lines = (from, count) =>
  Array.from({ length: count }, (_, at) => `Zeile ${from + at}\n`).join('');

test('line ends are counted, and a text is cut at the start of a line', () => {
  for (const [text, ends] of [
    ['', 0],
    ['a', 0],
    ['a\n', 1],
    ['\n\nb', 2],
  ]) {
    assert.equal(lineEnds(text), ends, JSON.stringify(text));
  }
  for (const [line, rest] of [
    [5, 'a\nb\nc\n'],
    [6, 'b\nc\n'],
    [7, 'c\n'],
  ]) {
    assert.equal(fromLine('a\nb\nc\n', 5, line), rest, `from line ${line}`);
  }
});

test('a prompt and the echo after it share its line; an echo after a line end, the line before', () => {
  const backlog = new Backlog();
  backlog.echoed('vorab\n');
  backlog.heard([{ first: 0, text: 'Geben Sie …\nTag: ' }], 1);
  backlog.echoed('15\n');
  backlog.heard([{ first: 1, text: '\nMonat: \n' }], 3);
  backlog.echoed('6\n');
  assert.equal(backlog.written(), 3);
  assert.deepEqual(backlog.take(), [
    { text: 'vorab\n', typed: true, first: 0, last: 0 },
    { text: 'Geben Sie …\nTag: ', typed: false, first: 0, last: 1 },
    { text: '15\n', typed: true, first: 1, last: 1 },
    { text: '\nMonat: \n', typed: false, first: 1, last: 2 },
    { text: '6\n', typed: true, first: 2, last: 2 },
  ]);
  assert.equal(backlog.pending(), false);
});

test('what is taken at a time holds at most the lines asked for, a piece cut where they end', () => {
  const backlog = new Backlog();
  backlog.heard([{ first: 0, text: 'a\nb\nc\n' }], 3);
  backlog.echoed('x\n');
  assert.deepEqual(backlog.take(2), [{ text: 'a\nb\n', typed: false, first: 0, last: 1 }]);
  assert.equal(backlog.pending(), true);
  assert.deepEqual(backlog.take(2), [
    { text: 'c\n', typed: false, first: 2, last: 2 },
    { text: 'x\n', typed: true, first: 2, last: 2 },
  ]);
  assert.deepEqual(backlog.take(2), []);
  for (const line of ['d\n', 'e\n', 'f\n']) backlog.echoed(line);
  assert.deepEqual(
    backlog.take(2).map(({ text }) => text),
    ['d\n', 'e\n'],
  );
});

test('a prompt and its echo on the first line left out are dropped once the tail moves on', () => {
  const backlog = new Backlog();
  backlog.heard([{ first: 0, text: lines(0, 200) }], 200);
  assert.equal(backlog.take().length, 1);
  // The program asks on line 200, the first one the rule leaves out, then writes on for long.
  backlog.heard([{ first: 200, text: 'Tag: \n' }], 201);
  backlog.echoed('1\n');
  backlog.heard([{ first: 201, text: lines(201, 1300) }], 1501);
  assert.deepEqual(
    backlog.take().map(({ first, last, typed }) => [first, last, typed]),
    [[201, 1500, false]],
  );
});

test('a piece that reaches the kept tail stays', () => {
  const backlog = new Backlog();
  backlog.heard([{ first: 0, text: lines(0, 200) }], 200);
  backlog.take();
  backlog.heard([{ first: 200, text: lines(200, 1000) }], 1200);
  backlog.heard([{ first: 1200, text: 'x\n' }], 1201);
  // 1201 lines: the tail begins at line 201, which the first piece reaches.
  assert.deepEqual(
    backlog.take().map(({ first, last }) => [first, last]),
    [
      [200, 1199],
      [1200, 1200],
    ],
  );
  backlog.heard([{ first: 1201, text: lines(1201, 1000) }], 2201);
  assert.deepEqual(
    backlog.take().map(({ first, last }) => [first, last]),
    [[1201, 2200]],
  );
});
