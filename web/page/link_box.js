// The link to a run on its page: the keys typed at each prompt of the run going on, from
// its first (keys typed while it runs count for the prompt that follows), the keys of the
// link the page was opened with, sent at the same prompts of its first run, and the
// button that makes a link of the run going on or last: its input file's text where it
// is not the sample's, and the keys typed so far. The link's own form is run_link.js's.
import { size_text } from './downloads.js';
import { given, samples, same_bytes, text_of } from './input_file.js';
import { page } from './test_interface.js';

const element = (id) => document.getElementById(id);

const keys = {
  typed: [],  // the keys typed at each prompt of the run going on, from its first
  run_reads: 0,  // page.reads when the run began
  replay: null,  // { keys, send } of the page's link, until its first run has them
};

// (Imported once the page runs: the page's first modules are those that take the first
// keys.)
const link_loading = import('./run_link.js');

// Keys typed to the run going on.
export function note_keys(typed) {
  if (page.state === 'ended' || page.state === 'loading') return;
  const prompt = page.reads - keys.run_reads - (page.state === 'reading' ? 1 : 0);
  while (keys.typed.length <= prompt) keys.typed.push('');
  keys.typed[prompt] += typed;
}

// A run begins: the page's first, or one after it (which replays nothing).
export function new_run(first) {
  keys.typed = [];
  keys.run_reads = page.reads;
  if (!first) keys.replay = null;
}

// The run waits at a prompt (page.reads counts it): the link's keys for it sent.
export function at_prompt() {
  const replayed = keys.replay?.keys[page.reads - keys.run_reads - 1];
  if (replayed === undefined) return;
  note_keys(replayed);
  keys.replay.send(replayed);
}

// The link of the page read, for a page of the program name that reads the files reads,
// its input file's box input (input_file.js), send the terminal's way to send keys and
// run_files() the files given to the run going on or last, [name, bytes]; the button
// set up. A link the page was opened with gives the first run its file and its keys, or
// says why it cannot.
export async function set_up_link(name, reads, input, send, run_files) {
  const { linked_run, most_link_bytes, run_link } = await link_loading;
  const note = element('link-note');
  const linked = linked_run(reads);
  if (linked?.fault !== undefined) {
    note.textContent = `This link to a run cannot be used (${linked.fault}): a plain run starts.`;
  } else if (linked !== null) {
    if (linked.file !== null) {
      const bytes = new TextEncoder().encode(linked.file.text);
      given[linked.file.name] = bytes;
      input.show(bytes, null);
      element('file-note').textContent = `The program reads the file the link gave ` +
        `(${size_text(bytes.length)}), until you change it here.`;
    }
    keys.replay = { keys: linked.keys, send };
    note.textContent = 'This run replays the keys of the link it was opened with.';
  }
  const box = element('run-link-url');
  element('run-link').addEventListener('click', () => {
    let file = null;
    input.hand_over_edit();
    const [read] = reads;
    const bytes = run_files().find(([file_name]) => file_name === read)?.[1];
    if (bytes !== undefined && bytes.length > most_link_bytes) {
      note.textContent = `No link: this run's ${read} takes more than ${most_link_bytes} ` +
        'characters.';
      return;
    }
    if (bytes !== undefined && !same_bytes(bytes, samples[read])) {
      const words = text_of(bytes);
      if (words === null) {
        note.textContent = `No link: the run's ${read} is not text, and a link carries text only.`;
        return;
      }
      file = { name: read, text: words };
    }
    const url = run_link(name, file, keys.typed);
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
