// The page's terminal: an xterm.js of 80 columns showing a program that runs in a worker
// of its own (program_worker.js) behind its line discipline. The keys go to the worker
// as typed; what the line discipline writes comes back in batches, and the worker hears
// when xterm.js has taken each in (its write callback), so the program waits while it
// is too far ahead of the screen and a Ctrl-C is shown and acted on at once. The keys
// typed before the terminal can take them are kept for it, and the line it writes on is
// kept in the window.

import { start_worker } from './workers.js';

export const columns = 80;
export const rows = 24;
const scrollback = 1000;

// The largest font size, in CSS pixels, at which the terminal's 80 columns fit in width
// and its rows in three quarters of the window's height (a row is about 1.2 sizes); with
// larger, at least larger_size, and the columns scroll sideways in the terminal's box.
const larger_size = 16;
function fitting_font_size(width, larger) {
  const canvas = document.createElement('canvas').getContext('2d');
  canvas.font = '100px monospace';
  const column_width = canvas.measureText('M'.repeat(10)).width / 1000;
  const size = Math.min(width / (columns * column_width), (0.75 * innerHeight) / (1.2 * rows));
  const fitting = Math.max(6, Math.min(28, Math.floor(size * 4) / 4));
  return larger ? Math.max(fitting, larger_size) : fitting;
}


// Resolves once the browser has painted a frame: the terminal draws in its own callback
// of the frame, made before this one, and the paint follows the frame's callbacks. A
// hidden page paints no frame until it is shown: there it resolves at once, and when the
// page is hidden meanwhile.
export function after_next_paint() {
  return new Promise((resolve) => {
    if (document.hidden) {
      resolve();
      return;
    }
    document.addEventListener('visibilitychange', resolve, { once: true });
    requestAnimationFrame(() => {
      document.removeEventListener('visibilitychange', resolve);
      setTimeout(resolve);
    });
  });
}

// A worker for a run of the program name (program_worker.js, through workers.js), which
// loads the program at once. Its failure to load may come before its run has begun:
// workers.js keeps it for the run.
const program_worker = (name) => start_worker('program', name);

// A terminal in element for runs of the program name (a program of the site), the first
// in first_worker (program_worker's, made before). on_bytes receives every chunk of
// bytes once the terminal has taken it in (its screen shows it at the next rendering).
export function open_terminal(element, name, first_worker, on_bytes) {
  let larger = false;  // the font at least larger_size, the columns scrolling sideways
  const xterm = new globalThis.Terminal({
    cols: columns,
    rows,
    fontFamily: 'monospace',
    fontSize: fitting_font_size(element.clientWidth, larger),
    // The lines to scroll back to: until it has as many, each new line is an object
    // xterm.js makes, a fifth of the time seed 1 takes with 5,000; the session as text
    // (terminal_text.js) keeps them all.
    scrollback,
    convertEol: false,
    // A screen reader is told what the program writes by the page (terminal_text.js),
    // at each prompt; xterm.js's own rows for it would take half its time and give the
    // reader 24 rows, late.
    screenReaderMode: false,
  });
  xterm.open(element);
  // The scrolling box of the rows is no stop of Tab: the input that xterm.js gives
  // stands for it.
  element.querySelector('.xterm-viewport').tabIndex = -1;
  // Tab moves the focus, as on the rest of the page: no program reads a tab.
  xterm.attachCustomKeyEventHandler((event) => event.key !== 'Tab');
  // A terminal that showed its last rows shows them after the font's change too: Firefox
  // scrolls its rows' box by the old rows' height as the new ones are laid out, which
  // leaves the rows some lines above the bottom.
  const fit = () => {
    const size = fitting_font_size(element.clientWidth, larger);
    if (xterm.options.fontSize === size) return;
    const { viewportY, baseY } = xterm.buffer.active;
    xterm.options.fontSize = size;
    if (viewportY === baseY) after_next_paint().then(() => xterm.scrollToBottom());
  };

  // The line the terminal writes on, kept in the window (and in the terminal's box, where
  // its columns scroll sideways) while the keyboard is in the terminal's part of the page.
  // Its place is looked at only where it may have moved: the cursor on another row (or
  // column, where the columns scroll), the window scrolled or resized, or the focus come
  // in; each look lays the page out, which a run's every frame would pay for.
  let keeping = false;
  let moved = true;
  let last_cursor = null;
  for (const event of ['scroll', 'resize', 'focusin']) addEventListener(event, () => { moved = true; });
  const keep_in_view = () => {
    keeping = false;
    if (!element.closest('section').contains(document.activeElement)) return;
    const { cursorX, cursorY } = xterm.buffer.active;
    const cursor = larger ? `${cursorX} ${cursorY}` : `${cursorY}`;
    if (!moved && cursor === last_cursor) return;
    moved = false;
    last_cursor = cursor;
    const screen = element.querySelector('.xterm-screen').getBoundingClientRect();
    const row = screen.height / rows;
    const column = screen.width / columns;
    const top = screen.top + cursorY * row;
    if (top + row > innerHeight) scrollBy(0, top + row - innerHeight + row / 2);
    else if (top < 0) scrollBy(0, top - row / 2);
    const left = screen.left + cursorX * column;
    const box = element.getBoundingClientRect();
    if (left + column > box.right) element.scrollLeft += left + column - box.right + 4 * column;
    else if (left < box.left) element.scrollLeft -= box.left - left + 4 * column;
  };
  // Looked at once the frame's rows are drawn, in the same frame: a frame of its own
  // would draw the rows again; and as the keyboard comes into the terminal, which may be
  // after its last drawing (below the live pictures, it may begin out of the window).
  const look_soon = () => {
    if (!keeping) queueMicrotask(keep_in_view);
    keeping = true;
  };
  xterm.onRender(look_soon);
  element.addEventListener('focusin', look_soon);
  new ResizeObserver(fit).observe(element);
  addEventListener('resize', fit);

  // The worker of the next run, loading its program while the page does other work.
  const new_worker = () => program_worker(name);
  let next = first_worker;

  // xterm.js's code is slow the first few times it runs, and the screen measures each
  // character the first time it draws it: both happen here, on a thousand lines nobody
  // sees, while the first program loads, so that its output is drawn at full speed
  // (fewer lines warm it less; more do no better). They go to the alternate screen, which
  // keeps no scrollback: the viewport's scrolling back from a thousand lines, after the
  // clearing, could come before the terminal knew its row height and leave its rows at
  // no position (blank) for good. They are given a batch at a time, and no more once the
  // first run has something to show.
  const printable = Array.from({ length: 95 }, (_, n) => String.fromCharCode(32 + n)).join('');
  const warm_up_lines = `${printable.slice(0, 48)}\r\n${printable.slice(48)}\r\n`
    .repeat(500).split(/(?<=\n)/);
  let warm_up_wanted = true;
  element.style.visibility = 'hidden';
  const warmed_up = new Promise((resolve) => {
    const warm_some = (from) => {
      if (from >= warm_up_lines.length || !warm_up_wanted) resolve();
      else xterm.write(warm_up_lines.slice(from, from + 50).join(''), () => warm_some(from + 50));
    };
    xterm.write('\x1b[?1049h');
    warm_some(0);
  })
    // Drawn once whole, unless the program waits: then the frames drawn in between did.
    .then(() => (warm_up_wanted ? after_next_paint() : undefined))
    .then(() => {
      xterm.reset();
      element.style.visibility = '';
      // The lines a program writes scroll into the scrollback, which the alternate screen
      // does not warm: a terminal that is never shown scrolls as many into its own, a few
      // at a time whenever the page has nothing else to do, so that it holds back neither
      // the first prompt nor a run.
      const scrolling = new globalThis.Terminal({ cols: columns, rows, scrollback });
      const when_idle = globalThis.requestIdleCallback ?? setTimeout;
      const scroll_some = (from) => {
        if (from >= warm_up_lines.length) scrolling.dispose();
        else when_idle(() => scrolling.write(warm_up_lines.slice(from, from + 20).join(''),
                                             () => scroll_some(from + 20)));
      };
      scroll_some(0);
    });

  let worker = null;  // the run's worker, until the next run starts
  const send = (keys) => worker?.postMessage({ keys });
  xterm.onData(send);
  xterm.onBinary(send);

  // A run of the program, in its folder (path, the names of its folder on the disk, or
  // null for one in the worker's memory) holding files ([name, bytes]); on_state hears of
  // each 'reading' and 'running', on_kept where the folder is kept ('disk' or 'memory',
  // and the browser's reason for memory), on_written of the files written so far ([name,
  // bytes]), on_exited of the program's end, before its files are handed over, on_live of
  // each newest step of its trace (program_worker.js), drawn from the live pictures' table
  // live (its text, or null).
  function start(path, files, live, { on_state, on_kept, on_written, on_exited, on_live }) {
    if (worker !== null) worker.terminate();
    // Cleared once the warm-up has done with it, not while it still parses its text.
    warmed_up.then(() => xterm.reset());
    const { worker: run, failed } = next ?? new_worker();
    next = null;
    worker = run;
    // Each batch goes to xterm.js as it comes, and the worker hears as soon as it is
    // parsed: xterm.js parses what it is given for a slice of time, then draws a frame,
    // and a worker told only of whole hand-overs would wait for the screen while the page
    // had time to spare.
    let unparsed = 0;  // the batches that xterm.js has not yet parsed
    let caught_up = [];  // what waits for the screen to take in all it was given
    let end = null;  // resolves ended
    const ended = new Promise((resolve) => { end = resolve; });
    const finish = (result) => {
      if (worker === run) worker = null;
      run.terminate();
      next ??= new_worker();
      end(result);
    };
    const hand_over = (bytes) => {
      ++unparsed;
      xterm.write(bytes, () => {
        --unparsed;
        run.postMessage({ parsed: bytes.length });
        on_bytes(bytes);
        if (unparsed === 0) for (const f of caught_up.splice(0)) f();
      });
    };
    run.onmessage = ({ data }) => {
      warm_up_wanted = false;
      warmed_up.then(() => take(data));
    };
    const take = (data) => {
      if (data.output !== undefined) {
        if (data.written !== undefined) on_written(data.written);
        hand_over(data.output);
      } else if (data.state !== undefined) {
        on_state(data.state);
      } else if (data.kept !== undefined) {
        on_kept(data.kept, data.why);
      } else if (data.exited !== undefined) {
        on_exited();
      } else if (data.live !== undefined) {
        on_live(data.live);
      } else {
        finish({ ...data, unloaded: false, fault: null });
      }
    };
    // A worker that could not load the program, or died of a fault it did not catch.
    failed.then(({ told, uncaught, fault }) => finish({ status: null, failure: told,
                                                       unloaded: !uncaught, fault, left: [] }));
    run.postMessage({ start: { folder: '/session', path, files, live } });
    return {
      // Resolves to { status, failure, unloaded, fault, left } once the program has
      // ended: failure the text of a fault that ended it (or null), unloaded whether the
      // program could not be loaded, fault which of its files did not load, and why (or
      // null: workers.js), left the files the program made or changed, [name, Blob,
      // whether the disk was full before it took all of it].
      ended,
      // A file of the folder changed while the program runs, from outside it.
      write_file: (file, bytes) => run.postMessage({ file, bytes }),
      // Resolves once all the program wrote is on the screen.
      drawn: () => new Promise((resolve) => {
        if (unparsed === 0) resolve();
        else caught_up.push(resolve);
      }),
    };
  }

  // Keyboard focus in the terminal, once it can take it; then the keys typed before
  // go to the run.
  const focus = () => warmed_up.then(() => {
    xterm.focus();
    const early = window.neurodes_early_keys.take();
    if (early !== '') send(early);
  });

  // The font at least larger_size, its columns scrolling sideways, or fitting the width.
  const set_larger = (on) => {
    larger = on;
    moved = true;
    element.classList.toggle('larger', on);
    fit();
  };

  return { xterm, start, focus, send, set_larger };
}
