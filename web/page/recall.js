// "Try the trained network": after a backprop run that ended with final weights, a grid
// of the letter's pixels to change, and at every change the network's answer, which
// backprop-recall gives in its worker (recall_worker.js) from the run's record and a
// one-letter letters file the page writes; and the run's recognition-vs-noise curve.
// All text is set as text, never as markup.
import { curve_picture, read_curve_texts } from '../shared/recall_curve.js';
import { curve_colours, grey, network_shape } from '../shared/plots.js';
import { read_tsv } from '../shared/tables.js';
import { show_picture } from './downloads.js';
import { start_worker } from './workers.js';

const element = (id) => document.getElementById(id);

let worker = null;  // the worker of the panel shown, or null

// The panel hidden, its worker ended: a new run has started.
export function stop_recall() {
  if (worker !== null) worker.terminate();
  worker = null;
  element('recall').hidden = true;
}

// The fields of a row of backprop-recall.tsv, a column each, by name, in order.
function fields_of(header, row, name, count) {
  return Array.from({ length: count }, (_, k) => row[header.indexOf(`${name} ${k}`)]);
}

// The desired outputs of each letter, as backprop-recall.tsv gives them.
function desired_outputs(letters_table, shape) {
  const table = read_tsv(letters_table);
  if (table === null) return [];
  return table.rows.map((row) => fields_of(table.header, row, 'desired', shape.output_count));
}

// A letters file of one letter: the grid's pixels (1 on, 0 off) line by line, then the
// desired outputs as backprop-recall.tsv gives them, in the layout of alphabet, for a
// network of the shape given.
function letters_file(on, desired, shape) {
  const lines = [`${shape.line_length}  ${shape.line_count}  1`, '1'];
  for (let line = 0; line < shape.line_count; ++line) {
    lines.push(on.slice(line * shape.line_length, (line + 1) * shape.line_length)
      .map((pixel) => (pixel ? '1' : '0')).join('  '));
  }
  lines.push(desired.join('  '));
  return `${lines.join('\n')}\n`;
}

// A worker that could not load, or failed, says why in the panel: which of its files did
// not come, else what it told.
function recall_failed({ told, fault }) {
  element('recall-verdict').textContent = `The trained network cannot be tried: ` +
    `${fault ?? told ?? 'its worker could not be loaded'}.`;
  element('recall').hidden = false;
}

// The panel for the record ({ name, blob }), trained on alphabet ({ name, bytes }), with
// the tables of the run's pictures; state is what a test reads (window.neurodes.recall).
export function show_recall(record, alphabet, tables, state) {
  const began = performance.now();
  stop_recall();
  const shape = network_shape(tables?.texts);
  const colours = curve_colours(tables?.texts);
  if (shape === null || colours === null) return;
  const pixels = shape.line_length * shape.line_count;
  const { worker: this_worker, failed } = start_worker('recall');
  worker = this_worker;
  failed.then((failure) => {
    if (worker === this_worker) recall_failed(failure);
  });
  let desired = [];
  let grids = [];
  let on = [];
  let start_from = 0;
  let asked = 0;  // the last question's id
  let waiting = false;  // a question is with the worker
  let again = false;  // the grid changed meanwhile
  let changed_at = 0;

  const buttons = [];
  const steps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
  const grid_box = element('recall-grid');
  grid_box.replaceChildren();
  for (let n = 0; n < pixels; ++n) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'pixel';
    button.setAttribute('aria-label', `line ${Math.floor(n / shape.line_length) + 1}, ` +
      `column ${n % shape.line_length + 1}`);
    button.addEventListener('click', () => {
      on[n] = !on[n];
      changed();
    });
    // The grid is one stop of Tab, at the pixel last focused; the arrow keys move along
    // its line and column, stopping at its edges.
    button.tabIndex = n === 0 ? 0 : -1;
    button.addEventListener('focus', () => {
      for (const other of buttons) other.tabIndex = other === button ? 0 : -1;
    });
    button.addEventListener('keydown', (event) => {
      if (!Object.hasOwn(steps, event.key)) return;
      event.preventDefault();
      const [right, down] = steps[event.key];
      const column = n % shape.line_length + right;
      const line = Math.floor(n / shape.line_length) + down;
      if (column >= 0 && column < shape.line_length && line >= 0 && line < shape.line_count)
        buttons[line * shape.line_length + column].focus();
    });
    buttons.push(button);
  }
  grid_box.append(...buttons);

  const ask = () => {
    waiting = true;
    again = false;
    state.letters = letters_file(on, desired[start_from] ?? [], shape);
    this_worker.postMessage({ ask: { id: ++asked, letters: state.letters } });
  };
  // Each change shown at once in the grid, and asked as soon as the worker is free.
  function changed() {
    changed_at = performance.now();
    buttons.forEach((button, n) => button.setAttribute('aria-pressed', String(on[n])));
    if (waiting) again = true;
    else ask();
  }
  const start_letter = (p) => {
    start_from = p;
    on = [...grids[p]].map((c) => c === '#');
    changed();
  };

  const answer = ({ status, errors, table }) => {
    const outputs = element('recall-outputs');
    const verdict = element('recall-verdict');
    const read = read_tsv(table);
    if (status !== 0 || read === null || read.rows.length === 0) {
      outputs.replaceChildren();
      verdict.textContent = errors.join(' ');
      return;
    }
    const { header, rows: [row] } = read;
    const field = (name) => row[header.indexOf(name)];
    const values = fields_of(header, row, 'output', shape.output_count);
    const greys = fields_of(header, row, 'grey', shape.output_count);
    const bits = fields_of(header, row, 'bit', shape.output_count);
    outputs.replaceChildren(...values.map((value, k) => {
      const box = document.createElement('div');
      box.className = 'output';
      const square = document.createElement('span');
      square.className = 'square';
      square.style.background = grey(Number(greys[k]));
      const words = document.createElement('span');
      words.textContent = `${k}: ${value}`;
      box.append(square, words);
      return box;
    }));
    element('recall-bits').textContent = `Bits read at 0.5: ${bits.join(' ')}`;
    const wanted = field('wanted');
    verdict.textContent = field('right') === '1'
      ? `Reads as ${field('reads as')}: the letter started from (${wanted}).`
      : `Reads as ${field('reads as')}, not the letter started from (${wanted}).`;
  };

  worker.onmessage = ({ data }) => {
    if (worker !== this_worker) return;
    if (data.started !== undefined) {
      const started = data.started;
      state.start_ms = performance.now() - began;
      if (started.status !== 0 || started.grids.length === 0) return;
      grids = started.grids;
      desired = desired_outputs(started.letters, shape);
      state.letters_table = started.letters;
      state.noise = started.noise;
      const names = read_curve_texts(started.texts)?.letters ?? [];
      const choice = element('recall-letter');
      choice.replaceChildren(...grids.map((_, p) => Object.assign(
        document.createElement('option'), { value: String(p), textContent: names[p] ?? String(p) })));
      choice.onchange = () => start_letter(Number(choice.value));
      const curve = curve_picture(started.noise, started.texts, colours);
      const figure = element('recall-curve');
      figure.replaceChildren();
      if (curve !== null) {
        const noise = new Blob([started.noise], { type: 'text/tab-separated-values' });
        show_picture(figure, curve, [[started.noise_name, noise]]);
      }
      element('recall').hidden = false;
      start_letter(0);
    } else if (data.answer !== undefined) {
      waiting = false;
      if (again) {
        ask();
        return;
      }
      answer(data.answer);
      state.table = data.answer.table;
      state.answered = asked;
      state.times.push(performance.now() - changed_at);
    }
  };

  const flip_count = element('recall-count');
  const flip = element('recall-flip');
  const flip_text = () => {
    const k = Math.min(pixels, Math.max(1, Math.round(Number(flip_count.value)) || 1));
    flip.textContent = `Flip ${k} random pixel${k === 1 ? '' : 's'}`;
    return k;
  };
  flip_count.oninput = flip_text;
  flip_text();
  flip.onclick = () => {
    const k = flip_text();
    const order = [...Array(pixels).keys()];
    // K distinct pixels: the first K of a shuffle.
    for (let n = 0; n < k; ++n) {
      const m = n + Math.floor(Math.random() * (pixels - n));
      [order[n], order[m]] = [order[m], order[n]];
      on[order[n]] = !on[order[n]];
    }
    changed();
  };
  element('recall-reset').onclick = () => start_letter(start_from);
  worker.postMessage({ start: { record, alphabet } });
}
