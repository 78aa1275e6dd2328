// The page's terminal: an xterm.js of 80 columns showing a program that runs in a worker
// of its own (program_worker.js) behind its line discipline. The keys go to the worker
// as typed; what the line discipline writes comes back in batches, and the worker hears
// when xterm.js has taken each in (its write callback), so the program waits while it
// is too far ahead of the screen and a Ctrl-C is shown and acted on at once.
export const columns = 80;
export const rows = 24;

// The largest font size, in CSS pixels, at which the terminal's 80 columns fit in width
// and its rows in three quarters of the window's height (a row is about 1.2 sizes).
function fitting_font_size(width) {
  const canvas = document.createElement('canvas').getContext('2d');
  canvas.font = '100px monospace';
  const column_width = canvas.measureText('M'.repeat(10)).width / 1000;
  const size = Math.min(width / (columns * column_width), (0.75 * innerHeight) / (1.2 * rows));
  return Math.max(6, Math.min(28, Math.floor(size * 4) / 4));
}

// Resolves once the browser has painted a frame: the terminal draws in its own callback
// of the frame, made before this one, and the paint follows the frame's callbacks.
export function after_next_paint() {
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
}

// A worker for a run of the program name (program_worker.js), which loads the program at
// once; the first is made before the page has xterm.js (preload_program), so that both
// load together.
const program_worker = (name) => new Worker(`program_worker.js?program=${name}`, { type: 'module' });
let preloaded = null;
export function preload_program(name) {
  preloaded = program_worker(name);
}

// A terminal in element for runs of the program name (a program of the site). on_bytes,
// where given, receives every chunk of bytes once the terminal has taken it in (its
// screen shows it at the next rendering).
export function open_terminal(element, name, on_bytes) {
  const xterm = new globalThis.Terminal({
    cols: columns,
    rows,
    fontFamily: 'monospace',
    fontSize: fitting_font_size(element.clientWidth),
    scrollback: 5000,
    convertEol: false,
  });
  xterm.open(element);
  // Tab moves the focus, as on the rest of the page: no program reads a tab.
  xterm.attachCustomKeyEventHandler((event) => event.key !== 'Tab');
  const fit = () => {
    const size = fitting_font_size(element.clientWidth);
    if (xterm.options.fontSize !== size) xterm.options.fontSize = size;
  };
  new ResizeObserver(fit).observe(element);
  addEventListener('resize', fit);

  // The worker of the next run, loading its program while the page does other work.
  const new_worker = () => program_worker(name);
  let next = preloaded ?? new_worker();
  preloaded = null;

  // xterm.js's code is slow the first few times it runs, and the screen measures each
  // character the first time it draws it: both happen here, on a thousand lines nobody
  // sees, while the first program loads, so that its first output is drawn at full speed
  // (fewer lines warm it less; more do no better).
  const printable = Array.from({ length: 95 }, (_, n) => String.fromCharCode(32 + n)).join('');
  const warm_up_text = `${printable.slice(0, 48)}\r\n${printable.slice(48)}\r\n`.repeat(500);
  element.style.visibility = 'hidden';
  const warmed_up = new Promise((resolve) => xterm.write(warm_up_text, resolve))
    .then(after_next_paint)
    .then(() => {
      xterm.reset();
      element.style.visibility = '';
    });

  let worker = null;  // the run's worker, until the next run starts
  xterm.onData((keys) => worker?.postMessage({ keys }));
  xterm.onBinary((keys) => worker?.postMessage({ keys }));

  // A run of the program, its folder holding files (name: text); on_state hears of each
  // 'reading' and 'running'.
  function start(folder, files, on_state) {
    if (worker !== null) worker.terminate();
    xterm.reset();
    const run = next ?? new_worker();
    next = null;
    worker = run;
    let parsing = 0;  // batches handed to xterm.js that it has not yet parsed
    let caught_up = [];  // what waits for the screen to take in all it was given
    let end = null;  // resolves ended
    const ended = new Promise((resolve) => { end = resolve; });
    const finish = (result) => {
      if (worker === run) worker = null;
      run.terminate();
      next ??= new_worker();
      end(result);
    };
    run.onmessage = ({ data }) => warmed_up.then(() => {
      if (data.output !== undefined) {
        ++parsing;
        xterm.write(data.output, () => {
          --parsing;
          run.postMessage({ parsed: data.output.length });
          if (on_bytes) on_bytes(data.output);
          if (parsing === 0) for (const f of caught_up.splice(0)) f();
        });
      } else if (data.state !== undefined) {
        on_state(data.state);
      } else {
        finish(data);
      }
    });
    run.onerror = (event) => finish({ status: null, failure: event.message, left: [] });
    run.postMessage({ start: { folder, files } });
    return {
      // Resolves to { status, failure, left } once the program has ended.
      ended,
      // A file of the folder changed while the program runs.
      write_file: (file, text) => run.postMessage({ file, text }),
      // Resolves once all the program wrote is on the screen.
      drawn: () => new Promise((resolve) => {
        if (parsing === 0) resolve();
        else caught_up.push(resolve);
      }),
    };
  }

  // Keyboard focus in the terminal, once it can take it.
  const focus = () => warmed_up.then(() => xterm.focus());

  return { xterm, start, focus };
}
