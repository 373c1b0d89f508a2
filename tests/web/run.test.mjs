// The run: its states and what moves it from one to the next, and how input reaches the
// program (echoed, kept for the link, sent; ended; cancelled), with a stand-in for the
// program and for the output region.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Run, isRunning, piecesOf } from '../../web/src/run.js';

const REFUSED =
  'Das Programm konnte nicht gestartet werden: Der Browser hat seinen Web Worker abgelehnt ' +
  'oder nicht geladen, etwa wegen der Content-Security-Policy des Servers.';

// A run with a program that records what it was sent, and an output region that records
// what it was given; `changes` lists every change as "before>after".
function newRun({ refuse = false } = {}) {
  const programs = [];
  const shown = [];
  const output = {
    clear: () => shown.push('clear'),
    show: (pieces, written) => shown.push(`show ${written}`),
    echo: (text) => shown.push(`echo ${text}`),
  };
  const startProgram = (compiled, heard) => {
    if (refuse) throw new Error('refused');
    const program = { compiled, heard, sent: [], stopped: false };
    program.send = (message) => program.sent.push(message);
    program.stop = () => {
      program.stopped = true;
    };
    programs.push(program);
    return program;
  };
  const run = new Run({ startProgram, output });
  const changes = [];
  run.onChange((state, before) => changes.push(`${before}>${state}`));
  const last = () => programs[programs.length - 1];
  return { run, programs, shown, changes, last };
}

test('whether a run goes, by its state', () => {
  for (const [state, running] of [
    ['loading', false],
    ['failed', false],
    ['working', true],
    ['waiting', true],
    ['over', false],
  ]) {
    assert.equal(isRunning(state), running, state);
  }
});

test("a link's input is typed line by line, then what has no line end, then its end", () => {
  for (const [typed, inputEnded, pieces] of [
    ['1\n3\n', false, ['1\n', '3\n']],
    ['1\n\n3', true, ['1\n', '\n', '3', null]],
    ['', true, [null]],
    ['', false, []],
  ]) {
    assert.deepEqual(piecesOf({ typed, inputEnded }), pieces, JSON.stringify(typed));
  }
});

test('a run not yet started has said nothing, and keeps nothing', () => {
  const { run } = newRun();
  assert.deepEqual(
    [run.failure(), run.ending(), run.errors(), run.lastLine(), run.kept()],
    ['', '', '', '', { typed: '', inputEnded: false }],
  );
});

test('a run asked for while the program loads starts once it is compiled', () => {
  const { run, programs, shown, changes, last } = newRun();
  assert.equal(run.state(), 'loading');
  assert.deepEqual(changes, ['loading>loading']);
  run.start({ typed: '1\n', inputEnded: false });
  assert.equal(programs.length, 0);
  run.loaded('compiled');
  assert.equal(last().compiled, 'compiled');
  assert.deepEqual(shown, ['clear']);
  assert.equal(run.state(), 'working');
  assert.equal(run.running(), true);
  last().heard({ type: 'waiting' });
  assert.deepEqual(last().sent, [{ type: 'input', text: '1\n' }]);
  assert.deepEqual(changes, [
    'loading>loading',
    'loading>working',
    'working>waiting',
    'waiting>working',
  ]);
});

test('what is typed is echoed, kept and sent, only while a run goes', () => {
  const { run, shown, last } = newRun();
  run.type('1\n');
  run.endInput();
  run.loaded('compiled');
  last().heard({ type: 'waiting' });
  assert.equal(run.state(), 'waiting');
  run.type('15 6 1999\n');
  assert.equal(run.state(), 'working');
  run.type('7');
  run.endInput();
  assert.deepEqual(shown, ['clear', 'echo 15 6 1999\n', 'echo 7']);
  assert.deepEqual(last().sent, [
    { type: 'input', text: '15 6 1999\n' },
    { type: 'input', text: '7' },
    { type: 'end' },
  ]);
  assert.deepEqual(run.kept(), { typed: '15 6 1999\n7', inputEnded: true });
  last().heard({ type: 'exit', code: 0 });
  run.type('x\n');
  run.endInput();
  assert.equal(last().sent.length, 3);
  assert.deepEqual(run.kept(), { typed: '15 6 1999\n7', inputEnded: true });
});

test('the run ends as the program ends, or at once when cancelled', () => {
  for (const [message, ending] of [
    [{ type: 'exit', code: 0 }, 'Das Programm ist beendet (Status 0).'],
    [{ type: 'exit', code: 1 }, 'Das Programm ist beendet (Status 1).'],
    [
      { type: 'crash', reason: 'RuntimeError: unreachable' },
      'Das Programm ist abgestürzt: RuntimeError: unreachable',
    ],
    [null, 'Abgebrochen.'],
  ]) {
    const { run, last, changes } = newRun();
    run.loaded('compiled');
    if (message) last().heard(message);
    else run.finish('Abgebrochen.');
    assert.equal(run.state(), 'over');
    assert.equal(run.ending(), ending);
    assert.equal(last().stopped, true);
    run.finish('noch einmal');
    assert.equal(run.ending(), ending);
    assert.deepEqual(changes.slice(-1), ['working>over']);
    run.start(null);
    assert.equal(run.ending(), '');
  }
});

test('a cancelled run forgets what of its link was still to be typed', () => {
  const { run } = newRun();
  run.loaded('compiled');
  run.start({ typed: '1\n2\n', inputEnded: true });
  run.finish('Abgebrochen.');
  assert.deepEqual(run.kept(), { typed: '', inputEnded: false });
});

test("a link's lines are typed one at a time, each when the program waits, and kept meanwhile", () => {
  const { run, shown, last } = newRun();
  run.loaded('compiled');
  run.start({ typed: '1 3 2020\n5 6 2020\nx', inputEnded: true });
  assert.deepEqual(run.kept(), { typed: '1 3 2020\n5 6 2020\nx', inputEnded: true });
  const program = last();
  for (const expected of [
    { type: 'input', text: '1 3 2020\n' },
    { type: 'input', text: '5 6 2020\n' },
    { type: 'input', text: 'x' },
    { type: 'end' },
  ]) {
    program.heard({ type: 'waiting' });
    assert.deepEqual(program.sent.at(-1), expected);
    assert.equal(run.state(), 'working');
  }
  program.heard({ type: 'waiting' });
  assert.equal(program.sent.length, 4);
  assert.equal(run.state(), 'waiting');
  assert.deepEqual(shown.slice(-3), ['echo 1 3 2020\n', 'echo 5 6 2020\n', 'echo x']);
  assert.deepEqual(run.kept(), { typed: '1 3 2020\n5 6 2020\nx', inputEnded: true });
});

test('a new run stops the one before and starts afresh; what the old one says is not heard', () => {
  const { run, programs, shown } = newRun();
  run.loaded('compiled');
  const [first] = programs;
  first.heard({ type: 'output', pieces: [{ first: 0, text: 'Tag: ' }], written: 0 });
  first.heard({ type: 'error', text: 'Fehler' });
  first.heard({ type: 'waiting' });
  run.type('1\n');
  run.start(null);
  assert.equal(first.stopped, true);
  assert.equal(programs.length, 2);
  assert.deepEqual([run.errors(), run.lastLine(), run.kept().typed], ['', '', '']);
  first.heard({ type: 'exit', code: 0 });
  first.heard({ type: 'output', pieces: [{ first: 0, text: 'alt' }], written: 0 });
  programs[1].heard({ type: 'unbekannt' });
  assert.equal(run.state(), 'working');
  assert.deepEqual(shown, ['clear', 'show 0', 'echo 1\n', 'clear']);
});

test('what the program writes on standard error is said, and said again with each change', () => {
  const { run, last, changes } = newRun();
  run.loaded('compiled');
  last().heard({ type: 'error', text: 'Fehler: ' });
  last().heard({ type: 'error', text: 'Grund\n' });
  assert.equal(run.errors(), 'Fehler: Grund\n');
  assert.deepEqual(changes.slice(-2), ['working>working', 'working>working']);
});

test('the last line the program wrote, ended or not, is where it waits', () => {
  const { run, last } = newRun();
  run.loaded('compiled');
  for (const [text, line] of [
    ['Geben Sie das erste Datum …: \nTag: \n', 'Tag: '],
    ['Monat: ', 'Monat: '],
    ['\n', 'Monat: '],
    [`${'x'.repeat(200)}\nJahr: \n`, 'Jahr: '],
    ['Inklusive 2000 sind es 565 Tage.', 'Inklusive 2000 sind es 565 Tage.'],
  ]) {
    last().heard({ type: 'output', pieces: [{ first: 0, text }], written: 0 });
    assert.equal(run.lastLine(), line, JSON.stringify(text));
  }
});

test('where the program cannot be run, every start says why again', () => {
  const { run, changes } = newRun();
  run.fail('Dieser Browser kann tage nicht ausführen: Ihm fehlt WebAssembly.');
  run.start(null);
  run.loaded('compiled');
  assert.equal(run.state(), 'failed');
  assert.equal(run.failure(), 'Dieser Browser kann tage nicht ausführen: Ihm fehlt WebAssembly.');
  assert.deepEqual(changes, [
    'loading>loading',
    'loading>failed',
    'failed>failed',
    'failed>failed',
  ]);
});

test('a worker the browser refuses, at once or on the way, fails the run', () => {
  const atOnce = newRun({ refuse: true });
  atOnce.run.loaded('compiled');
  assert.equal(atOnce.run.state(), 'failed');
  assert.equal(atOnce.run.failure(), REFUSED);

  const onTheWay = newRun();
  onTheWay.run.loaded('compiled');
  onTheWay.last().heard({ type: 'refused' });
  assert.equal(onTheWay.run.state(), 'failed');
  assert.equal(onTheWay.last().stopped, true);
  assert.equal(onTheWay.run.failure(), REFUSED);
});
