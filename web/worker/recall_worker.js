// backprop-recall in a worker, for the page's "Try the trained network": the trained
// network read from a run's record on the disk, asked about the run's letters, their
// noisy copies and, at every change of the page's grid, one letter of the user's. A run
// of the program is a fresh instance of its module (its state lives for one run), made
// from the module compiled once, and reads of the record only its first pass and its
// last 64 KiB (the program seeks to its end), so that a question costs a few ms on a
// record of any length.
//
// From the page: { start: { record, alphabet } } once (the record's Blob and the bytes
// of the letters it was trained on), then
// { ask: { id, letters } } (the text of a letters file). To the page: { started } with
// the status, what the program told on its error stream, the letters' grids (each a
// string of '#' and '.', line by line, from the table's pixels column) and the tables of
// --curve --data; { answer } with the id, the status, the error stream, the table and
// the ms it took.
import { blob_file } from './worker_folder.js';
import { read_tsv } from '../shared/tables.js';

const factory_loading = import('../backprop-recall.js').then((module) => module.default);
const wasm_loading = WebAssembly.compileStreaming(fetch('../backprop-recall.wasm'));
const letters_table = 'backprop-recall.tsv';
const noise_table = 'backprop-recall-noise.tsv';

let record = null;  // the record, to read: { file, size }

// One run of backprop-recall with args, in a folder that holds the record as
// backprop.out and files (name: bytes or text).
async function run(args, files) {
  const [factory, wasm] = await Promise.all([factory_loading, wasm_loading]);
  const errors = [];
  const program = await factory({
    thisProgram: 'backprop-recall',
    print: () => {},
    printErr: (line) => errors.push(line),
    instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm));
      return {};
    },
  });
  program.programFolder('/session', false).add('backprop.out', record.file, record.size);
  program.FS.chdir('/session');
  for (const [name, bytes] of Object.entries(files)) program.FS.writeFile(name, bytes);
  const status = await program.runProgram(args);
  const read = (name) => (program.FS.analyzePath(name).exists
    ? program.FS.readFile(name, { encoding: 'utf8' }) : null);
  return { status, errors, letters: read(letters_table), noise: read(noise_table) };
}

// The letters' grids of backprop-recall.tsv, in order: each row's pixels column.
function grids_of(text) {
  const table = read_tsv(text);
  const column = table?.header.indexOf('pixels') ?? -1;
  return column < 0 ? [] : table.rows.map((fields) => fields[column]);
}

async function start({ record: blob, alphabet }) {
  record = { file: blob_file(blob), size: blob.size };
  const tables = await run(['--data', '--curve'], { alphabet });
  return { status: tables.status, errors: tables.errors, grids: grids_of(tables.letters),
           letters: tables.letters, noise: tables.noise };
}

let queue = Promise.resolve();
onmessage = ({ data }) => {
  queue = queue.then(async () => {
    if (data.start !== undefined) {
      postMessage({ started: await start(data.start) });
    } else if (data.ask !== undefined) {
      const began = performance.now();
      const { status, errors, letters } = await run(['--data', '--letters=letter'],
                                                    { letter: data.ask.letters });
      postMessage({ answer: { id: data.ask.id, status, errors, table: letters,
                              ms: performance.now() - began } });
    }
  }).catch((error) => postMessage({ failed: String(error) }));
};
