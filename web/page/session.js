// A program's page: its run in the terminal, in a folder of its own on the disk the
// browser keeps (or, where it keeps none for the page, in the memory of the run's
// worker), that holds the sample files (or the user's), then its exit status, the files
// it left to download and, where it left a record of backprop's (backprop.out), the
// pictures of its run (pictures.js) and the trained network to try (recall.js); while it
// runs, its state drawn from its trace beside the terminal (live_pictures.js). The
// input file's box is input_file.js's, the link to a run link_box.js's, and what a test
// reads test_interface.js's.
import { most_memory_bytes } from '../shared/memory_bound.js';
import { download_link, size_text } from './downloads.js';
import { begun, name, program } from './early_start.js';
import { given, set_up_input_file } from './input_file.js';
import { at_prompt, new_run, note_keys, set_up_link } from './link_box.js';
import { fetch_live_table, live_pictures } from './live_pictures.js';
import { make_pictures, stop_pictures } from './pictures.js';
import { after_next_paint, open_terminal } from './terminal.js';
import { terminal_text } from './terminal_text.js';
import { page, test_files } from './test_interface.js';

const element = (id) => document.getElementById(id);

let text = null;  // the terminal's text (terminal_text.js), once the terminal is open
let live = null;  // the live pictures (live_pictures.js), where the page has them
let live_table = null;  // the text of their table, or null
let input = null;  // the input file's box (input_file.js), once set up

function set_state(state) {
  page.state = state;
  if (state === 'reading') {
    ++page.reads;
    at_prompt();
  }
  document.body.dataset.state = state;
  if (state === 'reading') {
    text.tell();
    live?.tell();
    element('status').textContent = `${name} waits for your answer.`;
  }
  if (state === 'running') element('status').textContent = `${name} is running.`;
}

let current = null;  // the session of the run going on, or null
let run_files = [];  // the files given to the run going on or last, [name, bytes]
let recall = null;  // recall.js, once a run has a trained network to try
// A file changed in the box: during a run, the run's folder holds it from now on.
function input_changed(file, bytes) {
  if (current === null) return;
  current.write_file(file, bytes);
  run_files = run_files.map(([name, old]) => [name, name === file ? bytes : old]);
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
  stop_pictures();
  element('after-run').hidden = true;
  recall?.stop_recall();
  page.recall = null;
  element('written').textContent = '';
  page.pictures = false;
  page.tables = null;
  page.ended_at = null;
  set_state('running');
  text.restart();
  live?.restart();
  input.hand_over_edit();
  const path = folders === null ? null : await folders.next_run();
  const files = test_files() ?? program.reads.map((file) => [file, given[file]]);
  run_files = files;
  new_run(this_run === 1);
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
  const on_live = (step) => live?.take(step);
  const session = terminal.start(path, files, live === null ? null : live_table,
                                 { on_state: set_state, on_kept, on_written, on_exited, on_live });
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
  live?.tell();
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
  if (record !== undefined) await make_pictures({ name: record[0], blob: record[1] }, still_current);
  if (!still_current()) return;
  page.pictures = true;
  // The trained network to try, once the pictures are made.
  const alphabet = files.find(([file]) => file === 'alphabet');
  if (record !== undefined && alphabet !== undefined) {
    page.recall = { letters: null, table: null, answered: 0, times: [], letters_table: null,
                    noise: null, start_ms: null };
    // Loaded only now: the page's first modules are those that take the first keys.
    recall ??= await import('./recall.js');
    if (still_current()) {
      recall.show_recall({ name: record[0], blob: record[1] },
                         { name: alphabet[0], bytes: alphabet[1] }, page.tables, page.recall);
    }
  }
}

// xterm.js, the page's next script, has run once the page is parsed.
const xterm_loaded = new Promise((resolve) => addEventListener('DOMContentLoaded', resolve));

async function main() {
  if (program === undefined) {
    element('status').textContent = 'No such program: the start page lists them.';
    return;
  }
  const table_loaded = fetch_live_table();
  await xterm_loaded;
  // Had before the terminal is set up, which keeps the page's thread busy for some tens
  // of ms, and the browser would tell the page of them only after.
  const { made, error } = await begun.folders;
  if (made === undefined) kept_in_memory(error.message);
  else folders = made;
  const samples_failed = await begun.samples;
  if (samples_failed !== null) throw samples_failed;
  document.title = `${name}: neurodes`;
  element('title').textContent = name;
  element('summary').textContent = `${program.summary[0].toUpperCase()}${program.summary.slice(1)}.`;
  // The live pictures' place is made before the terminal's, which takes the width left.
  live_table = await table_loaded;
  live = live_pictures(element('live'), name, live_table);
  const terminal = open_terminal(element('terminal'), name, begun.worker, (chunk) => {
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
  input = set_up_input_file(program.reads, input_changed);
  terminal.xterm.onData(note_keys);
  await set_up_link(name, program.reads, input, terminal.send, () => run_files);
  element('run-again').addEventListener('click', () => run(terminal));
  await run(terminal);
}

// A page that cannot set up its run (a file it needs not loaded) says why, in view.
main().catch((error) => {
  const status = element('status');
  status.textContent = `${name} could not start: ${error.message}.`;
  status.scrollIntoView({ block: 'nearest' });
});
