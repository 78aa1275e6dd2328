// A program's page: its run in the terminal, in a folder of its own on the disk the
// browser keeps (or, where it keeps none for the page, in the memory of the run's
// worker), that holds the sample files (or the user's), then its exit status, the files
// it left to download and, where it left a record of backprop's (backprop.out), the
// pictures of its run, drawn in a worker (plot_worker.js) from backprop-plot --data's
// tables.
import { download_link, show_picture, size_text } from './downloads.js';
import { programs } from './programs.js';
import { load_fault } from './load_fault.js';
import { page_folder } from './run_folders.js';
import { after_next_paint, open_terminal, preload_program } from './terminal.js';
import { most_memory_bytes } from '../shared/memory_bound.js';
import { terminal_text } from './terminal_text.js';
import { start_worker } from './workers.js';

const name = new URLSearchParams(location.search).get('program');
const program = Object.hasOwn(programs, name) ? programs[name] : undefined;

// What a test reads: the state ('loading', 'running', 'reading', 'ended'), the reads
// begun, where the run keeps its files ('disk' or 'memory', once the run has said), the
// exit status and when the program ended (performance.now()), the files the run left (name:
// Blob), whether the pictures are done and the tables they were drawn from, and
// with ?record every chunk of bytes the terminal took in with the time it took it
// ([time, bytes]) and the times it drew its rows on the screen: a chunk is on the screen
// at the first drawing after it was taken in. A test may set window.neurodes_folder
// before the page loads: then the folder holds those files (name: the bytes' values) in
// place of the samples.
const page = { state: 'loading', reads: 0, kept: null, status: null, ended_at: null, left: null,
               pictures: false, tables: null, drawn: null, rendered: null, recall: null,
               link: null };
window.neurodes = page;
if (new URLSearchParams(location.search).has('record')) {
  page.drawn = [];
  page.rendered = [];
}

const element = (id) => document.getElementById(id);

// The keys typed at each prompt of the run going on, from its first (keys typed while it
// runs count for the prompt that follows), and those a link gives, sent at the same
// prompts of the page's first run.
let typed = [];
let run_reads = 0;  // page.reads when the run began
let replay = null;  // { keys, send } of a link, until its first run has them
let text = null;  // the terminal's text (terminal_text.js), once the terminal is open
function note_keys(keys) {
  if (page.state === 'ended' || page.state === 'loading') return;
  const prompt = page.reads - run_reads - (page.state === 'reading' ? 1 : 0);
  while (typed.length <= prompt) typed.push('');
  typed[prompt] += keys;
}

function set_state(state) {
  page.state = state;
  if (state === 'reading') ++page.reads;
  if (state === 'reading' && replay !== null) {
    const keys = replay.keys[page.reads - run_reads - 1];
    if (keys !== undefined) {
      note_keys(keys);
      replay.send(keys);
    }
  }
  document.body.dataset.state = state;
  if (state === 'reading') text.tell();
  if (state === 'reading') element('status').textContent = `${name} waits for your answer.`;
  if (state === 'running') element('status').textContent = `${name} is running.`;
}

// The input file's bytes, as the next run gets them: the sample of examples/ until the
// user chooses a file or edits the text.
const decoder = new TextDecoder('utf-8', { fatal: true });
const given = {};
const samples = {};
async function load_samples() {
  await Promise.all(program.reads.map(async (file) => {
    const response = await fetch(`examples/${file}`).catch(() => null);
    if (response === null || !response.ok) throw new Error(await load_fault([`examples/${file}`]));
    samples[file] = new Uint8Array(await response.arrayBuffer());
    given[file] = samples[file];
  }));
}

// The text of bytes where they are text (UTF-8, no control character but tab, line and
// carriage return), else null. The control characters are looked for in the bytes, as
// fast as a file of tens of MB needs: no byte of a UTF-8 character past ASCII is below
// 0x80.
function text_of(bytes) {
  for (let n = 0; n < bytes.length; ++n) {
    const byte = bytes[n];
    if ((byte < 0x20 && byte !== 9 && byte !== 10 && byte !== 13) || byte === 0x7f) return null;
  }
  try {
    return decoder.decode(bytes);
  } catch {
    return null;
  }
}

// Whether a and b hold the same bytes.
function same_bytes(a, b) {
  if (a.length !== b.length) return false;
  for (let n = 0; n < a.length; ++n) if (a[n] !== b[n]) return false;
  return true;
}

// The most of a file's text the box shows, in characters and in lines: a box of a longer
// text takes the page's thread for a tenth of a second or more at each key, and seconds
// where it is megabytes.
const most_shown_characters = 1 << 16;
const most_shown_lines = 2000;

// The beginning of text the box shows, or text itself where it is short enough.
function shown_part(text) {
  let end = Math.min(text.length, most_shown_characters);
  for (let lines = 0, at = text.indexOf('\n'); at >= 0 && at < end; at = text.indexOf('\n', at + 1)) {
    if (++lines === most_shown_lines) end = at + 1;
  }
  return text.slice(0, end);
}

let current = null;  // the session of the run going on, or null
let shown_file = null;  // shows the input file's bytes in its box, once set up
let hand_over_edit = () => {};  // gives the run an edit of the box not yet given
let run_files = [];  // the files given to the run going on or last, [name, bytes]
// A file changed in the box during the run: the run's folder holds it from now on.
function run_file_changed(file, bytes) {
  current.write_file(file, bytes);
  run_files = run_files.map(([name, old]) => [name, name === file ? bytes : old]);
}

function set_up_input_file() {
  if (program.reads.length === 0) return;
  const [file] = program.reads;
  element('input-file').hidden = false;
  element('file-name').textContent = file;
  const text = element('file-text');
  text.setAttribute('aria-label', `The text of the file ${file}`);
  const note = element('file-note');
  // An edit reaches the folder once the typing pauses, or the box is left (to type in
  // the terminal): the whole text made bytes at each key would hold back both the page
  // and the run.
  let edit_timer = null;
  const show = (bytes, chosen) => {
    clearTimeout(edit_timer);
    edit_timer = null;
    given[file] = bytes;
    const words = text_of(bytes);
    const shown = words === null ? '' : shown_part(words);
    const part = words !== null && shown.length < words.length;
    text.value = shown;
    if (chosen === null) note.textContent = '';
    else if (words === null)
      note.textContent = `${chosen} (${size_text(bytes.length)}) is not text, so the box does ` +
        `not show it; the program reads its bytes as they are. What you type in the box ` +
        `takes its place.`;
    else if (part)
      note.textContent = `The program reads ${chosen} (${size_text(bytes.length)}) byte for ` +
        `byte as you chose it; the box shows only its first ${shown.split('\n').length - 1} ` +
        'lines. What you type in the box takes its place.';
    else
      note.textContent = `The program reads ${chosen} (${size_text(bytes.length)}) byte for ` +
        `byte as you chose it, until you change it here.`;
    if (current !== null) run_file_changed(file, bytes);
  };
  show(samples[file], null);
  shown_file = show;
  hand_over_edit = () => {
    if (edit_timer === null) return;
    clearTimeout(edit_timer);
    edit_timer = null;
    given[file] = new TextEncoder().encode(text.value);
    if (current !== null) run_file_changed(file, given[file]);
  };
  text.addEventListener('input', () => {
    note.textContent = '';
    clearTimeout(edit_timer);
    edit_timer = setTimeout(hand_over_edit, 300);
  });
  text.addEventListener('blur', () => hand_over_edit());
  element('file-chooser').addEventListener('change', async (event) => {
    const [chosen] = event.target.files;
    if (chosen !== undefined) show(new Uint8Array(await chosen.arrayBuffer()), chosen.name);
  });
  element('sample-file').addEventListener('click', () => show(samples[file], null));
}

// The pictures of the record (a Blob), once made in their worker, unless the run is no
// longer the current one (a new run started meanwhile).
let plotter = null;  // the worker making the pictures, or null
let recall = null;  // recall.js, once a run has a trained network to try
function make_pictures(record, still_current) {
  const { worker, failed } = start_worker('plot');
  plotter = worker;
  // A worker that could not load, or failed: which of its files did not come, else what
  // it told.
  const made = Promise.race([
    new Promise((resolve) => { worker.onmessage = ({ data }) => resolve(data); }),
    failed.then(({ told, fault }) => ({
      tables: {}, pictures: [],
      printed: [`No pictures: ${fault ?? told ?? 'the pictures\' worker could not be loaded'}.`] })),
  ]);
  plotter.postMessage({ record });
  return made.then((data) => {
    worker.terminate();
    if (plotter === worker) plotter = null;
    if (still_current()) show_pictures(data);
  });
}

function show_pictures({ tables, printed, pictures }) {
  page.tables = tables;
  element('plot-messages').textContent = printed.join('\n');
  const figures = element('figures');
  figures.replaceChildren();
  // A record cut short gives the pictures its tables give: the error curve at least.
  for (const picture of pictures) {
    const figure = document.createElement('figure');
    show_picture(figure, picture);
    figures.append(figure);
  }
  element('pictures').hidden = false;
}

// The link of the run going on or last: its input file's text where it is not the
// sample's, and the keys typed so far. A link the page was opened with gives the first
// run its file and its keys, or says why it cannot.
// (Imported once the page runs: the page's first modules are those that take the first
// keys.)
const link_loading = import('./run_link.js');
async function set_up_link(terminal) {
  const { linked_run, most_link_bytes, run_link } = await link_loading;
  const note = element('link-note');
  const linked = linked_run(program.reads);
  if (linked?.fault !== undefined) {
    note.textContent = `This link to a run cannot be used (${linked.fault}): a plain run starts.`;
  } else if (linked !== null) {
    if (linked.file !== null) {
      const bytes = new TextEncoder().encode(linked.file.text);
      given[linked.file.name] = bytes;
      shown_file(bytes, null);
      element('file-note').textContent = `The program reads the file the link gave ` +
        `(${size_text(bytes.length)}), until you change it here.`;
    }
    replay = { keys: linked.keys, send: terminal.send };
    note.textContent = 'This run replays the keys of the link it was opened with.';
  }
  const box = element('run-link-url');
  element('run-link').addEventListener('click', () => {
    let file = null;
    hand_over_edit();
    const [input] = program.reads;
    const bytes = run_files.find(([file_name]) => file_name === input)?.[1];
    if (bytes !== undefined && bytes.length > most_link_bytes) {
      note.textContent = `No link: this run's ${input} takes more than ${most_link_bytes} ` +
        'characters.';
      return;
    }
    if (bytes !== undefined && !same_bytes(bytes, samples[input])) {
      const words = text_of(bytes);
      if (words === null) {
        note.textContent = `No link: the run's ${input} is not text, and a link carries text only.`;
        return;
      }
      file = { name: input, text: words };
    }
    const url = run_link(name, file, typed);
    if (url === null) {
      note.textContent = `No link: this run's file and keys take more than ${most_link_bytes} ` +
        'characters.';
      return;
    }
    page.link = url;
    box.value = url;
    element('run-link-box').hidden = false;
    note.textContent = 'The link replays this run, as far as it has gone: its file and ' +
      'the keys typed at each prompt.';
    box.select();
    navigator.clipboard?.writeText(url).catch(() => {});
  });
}

let folders = null;  // the page's folders on the disk, or null where it has none
let runs = 0;  // the runs started

// Where the browser keeps no files for the page on its disk (a page of plain http, a
// private window, WebKit), each run's folder is in the memory of its worker; the page
// says so once, in view, with what more the disk would give.
const memory_mib = most_memory_bytes / (1 << 20);
const in_memory = `each run's files are kept in this tab's memory instead, up to ` +
  `${memory_mib} MiB (some ten seconds of backprop's training); a run ` +
  'that writes more ends as on a full disk';
function kept_in_memory(why) {
  const notice = element('notice');
  if (!notice.hidden) return;
  notice.textContent = !isSecureContext
    ? 'This page came over plain http, so the browser keeps no files for it on its disk, ' +
      `and it does not work offline: ${in_memory}. Over https (or from this computer) the ` +
      'page keeps records of any length and works offline once visited.'
    : `This browser keeps no files for this page on its disk (${why}): ${in_memory}. A ` +
      'browser that does (Chromium or Firefox, in a window that is not private) keeps ' +
      'records of any length.';
  notice.hidden = false;
}

async function run(terminal) {
  const this_run = ++runs;
  const still_current = () => runs === this_run;
  if (plotter !== null) plotter.terminate();
  plotter = null;
  element('after-run').hidden = true;
  element('pictures').hidden = true;
  element('figures').replaceChildren();
  recall?.stop_recall();
  page.recall = null;
  element('written').textContent = '';
  page.pictures = false;
  page.tables = null;
  page.ended_at = null;
  set_state('running');
  text.restart();
  hand_over_edit();
  const path = folders === null ? null : await folders.next_run();
  const files = window.neurodes_folder === undefined
    ? program.reads.map((file) => [file, given[file]])
    : Object.entries(window.neurodes_folder).map(([file, bytes]) => [file, new Uint8Array(bytes)]);
  run_files = files;
  typed = [];
  run_reads = page.reads;
  if (this_run > 1) replay = null;
  element('stop').hidden = false;
  // What the browser says it lets the page keep on the disk, once it has said it.
  let keeps = '';
  let where = 'kept on this computer\'s disk by the browser';
  const on_kept = (kept, why) => {
    page.kept = kept;
    if (kept === 'disk') {
      navigator.storage.estimate().then(({ quota }) => {
        keeps = ` The browser says this page may keep ${size_text(quota)}.`;
      }, () => {});
      return;
    }
    where = 'kept in this tab\'s memory';
    kept_in_memory(why);
  };
  const on_written = (written) => {
    element('written').textContent = `Written so far, ${where}: ` +
      `${written.map(([file, bytes]) => `${file} ${size_text(bytes)}`).join(', ')}.${keeps}`;
  };
  const on_exited = () => { page.ended_at = performance.now(); };
  const session = terminal.start(path, files, { on_state: set_state, on_kept, on_written, on_exited });
  current = session;
  terminal.focus();
  const { status, failure, unloaded, fault, left } = await session.ended;
  page.ended_at ??= performance.now();  // a worker that died never said it exited
  current = null;
  element('stop').hidden = true;
  // The run's last lines are on the screen before the work that follows, not after it.
  await session.drawn();
  await after_next_paint();
  if (!still_current()) return;
  page.status = status;
  text.tell();
  set_state('ended');
  element('status').textContent = unloaded
    ? `${name} could not start: ${fault ?? `it could not be loaded (${failure ?? 'no reason given'})`}. ` +
      'Run again tries again.'
    : failure === null ? `${name} ended with exit status ${status}.`
      : `${name} was stopped by an error: ${failure}`;
  // A run whose files filled the browser's share of the disk, or the memory they are
  // kept in: why it ended.
  const cut = left.filter(([, , full]) => full).map(([file]) => file).join(', ');
  element('written').textContent = cut === '' ? ''
    : page.kept === 'memory'
      ? `The memory this tab keeps the page's files in ran out (${memory_mib} ` +
        `MiB): ${cut} holds what it took, and no more. Over https, in a browser that keeps ` +
        'the page\'s files on its disk, a run keeps records of any length.'
      : `The browser's space for this page ran out: ${cut} holds what the browser took of ` +
        `it, and no more.${keeps} (In a private window it keeps less than it says.)`;
  const downloads = element('downloads');
  downloads.replaceChildren();
  page.left = Object.fromEntries(left.map(([file, blob]) => [file, blob]));
  for (const [file, blob] of left) {
    const item = document.createElement('li');
    item.append(download_link(file, blob), ` (${size_text(blob.size)})`);
    downloads.append(item);
  }
  if (left.length === 0) downloads.append(Object.assign(document.createElement('li'),
                                                        { textContent: 'none' }));
  element('after-run').hidden = false;
  // The focus stays where it was (the terminal, the file's box): a key typed as the run
  // ends is no press of Run again, which Tab or a click reaches.
  // A run that could not start says why where it is read.
  if (unloaded) element('status').scrollIntoView({ block: 'nearest' });
  const record = left.find(([file]) => file === 'backprop.out');
  if (record !== undefined) await make_pictures(record[1], still_current);
  if (!still_current()) return;
  page.pictures = true;
  // The trained network to try, once the pictures are made.
  const alphabet = files.find(([file]) => file === 'alphabet');
  if (record !== undefined && alphabet !== undefined) {
    page.recall = { letters: null, table: null, answered: 0, times: [], letters_table: null,
                    noise: null, start_ms: null };
    // Loaded only now: the page's first modules are those that take the first keys.
    recall ??= await import('./recall.js');
    if (still_current()) recall.show_recall(record[1], alphabet[1], page.tables, page.recall);
  }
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
  element('summary').textContent = `${program.summary[0].toUpperCase()}${program.summary.slice(1)}.`;
  const terminal = open_terminal(element('terminal'), name, (chunk) => {
    text.take(chunk);
    page.drawn?.push([performance.now(), chunk]);
  });
  if (page.rendered !== null) terminal.xterm.onRender(() => page.rendered.push(performance.now()));
  const session_text = element('session-text');
  text = terminal_text(element('terminal-log'), element('session-view'), () => session_text.open);
  session_text.addEventListener('toggle', text.show);
  const download = element('session-download');
  download.download = `${name}-session.txt`;
  download.addEventListener('click', () => {
    URL.revokeObjectURL(download.href);
    download.href = URL.createObjectURL(new Blob([text.all()], { type: 'text/plain' }));
  });
  element('stop').addEventListener('click', () => {
    note_keys('\x03');
    terminal.send('\x03');
    terminal.focus();
  });
  const larger = element('larger-text');
  larger.addEventListener('click', () => {
    const on = larger.getAttribute('aria-pressed') !== 'true';
    larger.setAttribute('aria-pressed', String(on));
    terminal.set_larger(on);
  });
  try {
    folders = await page_folder();
  } catch (error) {
    kept_in_memory(error.message);
  }
  await load_samples();
  set_up_input_file();
  terminal.xterm.onData(note_keys);
  await set_up_link(terminal);
  element('run-again').addEventListener('click', () => run(terminal));
  await run(terminal);
}

// A page that cannot set up its run (a file it needs not loaded) says why, in view.
main().catch((error) => {
  const status = element('status');
  status.textContent = `${name} could not start: ${error.message}.`;
  status.scrollIntoView({ block: 'nearest' });
});
