// The page's pictures of a backprop run (web/plots.js), in node alone: from the checked
// tables of the sample run and from records cut short, each SVG well-formed, with the
// run's own numbers and names, texts escaped, and no throw on what a cut record gives.
//
//   node --test tests/web/
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { draw_pictures, format, messages, shape } from '../../web/plots.js';

const root = fileURLToPath(new URL('../../', import.meta.url));
const read = (path) => readFileSync(root + path, 'utf8');
const sample = {
  error: read('tests/plot/sample-backprop-error.tsv'),
  weights: read('tests/plot/sample-backprop-weights.tsv'),
  responses: read('tests/plot/sample-backprop-responses.tsv'),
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
  assert.equal(weights[0], messages.weights_title);
  for (const words of ['middle neurode 0', 'middle neurode 3', 'output layer',
    'middle layer, from the 35 inputs on the letter grid; largest weight in this layer: 0.489',
    'largest weight in this layer: 9.711', 'from middle neurode', 'output neurode']) {
    assert.ok(weights.includes(words), words);
  }

  const responses = texts('backprop-responses.svg');
  assert.equal(responses[0], messages.responses_title);
  for (const words of [...letters, 'desired outputs', 'final outputs', '0.64', '0.97']) {
    assert.ok(responses.includes(words), words);
  }
});

// The sample's tables with its error table cut after pass `passes`.
function cut_after(passes) {
  return sample.error.split('\n').slice(0, passes + 1).join('\n') + '\n';
}

test('records cut short, or not tables at all, draw what there is', () => {
  const cut_record = read('tests/transcripts/backprop-plot/data_cut_short/expect/backprop-error.tsv');
  const cases = [
    // [what the page is given, the pictures, the error curve's title]
    [{ error: cut_record }, ['backprop-error.svg'],
      'Error of each pass: 7 passes, record cut short after pass 7'],
    [{ error: cut_after(1) }, ['backprop-error.svg'],
      'Error of each pass: 1 pass, record cut short after pass 1'],
    // Cut inside the final responses: the weights are whole.
    [{ error: sample.error, weights: sample.weights }, ['backprop-error.svg', 'backprop-weights.svg'],
      'Error of each pass: 201 passes, training complete after 2011 iterations'],
    // Cut inside the weights, after the last pass completed training.
    [{ error: sample.error }, ['backprop-error.svg'],
      'Error of each pass: 201 passes, training complete after 2011 iterations'],
    [{}, [], null],
    [undefined, [], null],
    [{ error: 'pass\titeration\ttotal\n', weights: '', responses: 'no table' }, [], null],
    [{ error: 'not\ta\ttable\n1\t2\t3\n', weights: sample.responses, responses: sample.weights }, [], null],
    [{ error: cut_record.replace('10.508', 'ten') }, [], null],
    [{ error: cut_record.slice(0, -12) }, [], null], // its last line cut
  ];
  for (const [tables, names, title] of cases) {
    const pictures = draw(tables);
    assert.deepEqual(Object.keys(pictures), names, JSON.stringify(tables)?.slice(0, 80));
    if (title) assert.equal(pictures['backprop-error.svg'].texts[0], title);
  }
  // Without the responses, the error table's header still tells the letters.
  const cut = draw({ error: cut_record })['backprop-error.svg'].texts;
  for (const name of ['pattern 0 (A)', 'pattern 1 (C)', 'pattern 2 (E)']) {
    assert.ok(cut.includes(name), name);
  }
});

test('the ends of training and the scales they give', () => {
  const zero_patterns = 'pass\titeration\ttotal\n1\t0\t0.000\n';
  const lines = sample.error.trimEnd().split('\n');
  const last = lines.length - 1;
  const learning_error = lines.slice();
  learning_error[last] = learning_error[last].replace('\t0.792\t', '\t17.000\t');
  const zero_error = lines.slice();
  zero_error[last] = zero_error[last].replace('\t0.017\t', '\t0.000\t');
  const cases = [
    // [tables, the title, texts drawn, texts not drawn]
    [{ error: learning_error.join('\n'), weights: sample.weights },
      'Error of each pass: 201 passes, error in learning after 2011 iterations',
      ['error bound (16.0 a pattern)', '100', '0.01'], []],
    // An error of 0 cannot be on a logarithmic scale.
    [{ error: zero_error.join('\n'), weights: sample.weights },
      'Error of each pass: 201 passes, training complete after 2011 iterations',
      ['0', '5', '30'], ['0.01', '100']],
    [{ error: zero_patterns, weights: sample.weights },
      'Error of each pass: 1 pass, training complete after 1 iterations',
      ['pass total', '0.8', '2'], ['pattern 0']],
  ];
  for (const [tables, title, drawn, absent] of cases) {
    const { texts } = draw(tables)['backprop-error.svg'];
    assert.equal(texts[0], title);
    for (const words of drawn) assert.ok(texts.includes(words), `${title}: ${words}`);
    for (const words of absent) assert.ok(!texts.includes(words), `${title}: ${words}`);
  }
});

test('pattern names: those of the error table, escaped', () => {
  // <, & and " no SVG may hold as they stand
  const names = ['pattern 0 (<)', 'pattern 1 (&)', 'pattern 2 (")', 'pattern 3'];
  let responses = 'pattern\toutput\tdesired\tfinal\n';
  names.forEach((_, p) => {
    for (let k = 0; k < 8; ++k) responses += `${p}\t${k}\t1.000\t0.500\n`;
  });
  const error = `pass\titeration\ttotal\t${names.join('\t')}\n1\t4\t2.000${'\t0.500'.repeat(4)}\n`;
  const pictures = draw({ error, weights: sample.weights, responses });
  for (const picture of ['backprop-error.svg', 'backprop-responses.svg']) {
    for (const name of names) assert.ok(pictures[picture].texts.includes(name), `${picture}: ${name}`);
  }
  // Without the error table, the responses are named by number alone.
  const alone = draw({ responses })['backprop-responses.svg'].texts;
  for (const p of [0, 1, 2, 3]) assert.ok(alone.includes(`pattern ${p}`), `pattern ${p}`);
});

test('numbers as C prints them', () => {
  const cases = [
    ['0.12', '%.2f', 0.125], // a tie goes to the even digit
    ['0.88', '%.2f', 0.875],
    ['0.062', '%.3f', 0.0625],
    ['-0.062', '%.3f', -0.0625],
    ['0.188', '%.3f', 0.1875],
    ['2', '%.0f', 2.5],
    ['4', '%.0f', 3.5],
    ['-0.000', '%.3f', -0.0001],
    ['0.063', '%.3f', 0.0626],
    ['0.14', '%.2f', 0.135], // 0.135 is a little above the tie
    ['1.00', '%.2f', 0.996],
    ['16.0', '%.1f', 16],
    ['pattern 3 (D)', messages.pattern_with_character, 3, 68],
  ];
  for (const [expected, text, ...values] of cases) assert.equal(format(text, ...values), expected);
});

// The C string that initializes `name` in a header, PRId64 read as the d it prints.
function header_string(header, name) {
  const found = header.match(new RegExp(`\\b${name}\\[\\] =((?:\\s*(?:"(?:[^"\\\\]|\\\\.)*"|PRId64))+);`));
  assert.ok(found, `${name} is not a plain string in the header`);
  return [...found[1].matchAll(/"((?:[^"\\]|\\.)*)"|PRId64/g)]
    .map(([, literal]) => (literal === undefined ? 'd' : literal))
    .join('')
    .replace(/\\(.)/g, (_, c) => (c === 'n' ? '\n' : c));
}

test('the texts and the shape are those of backprop-plot and backprop', () => {
  const header = read('backprop_plot/messages.hpp');
  for (const [name, text] of Object.entries(messages)) assert.equal(text, header_string(header, name), name);
  const shape_header = read('backprop/shape.hpp');
  for (const [name, value] of Object.entries(shape)) {
    const found = shape_header.match(new RegExp(`#define BACKPROP_${name.toUpperCase()} (\\S+)`));
    assert.ok(found, name);
    assert.equal(value, Number(found[1]), name);
  }
});
