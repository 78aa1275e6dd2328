// The page's pictures (web/shared/plots.js, drawn from backprop-plot --data's tables)
// against backprop-plot's gnuplot scripts of the same records: the same picture sizes,
// the same iteration and error ticks, the same scale, points where gnuplot draws them,
// the same legend (names, order, columns and rows), lines and points as wide, the same
// Hinton squares relative to each other and the same greys of the responses. A
// gnuplot of its own, first on PATH, keeps each script it is given and prints an empty
// SVG picture; the records are the sample run (seed 1 on examples/alphabet, 201 passes),
// a run of a few passes, one ended by an error in learning, one of three patterns, one cut
// short after 7 passes and that one with an error of 0 (a linear error axis).
//
//   node tests/web/plots_gnuplot_test.mjs BIN_DIR
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync }
  from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { draw_pictures, tables_by_kind } from '../../web/shared/plots.js';

const root = fileURLToPath(new URL('../../', import.meta.url));
const plot = resolve(process.argv[2], 'backprop-plot');
const read = (path) => readFileSync(join(root, path), 'utf8');
const scratch = mkdtempSync(join(tmpdir(), 'neurodes-plots-'));
writeFileSync(join(scratch, 'alphabet'), read('examples/alphabet'));
execFileSync(resolve(process.argv[2], 'backprop'), { cwd: scratch, input: '1\n', stdio: ['pipe', 'ignore', 'inherit'] });
const cut_short = read('tests/transcripts/backprop-plot/data_cut_short/files/backprop.out');
const records = {
  'the sample run': readFileSync(join(scratch, 'backprop.out'), 'utf8'),
  'a few passes': read('tests/transcripts/backprop/full_run_seed_1/expect/backprop.out'),
  'error in learning': read('tests/transcripts/backprop/error_end/expect/backprop.out'),
  'three patterns': read('tests/fixtures/plot/three-patterns-seed-1.out'),
  'cut short': cut_short,
  'an error of 0': cut_short.replace(/(Total error pattern 1: +)\d+\.\d+/, '$10.000'),
};
assert.notEqual(records['an error of 0'], cut_short);
const stand_in = join(scratch, 'bin');
mkdirSync(stand_in);
writeFileSync(join(stand_in, 'gnuplot'),
  '#!/bin/sh\ncat >"$(mktemp "$SCRIPTS/script.XXXXXX")"\nprintf \'<svg>\\n</svg>\\n\'\n');
chmodSync(join(stand_in, 'gnuplot'), 0o755);

// The numbers of a picture: its size, the labels of its ticks on each axis, whether its
// curves have points, the sides of its squares and their greys.
const numbers = (list) => list.map(Number);
const range = (from, to, step) => {
  const values = [];
  for (let n = 0; from + n * step <= to + step * 1e-9; ++n) values.push(from + n * step);
  return values;
};
const same_numbers = (what, got, expected) => {
  assert.equal(got.length, expected.length, `${what}: ${got} against ${expected}`);
  got.forEach((value, n) => assert.ok(Math.abs(value - expected[n]) <= 1e-9 * Math.abs(expected[n]),
    `${what}: ${got} against ${expected}`));
};

// The SVG's texts that are numbers, by anchor, in order.
function number_texts(svg, anchor) {
  return [...svg.matchAll(/<text [^>]*text-anchor="(\w+)"[^>]*>([^<]*)<\/text>/g)]
    .filter(([, a, words]) => a === anchor && /^-?[\d.]+$/.test(words)).map(([, , words]) => words);
}
const unescape_xml = (text) => text.replace(/&(amp|lt|gt|quot|apos);/g, (_, name) =>
  ({ amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" })[name]);
const view_size = (svg) => numbers(/viewBox="0 0 (\d+) (\d+)"/.exec(svg).slice(1));
const script_size = (script) => numbers(/set terminal svg size (\d+),(\d+)/.exec(script).slice(1));
// A datablock's rows, their fields.
const datablock = (script) => /<< EOD\n[^\n]*\n([^]*?)EOD\n/.exec(script)[1].trimEnd().split('\n')
  .map((line) => line.split('\t'));

for (const [what, record] of Object.entries(records)) {
  const folder = join(scratch, what.replaceAll(' ', '-'));
  const scripts = join(folder, 'scripts');
  mkdirSync(scripts, { recursive: true });
  writeFileSync(join(folder, 'backprop.out'), record);
  // The tables, as the page's worker takes them: those named on standard output.
  const written = execFileSync(plot, ['--data'], { cwd: folder, stdio: ['ignore', 'pipe', 'ignore'] })
    .toString().trim().split('\n');
  const tables = tables_by_kind(Object.fromEntries(written.map((name) =>
    [name, readFileSync(join(folder, name), 'utf8')])));
  const pictures = Object.fromEntries(draw_pictures(tables).map((p) => [p.name.split('.')[0], p.svg]));
  execFileSync(plot, ['--svg'], { cwd: folder, stdio: 'ignore',
    env: { ...process.env, PATH: `${stand_in}:${process.env.PATH}`, SCRIPTS: scripts } });
  const script = {};
  for (const name of readdirSync(scripts)) {
    const text = readFileSync(join(scripts, name), 'utf8');
    script[/^\$(\w+) << EOD$/m.exec(text)[1]] = text;
  }
  assert.deepEqual(Object.keys(pictures).sort(), Object.keys(script).map((k) => `backprop-${k}`).sort(),
    `${what}: the pictures drawn`);

  // The error curve: its ticks from gnuplot's ranges and steps.
  const error = pictures['backprop-error'];
  const curve = script.error;
  assert.deepEqual(view_size(error), script_size(curve), `${what}: the error curve's size`);
  const [, x_end, x_step] = numbers(/set xrange \[0:(\d+)\]\nset xtics 0,(\d+)\n/.exec(curve));
  same_numbers(`${what}: iteration ticks`, numbers(number_texts(error, 'middle')), range(0, x_end, x_step));
  const [, low, high] = numbers(/set yrange \[([\d.]+):([\d.]+)\]\n/.exec(curve));
  const logarithmic = curve.includes('set logscale y\n');
  const linear = /set ytics ([\d.]+),([\d.]+)\n/.exec(curve);
  assert.ok(logarithmic !== (linear !== null), `${what}: the error axis is neither or both`);
  const error_ticks = logarithmic
    ? range(Math.log10(low), Math.log10(high), 1).map((d) => 10 ** d)
    : range(Number(linear[1]), high, Number(linear[2]));
  same_numbers(`${what}: error ticks`, numbers(number_texts(error, 'end')), error_ticks);
  assert.equal(error.includes('<circle '), curve.includes('with linespoints'), `${what}: points`);
  // The legend: the script's titles, in its order, in its columns and rows, filled
  // downwards; each line and point as wide as the script's.
  const [, columns, rows] = numbers(/set key below horizontal maxcols (\d+) maxrows (\d+)\n/.exec(curve));
  const plotted = curve.slice(curve.indexOf('\nplot '));
  const titles = [...plotted.matchAll(/ title '((?:[^']|'')*)'/g)].map(([, t]) => t.replaceAll("''", "'"));
  const legend = [...error.matchAll(/<text x="([\d.]+)" y="([\d.]+)"[^>]*text-anchor="end">([^<]*)<\/text>/g)]
    .filter(([, , , words]) => !/^-?[\d.]+$/.test(words))
    .map(([, x, y, words]) => ({ x: Number(x), y: Number(y), name: unescape_xml(words) }));
  assert.deepEqual(legend.map((entry) => entry.name), titles, `${what}: the legend's names`);
  const xs = [...new Set(legend.map((entry) => entry.x))].sort((a, b) => a - b);
  const ys = [...new Set(legend.map((entry) => entry.y))].sort((a, b) => a - b);
  assert.ok(xs.length <= columns && ys.length === Math.min(rows, titles.length),
    `${what}: a legend of ${xs.length} by ${ys.length} against ${columns} by ${rows}`);
  legend.forEach(({ x, y, name }, n) => assert.deepEqual([xs.indexOf(x), ys.indexOf(y)],
    [Math.floor(n / rows), n % rows], `${what}: ${name} in the legend`));
  const widths = numbers([...plotted.matchAll(/ linewidth ([\d.]+)/g)].map(([, w]) => w));
  const keys = numbers([...error.matchAll(/h46" stroke="[^"]*" stroke-width="([\d.]+)"/g)].map(([, w]) => w));
  same_numbers(`${what}: the legend's line widths`, keys, widths);
  const lines = numbers([...error.matchAll(/<(?:polyline|path d="M[\d.]+,[\d.]+H[\d.]+")[^>]* stroke-width="([\d.]+)"/g)]
    .map(([, w]) => w));
  same_numbers(`${what}: the lines' widths`, lines.sort((a, b) => a - b), [...widths].sort((a, b) => a - b));
  // gnuplot's pointtype 7 at pointsize 1 is a disc of 6 pixels' radius.
  const point_size = /pointsize ([\d.]+)/.exec(plotted);
  for (const [, r] of error.matchAll(/<circle [^>]* r="([\d.]+)"/g))
    same_numbers(`${what}: a point's radius`, [Number(r)], [6 * Number(point_size[1])]);

  if (pictures['backprop-weights'] !== undefined) {
    // Each square's side as a share of the largest, in gnuplot's order of the weights.
    const weights = pictures['backprop-weights'];
    assert.deepEqual(view_size(weights), script_size(script.weights), `${what}: the weights' size`);
    const sides = datablock(script.weights).filter((row) => Number(row[6]) > 0)
      .map((row) => ({ layer: row[0], side: Number(row[6]), white: row[7] === '255' }));
    const squares = [...weights.matchAll(/<rect [^>]*width="([\d.]+)" height="[\d.]+" fill="(#ffffff|#000000)"/g)]
      .map(([, side, fill]) => ({ side: Number(side), white: fill === '#ffffff' })).slice(1);
    assert.equal(squares.length, sides.length, `${what}: the squares drawn`);
    for (const layer of ['middle', 'output']) {
      const given = sides.map((s, n) => [s, squares[n]]).filter(([s]) => s.layer === layer);
      const largest_given = Math.max(...given.map(([s]) => s.side));
      const largest_drawn = Math.max(...given.map(([, d]) => d.side));
      for (const [{ side, white }, drawn] of given) {
        assert.equal(drawn.white, white, `${what}: a ${layer} square's shade`);
        assert.ok(Math.abs(drawn.side / largest_drawn - side / largest_given) < 0.002,
          `${what}: a ${layer} square of ${drawn.side} against ${side}`);
      }
    }
  }
  if (pictures['backprop-responses'] !== undefined) {
    // The desired squares, then the final ones, then the labels' inks, each pattern's in turn.
    const responses = pictures['backprop-responses'];
    assert.deepEqual(view_size(responses), script_size(script.responses), `${what}: the responses' size`);
    const rows = datablock(script.responses);
    const hex = (grey) => `#${Number(grey).toString(16).padStart(2, '0').repeat(3)}`;
    const patterns = [...new Set(rows.map((row) => row[0]))];
    const expected = patterns.flatMap((p) => {
      const of = rows.filter((row) => row[0] === p);
      return [...of.map((row) => hex(row[5])), ...of.flatMap((row) => [hex(row[6]), hex(row[7])])];
    });
    const drawn = [...responses.matchAll(/ fill="(#[0-9a-f]{6})"/g)].map(([, fill]) => fill).slice(1);
    assert.deepEqual(drawn, expected, `${what}: the responses' greys`);
  }
}
rmSync(scratch, { recursive: true });
