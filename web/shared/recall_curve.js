// The recognition-vs-noise curve of a trained network as an SVG picture, in the style of
// plots.js's: drawn from the table backprop-recall --curve --data writes (pattern,
// flipped, trials, right), the share of the noisy copies read right against the pixels
// flipped, for all letters (in the pass total's colour of the error curve) and for each
// (its colour there).
import { rotated_text, svg_picture, text } from './plots.js';
import { read_tsv } from './tables.js';

const texts = {
  title: 'backprop-recall: noisy copies read right against the pixels flipped ' +
    '(%d copies of each letter a step)',
  xlabel: 'pixels flipped at random (of the %d)',
  ylabel: 'copies read right (%)',
  all: 'all letters',
};

// The table's rows: { pattern ('all' or its number), flipped, trials, right }; null when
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

// { svg, description, readable_width } of the table's curve, the patterns named by
// names (their legends' names in the other pictures), for a network of the shape given
// (plots.js's network_shape), in the error curve's colours (plots.js's curve_colours),
// or null.
export function curve_picture(table, names, shape, colours) {
  const rows = read_noise_table(table);
  if (rows === null) return null;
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
  const per_letter = rows.find((row) => row.pattern !== 'all')?.trials ?? rows[0].trials;
  const title = texts.title.replace('%d', String(per_letter));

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
  body.push(text((left + right) / 2, bottom + 46,
                 texts.xlabel.replace('%d', String(shape.line_length * shape.line_count))));
  const name = (pattern) => (pattern === 'all' ? texts.all : names[Number(pattern)] ??
    `pattern ${pattern}`);
  const colour = (pattern) => (pattern === 'all' ? colours.total
    : colours.patterns[Number(pattern) % colours.patterns.length]);
  // The letters first, all letters on top of them.
  const drawn = [...series.filter((p) => p !== 'all'), ...series.filter((p) => p === 'all')];
  drawn.forEach((pattern) => {
    const points = rows.filter((row) => row.pattern === pattern)
      .map((row) => `${x(row.flipped).toFixed(2)},${y(100 * row.right / row.trials).toFixed(2)}`);
    body.push(`<polyline points="${points.join(' ')}" fill="none" stroke="${colour(pattern)}" ` +
      `stroke-width="${pattern === 'all' ? 3 : 1.5}" stroke-linejoin="round"/>`);
  });
  body.push(`<rect x="${left}" y="${top}" width="${right - left}" height="${bottom - top}" ` +
    'fill="none" stroke="black" stroke-width="1"/>');
  const legend = [...series.filter((p) => p === 'all'), ...series.filter((p) => p !== 'all')];
  const column_width = (right - left) / 3;
  legend.forEach((pattern, n) => {
    const end = left + column_width * (Math.floor(n / legend_rows) + 1) - 70;
    const baseline = bottom + 72 + 19 * (n % legend_rows);
    body.push(text(end, baseline, name(pattern), 'end'));
    body.push(`<path d="M${end + 9},${baseline - 4.5}h46" stroke="${colour(pattern)}" ` +
      `stroke-width="${pattern === 'all' ? 3 : 1.5}"/>`);
  });

  const all = rows.filter((row) => row.pattern === 'all')
    .map((row) => `${row.flipped} flipped ${(100 * row.right / row.trials).toFixed(1)}%`);
  return {
    svg: svg_picture(width, height, title, body),
    description: `${title}. ${texts.all}: ${all.join(', ')}.`,
    readable_width: Math.ceil(width * 10 / 13),
  };
}
