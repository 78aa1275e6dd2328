// A program's page: its run in the terminal, in a folder of its own that holds the
// sample files (or the user's), then its exit status, the files it left to download
// and, after backprop, the pictures of its run, drawn by plots.js from backprop-plot
// --data's tables.
import { drawPictures } from './plots.js';
import { programs } from './programs.js';
import { after_next_paint, open_terminal, preload_program } from './terminal.js';

const name = new URLSearchParams(location.search).get('program');
const program = Object.hasOwn(programs, name) ? programs[name] : undefined;
const folder = '/session';
const tables = { error: 'backprop-error.tsv', weights: 'backprop-weights.tsv',
                 responses: 'backprop-responses.tsv' };

// What a test reads: the state ('loading', 'running', 'reading', 'ended'), the reads
// begun, the exit status and when it came (performance.now()), the files the run left
// (name: bytes), and with ?record every chunk of bytes the terminal took in with the time
// it took it ([time, bytes]) and the times it drew its rows on the screen: a chunk is on
// the screen at the first drawing after it was taken in. A test may set
// window.neurodes_folder before the page loads: then the folder holds those files
// (name: text) in place of the samples.
const page = { state: 'loading', reads: 0, status: null, ended_at: null, left: null,
               drawn: null, rendered: null };
window.neurodes = page;
if (new URLSearchParams(location.search).has('record')) {
  page.drawn = [];
  page.rendered = [];
}

const element = (id) => document.getElementById(id);

function set_state(state) {
  page.state = state;
  if (state === 'reading') ++page.reads;
  document.body.dataset.state = state;
  if (state === 'reading') element('status').textContent = `${name} waits for your answer.`;
  if (state === 'running') element('status').textContent = `${name} is running.`;
}

function download_link(file_name, bytes, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = file_name;
  link.textContent = file_name;
  return link;
}

// The text of an input file: the sample of examples/ until the user changes it.
const samples = {};
async function load_samples() {
  await Promise.all(program.reads.map(async (file) => {
    samples[file] = await (await fetch(`examples/${file}`)).text();
  }));
}

let current = null;  // the session of the run going on, or null

function set_up_input_file() {
  if (program.reads.length === 0) return;
  const [file] = program.reads;
  element('input-file').hidden = false;
  element('file-name').textContent = file;
  const text = element('file-text');
  text.setAttribute('aria-label', `The text of the file ${file}`);
  text.value = samples[file];
  const save = () => {
    if (current !== null) current.write_file(file, text.value);
  };
  text.addEventListener('input', save);
  element('file-chooser').addEventListener('change', async (event) => {
    const [chosen] = event.target.files;
    if (chosen === undefined) return;
    text.value = await chosen.text();
    save();
  });
  element('sample-file').addEventListener('click', () => {
    text.value = samples[file];
    save();
  });
}

// backprop-plot --data on the record, in a module of its own; the three tables' texts
// (null where one was not made) and what it told on its error stream (where a record
// cut short ends, or why there are no tables). What it names on its standard output,
// the files written, is not shown: the pictures stand for them.
async function plot_tables(record) {
  const printed = [];
  const factory = (await import('./backprop-plot.js')).default;
  const plot = await factory({ thisProgram: 'backprop-plot', print: () => {},
                               printErr: (line) => printed.push(line) });
  plot.FS.mkdir(folder);
  plot.FS.chdir(folder);
  plot.FS.writeFile('backprop.out', record);
  await plot.runProgram(['--data']);
  const texts = {};
  for (const [kind, file] of Object.entries(tables)) {
    texts[kind] = plot.FS.analyzePath(file).exists ? plot.FS.readFile(file, { encoding: 'utf8' })
                                                  : null;
  }
  return { texts, printed };
}

async function show_pictures(record) {
  const figures = element('figures');
  figures.replaceChildren();
  const { texts, printed } = await plot_tables(record);
  element('plot-messages').textContent = printed.join('\n');
  element('pictures').hidden = false;
  // A record cut short gives the pictures its tables give: the error curve at least.
  for (const picture of drawPictures(texts)) {
    const figure = document.createElement('figure');
    const image = document.createElement('img');
    image.src = URL.createObjectURL(new Blob([picture.svg], { type: 'image/svg+xml' }));
    image.alt = picture.name;
    const caption = document.createElement('figcaption');
    caption.append(download_link(picture.name, picture.svg, 'image/svg+xml'));
    figure.append(image, caption);
    figures.append(figure);
  }
}

async function run(terminal) {
  element('after-run').hidden = true;
  element('pictures').hidden = true;
  page.pictures = false;
  page.ended_at = null;
  const given = window.neurodes_folder ??
    Object.fromEntries(program.reads.map((file) => [file, element('file-text').value]));
  set_state('running');
  const session = terminal.start(folder, given, set_state);
  current = session;
  terminal.focus();
  const { status, failure, left } = await session.ended;
  page.ended_at = performance.now();
  current = null;
  // The run's last lines are on the screen before the work that follows (the pictures
  // take tens of ms), not after it.
  await session.drawn();
  await after_next_paint();
  page.status = status;
  set_state('ended');
  element('status').textContent = failure === null ? `${name} ended with exit status ${status}.`
                                                    : `${name} was stopped by an error: ${failure}`;
  const downloads = element('downloads');
  downloads.replaceChildren();
  page.left = Object.fromEntries(left);
  for (const [file, bytes] of left) {
    const item = document.createElement('li');
    item.append(download_link(file, bytes, 'text/plain'), ` (${bytes.length} bytes)`);
    downloads.append(item);
  }
  if (left.length === 0) downloads.append(Object.assign(document.createElement('li'),
                                                        { textContent: 'none' }));
  element('after-run').hidden = false;
  element('run-again').focus();
  const record = left.find(([file]) => file === 'backprop.out');
  if (program.drawn && record !== undefined) await show_pictures(record[1]);
  page.pictures = true;
}

// xterm.js is the page's next script, run once this one has begun the program's loading.
if (program !== undefined) preload_program(name);
const xterm_loaded = new Promise((resolve) => addEventListener('DOMContentLoaded', resolve));

async function main() {
  if (program === undefined) {
    element('status').textContent = 'No such program: the start page lists them.';
    return;
  }
  await xterm_loaded;
  document.title = `${name}: neurodes`;
  element('title').textContent = name;
  element('summary').textContent = program.summary;
  const terminal = open_terminal(element('terminal'), name, page.drawn === null ? null
                                 : (chunk) => page.drawn.push([performance.now(), chunk]));
  if (page.rendered !== null) terminal.xterm.onRender(() => page.rendered.push(performance.now()));
  await load_samples();
  set_up_input_file();
  element('run-again').addEventListener('click', () => run(terminal));
  await run(terminal);
}

main();
