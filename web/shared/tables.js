// The tab-separated tables the programs write with --data (backprop-plot's and
// backprop-recall's), as the page and its workers read them: one reader for all.

// A table's header (its columns' names) and its rows (each its fields), each line's CR
// dropped and blank lines left out; null where the text is no string, holds no header, or
// a row has not as many fields as the header.
export function read_tsv(text) {
  if (typeof text !== 'string') return null;
  const [header, ...rows] = text.split('\n').map((line) => line.replace(/\r$/, ''))
    .filter((line) => line !== '').map((line) => line.split('\t'));
  if (header === undefined || rows.some((fields) => fields.length !== header.length)) return null;
  return { header, rows };
}
