// One run of a program, in a worker of its own, with xterm-pty's line discipline (echo,
// Backspace, Ctrl-C, Ctrl-D as a terminal in cooked mode gives them) between it and the
// page's terminal (terminal.js), so the page only draws while the program computes. The
// program's folder is on the disk the browser keeps, or in this worker's memory where it
// keeps none for the page (worker_folder.js).
//
// From the page: { start: { path, files, live } } once (the names of the run's folder on
// the disk, or null for one in memory, the files to put in it, [name, bytes], and the
// text of the live pictures' table, or null where the page has none), then the
// keys as typed ({ keys }), the bytes the screen has taken in ({ parsed }) and a file
// changed in the editor ({ file, bytes }). To the page: where the folder is kept
// ({ kept: 'disk' or 'memory', why }: the browser's reason for memory, or null), what
// the line discipline writes ({ output, written }, in batches, with the files the run
// has written so far, [name, bytes]), the program's state ({ state }: 'reading' once the
// screen shows all it wrote, 'running' once it has its line), the newest step of its
// trace ({ live }: trace_reader.js's taken(), at most every live_every_ms while it runs
// and before each 'reading', once the trace has a step), { exited } the moment the
// program has ended (its files, from memory, may take some tenths of a second to hand
// over), and at the end { status, failure, left }: the exit status (null where the
// WebAssembly machine failed), that failure's text, and the files the run made or
// changed, [name, Blob, whether the disk was full before it took all of it], all of
// them written out and closed; or, where the program could not be loaded, { failed }
// with the text of why (as every worker of the page tells its failure: workers.js).
//
// The program is Module.terminal's (standard_streams.js): a write waits once the
// program has run too far ahead of the screen or while the output is held (Ctrl-S), and
// gives the worker a turn (the keys come in then) once it has run for a while.
import { openpty } from '../xterm-pty/index.js';
import { run_folder } from './worker_folder.js';
import { joined } from './joined_bytes.js';
import { trace_reader } from './trace_reader.js';
import { read_live_table } from '../shared/live_table.js';

// How far the program may run ahead of the screen before its write waits for it, and how
// long it runs before the worker takes the keys typed meanwhile. 256 KiB are some 7,000
// lines of backprop's reports, which the screen takes in within some tens of ms; with
// less, the program waits for the screen while the page has time to spare.
const most_bytes_ahead = 262144;
const longest_turn_ms = 50;
// The program's output goes through the line discipline to the page once this many
// bytes are held, or this many ms after the last batch: a message for each write would
// cost the page more than drawing them.
const batch_bytes = 4096;
const batch_ms = 4;

const signal_numbers = { SIGINT: 2, SIGQUIT: 3 };

// The run's trace: a file outside its folder, followed as the program writes it
// (followed_file.js) and kept nowhere, its newest step handed to the page this often
// while the program runs (the page draws at most once a frame).
const trace_path = '/trace/trace.tsv';
const live_every_ms = 30;

const { master, slave } = openpty();
// The line discipline's output on its way to the page, and how far the page's terminal
// has taken it in.
const screen = {
  output: [],  // what the line discipline wrote and was not posted yet, in pieces
  posted: 0,  // the bytes posted to the page so far
  parsed: 0,  // the bytes of those that the terminal has taken in
  posted_at: performance.now(),  // when the last batch was posted
  waits: [],  // what waits for the screen, as [bytes behind at most, f]
};

// The line discipline as the page's side of the pseudo-terminal sees it.
const discipline = {
  on_keys: () => {},  // its listener of the keys typed
  writes: 0,  // the writes it made so far (of output it let go)
};

// The program's output not yet handed to the line discipline.
const held = {
  chunks: [],  // the program's writes, in order
  bytes: 0,  // their bytes, all together
};

// The program's turns, and its waits for the screen or the keys.
const turns = {
  channel: new MessageChannel(),  // takes a turn for the worker's messages
  after: [],  // what runs after each turn taken, in order
  started: performance.now(),  // when the program last resumed
  waiting: null,  // wakes the read or write that waits, while one does
};

// What is typed, on its way to the program's reads.
const keyboard = {
  // What the line discipline has let go that no read has taken: each line, or what a
  // Ctrl-D ended, and each end of input (a Ctrl-D at the start of a line) as null.
  typed: [],
  reader: null,  // the read that waits for what is typed, while one does
};

// The run of the program.
const current_run = {
  program: null,  // the module, while it runs
  disk: null,  // the run's folder as the worker holds it (worker_folder.js), once set up
  files: null,  // the folder's files as the program sees them (disk_files.js), once set up
  written_at: 0,  // when the files written were last told to the page
  trace: null,  // the reader of its trace (trace_reader.js), where it has one
  live_at: 0,  // when its newest step was last handed to the page
};

// The trace's newest step to the page, where there is a step or a fault it has not had.
function post_live() {
  if (current_run.trace === null) return;
  current_run.live_at = performance.now();
  const taken = current_run.trace.taken();
  if (taken.points.length > 0 || taken.failed !== null) postMessage({ live: taken });
}

master.activate({
  // The program's output is posted as it goes (hand_over); the echo of a key, or what a
  // Ctrl-Q lets go, once the line discipline has done with it.
  write(data, done) {
    ++discipline.writes;
    if (screen.output.length === 0) queueMicrotask(post_output);
    screen.output.push(data);
    done();
  },
  onData: (listener) => {
    discipline.on_keys = listener;
    return { dispose() {} };
  },
  onBinary: () => ({ dispose() {} }),
  onResize: () => ({ dispose() {} }),
});

function post_output() {
  screen.posted_at = performance.now();
  if (screen.posted_at - current_run.live_at >= live_every_ms) post_live();
  if (screen.output.length === 0) return;
  const bytes = joined(screen.output.splice(0));
  screen.posted += bytes.length;
  postMessage({ output: bytes, written: written() }, [bytes.buffer]);
}

// Whether the line discipline's output processing does no more than make each line end
// CR-LF (the settings it starts with, which no program here changes).
function line_ends_only() {
  const t = slave.ioctl('TCGETS');
  return t.OPOST_P && t.ONLCR_P && !t.OLCUC_P && !t.OCRNL_P && !t.ONOCR_P && !t.ONLRET_P &&
    !t.TABDLY_XTABS_P;
}

// bytes with each line end made CR-LF, a byte at a time: the lines are short, and a
// copy of each as a piece of its own would cost more than the bytes.
function with_crlf(bytes) {
  let line_ends = 0;
  for (let at = bytes.indexOf(10); at >= 0; at = bytes.indexOf(10, at + 1)) ++line_ends;
  const all = new Uint8Array(bytes.length + line_ends);
  let to = 0;
  for (let from = 0; from < bytes.length; ++from) {
    const byte = bytes[from];
    if (byte === 10) all[to++] = 13;
    all[to++] = byte;
  }
  return all;
}

// Gives bytes to the line discipline; whether it wrote them out at once (not held by a
// Ctrl-S). They go in slices: xterm-pty spreads each into function arguments. While a
// Ctrl-S holds the output, the line discipline keeps what it is given and lets all of it
// go in one piece at Ctrl-Q, which would overflow the stack once it held more than some
// tens of thousands of bytes: once it is full (not writable) the rest goes back to held,
// for the next hand-over.
function through_discipline(bytes) {
  const before = discipline.writes;
  const slice = 4096;
  for (let from = 0; from < bytes.length; from += slice) {
    if (!slave.writable) {
      held.chunks.push(bytes.subarray(from));
      held.bytes += bytes.length - from;
      break;
    }
    slave.write(Array.from(bytes.subarray(from, from + slice)));
  }
  return discipline.writes > before;
}

// The line discipline takes each byte as an array of its own: the program's lines, up to
// the last line end, are made CR-LF here instead, in one piece, whenever its first byte
// shows that the output is not held and the line discipline does no more. It still takes
// the last line end and what follows, so that it knows the column a line typed at a
// prompt begins in, as for Backspace over a tab.
function hand_over() {
  const all = joined(held.chunks.splice(0));
  held.bytes = 0;
  const last_line_end = all.lastIndexOf(10);
  if (last_line_end <= 0 || !line_ends_only()) {
    through_discipline(all);
  } else if (!through_discipline(all.subarray(0, 1))) {
    through_discipline(all.subarray(1));
  } else {
    if (screen.output.length === 0) queueMicrotask(post_output);
    screen.output.push(with_crlf(all.subarray(1, last_line_end)));
    through_discipline(all.subarray(last_line_end));
  }
  post_output();
}

// Calls f once the screen is at most behind bytes behind and the output is not held.
function when_screen(behind, f) {
  if (!slave.writable) {
    // Told from inside the line discipline's Ctrl-Q, before it has emptied what it held:
    // asked again after it.
    const listener = slave.onWritable(() => {
      listener.dispose();
      queueMicrotask(() => when_screen(behind, f));
    });
  } else if (screen.posted - screen.parsed <= behind) {
    f();
  } else {
    screen.waits.push([behind, f]);
  }
}

function screen_took(bytes) {
  screen.parsed += bytes;
  const ready = screen.waits.filter(([behind]) => screen.posted - screen.parsed <= behind);
  screen.waits = screen.waits.filter(([behind]) => screen.posted - screen.parsed > behind);
  for (const [, f] of ready) f();
}

// A turn for the worker's messages, without the least delay timers have.
turns.channel.port1.onmessage = () => turns.after.shift()();
function take_turn(f) {
  turns.after.push(f);
  turns.channel.port2.postMessage(0);
}

// Suspends the program until f's callback, which a stop signal may call first.
function wait(f, wake) {
  let woken = false;
  turns.waiting = () => {
    if (!woken) {
      woken = true;
      turns.waiting = null;
      wake();
    }
  };
  f(() => {
    if (!woken) {
      woken = true;
      turns.waiting = null;
      turns.started = performance.now();
      wake();
    }
  });
}

slave.onSignal((name) => {
  const number = signal_numbers[name];
  if (number === undefined || current_run.program === null) return;
  if (current_run.program.signal(number) && turns.waiting !== null) turns.waiting();
});

function ahead() {
  return screen.posted - screen.parsed + held.bytes;
}

// The files the program has written so far, [name, bytes], told with the output at most
// this often.
const written_every_ms = 250;
function written() {
  const now = performance.now();
  if (current_run.files === null || now - current_run.written_at < written_every_ms) {
    return undefined;
  }
  current_run.written_at = now;
  return current_run.files.left().map(([file, , size]) => [file, size]);
}

const streams = {
  // Takes the bytes; whether the program may go on at once, else it calls catch_up.
  write(bytes) {
    held.chunks.push(bytes);
    held.bytes += bytes.length;
    const now = performance.now();
    if (held.bytes >= batch_bytes || now - screen.posted_at >= batch_ms) hand_over();
    // While the output is held (Ctrl-S) the line discipline keeps what it is given until
    // Ctrl-Q: the program waits, so that it keeps no more than a batch.
    return slave.writable && ahead() < most_bytes_ahead && now - turns.started < longest_turn_ms;
  },
  // Calls done once the screen is less far behind, after a turn for the keys.
  catch_up(done) {
    hand_over();
    wait((woken) => when_screen(most_bytes_ahead / 2, () => take_turn(woken)), () => {
      hand_over();  // what the line discipline could not take while the output was held
      done();
    });
  },
  read(room, done) {
    let bytes = new Uint8Array(0);
    hand_over();
    wait((woken) => when_screen(0, () => {
      post_live();
      postMessage({ state: 'reading' });
      // The program resumes after a turn, not inside the line discipline's call of its
      // listeners.
      const take = () => {
        bytes = typed_bytes(room);
        take_turn(woken);
      };
      if (keyboard.typed.length > 0) take();
      else keyboard.reader = take;
    }), () => {
      keyboard.reader = null;
      postMessage({ state: 'running' });
      done(bytes);
    });
  },
};

// What the line discipline lets go, taken from it as it comes, so that a Ctrl-D typed
// while the program runs ends its next read, as at a terminal: the line discipline keeps
// no end of input.
slave.onReadable(() => {
  const bytes = slave.read();
  keyboard.typed.push(bytes.length > 0 ? Uint8Array.from(bytes) : null);
  const take = keyboard.reader;
  keyboard.reader = null;
  if (take !== null) take();
});

// At most room bytes of the first line (or what a Ctrl-D ended) typed, as a terminal
// gives a read no more than a line; none at an end of input, which the read takes.
function typed_bytes(room) {
  const first = keyboard.typed.shift();
  if (first === null) return new Uint8Array(0);
  if (first.length > room) keyboard.typed.unshift(first.subarray(room));
  return first.subarray(0, room);
}

// The program, named in the worker's address, loaded before its run starts; its files
// on the disk.
const name = new URL(location.href).searchParams.get('program');
const loading = import(`../${name}.js`).then(({ default: factory }) => factory({
  thisProgram: name,
  terminal: streams,
  disk: { create: () => current_run.disk.create() },
}));
loading.catch(() => {});  // told when the run starts

async function run({ folder, path, files, live }) {
  let status = null;
  let failure = null;
  let left = [];
  let module = null;
  let disk = null;
  try {
    // run_folder never fails: where no disk opens, the folder is in memory.
    [disk, module] = await Promise.all([run_folder(path), loading]);
    current_run.disk = disk;
  } catch (error) {
    postMessage({ failed: String(error) });
    return;
  }
  postMessage({ kept: disk.kept, why: disk.why });
  try {
    const made = module.programFolder(folder, true);
    for (const [file, bytes] of files) made.add(file, await disk.add(bytes), bytes.length, bytes);
    module.FS.chdir(folder);
    current_run.files = made;
    current_run.program = module;
    // The trace, where the page can draw it: its table read, and a program whose trace
    // it reads.
    const table = read_live_table(live);
    current_run.trace = table === null ? null : trace_reader(name, table);
    const args = [];
    if (current_run.trace !== null) {
      module.followedFile(trace_path, (bytes) => current_run.trace.take(bytes));
      args.push('--trace', trace_path);
    }
    try {
      status = await module.runProgram(args);
    } finally {
      current_run.program = null;  // a key typed from now on signals nothing
      hand_over();
      post_live();
      postMessage({ exited: true });
      made.write_out();
      await disk.close();
      left = await Promise.all(made.left().map(async ([file, on_disk]) =>
        [file, await disk.blob(on_disk), on_disk.full === true]));
    }
  } catch (error) {
    failure = String(error);  // a fault of the page or of the WebAssembly machine, not an exit
  }
  postMessage({ status, failure, left });
}

onmessage = ({ data }) => {
  if (data.start !== undefined) run(data.start);
  else if (data.keys !== undefined) discipline.on_keys(data.keys);
  else if (data.parsed !== undefined) screen_took(data.parsed);
  else if (data.file !== undefined) current_run.files?.write(data.file, data.bytes);
};
