// The pictures of a backprop run, in a worker so that the page goes on answering however
// long the record: backprop-plot --data reads the record from the run's folder on the
// disk, in bounded memory, and plots.js draws its tables.
//
// From the page: { directory, record } (the run's folder and the record's name there).
// To the page: { tables, printed, pictures }: the tables' texts (null where one was not
// made), what backprop-plot told on its error stream (where a record cut short ends, or
// why there are no tables) and the pictures ({ name, svg, description }).
import { disk_folder } from './disk_folder.js';
import { draw_pictures } from './plots.js';

const tables = { error: 'backprop-error.tsv', weights: 'backprop-weights.tsv',
                 responses: 'backprop-responses.tsv', texts: 'backprop-texts.tsv' };
const loading = import('./backprop-plot.js');

onmessage = async ({ data: { directory, record } }) => {
  const disk = disk_folder(directory);
  const file = await disk.open(record);
  const printed = [];
  const plot = await (await loading).default({
    thisProgram: 'backprop-plot', print: () => {}, printErr: (line) => printed.push(line) });
  // The names of the files written, on its standard output, are not shown: the pictures
  // stand for them.
  plot.diskFolder('/session', false).add('backprop.out', file, file.handle.getSize());
  plot.FS.chdir('/session');
  await plot.runProgram(['--data']);
  await disk.close();
  const texts = {};
  for (const [kind, name] of Object.entries(tables)) {
    texts[kind] = plot.FS.analyzePath(name).exists ? plot.FS.readFile(name, { encoding: 'utf8' })
                                                  : null;
  }
  postMessage({ tables: texts, printed, pictures: draw_pictures(texts) });
};
