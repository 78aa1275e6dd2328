// The pictures of a backprop run, in a worker so that the page goes on answering however
// long the record: backprop-plot --data reads the record (a Blob: a file of the disk, or
// one of memory) a piece at a time, in bounded memory, and plots.js draws its tables.
//
// From the page: { record } (the record's Blob).
// To the page: { tables, printed, pictures }: the tables' texts (null where one was not
// made), what backprop-plot told on its error stream (where a record cut short ends, or
// why there are no tables) and the pictures ({ name, svg, description }); or { failed }
// with the text of what went wrong (backprop-plot's module could not be loaded).
import { blob_file } from './worker_folder.js';
import { draw_pictures } from '../shared/plots.js';

const tables = { error: 'backprop-error.tsv', weights: 'backprop-weights.tsv',
                 responses: 'backprop-responses.tsv', texts: 'backprop-texts.tsv' };
const loading = import('../backprop-plot.js');

async function pictures(record) {
  const file = blob_file(record);
  const printed = [];
  const plot = await (await loading).default({
    thisProgram: 'backprop-plot', print: () => {}, printErr: (line) => printed.push(line) });
  // The names of the files written, on its standard output, are not shown: the pictures
  // stand for them.
  plot.programFolder('/session', false).add('backprop.out', file, file.handle.getSize());
  plot.FS.chdir('/session');
  await plot.runProgram(['--data']);
  const texts = {};
  for (const [kind, name] of Object.entries(tables)) {
    texts[kind] = plot.FS.analyzePath(name).exists ? plot.FS.readFile(name, { encoding: 'utf8' })
                                                  : null;
  }
  return { tables: texts, printed, pictures: draw_pictures(texts) };
}

onmessage = ({ data: { record } }) => {
  pictures(record).then(postMessage, (error) => postMessage({ failed: String(error) }));
};
