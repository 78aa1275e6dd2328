// The pictures of a backprop run, in a worker so that the page goes on answering however
// long the record: backprop-plot --data reads the record (a Blob: a file of the disk, or
// one of memory) a piece at a time, in bounded memory, and plots.js draws its tables.
//
// From the page: { record: { name, blob } } (the record's file name and its Blob).
// To the page: { tables, printed, pictures }: the tables' texts by kind (plots.js's
// tables_by_kind), what backprop-plot told on its error stream (where a record cut short
// ends, or why there are no tables) and the pictures ({ name, svg, description }); or
// { failed } with the text of what went wrong (backprop-plot's module could not be
// loaded).
import { blob_file } from './worker_folder.js';
import { draw_pictures, tables_by_kind } from '../shared/plots.js';

const loading = import('../backprop-plot.js');

async function pictures({ name, blob }) {
  const file = blob_file(blob);
  const printed = [];
  const written = [];
  // The names of the files written, on its standard output, are not shown: the pictures
  // stand for them.
  const plot = await (await loading).default({
    thisProgram: 'backprop-plot', print: (line) => written.push(line),
    printErr: (line) => printed.push(line) });
  plot.programFolder('/session', false).add(name, file, file.handle.getSize());
  plot.FS.chdir('/session');
  await plot.runProgram(['--data', '--', name]);
  const tables = tables_by_kind(Object.fromEntries(written.map((written_name) =>
    [written_name, plot.FS.readFile(written_name, { encoding: 'utf8' })])));
  return { tables, printed, pictures: draw_pictures(tables) };
}

onmessage = ({ data: { record } }) => {
  pictures(record).then(postMessage, (error) => postMessage({ failed: String(error) }));
};
