// The terminal's text for those who do not read its screen: at each prompt, and at the
// run's end, what the program wrote since the last answer, told in a log that a screen
// reader announces (a long burst in a sentence of its size and its last lines); and the
// whole session as plain text, as the terminal showed it but without its control
// characters and escape sequences, to read in the page or download. Kept from the bytes
// the terminal took in, as they come, and made text only when it is asked for: a run
// pays nothing for it while it writes.

// An announcement holds the lines written since the last answer up to these bounds;
// beyond them it tells how many lines and the last few of them.
const most_told_lines = 12;
const most_told_characters = 800;
const last_lines_told = 3;
// The log keeps this many announcements, the latest last.
const most_kept_announcements = 20;
// The session's text keeps its last lines, and the bytes not yet made text their last
// MiBs: an endless training writes some ten MB a second.
const most_kept_lines = 100000;
const most_waiting_bytes = 8 << 20;

// What an announcement says of lines: all of them where they are few and short, else
// their count and the last of them that are not blank.
function told(lines, count = lines.length) {
  const text = lines.join('\n');
  if (count <= most_told_lines && text.length <= most_told_characters) return text;
  const last = lines.filter((line) => line.trim() !== '').slice(-last_lines_told).join('\n');
  return `${count} lines written; the last: ${last.slice(-most_told_characters)}`;
}

// A control character, or an escape sequence (the control sequences of ECMA-48, or an
// escape and the character after it).
// eslint-disable-next-line no-control-regex
const controls = /\x1b(?:\[[0-?]*[ -/]*[@-~]|[^[])?|[\x00-\x1a\x1c-\x1f\x7f]/g;
const tab_width = 8;

// The text of a session of the terminal, told in log (an element of role log) and shown
// in view (a <pre>) while shown() says it is on the screen.
export function terminal_text(log, view, shown) {
  let waiting = [];  // the bytes taken in and not yet made text
  let waiting_bytes = 0;
  let decoder = null;
  let lines = null;  // the session's last lines, the cursor's last
  let column = 0;  // the cursor's column in its line
  let left_out = 0;  // the session's first lines, no longer kept
  let mark = -1;  // the number of the last prompt's line, where its answer was typed

  // The text begun again from the bytes to come.
  const new_text = () => {
    decoder = new TextDecoder();
    lines = [''];
    column = 0;
  };
  new_text();

  // Text written at the cursor, over what its line had there.
  const put = (text) => {
    const line = lines[lines.length - 1].padEnd(column);
    lines[lines.length - 1] = line.slice(0, column) + text + line.slice(column + text.length);
    column += text.length;
  };
  const control = (sequence) => {
    if (sequence === '\n') {
      lines.push('');
    } else if (sequence === '\r') {
      column = 0;
    } else if (sequence === '\b') {
      column = Math.max(0, column - 1);
    } else if (sequence === '\t') {
      column = (Math.floor(column / tab_width) + 1) * tab_width;
    }
  };
  // The bytes waiting made text.
  const catch_up = () => {
    for (const bytes of waiting.splice(0)) {
      const text = decoder.decode(bytes, { stream: true });
      let from = 0;
      for (const found of text.matchAll(controls)) {
        if (found.index > from) put(text.slice(from, found.index));
        control(found[0]);
        from = found.index + found[0].length;
      }
      if (from < text.length) put(text.slice(from));
    }
    waiting_bytes = 0;
    if (lines.length > 1.5 * most_kept_lines) {
      const gone = lines.length - most_kept_lines;
      lines.splice(0, gone);
      left_out += gone;
    }
  };

  // The lines from after the last prompt's line to the cursor's, blank ones at either
  // end left out (the last of them, as many as an announcement tells), and their count;
  // the mark moved to the cursor's line.
  const since_answer = () => {
    catch_up();
    const end = left_out + lines.length;
    const first = mark + 1;
    mark = end - 1;
    const kept = lines.slice(Math.max(first, left_out) - left_out);
    let start = 0;
    let stop = kept.length;
    while (stop > start && kept[stop - 1].trim() === '') --stop;
    while (start < stop && kept[start].trim() === '') ++start;
    return { since: kept.slice(Math.max(start, stop - most_told_lines - 1), stop),
             count: stop - start + Math.max(0, left_out - first) };
  };

  // All the session's text that is kept.
  const all = () => {
    catch_up();
    const kept = lines.join('\n').trimEnd();
    return left_out === 0 ? `${kept}\n`
      : `[The session's first ${left_out} lines are left out: the page keeps its last ` +
        `${most_kept_lines}.]\n${kept}\n`;
  };

  const show = () => {
    if (shown()) view.textContent = all();
  };

  return {
    // Bytes the terminal took in. Past the bytes kept waiting, the oldest go unread, and
    // the text before them with them: the text kept begins where the bytes kept do.
    take(bytes) {
      waiting.push(bytes);
      waiting_bytes += bytes.length;
      if (waiting_bytes <= most_waiting_bytes) return;
      left_out += lines.length - 1;
      while (waiting_bytes > most_waiting_bytes / 2) {
        const gone = waiting.shift();
        waiting_bytes -= gone.length;
        for (let at = gone.indexOf(10); at >= 0; at = gone.indexOf(10, at + 1)) ++left_out;
      }
      new_text();
    },
    // A new run: its session starts on a cleared terminal.
    restart() {
      waiting = [];
      waiting_bytes = 0;
      new_text();
      left_out = 0;
      mark = -1;
      log.replaceChildren();
      show();
    },
    // The program waits for an answer, or has ended: tell what it wrote since the last.
    tell() {
      const { since, count } = since_answer();
      if (count > 0) {
        const entry = document.createElement('p');
        entry.textContent = told(since, count);
        log.append(entry);
        while (log.childElementCount > most_kept_announcements) log.firstElementChild.remove();
      }
      show();
    },
    show,
    all,
  };
}
