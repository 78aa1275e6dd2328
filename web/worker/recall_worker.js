// backprop-recall in a worker, for the page's "Try the trained network": the trained
// network read from a run's record on the disk, asked about the run's letters, their
// noisy copies and, at every change of the page's grid, one letter of the user's. A run
// of the program is a fresh instance of its module (its state lives for one run), made
// from the module compiled once, and reads of the record only its first pass and its
// last 64 KiB (the program seeks to its end), so that a question costs a few ms on a
// record of any length.
//
// From the page: { start: { record, alphabet } } once (the record's file name and Blob,
// { name, blob }, and the file name and bytes of the letters it was trained on, { name,
// bytes }), then { ask: { id, letters } } (the text of a letters file). To the page:
// { started } with the status, what the program told on its error stream, the letters'
// grids (each a string of '#' and '.', line by line, from the table's pixels column), the
// tables of --curve --data (the letters', the noise table and its texts) and the noise
// table's file name; { answer } with the id, the status, the error stream, the table and
// the ms it took.
import { blob_file } from './worker_folder.js';
import { read_tsv } from '../shared/tables.js';

const factory_loading = import('../backprop-recall.js').then((module) => module.default);
const wasm_loading = WebAssembly.compileStreaming(fetch('../backprop-recall.wasm'));
let record = null;  // the record, to read: { name, file, size }

// One run of backprop-recall with args and the record as its operand, in a folder that
// holds the record and files (name: bytes or text). The tables written are named on its
// standard output, the letters' table first, then the noise table and its texts.
async function run(args, files) {
  const [factory, wasm] = await Promise.all([factory_loading, wasm_loading]);
  const errors = [];
  const written = [];
  const program = await factory({
    thisProgram: 'backprop-recall',
    print: (line) => written.push(line),
    printErr: (line) => errors.push(line),
    instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm));
      return {};
    },
  });
  program.programFolder('/session', false).add(record.name, record.file, record.size);
  program.FS.chdir('/session');
  for (const [name, bytes] of Object.entries(files)) program.FS.writeFile(name, bytes);
  const status = await program.runProgram([...args, '--', record.name]);
  const [letters_table, noise_table, texts_table] = written;
  const read = (name) => (name !== undefined && program.FS.analyzePath(name).exists
    ? program.FS.readFile(name, { encoding: 'utf8' }) : null);
  return { status, errors, letters: read(letters_table), noise: read(noise_table),
           noise_name: noise_table, texts: read(texts_table) };
}

// The letters' grids of backprop-recall.tsv, in order: each row's pixels column.
function grids_of(text) {
  const table = read_tsv(text);
  const column = table?.header.indexOf('pixels') ?? -1;
  return column < 0 ? [] : table.rows.map((fields) => fields[column]);
}

async function start({ record: { name, blob }, alphabet }) {
  record = { name, file: blob_file(blob), size: blob.size };
  const tables = await run(['--data', '--curve', `--letters=${alphabet.name}`],
                           { [alphabet.name]: alphabet.bytes });
  return { status: tables.status, errors: tables.errors, grids: grids_of(tables.letters),
           letters: tables.letters, noise: tables.noise, noise_name: tables.noise_name,
           texts: tables.texts };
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
