// The page's pictures of a backprop run (web/shared/plots.js), in node alone: from the checked
// tables of the sample run and from records cut short, each SVG well-formed, with the
// run's own numbers and the texts of backprop-texts.tsv, texts escaped, and no throw on
// what a cut record gives.
//
//   node --test tests/web/
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { curve_colours, draw_pictures, tables_by_kind } from '../../web/shared/plots.js';
import { curve_picture } from '../../web/shared/recall_curve.js';

const root = fileURLToPath(new URL('../../', import.meta.url));
const read = (path) => readFileSync(root + path, 'utf8');
const sample = {
  error: read('tests/fixtures/plot/sample-backprop-error.tsv'),
  weights: read('tests/fixtures/plot/sample-backprop-weights.tsv'),
  responses: read('tests/fixtures/plot/sample-backprop-responses.tsv'),
  texts: read('tests/fixtures/plot/sample-backprop-texts.tsv'),
};

// Parses svg as XML, failing on what is not well-formed; gives the root's attributes,
// and the text of each <title> and <text>, its entities decoded.
function parse_svg(svg) {
  const entities = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };
  const decode = (text) => {
    assert.doesNotMatch(text, /&(?!(amp|lt|gt|quot|apos|#\d+);)/, `a bare & in ${text}`);
    return text.replace(/&(#?\w+);/g, (_, name) =>
      (name[0] === '#' ? String.fromCharCode(Number(name.slice(1))) : entities[name]));
  };
  const body = svg.replace(/^<\?xml[^?]*\?>\s*/, '');
  const token = /<(\/?)([A-Za-z][\w:-]*)((?:\s+[\w:-]+="[^"<]*")*)\s*(\/?)>|([^<]+)/y;
  const open = [];
  const texts = [];
  let attributes = null;
  let at = 0;
  while (at < body.length) {
    token.lastIndex = at;
    const found = token.exec(body);
    assert.ok(found, `not well-formed at ${JSON.stringify(body.slice(at, at + 60))}`);
    at = token.lastIndex;
    const [, closing, name, attribute_text, empty, text] = found;
    if (text !== undefined) {
      assert.ok(open.length > 0 || text.trim() === '', 'text outside the root');
      const words = decode(text);
      if (['text', 'title'].includes(open[open.length - 1])) texts.push(words);
      continue;
    }
    if (closing) {
      assert.equal(open.pop(), name, `</${name}> closes another element`);
      continue;
    }
    const pairs = [...attribute_text.matchAll(/([\w:-]+)="([^"]*)"/g)];
    pairs.forEach(([, , value]) => decode(value));
    if (attributes === null) {
      assert.equal(name, 'svg');
      attributes = Object.fromEntries(pairs.map(([, key, value]) => [key, value]));
    } else {
      assert.ok(open.length > 0, `<${name}> outside the root`);
    }
    if (!empty) open.push(name);
  }
  assert.deepEqual(open, [], 'elements left open');
  return { attributes, texts };
}

// The pictures of tables, each parsed, by name.
function draw(tables) {
  const pictures = draw_pictures(tables);
  return Object.fromEntries(pictures.map(({ name, svg }) => [name, parse_svg(svg)]));
}

const all_names = ['backprop-error.svg', 'backprop-weights.svg', 'backprop-responses.svg'];

test('the sample run: its titles, scales, names and numbers', () => {
  const pictures = draw(sample);
  assert.deepEqual(Object.keys(pictures), all_names);
  const texts = (name) => pictures[name].texts;
  for (const name of all_names) {
    assert.equal(pictures[name].attributes.width, '100%', name);
    assert.match(pictures[name].attributes.viewBox, /^0 0 \d+ \d+$/, name);
  }

  // The sample's letters A to J, each wanting the bits of its character code.
  const letters = [...'ABCDEFGHIJ'].map((letter, p) => `pattern ${p} (${letter})`);
  const error = texts('backprop-error.svg');
  assert.equal(error[0], 'Error of each pass: 201 passes, training complete after 2011 iterations');
  for (const words of [...letters, 'pass total',
    'completion bound (0.8 a pattern)', 'iteration (the last presentation of the pass)',
    'error (sum of |desired - actual| over the 8 outputs)']) {
    assert.ok(error.includes(words), words);
  }
  // Whole iteration numbers to the last pass's 2010, and the errors' decades.
  for (const tick of ['0', '1000', '2000', '0.01', '0.1', '1', '10', '100']) {
    assert.ok(error.includes(tick), `tick ${tick}`);
  }
  assert.ok(!error.includes('2200') && !error.includes('0.5'), 'a tick beyond the scale');
  assert.ok(!error.some((t) => t.startsWith('error bound')), 'an error bound of a complete run');

  const weights = texts('backprop-weights.svg');
  assert.equal(weights[0],
    "backprop: the final weights (white positive, black negative; a square's area is the weight's size)");
  for (const words of ['middle neurode 0', 'middle neurode 3', 'output layer',
    'middle layer, from the 35 inputs on the letter grid; largest weight in this layer: 0.489',
    'largest weight in this layer: 9.711', 'from middle neurode', 'output neurode']) {
    assert.ok(weights.includes(words), words);
  }

  const responses = texts('backprop-responses.svg');
  assert.equal(responses[0], 'backprop: the final response to each pattern ' +
    "(a square's darkness is the output, from white 0 to black 1)");
  for (const words of [...letters, 'desired outputs', 'final outputs', '0.64', '0.97']) {
    assert.ok(responses.includes(words), words);
  }
});

test('records cut short, or not tables at all, draw what there is', () => {
  const cut = 'tests/transcripts/backprop-plot/data_cut_short/expect/';
  const cut_record = read(`${cut}backprop-error.tsv`);
  const cut_texts = read(`${cut}backprop-texts.tsv`);
  const { error, weights, responses, texts } = sample;
  const cases = [
    // [what the page is given, the pictures, the error curve's title]
    [{ error: cut_record, texts: cut_texts }, ['backprop-error.svg'],
      'Error of each pass: 7 passes, record cut short after pass 7'],
    // Cut inside the final responses: the weights are whole.
    [{ error, weights, texts }, ['backprop-error.svg', 'backprop-weights.svg'],
      'Error of each pass: 201 passes, training complete after 2011 iterations'],
    // The texts of a record cut before its weights draw no weights, whatever is given.
    [{ error: cut_record, weights, responses, texts: cut_texts }, ['backprop-error.svg'],
      'Error of each pass: 7 passes, record cut short after pass 7'],
    // No texts, no pictures: the page has none of its own.
    [{ error, weights, responses }, [], null],
    [{ error, weights, responses, texts: 'part\tnumber\ttext\n' }, [], null],
    [{ error, weights, responses, texts: texts.replace('lines\t7', 'lines\tseven') }, [], null],
    [{}, [], null],
    [undefined, [], null],
    [{ error: 'pass\titeration\ttotal\n', weights: '', responses: 'no table', texts }, [], null],
    [{ error: 'not\ta\ttable\n1\t2\t3\n', weights: responses, responses: weights, texts }, [], null],
    [{ error: cut_record.replace('10.508', 'ten'), texts: cut_texts }, [], null],
    [{ error: cut_record.slice(0, -12), texts: cut_texts }, [], null], // its last line cut
    // The error table of three patterns against the texts of ten.
    [{ error: cut_record, texts }, [], null],
    // A colour that is no colour, or none for a pattern.
    [{ error, texts: texts.replace('bound colour\t\t#e00000', 'bound colour\t\t"/><script>') }, [], null],
    [{ error, texts: texts.replace(/^pattern colour\t9\t.*\n/m, '') }, [], null],
  ];
  for (const [tables, names, title] of cases) {
    const pictures = draw(tables);
    assert.deepEqual(Object.keys(pictures), names, JSON.stringify(tables)?.slice(0, 80));
    if (title) assert.equal(pictures['backprop-error.svg'].texts[0], title);
  }
  // Without the responses, the texts still tell the letters.
  const drawn = draw({ error: cut_record, texts: cut_texts })['backprop-error.svg'].texts;
  for (const name of ['pattern 0 (A)', 'pattern 1 (C)', 'pattern 2 (E)']) {
    assert.ok(drawn.includes(name), name);
  }
});

test('the bounds and the scales the texts give', () => {
  const expect = (name) => `tests/transcripts/backprop-plot/${name}/expect/`;
  const tables = (name) => ({ error: read(`${expect(name)}backprop-error.tsv`),
                              texts: read(`${expect(name)}backprop-texts.tsv`) });
  const no_pattern = sample.texts.replace(/^pattern( colour)?\t.*\n/gm, '');
  const cases = [
    // [tables, texts drawn, texts not drawn]
    [tables('data_learning_error'),
      ['error bound (16.0 a pattern)', 'completion bound (0.8 a pattern)'], []],
    [{ error: sample.error, texts: sample.texts },
      ['completion bound (0.8 a pattern)', '0.01', '100', '2000'], ['error bound (16.0 a pattern)']],
    // An error of 0 cannot be on a logarithmic scale: its texts give a linear one.
    [tables('data_error_of_zero'), ['0', '2', '12', '22'], ['0.1', '100', '24']],
    [{ error: 'pass\titeration\ttotal\n1\t0\t0.000\n', texts: no_pattern },
      ['pass total', '0.01', '100'], ['pattern 0 (A)']],
  ];
  for (const [given, drawn, absent] of cases) {
    const { texts } = draw(given)['backprop-error.svg'];
    for (const words of drawn) assert.ok(texts.includes(words), words);
    for (const words of absent) assert.ok(!texts.includes(words), words);
  }
  // A number of the axes that is no number, a range no axis can show, a line of no width
  // or a legend that cannot hold every line: no pictures.
  for (const [range, broken] of [['error high\t100.000', 'error high\ta hundred'],
    ['error high\t100.000', 'error high\t0.010'], ['error low\t0.010', 'error low\t0.000'],
    ['iteration end\t2010', 'iteration end\t0'], ['legend rows\t4', 'legend rows\t3'],
    ['legend columns\t3', 'legend columns\t0'], ['legend rows\t4', 'legend rows\t4.5'],
    ['pattern line width\t1.5', 'pattern line width\t0']]) {
    assert.deepEqual(draw({ error: sample.error, texts: sample.texts.replace(range, broken) }), {},
      broken);
  }
});

test("the error curve's colours: those of the texts", () => {
  const texts = sample.texts.replace('pattern colour\t3\t#9467bd', 'pattern colour\t3\t#123456')
    .replace('bound colour\t\t#e00000', 'bound colour\t\t#654321');
  const [{ svg }] = draw_pictures({ error: sample.error, texts });
  for (const colour of ['#123456', '#654321', 'black', '#1f77b4']) {
    assert.match(svg, new RegExp(`<polyline [^>]*stroke="${colour}"|<path [^>]*stroke="${colour}"`), colour);
  }
  assert.doesNotMatch(svg, /#9467bd|#e00000/);
});

test('pattern names and labels: those of the tables, escaped', () => {
  // <, & and " no SVG may hold as they stand
  const names = ['pattern 0 (<)', 'pattern 1 (&)', 'pattern 2 (")', 'pattern 3'];
  let responses = 'pattern\toutput\tdesired\tfinal\tlabel\tdesired grey\tfinal grey\tlabel grey\n';
  names.forEach((_, p) => {
    for (let k = 0; k < 8; ++k) responses += `${p}\t${k}\t1.000\t0.125\t0.12\t0\t223\t0\n`;
  });
  const error = `pass\titeration\ttotal\t${names.join('\t')}\n1\t4\t2.000${'\t0.500'.repeat(4)}\n`;
  const texts = sample.texts.replace(/^pattern( colour)?\t.*\n/gm, '')
    .replace('pass total\t\tpass total\n', `$&${names.map((name, p) => `pattern\t${p}\t${name}\n`).join('')}`)
    .replace('total colour\t\tblack\n', `$&${names.map((_, p) => `pattern colour\t${p}\t#00000${p}\n`).join('')}`);
  const pictures = draw({ error, weights: sample.weights, responses, texts });
  for (const picture of ['backprop-error.svg', 'backprop-responses.svg']) {
    for (const name of names) assert.ok(pictures[picture].texts.includes(name), `${picture}: ${name}`);
  }
  // Each final output is labelled as the table writes it (C rounds the tie 0.125 to even).
  const labels = pictures['backprop-responses.svg'].texts.filter((t) => /^\d\.\d\d$/.test(t));
  assert.deepEqual([...new Set(labels)], ['0.12']);
  assert.equal(labels.length, 32);
});

test('the tables by kind: the texts table names the others', () => {
  const files = { 'backprop-texts.tsv': sample.texts, 'backprop-error.tsv': sample.error,
    'backprop-weights.tsv': sample.weights, 'backprop-responses.tsv': sample.responses };
  assert.deepEqual(tables_by_kind(files), sample);
  const renamed = sample.texts.replace('error table\t\tbackprop-error.tsv', 'error table\t\tother.tsv');
  assert.deepEqual(tables_by_kind({ ...files, 'backprop-texts.tsv': renamed }),
    { ...sample, error: undefined, texts: renamed });
  assert.deepEqual(tables_by_kind({ 'backprop-error.tsv': sample.error }), {});
});

test("the recall curve: the texts of backprop-recall's table", () => {
  const noise = read('tests/fixtures/recall/sample-recall-noise.tsv');
  const texts = read('tests/fixtures/recall/sample-recall-texts.tsv');
  const colours = curve_colours(sample.texts);
  const curve = curve_picture(noise, texts, colours);
  assert.equal(curve.name, 'backprop-recall-curve.svg');
  const drawn = parse_svg(curve.svg).texts;
  for (const words of ['copies read right (%)', 'pixels flipped at random (of the 35)',
    'all letters', 'pattern 0 (A)', 'pattern 9 (J)']) {
    assert.ok(drawn.includes(words), words);
  }
  assert.ok(curve.description.startsWith('backprop-recall: noisy copies read right against ' +
    'the pixels flipped (100 copies of each letter a step). all letters: 0 flipped 90.0%'),
    curve.description);
  // A letter the texts do not name, or no texts: no curve.
  assert.equal(curve_picture(noise, texts.replace(/^letter\t9\t.*\n/m, ''), colours), null);
  assert.equal(curve_picture(noise, null, colours), null);
});
