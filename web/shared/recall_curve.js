// The recognition-vs-noise curve of a trained network as an SVG picture, in the style of
// plots.js's: drawn from the tables backprop-recall --curve --data writes, the noise
// table (pattern, flipped, trials, right) and its texts, the share of the noisy copies
// read right against the pixels flipped, for all letters (in the pass total's colour of
// the error curve) and for each (its colour there).
import { rotated_text, svg_picture, text } from './plots.js';
import { read_tsv } from './tables.js';

// The texts table: { picture, title, xlabel, ylabel, all: { pattern, name }, letters
// (a name a pattern) }; null when the text is no such table, or lacks one of them.
export function read_curve_texts(text_of_table) {
  const table = read_tsv(text_of_table);
  if (table === null || table.header.join('\t') !== 'part\tnumber\ttext') return null;
  const rows = (part) => table.rows.filter(([name]) => name === part);
  const first = (part) => rows(part)[0]?.[2];
  const [, all_pattern, all_name] = rows('all letters')[0] ?? [];
  const texts = { picture: first('curve picture'), title: first('curve title'),
    xlabel: first('curve xlabel'), ylabel: first('curve ylabel'),
    all: { pattern: all_pattern, name: all_name }, letters: rows('letter').map((row) => row[2]) };
  const given = [texts.picture, texts.title, texts.xlabel, texts.ylabel, all_pattern, all_name];
  return given.every((words) => words !== undefined) ? texts : null;
}

// The table's rows: { pattern (all letters' field, or a pattern's number), flipped, trials, right }; null when
// the text is no such table.
function read_noise_table(text) {
  const table = read_tsv(text);
  if (table === null || table.header.join('\t') !== 'pattern\tflipped\ttrials\tright') return null;
  const rows = [];
  for (const fields of table.rows) {
    if (!fields.slice(1).every((f) => /^\d+$/.test(f))) return null;
    const [pattern, flipped, trials, right] = fields;
    rows.push({ pattern, flipped: Number(flipped), trials: Number(trials), right: Number(right) });
  }
  return rows.length > 0 ? rows : null;
}

// { name, svg, description, readable_width } of the table's curve, with the texts of
// the texts table, in the error curve's colours (plots.js's curve_colours), or null.
export function curve_picture(table, texts_table, colours) {
  const rows = read_noise_table(table);
  const texts = read_curve_texts(texts_table);
  if (rows === null || texts === null) return null;
  const is_all = (pattern) => pattern === texts.all.pattern;
  if (!rows.every((row) => is_all(row.pattern) || texts.letters[Number(row.pattern)] !== undefined))
    return null;
  const width = 1000;
  const height = 640;
  const left = 80;
  const right = 970;
  const top = 58;
  const series = [...new Set(rows.map((row) => row.pattern))];
  const legend_rows = Math.ceil(series.length / 3);
  const bottom = height - 70 - legend_rows * 19;
  const most = Math.max(...rows.map((row) => row.flipped));
  const x = (k) => left + (right - left) * k / Math.max(most, 1);
  const y = (share) => bottom - (bottom - top) * share / 100;
  const { title } = texts;

  const body = [text(width / 2, 28, title)];
  const grid = [];
  for (let k = 0; k <= most; ++k) {
    grid.push(`M${x(k)},${bottom}V${top}`);
    body.push(text(x(k), bottom + 22, String(k)));
  }
  for (let share = 0; share <= 100; share += 20) {
    grid.push(`M${left},${y(share)}H${right}`);
    body.push(text(left - 9, y(share) + 4.5, String(share), 'end'));
  }
  body.push(`<path d="${grid.join('')}" stroke="#a0a0a0" stroke-width="0.5" ` +
    'stroke-dasharray="2,4" fill="none"/>');
  body.push(rotated_text(24, (top + bottom) / 2, texts.ylabel));
  body.push(text((left + right) / 2, bottom + 46, texts.xlabel));
  const name = (pattern) => (is_all(pattern) ? texts.all.name : texts.letters[Number(pattern)]);
  const colour = (pattern) => (is_all(pattern) ? colours.total
    : colours.patterns[Number(pattern) % colours.patterns.length]);
  // The letters first, all letters on top of them.
  const drawn = [...series.filter((p) => !is_all(p)), ...series.filter(is_all)];
  drawn.forEach((pattern) => {
    const points = rows.filter((row) => row.pattern === pattern)
      .map((row) => `${x(row.flipped).toFixed(2)},${y(100 * row.right / row.trials).toFixed(2)}`);
    body.push(`<polyline points="${points.join(' ')}" fill="none" stroke="${colour(pattern)}" ` +
      `stroke-width="${is_all(pattern) ? 3 : 1.5}" stroke-linejoin="round"/>`);
  });
  body.push(`<rect x="${left}" y="${top}" width="${right - left}" height="${bottom - top}" ` +
    'fill="none" stroke="black" stroke-width="1"/>');
  const legend = [...series.filter(is_all), ...series.filter((p) => !is_all(p))];
  const column_width = (right - left) / 3;
  legend.forEach((pattern, n) => {
    const end = left + column_width * (Math.floor(n / legend_rows) + 1) - 70;
    const baseline = bottom + 72 + 19 * (n % legend_rows);
    body.push(text(end, baseline, name(pattern), 'end'));
    body.push(`<path d="M${end + 9},${baseline - 4.5}h46" stroke="${colour(pattern)}" ` +
      `stroke-width="${is_all(pattern) ? 3 : 1.5}"/>`);
  });

  const all = rows.filter((row) => is_all(row.pattern))
    .map((row) => `${row.flipped} flipped ${(100 * row.right / row.trials).toFixed(1)}%`);
  return {
    name: texts.picture,
    svg: svg_picture(width, height, title, body),
    description: `${title}. ${texts.all.name}: ${all.join(', ')}.`,
    readable_width: Math.ceil(width * 10 / 13),
  };
}
