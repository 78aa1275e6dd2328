// The live pictures of a run: its program's state drawn as it runs, from the newest step
// of its trace that the program's worker hands over (worker/trace_reader.js), at most
// once a frame, with the texts, scales and colours of the live pictures' table
// (live-pictures.tsv, which the build's live-pictures tool writes); and at each prompt,
// never at each step, a sentence a picture of what it shows, in a log that a screen
// reader announces. Each curve is thinned as backprop-plot thins a long record
// (thinned_curve.js).
import { read_live_table } from '../shared/live_table.js';
import { thinned_curve } from '../shared/thinned_curve.js';
import { page } from './test_interface.js';

// The colours of every picture's ground, ink (texts, axes) and frames (of squares and
// bars), from the table, set once it is read.
const paints = { ground: '', ink: '', frame: '' };

const font = '12px sans-serif';
const title_font = 'bold 13px sans-serif';
const line_height = 16;

// The table's text, or null where it could not be fetched.
export async function fetch_live_table() {
  try {
    const response = await fetch('live-pictures.tsv');
    return response.ok ? await response.text() : null;
  } catch {
    return null;
  }
}

// A canvas made ready to draw width by height CSS pixels at the screen's own pixels. Its
// size is set only where it changed: each setting makes the canvas anew, which in a run
// drawn every frame cost the page a fifth of its time.
function drawing(canvas, width, height) {
  const ratio = window.devicePixelRatio || 1;
  const pixels = [Math.round(width * ratio), Math.round(height * ratio)];
  if (canvas.width !== pixels[0]) canvas.width = pixels[0];
  if (canvas.height !== pixels[1]) canvas.height = pixels[1];
  if (canvas.style.height !== `${height}px`) canvas.style.height = `${height}px`;
  const context = canvas.getContext('2d');
  context.setTransform(ratio, 0, 0, ratio, 0, 0);
  context.clearRect(0, 0, width, height);
  context.fillStyle = paints.ground;
  context.fillRect(0, 0, width, height);
  context.font = font;
  context.textBaseline = 'alphabetic';
  return context;
}

// words at x, y (their baseline), at most width wide (narrowed where longer).
function write(context, words, x, y, align = 'left', style = font, width = undefined) {
  context.font = style;
  context.textAlign = align;
  context.fillStyle = paints.ink;
  if (width === undefined) context.fillText(words, x, y);
  else context.fillText(words, x, y, width);
}

// #rrggbb colours a and b mixed, f of b.
function mixed(a, b, f) {
  const parts = (colour) => [1, 3, 5].map((at) => parseInt(colour.slice(at, at + 2), 16));
  if (!/^#[0-9a-f]{6}$/.test(a) || !/^#[0-9a-f]{6}$/.test(b)) return f < 0.5 ? a : b;
  const [pa, pb] = [parts(a), parts(b)];
  return `#${pa.map((v, n) => Math.round(v + (pb[n] - v) * f).toString(16).padStart(2, '0')).join('')}`;
}

// A grid of columns by rows squares at left, top, each cell pixels wide, filled by
// colour_of(n) for the cell n = row * columns + column.
function squares(context, left, top, cell, columns, rows, colour_of) {
  for (let row = 0; row < rows; ++row) {
    for (let column = 0; column < columns; ++column) {
      context.fillStyle = colour_of(row * columns + column);
      context.fillRect(left + column * cell, top + row * cell, cell, cell);
    }
  }
  context.strokeStyle = paints.frame;
  context.lineWidth = 1;
  context.strokeRect(left + 0.5, top + 0.5, columns * cell - 1, rows * cell - 1);
}

// weights as a Hinton diagram at left, top: on the ground, a square a weight, its area
// its size against the largest, the largest's side the table's share of its cell (as
// backprop-plot's), coloured by its sign.
function hinton(context, live, left, top, cell, columns, rows, weights, largest) {
  context.fillStyle = live.text('hinton ground');
  context.fillRect(left, top, columns * cell, rows * cell);
  weights.forEach((weight, n) => {
    if (weight === 0 || largest === 0) return;
    const side = live.number('hinton share') * cell * Math.sqrt(Math.min(1, Math.abs(weight) / largest));
    const x = left + (n % columns + 0.5) * cell - side / 2;
    const y = top + (Math.floor(n / columns) + 0.5) * cell - side / 2;
    context.fillStyle = live.text(weight > 0 ? 'hinton positive' : 'hinton negative');
    context.fillRect(x, y, side, side);
  });
}

// Where a legend's keys go from left to right, a row of them after another: each key's
// { x, row } and the rows taken.
function legend_places(context, keys, left, right) {
  context.font = font;
  let x = left;
  let row = 0;
  const places = keys.map((key) => {
    const key_width = 24 + context.measureText(key.name).width + 14;
    if (x > left && x + key_width > right) {
      x = left;
      ++row;
    }
    const place = { x, row };
    x += key_width;
    return place;
  });
  return { places, rows: keys.length === 0 ? 0 : row + 1 };
}

// The ticks of an axis from low to high: whole decades where logarithmic (low and high
// their powers of 10), else some four steps of 1, 2 or 5 times a power of 10.
function ticks_of(low, high, logarithmic) {
  if (logarithmic) return Array.from({ length: high - low + 1 }, (_, n) => low + n);
  const rough = (high - low) / 4;
  const power = 10 ** Math.floor(Math.log10(rough));
  const step = [1, 2, 5, 10].map((f) => f * power).find((f) => f >= rough);
  const ticks = [];
  for (let t = Math.ceil(low / step) * step; t <= high + step * 1e-9; t += step) {
    ticks.push(Number(t.toPrecision(12)));
  }
  return ticks;
}

// A curve picture of width by height: the points' x (their field x) against the values
// of each line ({ field, colour, width, name }), with bounds across it ({ value,
// colour, name }) and spans ({ from, to, colour }) shaded behind it, named in its legend
// by swatches ({ colour, name }); the y axis from low to high, or from 10^low to 10^high
// where logarithmic (a value at or below 10^low drawn at the bottom).
function curve_picture(context, width, height, { title, xlabel, points, x, lines, low, high,
                                                  logarithmic = false, bounds = [], spans = [],
                                                  swatches = [] }) {
  const left = 46;
  const right = width - 12;
  const top = 24;
  const keys = [...lines.map((line) => ({ ...line, kind: 'line' })),
    ...bounds.map((bound) => ({ ...bound, width: 1.5, kind: 'bound' })),
    ...swatches.map((swatch) => ({ ...swatch, kind: 'swatch' }))];
  const legend = legend_places(context, keys, left - 30, right);
  const bottom = height - 2 * line_height - 6 - legend.rows * line_height;
  write(context, title, width / 2, 15, 'center', title_font);
  if (points.length === 0) return;
  const first = points[0][x];
  const last = Math.max(points.at(-1)[x], first + 1);
  const px = (value) => left + (right - left) * (value - first) / (last - first);
  const level = (value) => (logarithmic ? Math.log10(Math.max(value, 10 ** low)) : value);
  // Kept 4 pixels off the frame, so that a line at an end of the axis shows.
  const py = (value) => bottom - 4 - (bottom - top - 8) * (level(value) - low) / (high - low);
  for (const span of spans) {
    context.fillStyle = span.colour;
    context.fillRect(px(span.from), top, Math.max(1, px(span.to) - px(span.from)), bottom - top);
  }
  context.strokeStyle = paints.ink;
  context.lineWidth = 1;
  context.strokeRect(left + 0.5, top + 0.5, right - left, bottom - top);
  // Each tick marked, and labelled where the last label is far enough above.
  let labelled_at = Infinity;
  for (const tick of ticks_of(low, high, logarithmic)) {
    const value = logarithmic ? 10 ** tick : tick;
    const y = Math.round(py(value)) + 0.5;
    context.strokeStyle = paints.ink;
    context.beginPath();
    context.moveTo(left, y);
    context.lineTo(left + 5, y);
    context.stroke();
    if (labelled_at - y < line_height) continue;
    labelled_at = y;
    const label = !logarithmic ? String(value) : Math.abs(tick) < 3 ? String(Number(value.toPrecision(1)))
      : `1e${tick}`;
    write(context, label, left - 4, y + 4, 'right');
  }
  write(context, String(points[0][x]), left, bottom + 14, 'left');
  write(context, String(points.at(-1)[x]), right, bottom + 14, 'right');
  write(context, xlabel, (left + right) / 2, bottom + 14 + line_height, 'center');
  context.save();
  context.beginPath();
  context.rect(left, top, right - left, bottom - top);
  context.clip();
  for (const bound of bounds) {
    context.strokeStyle = bound.colour;
    context.lineWidth = 1.5;
    context.setLineDash([5, 5]);
    context.beginPath();
    context.moveTo(left, py(bound.value));
    context.lineTo(right, py(bound.value));
    context.stroke();
    context.setLineDash([]);
  }
  context.lineJoin = 'round';
  // Some two points a pixel across: more would draw the same line, slower.
  const every = Math.max(1, Math.floor(points.length / (2 * (right - left))));
  const drawn = [];
  for (let n = 0; n < points.length; n += every) drawn.push(points[n]);
  if (drawn.at(-1) !== points.at(-1)) drawn.push(points.at(-1));
  for (const line of lines) {
    context.strokeStyle = line.colour;
    context.fillStyle = line.colour;
    context.lineWidth = line.width;
    context.beginPath();
    let joined = false;
    for (const point of drawn) {
      const value = point[line.field];
      if (value === null) {
        joined = false;
        continue;
      }
      if (joined) context.lineTo(px(point[x]), py(value));
      else context.moveTo(px(point[x]), py(value));
      joined = true;
    }
    context.stroke();
    // A few points are each marked too, so that one shows.
    if (points.length < 20) {
      for (const point of points) {
        if (point[line.field] === null) continue;
        context.beginPath();
        context.arc(px(point[x]), py(point[line.field]), 2.5, 0, 2 * Math.PI);
        context.fill();
      }
    }
  }
  context.restore();
  const legend_top = bottom + 2 * line_height + 14;
  keys.forEach((key, n) => {
    const { x: kx, row } = legend.places[n];
    const ky = legend_top + row * line_height;
    if (key.kind === 'swatch') {
      context.fillStyle = key.colour;
      context.fillRect(kx, ky - 10, 18, 10);
    } else {
      context.strokeStyle = key.colour;
      context.lineWidth = Math.max(2, key.width);
      context.setLineDash(key.kind === 'bound' ? [4, 3] : []);
      context.beginPath();
      context.moveTo(kx, ky - 4);
      context.lineTo(kx + 18, ky - 4);
      context.stroke();
      context.setLineDash([]);
    }
    write(context, key.name, kx + 22, ky, 'left');
  });
}

// The span of each run of points in a row whose field run is the same, in its colour.
function run_spans(points, live) {
  const spans = [];
  for (const point of points) {
    const colour = live.text(`outstar run ${point[2]} colour`);
    if (spans.length > 0 && spans.at(-1).run === point[2]) spans.at(-1).to = point[1];
    else if (colour !== '') spans.push({ run: point[2], from: point[1], to: point[1], colour });
  }
  return spans;
}

// The lowest and highest of a curve's values ([lowest, highest] of those given so far),
// low and high among them.
const range_of = ([lowest, highest], low, high) => [Math.min(lowest, low), Math.max(highest, high)];

// Each program's pictures: their canvases' names, the values a point of the curve (as
// the worker gives it) puts on its axis, how high each is for a width, what it draws of the state ({ newest,
// curve, extent of the curve's values, counts }) and the sentences that say it.
const kinds = {
  outstar: {
    canvases: ['grids', 'curve'],
    values: (point) => [point[2], point[3]].filter((value) => value !== null),
    cell: (live, width) => Math.max(8, Math.min(22, Math.floor((width - 40) / (3 * live.number('outstar columns'))))),
    height(live, width, name) {
      if (name === 'curve') return Math.max(200, Math.min(260, Math.round(width * 0.6)));
      return 2 * line_height + 8 + this.cell(live, width) * live.number('outstar rows') + 5 * line_height + 8;
    },
    draw(live, context, width, name, state) {
      const { newest } = state;
      if (name === 'curve') {
        const points = state.curve.points();
        const [low, high] = range_of(state.extent, 0, 1);
        curve_picture(context, width, this.height(live, width, name), {
          title: live.text('outstar curve title'), xlabel: live.text('outstar curve xlabel'),
          points, x: 1, low: Math.floor(low * 10) / 10, high: Math.ceil(high * 10) / 10,
          spans: run_spans(points, live),
          lines: [{ field: 3, colour: live.text('outstar pattern mean colour'), width: 2.5,
                    name: live.text('outstar pattern mean') },
                  { field: 4, colour: live.text('outstar other mean colour'), width: 1.5,
                    name: live.text('outstar other mean') }],
          swatches: runs.map((run) => ({ colour: live.text(`outstar run ${run} colour`),
                                         name: live.text(`outstar run ${run}`) })),
        });
        return;
      }
      const columns = live.number('outstar columns');
      const rows = live.number('outstar rows');
      const cell = this.cell(live, width);
      const panel = columns * cell;
      const gap = Math.floor((width - 3 * panel) / 4);
      const top = 2 * line_height + 8;
      const lefts = [gap, 2 * gap + panel, 3 * gap + 2 * panel];
      const bands = band_count(live);
      const shade = (band) => live.text(`outstar band ${band} shade`);
      write(context, live.fill('outstar step title', { time: newest.time, run: newest.run }),
            width / 2, 15, 'center', title_font);
      ['outstar activity title', 'outstar desired title', 'outstar weights title'].forEach(
        (key, n) => write(context, live.text(key), lefts[n], top - 5, 'left', font, panel + gap));
      squares(context, lefts[0], top, cell, columns, rows,
              (n) => shade(band_of(live, bands, newest.activity[n])));
      squares(context, lefts[1], top, cell, columns, rows,
              (n) => shade(newest.desired[n] === 1 ? bands : 0));
      const largest = newest.weight.reduce((a, w) => Math.max(a, Math.abs(w)), 0);
      hinton(context, live, lefts[2], top, cell, columns, rows, newest.weight, largest);
      // The bands' shades, each with its lower bound, and the weights' legend.
      const below = top + rows * cell + line_height;
      write(context, live.text('outstar scale title'), lefts[0], below, 'left');
      const swatch = Math.min(40, Math.floor((width - 2 * gap) / (bands + 1)));
      for (let band = 0; band <= bands; ++band) {
        const x = lefts[0] + band * swatch;
        context.fillStyle = shade(band);
        context.fillRect(x, below + 4, swatch - 3, 10);
        context.strokeStyle = paints.frame;
        context.lineWidth = 1;
        context.strokeRect(x + 0.5, below + 4.5, swatch - 4, 9);
        if (band > 0) write(context, String(live.number(`outstar band ${band}`)), x, below + 27, 'left');
      }
      hinton_legend(context, live, lefts[0], below + 2 * line_height + 12, width - 2 * gap, largest);
    },
    sentences(live, state) {
      const { newest } = state;
      const bound = live.number('outstar recall bound');
      const count = (on) => newest.activity.filter((a, n) => newest.desired[n] === on && a >= bound).length;
      const cells = (on) => newest.desired.filter((d) => d === on).length;
      const point = state.curve.points().at(-1);
      return [
        live.fill('outstar grid sentence', {
          time: newest.time, run: newest.run, bound,
          pattern_high: counted(live, count(1)), pattern_cells: cells(1),
          other_high: counted(live, count(0)), other_cells: cells(0),
          lowest: decimals(live, Math.min(...newest.weight)),
          highest: decimals(live, Math.max(...newest.weight)) }),
        live.fill('outstar curve sentence', {
          time: newest.time,
          pattern_mean: point[3] === null ? live.text('none') : decimals(live, point[3]),
          other_mean: point[4] === null ? live.text('none') : decimals(live, point[4]) }),
      ];
    },
  },
  adaline: {
    canvases: ['grids', 'curve'],
    values: (point) => [point[1]],
    cell: (live, width) => Math.max(8, Math.min(26, Math.floor((width - 40) / (2 * live.number('adaline columns') + 4)))),
    height(live, width, name) {
      if (name === 'curve') return Math.max(140, Math.min(200, Math.round(width * 0.4)));
      return 2 * line_height + 8 + this.cell(live, width) * live.number('adaline rows') + 2 * line_height + 8;
    },
    draw(live, context, width, name, state) {
      const { newest } = state;
      if (name === 'curve') {
        const points = state.curve.points();
        const [low, high] = range_of(state.extent, -1, 1);
        curve_picture(context, width, this.height(live, width, name), {
          title: live.text('adaline error title'), xlabel: live.text('adaline error xlabel'),
          points, x: 1, low: Math.floor(low), high: Math.ceil(high),
          lines: [{ field: 2, colour: live.text('adaline error colour'), width: 2,
                    name: live.text('adaline error title') }],
        });
        return;
      }
      const columns = live.number('adaline columns');
      const rows = live.number('adaline rows');
      const cell = this.cell(live, width);
      const panel = columns * cell;
      const bar_width = 4 * cell;
      const gap = Math.floor((width - 2 * panel - bar_width) / 4);
      const top = 2 * line_height + 8;
      const lefts = [gap, 2 * gap + panel, 3 * gap + 2 * panel];
      write(context, live.fill('adaline step title', { step: newest.step, pattern: newest.pattern }),
            width / 2, 15, 'center', title_font);
      ['adaline input title', 'adaline weights title', 'adaline answer title'].forEach(
        (key, n) => write(context, live.text(key), lefts[n], top - 5, 'left', font, panel + gap));
      const off = live.text('adaline input off');
      const on = live.text('adaline input on');
      squares(context, lefts[0], top, cell, columns, rows,
              (n) => mixed(off, on, Math.min(1, Math.max(0, newest.input[n]))));
      const largest = newest.weight.reduce((a, w) => Math.max(a, Math.abs(w)), 0);
      hinton(context, live, lefts[1], top, cell, columns, rows, newest.weight, largest);
      // The response and the desired answer, each a bar from 0 on an axis of -1 to 1 (or
      // to their size, where larger).
      const size = Math.max(1, Math.abs(newest.response), Math.abs(newest.desired));
      const middle = lefts[2] + bar_width / 2;
      [['adaline response', newest.response], ['adaline desired', newest.desired]].forEach(([key, value], n) => {
        const y = top + n * 2.5 * cell;
        write(context, `${live.text(key)} ${value}`, lefts[2], y + 11, 'left', font, bar_width + gap);
        context.fillStyle = live.text(`${key} colour`);
        const length = (bar_width / 2) * value / size;
        context.fillRect(Math.min(middle, middle + length), y + 15, Math.abs(length), cell * 0.8);
        context.strokeStyle = paints.frame;
        context.lineWidth = 1;
        context.strokeRect(lefts[2] + 0.5, y + 15.5, bar_width, cell * 0.8);
        // 0, across the bar.
        context.strokeStyle = paints.ink;
        context.beginPath();
        context.moveTo(middle + 0.5, y + 12);
        context.lineTo(middle + 0.5, y + 19 + cell * 0.8);
        context.stroke();
      });
      hinton_legend(context, live, lefts[0], top + rows * cell + line_height + 4, width - 2 * gap, largest);
    },
    sentences(live, state) {
      const { newest, counts } = state;
      return [
        live.fill('adaline grid sentence', {
          step: newest.step, pattern: newest.pattern, response: newest.response,
          desired: newest.desired, lowest: decimals(live, Math.min(...newest.weight)),
          highest: decimals(live, Math.max(...newest.weight)) }),
        live.fill('adaline error sentence', {
          error: newest.desired - newest.response, step: newest.step,
          wrong: counted(live, counts.wrong), changes: counts.changes }),
      ];
    },
  },
  backprop: {
    canvases: ['curve'],
    // Drawn on a logarithmic axis: 0 is drawn at its bottom.
    values: (point) => point.slice(2).filter((value) => value > 0),
    height: (live, width) => Math.max(300, Math.min(420, Math.round(width * 0.9))),
    draw(live, context, width, name, state) {
      const points = state.curve.points();
      const patterns = points.length === 0 ? 0 : points[0].length - 4;
      const bound = live.number('backprop bound');
      const [lowest, highest] = range_of(state.extent, bound, bound);
      curve_picture(context, width, this.height(live, width), {
        title: live.text('backprop title'), xlabel: live.text('backprop xlabel'),
        points, x: 2, logarithmic: true,
        low: Math.floor(Math.log10(lowest)), high: Math.max(Math.ceil(Math.log10(highest)), Math.floor(Math.log10(lowest)) + 1),
        lines: [...Array.from({ length: patterns }, (_, p) => ({
          field: 4 + p, colour: live.text(`backprop pattern ${p} colour`), width: 1,
          name: live.text(`backprop pattern ${p}`) })),
          { field: 3, colour: live.text('backprop total colour'), width: 2.5,
            name: live.text('backprop total') }],
        bounds: [{ value: bound, colour: live.text('backprop bound colour'),
                   name: live.text('backprop bound') }],
      });
    },
    sentences(live, state) {
      const { newest } = state;
      const largest = newest.errors.reduce((a, e) => Math.max(a, e), 0);
      return [live.fill('backprop sentence', {
        pass: newest.pass, iteration: newest.iteration, total: decimals(live, newest.total),
        largest: decimals(live, largest), pattern: newest.errors.indexOf(largest) })];
    },
  },
};

// The weights' legend, two lines at x, y, at most width wide.
function hinton_legend(context, live, x, y, width, largest) {
  write(context, live.text('hinton legend'), x, y, 'left', font, width);
  write(context, live.fill('hinton scale', { largest: decimals(live, largest) }), x, y + line_height,
        'left', font, width);
}

// The bands of outstar's activity above the lowest, and the band of an activity: each
// bound belongs to the higher band.
function band_count(live) {
  let bands = 0;
  while (Number.isFinite(live.number(`outstar band ${bands + 1}`))) ++bands;
  return bands;
}
function band_of(live, bands, activity) {
  let band = 0;
  for (let n = 1; n <= bands; ++n) if (activity >= live.number(`outstar band ${n}`)) band = n;
  return band;
}

// The kinds of outstar's runs that its curve shades.
const runs = ['train', 'decay', 'test'];

const decimals = (live, value) => value.toFixed(live.number('sentence decimals'));
const counted = (live, count) => (count === 0 ? live.text('none') : String(count));

// The live pictures of program in section (its canvases made here, in its figures, its
// log and its note) from the table's text (null where it could not be fetched); null
// where the program has none, or the table is none, which the note then tells.
export function live_pictures(section, program, table_text) {
  const kind = kinds[program];
  if (kind === undefined) return null;
  const figures = section.querySelector('.live-figures');
  const log = section.querySelector('[role="log"]');
  const note = section.querySelector('.live-note');
  const live = read_live_table(table_text);
  if (live === null) {
    note.textContent = table_text === null
      ? 'No pictures of the run as it goes: live-pictures.tsv could not be loaded.'
      : 'No pictures of the run as it goes: live-pictures.tsv is not the table they are drawn from.';
    section.hidden = false;
    return null;
  }
  Object.assign(paints, { ground: live.text('ground'), ink: live.text('ink'),
                          frame: live.text('frame') });
  // Each picture's place is kept from the start, blank until the run's first step, so
  // that nothing moves when it comes (the terminal's width, where they are beside it).
  const canvases = kind.canvases.map(() => {
    const canvas = document.createElement('canvas');
    canvas.setAttribute('role', 'img');
    figures.append(canvas);
    return canvas;
  });
  const state = { newest: null, curve: thinned_curve(live.number('backprop kept passes')),
                  extent: [Infinity, -Infinity], counts: { steps: 0, changes: 0, wrong: 0 } };
  let frame = null;  // the frame asked for, while one is
  let drawn_width = 0;
  const draw = () => {
    frame = null;
    const width = figures.clientWidth;
    drawn_width = width;
    kind.canvases.forEach((name, n) => {
      const context = drawing(canvases[n], width, kind.height(live, width, name));
      if (state.newest !== null) kind.draw(live, context, width, name, state);
    });
    if (state.newest === null) return;
    page.live.drawn = { newest: state.newest, curve: state.curve.points() };
    page.live.cell = kind.cell?.(live, width) ?? null;
  };
  const draw_soon = () => {
    frame ??= requestAnimationFrame(draw);
  };
  const blank = () => {
    for (const canvas of canvases) canvas.setAttribute('aria-label', live.text('waiting'));
    draw();
  };
  section.hidden = false;
  blank();
  new ResizeObserver(() => {
    if (figures.clientWidth !== drawn_width) draw_soon();
  }).observe(figures);
  page.live = { steps: 0, drawn: null, cell: null, told: [], failed: null };
  return {
    // A new run: its pictures blank until its first step.
    restart() {
      state.newest = null;
      state.curve.clear();
      state.extent = [Infinity, -Infinity];
      state.counts = { steps: 0, changes: 0, wrong: 0 };
      note.textContent = '';
      log.replaceChildren();
      page.live = { steps: 0, drawn: null, cell: null, told: [], failed: null };
      blank();
    },
    // What the worker hands over: the newest step, the curve's points since the last.
    take({ newest, points, steps, failed }) {
      for (const point of points) {
        // outstar's set-up begins its curve again.
        if (program === 'outstar' && point[1] === 'start') {
          state.curve.clear();
          state.extent = [Infinity, -Infinity];
        }
        // Over every point, kept or not: so is backprop-plot's axis.
        for (const value of kind.values(point)) {
          state.extent = [Math.min(state.extent[0], value), Math.max(state.extent[1], value)];
        }
        ++state.counts.steps;
        // adaline's step 0 is its set-up, each later one a change of the weights.
        if (program === 'adaline' && point[0] > 0) {
          ++state.counts.changes;
          if (point[1] !== 0) ++state.counts.wrong;
        }
        // backprop's passes by their number: its worker reads only those kept.
        state.curve.add([program === 'backprop' ? point[0] : state.counts.steps, ...point]);
      }
      page.live.steps = steps;
      if (failed !== null && page.live.failed === null) {
        page.live.failed = failed;
        note.textContent = `The pictures stop here: the run's trace holds ${failed}.`;
      }
      if (newest === null) return;
      state.newest = newest;
      draw_soon();
    },
    // At a prompt, and at the run's end: each picture's sentence, as its name and in the
    // log.
    tell() {
      if (state.newest === null) return;
      const sentences = kind.sentences(live, state);
      sentences.forEach((sentence, n) => canvases[n]?.setAttribute('aria-label', sentence));
      const entry = document.createElement('p');
      entry.textContent = sentences.join(' ');
      log.replaceChildren(entry);
      page.live.told.push(sentences);
    },
  };
}
