// The page's terminal: xterm.js with xterm-pty's line discipline (echo, Backspace,
// Ctrl-C, Ctrl-D as a terminal in cooked mode gives them), serving as a program's
// standard streams (Module.terminal of standard_streams.js). A write waits once the
// program has run ahead of the screen, which xterm.js's write callback tells, or while
// the output is held (Ctrl-S); so a long run is drawn as it goes, the page gets its
// turns and a Ctrl-C acts at once. What the program writes goes to the line discipline
// whole at its next wait: no key is taken in between, so the order is the same.
import { openpty } from './xterm-pty/index.mjs';

// How far a program may run ahead of the screen before its write waits for it: the
// bytes written since the screen last caught up, and the time since the page last had a
// turn. 32 KiB are some 500 lines of backprop's reports, drawn in a few tens of ms.
const most_bytes_ahead = 32768;
const longest_turn_ms = 50;

const signal_numbers = { SIGINT: 2, SIGQUIT: 3 };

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

// A terminal in element. on_bytes, where given, receives every chunk of bytes once the
// terminal has taken it in (its screen shows it at the next rendering).
export function open_terminal(element, on_bytes) {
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

  let session = null;

  // The streams of one run of a program: a fresh line discipline.
  function start(on_state) {
    if (session !== null) session.master.dispose();
    xterm.reset();
    const { master, slave } = openpty();
    let parsing = 0;  // chunks handed to xterm.js that it has not yet parsed
    let caught_up = [];  // what waits for the screen to catch up
    let ahead = 0;
    let turn_start = performance.now();
    let waiting = null;  // the callback of the read or write that waits, to wake it
    let program = null;

    // xterm-pty hands over its output a chunk at a time, each once the one before is
    // taken; xterm.js takes them into its own queue at once and parses the queue in
    // slices between the page's other work (a chunk a slice would be a slice of at
    // least 4 ms each, as browsers hold back timers set from timers).
    master.activate({
      write(data, done) {
        ++parsing;
        xterm.write(data, () => {
          --parsing;
          if (on_bytes) on_bytes(data);
          if (parsing === 0) for (const f of caught_up.splice(0)) f();
        });
        done();
      },
      onData: (listener) => xterm.onData(listener),
      onBinary: (listener) => xterm.onBinary(listener),
      onResize: (listener) => xterm.onResize(listener),
    });

    function when_caught_up(f) {
      if (!slave.writable) {
        const listener = slave.onWritable(() => {
          listener.dispose();
          when_caught_up(f);
        });
      } else if (parsing === 0) {
        f();
      } else {
        caught_up.push(f);
      }
    }

    // The program's output not yet handed to the line discipline.
    let held = [];
    function hand_over() {
      const all = new Uint8Array(held.reduce((sum, bytes) => sum + bytes.length, 0));
      let at = 0;
      for (const bytes of held.splice(0)) {
        all.set(bytes, at);
        at += bytes.length;
      }
      // In slices: xterm-pty spreads each into function arguments.
      for (let from = 0; from < all.length; from += 16384)
        slave.write(Array.from(all.subarray(from, from + 16384)));
    }

    // Suspends the program until f's callback, which a stop signal may call first.
    function wait(f, wake) {
      let woken = false;
      waiting = () => {
        if (!woken) {
          woken = true;
          waiting = null;
          wake();
        }
      };
      f(() => {
        if (!woken) {
          woken = true;
          waiting = null;
          turn_start = performance.now();
          wake();
        }
      });
    }

    slave.onSignal((name) => {
      const number = signal_numbers[name];
      if (number === undefined || program === null) return;
      if (program.signal(number) && waiting !== null) waiting();
    });

    session = {
      master,
      // Module.terminal of the program.
      streams: {
        // Takes the bytes; whether the program may go on at once, else it calls catch_up.
        write(bytes) {
          // Once the program has stopped running, at the latest.
          if (held.length === 0) queueMicrotask(hand_over);
          held.push(bytes);
          ahead += bytes.length;
          return ahead < most_bytes_ahead && performance.now() - turn_start < longest_turn_ms;
        },
        // Calls done once the screen has caught up with what the program wrote.
        catch_up(done) {
          hand_over();
          wait((woken) => when_caught_up(() => {
            ahead = 0;
            woken();
          }), done);
        },
        read(room, done) {
          let bytes = new Uint8Array(0);
          let listener = null;
          hand_over();
          wait((woken) => when_caught_up(() => {
            on_state('reading');
            const take = () => {
              bytes = Uint8Array.from(slave.read(room));
              woken();
            };
            if (slave.readable) take();
            // Fired with nothing to read at an end of input (Ctrl-D).
            else listener = slave.onReadable(take);
          }), () => {
            if (listener !== null) listener.dispose();
            on_state('running');
            done(bytes);
          });
        },
      },
      // The program whose signals the terminal delivers, once it runs.
      attach(module) {
        program = module;
      },
      // Resolves once all the program wrote is on the screen.
      drawn() {
        hand_over();
        return new Promise((resolve) => when_caught_up(resolve));
      },
    };
    return session;
  }

  return { xterm, start };
}
