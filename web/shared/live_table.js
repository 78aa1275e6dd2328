// The table of the live pictures (live-pictures.tsv, from the live-pictures tool of the
// build): what they draw beside a run's trace, each setting by its key, as the page and
// the program's worker read it.
import { read_tsv } from './tables.js';

// The keys every picture needs, checked once when the table is read.
const needed_numbers = ['sentence decimals', 'hinton share', 'outstar columns', 'outstar rows',
  'outstar recall bound', 'adaline rows', 'adaline columns', 'backprop bound',
  'backprop kept passes'];
const is_number = (field) => /^-?\d+(\.\d+)?$/.test(field);

// The table's settings, { number(key), text(key), fill(key, values) }, or null where the
// text is no such table, a key is given twice, a colour is not one, a needed number is
// missing, the Hinton share is not above 0 and at most 1, or a shape is not a small whole
// number. number(key) is NaN and text(key) '' for a key not given;
// fill puts the values ({ name: text }) in the {name} fields of the key's text.
export function read_live_table(table_text) {
  const table = read_tsv(table_text);
  if (table === null || table.header.join('\t') !== 'key\tnumber\ttext') return null;
  const settings = new Map();
  for (const [key, number, words] of table.rows) {
    if (settings.has(key) || (number !== '' && !is_number(number))) return null;
    // A colour is a name or #rrggbb, as the canvas takes it.
    const colour = /(colour|shade)$/.test(key) || words.startsWith('#');
    if (colour && !/^([a-z]+|#[0-9a-f]{6})$/.test(words)) return null;
    settings.set(key, { number: number === '' ? NaN : Number(number), text: words });
  }
  const number = (key) => settings.get(key)?.number ?? NaN;
  const text = (key) => settings.get(key)?.text ?? '';
  if (!needed_numbers.every((key) => Number.isFinite(number(key)))) return null;
  if (!(number('hinton share') > 0 && number('hinton share') <= 1)) return null;
  const shapes = ['outstar columns', 'outstar rows', 'adaline rows', 'adaline columns'];
  if (!shapes.every((key) => Number.isInteger(number(key)) && number(key) >= 1 &&
                             number(key) <= 100)) {
    return null;
  }
  const fill = (key, values) => text(key).replace(/\{([a-z_]+)\}/g, (field, name) =>
    (Object.hasOwn(values, name) ? String(values[name]) : field));
  return { number, text, fill };
}
