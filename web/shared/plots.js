// The three pictures of a backprop run as SVG, drawn in the page from the tables that
// backprop-plot --data writes there: the error curve, the final weights as Hinton
// diagrams and the final responses, with the titles, axes, legend names and scales of
// backprop-plot's gnuplot pictures. It reads only those tables, never the record; every
// text it draws, the shape of the network, the error curve's colours, the pictures' sizes
// and names, the axes' ranges and ticks come from backprop-texts.tsv, and each weight's
// square and each response's grey from their tables: it decides nothing but the layout.

import { read_tsv } from './tables.js';

const font = 'font-family="sans-serif"';

// The pictures of the tables given: {error, weights, responses, texts}, each the text of
// its .tsv file or absent. One { name, svg, description, readable_width } a picture, in
// that order, for each table that is there, holds what its picture shows and has its
// texts in the texts table (a table missing or unreadable gives none): its file name, the
// SVG, a text that says what it shows, for those who cannot see it, and the width in CSS
// pixels at which its labels read (10 pixels a letter).
export function draw_pictures(tables) {
  const given = tables || {};
  const texts = read_text_table(given.texts);
  if (!texts) return [];
  const error = has(texts, error_parts) && read_error_table(given.error, texts);
  const weights = has(texts, weight_parts) && read_weight_table(given.weights, texts);
  const responses = has(texts, response_parts) && read_response_table(given.responses, texts);
  const pictures = [];
  const picture = (name, svg, description) => pictures.push({
    name, svg, description,
    readable_width: Math.ceil(Number(/viewBox="0 0 (\d+)/.exec(svg)[1]) * 10 / 13),
  });
  if (error) {
    const last = error.passes[error.passes.length - 1];
    picture(first_text(texts, 'error picture'), error_picture(error, texts),
            `${first_text(texts, 'error title')}. The total error of the last pass: ${last.total_text}.`);
  }
  if (weights) {
    picture(first_text(texts, 'weights picture'), weights_picture(weights, texts),
            `${first_text(texts, 'weights title')}. ${first_text(texts, 'middle layer')}. ` +
            `${texts_of(texts, 'output layer').join(', ')}.`);
  }
  if (responses) {
    const names = texts_of(texts, 'pattern');
    const each = responses.patterns.map((pattern, p) =>
      `${names[p]}: ${first_text(texts, 'desired heading')} ${pattern.desired_text.join(' ')}, ` +
      `${first_text(texts, 'final heading')} ${pattern.final_text.join(' ')}`);
    picture(first_text(texts, 'responses picture'), responses_picture(responses, texts),
            `${first_text(texts, 'responses title')}. ${each.join('; ')}.`);
  }
  return pictures;
}

// --- Texts

// The parts of the texts table each picture draws; the shape's are numbers.
const shape_parts = ['lines', 'columns', 'middle neurodes', 'output neurodes'];
const error_parts = ['error title', 'error xlabel', 'error ylabel', 'pass total', 'bound',
  'total colour', 'bound colour', 'error picture', 'error width', 'error height',
  'iteration end', 'iteration tick', 'pass points', 'logarithmic error', 'error low',
  'error high', 'error tick', 'total line width', 'pattern line width', 'bound line width',
  'point radius', 'legend columns', 'legend rows'];
const weight_parts = ['weights title', 'middle layer', 'middle neurode', 'middle xlabel',
  'middle ylabel', 'output layer', 'output xlabel', 'output ylabel', 'weights picture',
  'weights width', 'weights height'];
const response_parts = ['responses title', 'desired heading', 'final heading',
  'responses xlabel', 'responses picture', 'responses width', 'responses height'];
// The parts that must be numbers, where there.
const number_parts = ['error width', 'error height', 'iteration end', 'iteration tick',
  'pass points', 'logarithmic error', 'error low', 'error high', 'error tick',
  'error minor tick', 'total line width', 'pattern line width', 'bound line width',
  'point radius', 'legend columns', 'legend rows', 'weights width', 'weights height',
  'responses width', 'responses height'];

// The texts table: each part's rows, in order, as { number, text }; null when the text
// is no such table, or lacks a number of the shape.
function read_text_table(text_of_table) {
  const table = read_table(text_of_table, ['part', 'number', 'text'], 3);
  if (!table) return null;
  const parts = new Map();
  for (const { words: [part, number, words] } of table.rows) {
    if (!parts.has(part)) parts.set(part, []);
    parts.get(part).push({ number, text: words });
  }
  if (!shape_parts.every((part) => parts.has(part) && is_number(parts.get(part)[0].number))) {
    return null;
  }
  const numbers = (part) => (parts.get(part) || []).every((row) => is_number(row.number));
  return number_parts.every(numbers) ? parts : null;
}

// The tables of backprop-plot --data by kind, from the files it wrote ({ name: text }):
// { error, weights, responses, texts }, each the text of its file or absent. The texts
// table is the one of its header; it names the others.
export function tables_by_kind(files) {
  const texts = Object.values(files).find((text) => read_tsv(text)?.header.join('\t') ===
                                          'part\tnumber\ttext');
  const parts = read_text_table(texts);
  if (!parts) return {};
  const file = (part) => files[first_text(parts, part)];
  return { error: file('error table'), weights: file('weights table'),
           responses: file('responses table'), texts };
}

// The network's shape as the texts table gives it: { line_count, line_length,
// output_count }; null when the text is no such table.
export function network_shape(text_of_table) {
  const texts = read_text_table(text_of_table);
  if (!texts) return null;
  return { line_count: number_of(texts, 'lines'), line_length: number_of(texts, 'columns'),
    output_count: number_of(texts, 'output neurodes') };
}

// The error curve's colours as the texts give them: { total, patterns (one a pattern),
// bound }; null when the text is no such table, or a colour is not a name or #rrggbb.
export function curve_colours(text_of_table) {
  const texts = read_text_table(text_of_table);
  return texts ? colours_of(texts) : null;
}

function colours_of(texts) {
  const colours = { total: first_text(texts, 'total colour'),
    patterns: texts_of(texts, 'pattern colour'), bound: first_text(texts, 'bound colour') };
  const all = [colours.total, colours.bound, ...colours.patterns];
  return all.every((colour) => /^([a-z]+|#[0-9a-f]{6})$/.test(colour ?? '')) ? colours : null;
}

const is_number = (field) => /^-?\d+(\.\d+)?$/.test(field);
const has = (texts, parts) => parts.every((part) => texts.has(part));
// The texts of a part, a line each; the first; the number of its first row.
const texts_of = (texts, part) => (texts.get(part) || []).map((row) => row.text);
const first_text = (texts, part) => texts_of(texts, part)[0];
const number_of = (texts, part) => Number(texts.get(part)[0].number);
// The rows of a part as { value, label }: the ticks of an axis.
const ticks_of = (texts, part) => (texts.get(part) || []).map((row) =>
  ({ value: Number(row.number), label: row.text }));

export function escape_xml(text) {
  return String(text).replace(/[&<>"']/g, (c) =>
    ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);
}

// A number for a coordinate: two decimals are far below a pixel.
const at = (value) => String(Math.round(value * 100) / 100);

// A text at x, y (its baseline); anchor start, middle or end.
export function text(x, y, words, anchor = 'middle', size = 13, extra = '') {
  return `<text x="${at(x)}" y="${at(y)}" ${font} font-size="${size}" ` +
    `text-anchor="${anchor}"${extra}>${escape_xml(words)}</text>`;
}

export function rotated_text(x, y, words) {
  return `<text transform="translate(${at(x)},${at(y)}) rotate(-90)" ${font} font-size="13" ` +
    `text-anchor="middle">${escape_xml(words)}</text>`;
}

export function svg_picture(width, height, title, body) {
  // The viewBox scales it to its container, the picture's own shape kept.
  return '<?xml version="1.0" encoding="utf-8"?>\n' +
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${width} ${height}" ` +
    `width="100%" preserveAspectRatio="xMidYMid meet" role="img">\n` +
    `<title>${escape_xml(title)}</title>\n` +
    `<rect x="0" y="0" width="${width}" height="${height}" fill="#ffffff"/>\n` +
    body.join('\n') + '\n</svg>\n';
}

// --- Tables

// The rows of a tab-separated table whose header starts with the columns named, each
// row all numbers after its first `words` fields; null when the text is no such table.
function read_table(text_of_table, columns, words = 0) {
  const table = read_tsv(text_of_table);
  if (table === null) return null;
  const { header } = table;
  if (columns.some((name, n) => header[n] !== name)) return null;
  const rows = [];
  for (const fields of table.rows) {
    if (!fields.slice(words).every((field) => /^-?\d+(\.\d+)?$/.test(field))) return null;
    const numbers = fields.slice(words).map(Number);
    rows.push({ words: fields.slice(0, words), numbers, texts: fields.slice(words) });
  }
  return { header, rows };
}

// The error table: each row a whole pass, and its patterns' errors, with the curves'
// colours; null unless the texts name each pattern and give it a colour, and every bound
// is a number.
function read_error_table(text_of_table, texts) {
  const table = read_table(text_of_table, ['pass', 'iteration', 'total']);
  if (!table || table.rows.length === 0) return null;
  const patterns = table.header.slice(3);
  if (texts_of(texts, 'pattern').length !== patterns.length) return null;
  const colours = colours_of(texts);
  if (colours === null || colours.patterns.length !== patterns.length) return null;
  if (!texts.get('bound').every((row) => is_number(row.number))) return null;
  // Axes that can be drawn: some iterations, and a range of errors that a logarithmic
  // scale can show where it is one.
  const low = number_of(texts, 'error low');
  const high = number_of(texts, 'error high');
  const logarithmic = number_of(texts, 'logarithmic error') === 1;
  if (number_of(texts, 'iteration end') < 1 || !(low < high) || (logarithmic && low <= 0)) {
    return null;
  }
  // Lines and points that show, and a legend that holds every line: the total, the
  // patterns' and the bounds'.
  const sizes = ['total line width', 'pattern line width', 'bound line width', 'point radius'];
  if (!sizes.every((part) => number_of(texts, part) > 0)) return null;
  const columns = number_of(texts, 'legend columns');
  const rows = number_of(texts, 'legend rows');
  const lines = 1 + patterns.length + texts.get('bound').length;
  if (!Number.isInteger(columns) || columns < 1 || !Number.isInteger(rows) ||
      columns * rows < lines) {
    return null;
  }
  const passes = table.rows.map(({ numbers, texts }) => ({
    pass: numbers[0], iteration: numbers[1], total: numbers[2], total_text: texts[2],
    errors: numbers.slice(3),
  }));
  return { patterns, passes, colours };
}

// The weight table: each layer's weights, each with its square's side (a share of its
// cell) and grey, and the layer's largest size, as the texts give it (0 for a layer of
// zeros); null unless both are sizes.
function read_weight_table(text_of_table, texts) {
  const table = read_table(text_of_table,
    ['layer', 'neurode', 'input', 'line', 'column', 'weight', 'side', 'grey'], 1);
  if (!table || table.rows.length === 0) return null;
  const layer = (name, part) => {
    const weights = table.rows.filter((row) => row.words[0] === name).map((row) => ({
      neurode: row.numbers[0], line: row.numbers[2], column: row.numbers[3],
      weight: row.numbers[4], side: row.numbers[5], grey: grey(row.numbers[6]),
    }));
    const neurodes = [...new Set(weights.map((w) => w.neurode))];
    return { weights, neurodes, largest: number_of(texts, part) };
  };
  const middle = layer('middle', 'middle layer');
  const output = layer('output', 'output layer');
  return middle.largest >= 0 && output.largest >= 0 ? { middle, output } : null;
}

// The response table: each pattern's desired and final outputs, by output neurode, the
// greys of their squares, and each final output's label, as its square shows it, and its
// grey; null unless the texts name each pattern.
function read_response_table(text_of_table, texts) {
  const table = read_table(text_of_table, ['pattern', 'output', 'desired', 'final', 'label',
    'desired grey', 'final grey', 'label grey']);
  if (!table || table.rows.length === 0) return null;
  const patterns = [];
  for (const { numbers: [p, k, , , , desired, final, ink], texts: fields } of table.rows) {
    if (!Number.isInteger(p) || !Number.isInteger(k) || p < 0 || k < 0 || p > 99 || k > 99) {
      return null;
    }
    while (patterns.length <= p) {
      patterns.push({ desired: [], final: [], desired_text: [], final_text: [], label: [],
                      ink: [] });
    }
    patterns[p].desired[k] = grey(desired);
    patterns[p].final[k] = grey(final);
    patterns[p].ink[k] = grey(ink);
    patterns[p].desired_text[k] = fields[2];
    patterns[p].final_text[k] = fields[3];
    patterns[p].label[k] = fields[4];
  }
  return patterns.length <= texts_of(texts, 'pattern').length ? { patterns } : null;
}

// A grey of 0 (black) to 255 (white), as the tables give it, as a colour; black for
// what is no such grey.
export function grey(value) {
  const level = Number.isInteger(value) && value >= 0 && value <= 255 ? value : 0;
  const digits = level.toString(16).padStart(2, '0');
  return `#${digits}${digits}${digits}`;
}

// --- The error curve

function error_picture(error, texts) {
  const width = number_of(texts, 'error width');
  const height = number_of(texts, 'error height');
  const { passes, colours } = error;
  const names = texts_of(texts, 'pattern');

  // The lines, the total first, then each pattern's, then the bounds.
  const few = number_of(texts, 'pass points') === 1; // drawn as points too
  const curves = [{ name: first_text(texts, 'pass total'), colour: colours.total,
    width: number_of(texts, 'total line width'), values: passes.map((row) => row.total) }];
  names.forEach((name, p) => curves.push({ name, colour: colours.patterns[p],
    width: number_of(texts, 'pattern line width'), values: passes.map((row) => row.errors[p]) }));
  const bound_width = number_of(texts, 'bound line width');
  const radius = number_of(texts, 'point radius');
  // The completion bound dashed, and after an error in learning the error bound dotted.
  const bounds = texts.get('bound').map((row, n) => ({ name: row.text, value: Number(row.number),
    dash: n === 0 ? '5,8' : '2,4' }));

  // The legend below the axes, its columns filled downwards.
  const columns = number_of(texts, 'legend columns');
  const rows = number_of(texts, 'legend rows');
  const legend_top = height - 12 - rows * 19;
  const left = 78;
  const right = 1172;
  const top = 58;
  const bottom = legend_top - 58;

  // The axes as the texts give them: the iterations from 0, the errors' range, either
  // scale, and each axis's ticks.
  const x_end = number_of(texts, 'iteration end');
  const x = (iteration) => left + (right - left) * iteration / x_end;
  const scale = number_of(texts, 'logarithmic error') === 1 ? Math.log10 : (v) => v;
  const low = scale(number_of(texts, 'error low'));
  const high = scale(number_of(texts, 'error high'));
  const y = (v) => bottom - (bottom - top) * (scale(v) - low) / (high - low);

  const body = [];
  body.push(text(width / 2, 28, first_text(texts, 'error title')));
  // The grid, the ticks (inwards, on both sides) and their labels.
  const grid = [];
  const ticks = [];
  const labels = [];
  for (const { value: t, label } of ticks_of(texts, 'iteration tick')) {
    grid.push(`M${at(x(t))},${at(bottom)}V${at(top)}`);
    ticks.push(`M${at(x(t))},${at(bottom)}v-9M${at(x(t))},${at(top)}v9`);
    labels.push(text(x(t), bottom + 22, label));
  }
  for (const { value: v, label } of ticks_of(texts, 'error tick')) {
    grid.push(`M${at(left)},${at(y(v))}H${at(right)}`);
    ticks.push(`M${at(left)},${at(y(v))}h9M${at(right)},${at(y(v))}h-9`);
    labels.push(text(left - 9, y(v) + 4.5, label, 'end'));
  }
  for (const { value: v } of ticks_of(texts, 'error minor tick')) {
    ticks.push(`M${at(left)},${at(y(v))}h5M${at(right)},${at(y(v))}h-5`);
  }
  body.push(`<path d="${grid.join('')}" stroke="#a0a0a0" stroke-width="0.5" ` +
    'stroke-dasharray="2,4" fill="none"/>');
  body.push(`<path d="${ticks.join('')}" stroke="black" stroke-width="1" fill="none"/>`);
  body.push(...labels);
  body.push(rotated_text(20, (top + bottom) / 2, first_text(texts, 'error ylabel')));
  body.push(text((left + right) / 2, bottom + 46, first_text(texts, 'error xlabel')));

  // The curves, the axes' range holding every value.
  const plotted = ['<g fill="none">'];
  for (const bound of bounds) {
    plotted.push(`<path d="M${left},${at(y(bound.value))}H${right}" stroke="${colours.bound}" ` +
      `stroke-width="${bound_width}" stroke-dasharray="${bound.dash}"/>`);
  }
  for (const curve of [...curves.slice(1), curves[0]]) {
    const points = passes.map((row, n) => `${at(x(row.iteration))},${at(y(curve.values[n]))}`);
    plotted.push(`<polyline points="${points.join(' ')}" stroke="${curve.colour}" ` +
      `stroke-width="${curve.width}" stroke-linejoin="round"/>`);
    if (few) {
      for (const point of points) {
        const [cx, cy] = point.split(',');
        plotted.push(`<circle cx="${cx}" cy="${cy}" r="${radius}" fill="${curve.colour}"/>`);
      }
    }
  }
  plotted.push('</g>');
  body.push(...plotted);
  body.push(`<rect x="${left}" y="${top}" width="${right - left}" height="${at(bottom - top)}" ` +
    'fill="none" stroke="black" stroke-width="1"/>');

  // The legend: each name, right-aligned, then its line.
  const keys = [...curves.map((c) => ({ ...c, dash: null })),
    ...bounds.map((b) => ({ name: b.name, colour: colours.bound, width: bound_width, dash: b.dash }))];
  const column_width = (right - left) / columns;
  keys.forEach((key, n) => {
    const column = Math.floor(n / rows);
    const row = n % rows;
    const end = left + column_width * (column + 1) - 70;
    const baseline = legend_top + 19 * row + 13;
    body.push(text(end, baseline, key.name, 'end'));
    const dash = key.dash ? ` stroke-dasharray="${key.dash}"` : '';
    body.push(`<path d="M${at(end + 9)},${at(baseline - 4.5)}h46" stroke="${key.colour}" ` +
      `stroke-width="${key.width}"${dash}/>`);
    if (few && !key.dash) {
      body.push(`<circle cx="${at(end + 32)}" cy="${at(baseline - 4.5)}" r="${radius}" ` +
        `fill="${key.colour}"/>`);
    }
  });
  return svg_picture(width, height, first_text(texts, 'error title'), body);
}

// --- The final weights

// A panel of columns by lines of squares, line 0 at the top, its cells `cell` wide and
// its top left corner at left, top; each weight's square of the side and grey its table
// gives.
function hinton_panel(left, top, cell, columns, lines, weights, xlabel, ylabel) {
  const width = columns * cell;
  const height = lines * cell;
  const parts = [`<rect x="${at(left)}" y="${at(top)}" width="${at(width)}" ` +
    `height="${at(height)}" fill="#909090"/>`];
  for (const { line, column, side: share, grey: fill } of weights) {
    if (share === 0) continue;
    const side = share * cell;
    const cx = left + (column + 0.5) * cell;
    const cy = top + (line + 0.5) * cell;
    parts.push(`<rect x="${at(cx - side / 2)}" y="${at(cy - side / 2)}" width="${at(side)}" ` +
      `height="${at(side)}" fill="${fill}"/>`);
  }
  const ticks = [];
  for (let c = 0; c < columns; ++c) {
    const cx = left + (c + 0.5) * cell;
    ticks.push(`M${at(cx)},${at(top + height)}v-9M${at(cx)},${at(top)}v9`);
    parts.push(text(cx, top + height + 22, String(c)));
  }
  for (let l = 0; l < lines; ++l) {
    const cy = top + (l + 0.5) * cell;
    ticks.push(`M${at(left)},${at(cy)}h9M${at(left + width)},${at(cy)}h-9`);
    parts.push(text(left - 9, cy + 4.5, String(l), 'end'));
  }
  parts.push(`<path d="${ticks.join('')}" stroke="black" stroke-width="1" fill="none"/>`);
  parts.push(`<rect x="${at(left)}" y="${at(top)}" width="${at(width)}" height="${at(height)}" ` +
    'fill="none" stroke="black" stroke-width="1"/>');
  parts.push(text(left + width / 2, top + height + 46, xlabel));
  parts.push(rotated_text(left - 36, top + height / 2, ylabel));
  return parts;
}

function weights_picture(weights, texts) {
  const { middle, output } = weights;
  const panels = middle.neurodes.length + 1;
  const width = number_of(texts, 'weights width');
  const height = number_of(texts, 'weights height');
  const slot = width / panels; // each panel's share of the width
  const title = first_text(texts, 'weights title');
  const body = [text(width / 2, 25, title, 'middle', 14)];

  // Each middle neurode's weights on its letter grid, under the layer's one scale.
  const grid_columns = number_of(texts, 'columns');
  const grid_lines = number_of(texts, 'lines');
  const cell = 42.4;
  const top = 328 - grid_lines * cell / 2;
  const panel_titles = texts_of(texts, 'middle neurode');
  body.push(text(slot * middle.neurodes.length / 2, 102, first_text(texts, 'middle layer')));
  middle.neurodes.forEach((neurode, n) => {
    const left = slot * n + 60;
    body.push(text(left + grid_columns * cell / 2, top - 22, panel_titles[n] ?? ''));
    body.push(...hinton_panel(left, top, cell, grid_columns, grid_lines,
      middle.weights.filter((w) => w.neurode === neurode),
      first_text(texts, 'middle xlabel'), first_text(texts, 'middle ylabel')));
  });

  // The output layer: a line an output neurode, a column a middle neurode.
  const out_columns = number_of(texts, 'middle neurodes');
  const out_lines = number_of(texts, 'output neurodes');
  const out_cell = Math.min(412 / out_lines, 206 / out_columns);
  const out_top = 349 - out_lines * out_cell / 2;
  const out_left = slot * (panels - 1) + 60 + (206 - out_columns * out_cell) / 2;
  texts_of(texts, 'output layer').forEach((words, n, all) => body.push(
    text(out_left + out_columns * out_cell / 2, out_top - 18 - 16 * (all.length - 1 - n), words)));
  body.push(...hinton_panel(out_left, out_top, out_cell, out_columns, out_lines, output.weights,
    first_text(texts, 'output xlabel'), first_text(texts, 'output ylabel')));
  return svg_picture(width, height, title, body);
}

// --- The final responses

// Each pattern a row: its desired outputs in columns 0 to 7, its final outputs one
// column further on; each a square of the grey its table gives, the final ones with
// their value written on.
function responses_picture(responses, texts) {
  const width = number_of(texts, 'responses width');
  const height = number_of(texts, 'responses height');
  const outputs = Math.max(...responses.patterns.map((p) => p.final.length));
  const patterns = responses.patterns.length;
  const finals = outputs + 1; // the column of the first final output
  // Units of a column: from -0.6 to the last column + 0.6, and from the headings' row
  // (-1.6) to the last pattern's + 0.6, the same unit both ways.
  const span_x = finals + outputs - 1 + 1.2;
  const span_y = patterns - 1 + 2.2;
  const left = 140;
  const right = 1180;
  const top = 55;
  const bottom = 740;
  const unit = Math.min((right - left) / span_x, (bottom - top) / span_y);
  const x0 = (left + right) / 2 - unit * span_x / 2 + 0.6 * unit;
  const y0 = (top + bottom) / 2 - unit * span_y / 2 + 1.6 * unit;
  const x = (column) => x0 + column * unit;
  const y = (row) => y0 + row * unit;

  const names = texts_of(texts, 'pattern');
  const title = first_text(texts, 'responses title');
  const body = [text(width / 2, 37, title)];
  body.push(text(x((outputs - 1) / 2), y(-1) + 4.5, first_text(texts, 'desired heading')));
  body.push(text(x(finals + (outputs - 1) / 2), y(-1) + 4.5, first_text(texts, 'final heading')));
  const side = 0.9 * unit;
  responses.patterns.forEach((pattern, p) => {
    body.push(text(x(-0.6) - 9, y(p) + 4.5, names[p], 'end'));
    const square = (column, fill) => `<rect x="${at(x(column) - side / 2)}" ` +
      `y="${at(y(p) - side / 2)}" width="${at(side)}" height="${at(side)}" ` +
      `fill="${fill}" stroke="#808080" stroke-width="1"/>`;
    pattern.desired.forEach((fill, k) => body.push(square(k, fill)));
    pattern.final.forEach((fill, k) => {
      body.push(square(finals + k, fill));
      body.push(text(x(finals + k), y(p) + 3.5, pattern.label[k], 'middle', 10,
        ` fill="${pattern.ink[k]}"`));
    });
  });
  const last = y(patterns - 1) + 0.6 * unit;
  for (let k = 0; k < outputs; ++k) {
    body.push(text(x(k), last + 24, String(k)));
    body.push(text(x(finals + k), last + 24, String(k)));
  }
  body.push(text((x(-0.6) + x(finals + outputs - 0.4)) / 2, last + 50,
    first_text(texts, 'responses xlabel')));
  return svg_picture(width, height, title, body);
}
