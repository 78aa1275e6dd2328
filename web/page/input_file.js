// The input file of a program's page: its bytes as the next run gets them (the sample of
// examples/ until the user chooses a file or edits the text), and the box that shows
// them, where the user edits them or chooses a file of their own.
import { size_text } from './downloads.js';
import { load_fault } from './load_fault.js';

const element = (id) => document.getElementById(id);

const decoder = new TextDecoder('utf-8', { fatal: true });
export const given = {};  // each file the program reads, name: its bytes for the next run
export const samples = {};  // each file the program reads, name: its sample's bytes

// The samples of the files reads (the names of the files a program reads), fetched.
export async function load_samples(reads) {
  await Promise.all(reads.map(async (file) => {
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
export function text_of(bytes) {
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
export function same_bytes(a, b) {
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

// The box of the first of the files reads, once its sample is loaded; changed(file,
// bytes) hears each change of its bytes. { show, hand_over_edit }: show(bytes, chosen)
// gives the file bytes (chosen: the name of the user's file they came from, or null) and
// shows them; hand_over_edit() gives the file an edit of the box not yet given.
export function set_up_input_file(reads, changed) {
  if (reads.length === 0) return { show: () => {}, hand_over_edit: () => {} };
  const [file] = reads;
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
    changed(file, bytes);
  };
  show(samples[file], null);
  const hand_over_edit = () => {
    if (edit_timer === null) return;
    clearTimeout(edit_timer);
    edit_timer = null;
    given[file] = new TextEncoder().encode(text.value);
    changed(file, given[file]);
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
  return { show, hand_over_edit };
}
