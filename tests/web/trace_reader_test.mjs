// The reading of a run's trace in the program's worker (web/worker/trace_reader.js), in
// node alone: each program's steps from traces written as its --trace writes them, in
// pieces cut anywhere, and every row the programs do not write refused, with nothing
// drawn from it.
//
//   node --test tests/web/
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { trace_reader } from '../../web/worker/trace_reader.js';
import { read_live_table } from '../../web/shared/live_table.js';

const root = fileURLToPath(new URL('../../', import.meta.url));
// The table of the native build's live-pictures, or one of the same shapes.
const tool = `${root}build/bin/live-pictures`;
const live = read_live_table(existsSync(tool) ? execFileSync(tool).toString() : [
  'key\tnumber\ttext', 'sentence decimals\t2\t', 'hinton share\t0.9\t', 'outstar columns\t7\t',
  'outstar rows\t10\t',
  'outstar recall bound\t0.5\t', 'adaline rows\t5\t', 'adaline columns\t5\t',
  'backprop bound\t0.8\t', 'backprop kept passes\t8192\t', ''].join('\n'));

// outstar's step as rows: every cell's activity n / 100 + time, weight -n / 1000, the
// cells of column 0 desired.
function outstar_step(time, run) {
  const rows = [];
  for (let row = 0; row < 10; ++row) {
    for (let column = 0; column < 7; ++column) {
      const n = row * 7 + column;
      rows.push([time, run, 1, row, column, n / 100 + time, -n / 1000, column === 0 ? 1 : 0].join('\t'));
    }
  }
  return rows;
}
const outstar_header = 'time\trun\tsource\trow\tcolumn\tactivity\tweight\tdesired';

// The reader's steps from text given in pieces of size bytes.
function read(program, text, size = text.length) {
  const reader = trace_reader(program, live);
  const bytes = new TextEncoder().encode(text);
  const points = [];
  let taken = null;
  for (let at = 0; at < bytes.length; at += size) {
    reader.take(bytes.subarray(at, at + size));
    taken = reader.taken();
    points.push(...taken.points);
  }
  return { ...taken, points };
}

test('outstar: the newest step, a point a step, in pieces of any size', () => {
  const text = [outstar_header, ...outstar_step(0, 'start'), ...outstar_step(1, 'train'), ''].join('\n');
  for (const size of [1, 7, 4096]) {
    const { newest, points, steps, failed } = read('outstar', text, size);
    assert.equal(failed, null);
    assert.equal(steps, 2);
    assert.deepEqual([newest.time, newest.run, newest.source], [1, 'train', 1]);
    assert.equal(newest.activity[69], 1.69);
    assert.equal(newest.weight[8], -0.008);
    assert.deepEqual(points.map((p) => p.slice(0, 2)), [[0, 'start'], [1, 'train']]);
    // Column 0 (cells 0, 7, ..., 63) against the others.
    assert.equal(points[0][2], (0 + 7 + 14 + 21 + 28 + 35 + 42 + 49 + 56 + 63) / 1000);
  }
});

test('adaline and backprop: their steps', () => {
  const adaline = ['step\tpattern\trow\tcolumn\tinput\tweight\tresponse\tdesired'];
  for (let n = 0; n < 25; ++n) adaline.push(`3\t1\t${Math.floor(n / 5)}\t${n % 5}\t${n % 2}\t0.25\t-1\t1`);
  const a = read('adaline', `${adaline.join('\n')}\n`, 5);
  assert.deepEqual([a.failed, a.newest.step, a.newest.pattern, a.newest.input[3], a.points],
                   [null, 3, 1, 1, [[3, 2]]]);
  const b = read('backprop', 'pass\titeration\tpattern\terror\n1\t4\t0\t1.5\n1\t4\t1\t2.25\n1\t4\ttotal\t3.75\n' +
                             '2\t7\t0\t1e-05\n2\t7\t1\t0\n2\t7\ttotal\t1e-05\n', 3);
  assert.deepEqual([b.failed, b.points], [null, [[1, 4, 3.75, 1.5, 2.25], [2, 7, 1e-05, 1e-05, 0]]]);
});

// Rows the programs do not write: the reading ends at them, the steps before kept.
const refused = [
  // [why, program, text]
  ['a header that is not the trace\'s', 'outstar', 'time\trun\n'],
  ['a row of the trace that is not one', 'outstar', `${outstar_header}\n${outstar_step(0, 'start')[0].replace('start', 'rest')}\n`],
  ['a row of the trace that is not one', 'outstar', `${outstar_header}\n${outstar_step(0, 'start')[0].replace(/\t[^\t]*$/, '\t2')}\n`],
  ['a row of the trace that is not one', 'outstar', `${outstar_header}\n${outstar_step(0, 'start')[5].replace(/\t0\.05\t/, '\tinf\t')}\n`],
  ['a row of the trace that is not one', 'outstar', `${outstar_header}\n${outstar_step(0, 'start')[5].replace(/\t0\.05\t/, '\t1e999\t')}\n`],
  ['a row of the trace that is not one', 'outstar', `${outstar_header}\n${outstar_step(0, 'start')[0].replace('\t0\t0\t', '\t10\t0\t')}\n`],
  ['a row of the trace that is not one', 'outstar', `${outstar_header}\n${outstar_step(0, 'start')[0]}\textra\n`],
  ['a cell given twice in a step', 'outstar', `${outstar_header}\n${outstar_step(0, 'start')[0]}\n${outstar_step(0, 'start')[0]}\n`],
  ['a step that ends before its last cell', 'outstar', `${outstar_header}\n${outstar_step(0, 'start')[0]}\n${outstar_step(1, 'train')[1]}\n`],
  ['a pattern out of its order', 'backprop', 'pass\titeration\tpattern\terror\n1\t4\t1\t1.5\n1\t4\ttotal\t1.5\n'],
  ['a pass that ends before its total', 'backprop', 'pass\titeration\tpattern\terror\n1\t4\t0\t1.5\n2\t5\ttotal\t1\n'],
  ['a row of the trace that is not one', 'backprop', 'pass\titeration\tpattern\terror\n1\t4\t0\t-1.5\n1\t4\ttotal\t1\n'],
  ['a row of the trace that is not one', 'backprop', 'pass\titeration\tpattern\terror\n1\t4\ttotal\tnan\n'],
  ['a pass longer than the trace writes', 'backprop', `pass\titeration\tpattern\terror\n1\t4\t0\t${'1'.repeat(6000)}`],
  ['a line longer than the trace writes', 'adaline', `step\tpattern\trow\tcolumn\tinput\tweight\tresponse\tdesired\n0\t0\t0\t0\t${'1'.repeat(600)}`],
];

// backprop's passes beyond what the page keeps: only those it keeps are read, every
// second one past the table's count, and the newest whenever the state is taken.
test('backprop: a long training read as the page keeps it', () => {
  const kept = live.number('backprop kept passes');
  const reader = trace_reader('backprop', live);
  const encoder = new TextEncoder();
  reader.take(encoder.encode('pass\titeration\tpattern\terror\n'));
  const pass = (n) => encoder.encode(`${n}\t${n + 1}\t0\t${1 / n}\n${n}\t${n + 1}\ttotal\t${1 / n}\n`);
  for (let n = 1; n <= kept + 3; ++n) reader.take(pass(n));
  const { points, steps, newest, failed } = reader.taken();
  assert.deepEqual([failed, steps, newest.pass, newest.total], [null, kept + 3, kept + 3, 1 / (kept + 3)]);
  // Passes 1 to kept, then kept + 1 (kept + 1 - 1 is even) and kept + 3, the newest.
  assert.deepEqual(points.map((p) => p[0]),
                   [...Array.from({ length: kept }, (_, n) => n + 1), kept + 1, kept + 3]);
  // A bad row in a pass passed over and never the newest is not read.
  reader.take(encoder.encode(`${kept + 4}\t0\t0\tbad\n${kept + 4}\t0\ttotal\t1\n`));
  reader.take(pass(kept + 5));
  assert.deepEqual(reader.taken().points.map((p) => p[0]), [kept + 5]);
});

test('rows the programs do not write are refused', () => {
  for (const [why, program, text] of refused) {
    const { failed, newest } = read(program, text);
    assert.deepEqual([failed, newest], [why, null], `${program}: ${JSON.stringify(text.slice(-80))}`);
  }
  // After a whole step, a bad row ends the reading with that step the newest.
  const text = [outstar_header, ...outstar_step(0, 'start'), 'x', ...outstar_step(1, 'train'), ''].join('\n');
  const { failed, newest, steps } = read('outstar', text);
  assert.deepEqual([failed, newest.time, steps], ['a row of the trace that is not one', 0, 1]);
});

// The live pictures' table as the page and the worker read it: refused whole where a
// colour, a number or a shape is not one, or a key comes twice.
test('the live pictures\' table: what is not one is refused', () => {
  if (!existsSync(tool)) return;
  const table = execFileSync(tool).toString();
  assert.notEqual(read_live_table(table), null);
  for (const [what, from, to] of [
    ['a colour', '#1f77b4', 'url(x)'],
    ['a number', 'backprop kept passes\t8192', 'backprop kept passes\tmany'],
    ['a shape', 'outstar columns\t7', 'outstar columns\t7.5'],
    ['a Hinton share', 'hinton share\t0.9', 'hinton share\t1.5'],
    ['a key twice', 'ink\t', 'frame\t'],
  ]) {
    assert.ok(table.includes(from), what);
    assert.equal(read_live_table(table.replace(from, to)), null, what);
  }
});
