// A run's link: the page's address with the run in it (the parameter run), the input
// file's text where it was changed from the sample and the keys typed at each prompt, so
// that opening it replays the same keys at the same prompts. The run is JSON, as
// base64url of its UTF-8, at most most_link_bytes of it: it is read as data, checked
// field by field, and a link that fails any check starts a plain run, saying why.
export const most_link_bytes = 8192;

function to_base64url(text) {
  const bytes = new TextEncoder().encode(text);
  return btoa(Array.from(bytes, (c) => String.fromCharCode(c)).join(''))
    .replaceAll('+', '-').replaceAll('/', '_').replace(/=+$/, '');
}

function from_base64url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('it holds characters no link of a run has');
  const binary = atob(text.replaceAll('-', '+').replaceAll('_', '/'));
  return new TextDecoder('utf-8', { fatal: true }).decode(
    Uint8Array.from(binary, (c) => c.charCodeAt(0)));
}

// The link of a run of program: file (the input file's name and text, or null) and keys
// (the keys typed at each prompt, from the first). Null when it would be longer than
// most_link_bytes.
export function run_link(program, file, keys) {
  const run = { keys };
  if (file !== null) run.file = file;
  const encoded = to_base64url(JSON.stringify(run));
  if (encoded.length > most_link_bytes) return null;
  const url = new URL(location.pathname, location.origin);
  url.searchParams.set('program', program);
  url.searchParams.set('run', encoded);
  return url.href;
}

// The run of the page's address: null where there is none, else { keys, file } (file:
// null or { name, text }, name one of reads) or { fault } (why it is not a run's link).
export function linked_run(reads) {
  const given = new URLSearchParams(location.search).get('run');
  if (given === null) return null;
  try {
    if (given.length > most_link_bytes)
      throw new Error(`it is longer than ${most_link_bytes} characters`);
    let run;
    try {
      run = JSON.parse(from_base64url(given));
    } catch {
      throw new Error('it was cut short or changed');
    }
    const strings = (value) => Array.isArray(value) && value.every((s) => typeof s === 'string');
    if (typeof run !== 'object' || run === null || !strings(run.keys))
      throw new Error('it holds no keys');
    let file = null;
    if (run.file !== undefined) {
      const { name, text } = run.file ?? {};
      if (!reads.includes(name) || typeof text !== 'string')
        throw new Error('its file is not one the program reads');
      file = { name, text };
    }
    return { keys: run.keys, file };
  } catch (error) {
    return { fault: error.message };
  }
}
