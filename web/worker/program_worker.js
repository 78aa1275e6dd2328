// One run of a program, in a worker of its own, with xterm-pty's line discipline (echo,
// Backspace, Ctrl-C, Ctrl-D as a terminal in cooked mode gives them) between it and the
// page's terminal (terminal.js), so the page only draws while the program computes. The
// program's folder is on the disk the browser keeps, or in this worker's memory where it
// keeps none for the page (worker_folder.js).
//
// From the page: { start: { path, files } } once (the names of the run's folder on the
// disk, or null for one in memory, and the files to put in it, [name, bytes]), then the
// keys as typed ({ keys }), the bytes the screen has taken in ({ parsed }) and a file
// changed in the editor ({ file, bytes }). To the page: where the folder is kept
// ({ kept: 'disk' or 'memory', why }: the browser's reason for memory, or null), what
// the line discipline writes ({ output, written }, in batches, with the files the run
// has written so far, [name, bytes]), the program's state ({ state }: 'reading' once the
// screen shows all it wrote, 'running' once it has its line), { exited } the moment the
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

const { master, slave } = openpty();
let key_listener = () => {};
let program = null;  // the module, once it runs
let folder = null;

// The line discipline's output not yet posted, and the bytes posted and taken in.
let output = [];
let posted = 0;
let parsed = 0;
let posted_at = performance.now();
let screen_waits = [];  // what waits for the screen, as [bytes behind at most, f]

master.activate({
  // The program's output is posted as it goes (hand_over); the echo of a key, or what a
  // Ctrl-Q lets go, once the line discipline has done with it.
  write(data, done) {
    ++from_discipline;
    if (output.length === 0) queueMicrotask(post_output);
    output.push(data);
    done();
  },
  onData: (listener) => {
    key_listener = listener;
    return { dispose() {} };
  },
  onBinary: () => ({ dispose() {} }),
  onResize: () => ({ dispose() {} }),
});

function post_output() {
  posted_at = performance.now();
  if (output.length === 0) return;
  const bytes = joined(output.splice(0));
  posted += bytes.length;
  postMessage({ output: bytes, written: written() }, [bytes.buffer]);
}

// The program's output not yet handed to the line discipline.
let held = [];
let held_bytes = 0;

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
let from_discipline = 0;  // the writes of the line discipline so far
function through_discipline(bytes) {
  const before = from_discipline;
  const slice = 4096;
  for (let from = 0; from < bytes.length; from += slice) {
    if (!slave.writable) {
      held.push(bytes.subarray(from));
      held_bytes += bytes.length - from;
      break;
    }
    slave.write(Array.from(bytes.subarray(from, from + slice)));
  }
  return from_discipline > before;
}

// The line discipline takes each byte as an array of its own: the program's lines, up to
// the last line end, are made CR-LF here instead, in one piece, whenever its first byte
// shows that the output is not held and the line discipline does no more. It still takes
// the last line end and what follows, so that it knows the column a line typed at a
// prompt begins in, as for Backspace over a tab.
function hand_over() {
  const all = joined(held.splice(0));
  held_bytes = 0;
  const last_line_end = all.lastIndexOf(10);
  if (last_line_end <= 0 || !line_ends_only()) {
    through_discipline(all);
  } else if (!through_discipline(all.subarray(0, 1))) {
    through_discipline(all.subarray(1));
  } else {
    if (output.length === 0) queueMicrotask(post_output);
    output.push(with_crlf(all.subarray(1, last_line_end)));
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
  } else if (posted - parsed <= behind) {
    f();
  } else {
    screen_waits.push([behind, f]);
  }
}

function screen_took(bytes) {
  parsed += bytes;
  const ready = screen_waits.filter(([behind]) => posted - parsed <= behind);
  screen_waits = screen_waits.filter(([behind]) => posted - parsed > behind);
  for (const [, f] of ready) f();
}

// A turn for the worker's messages, without the least delay timers have.
const turn_channel = new MessageChannel();
let after_turn = [];
turn_channel.port1.onmessage = () => after_turn.shift()();
function take_turn(f) {
  after_turn.push(f);
  turn_channel.port2.postMessage(0);
}

let turn_start = performance.now();
let waiting = null;  // wakes the read or write that waits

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

function ahead() {
  return posted - parsed + held_bytes;
}

// The files the program has written so far, [name, bytes], told with the output at most
// this often.
const written_every_ms = 250;
let written_at = 0;
let folder_files = null;  // the folder's files (disk_files.js), once the run is set up
function written() {
  if (folder_files === null || performance.now() - written_at < written_every_ms) return undefined;
  written_at = performance.now();
  return folder_files.left().map(([file, , size]) => [file, size]);
}

const streams = {
  // Takes the bytes; whether the program may go on at once, else it calls catch_up.
  write(bytes) {
    held.push(bytes);
    held_bytes += bytes.length;
    const now = performance.now();
    if (held_bytes >= batch_bytes || now - posted_at >= batch_ms) hand_over();
    // While the output is held (Ctrl-S) the line discipline keeps what it is given until
    // Ctrl-Q: the program waits, so that it keeps no more than a batch.
    return slave.writable && ahead() < most_bytes_ahead && now - turn_start < longest_turn_ms;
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
      postMessage({ state: 'reading' });
      // The program resumes after a turn, not inside the line discipline's call of its
      // listeners.
      const take = () => {
        bytes = typed_bytes(room);
        take_turn(woken);
      };
      if (typed.length > 0) take();
      else reader = take;
    }), () => {
      reader = null;
      postMessage({ state: 'running' });
      done(bytes);
    });
  },
};

// What the line discipline has let go that no read has taken: each line, or what a
// Ctrl-D ended, and each end of input (a Ctrl-D at the start of a line) as null. Taken
// from it as it comes, so that a Ctrl-D typed while the program runs ends its next read,
// as at a terminal: the line discipline keeps no end of input.
const typed = [];
let reader = null;  // the read that waits for what is typed
slave.onReadable(() => {
  const bytes = slave.read();
  typed.push(bytes.length > 0 ? Uint8Array.from(bytes) : null);
  const take = reader;
  reader = null;
  if (take !== null) take();
});

// At most room bytes of the first line (or what a Ctrl-D ended) typed, as a terminal
// gives a read no more than a line; none at an end of input, which the read takes.
function typed_bytes(room) {
  const first = typed.shift();
  if (first === null) return new Uint8Array(0);
  if (first.length > room) typed.unshift(first.subarray(room));
  return first.subarray(0, room);
}

// The program, named in the worker's address, loaded before its run starts; its files
// on the disk.
const name = new URL(location.href).searchParams.get('program');
let disk = null;
const loading = import(`../${name}.js`).then(({ default: factory }) => factory({
  thisProgram: name,
  terminal: streams,
  disk: { create: () => disk.create() },
}));
loading.catch(() => {});  // told when the run starts

async function run({ folder: where, path, files }) {
  folder = where;
  let status = null;
  let failure = null;
  let left = [];
  let module = null;
  try {
    // run_folder never fails: where no disk opens, the folder is in memory.
    [disk, module] = await Promise.all([run_folder(path), loading]);
  } catch (error) {
    postMessage({ failed: String(error) });
    return;
  }
  postMessage({ kept: disk.kept, why: disk.why });
  try {
    const made = module.programFolder(folder, true);
    for (const [file, bytes] of files) made.add(file, await disk.add(bytes), bytes.length, bytes);
    module.FS.chdir(folder);
    folder_files = made;
    program = module;
    try {
      status = await module.runProgram([]);
    } finally {
      program = null;  // a key typed from now on signals nothing
      hand_over();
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
  else if (data.keys !== undefined) key_listener(data.keys);
  else if (data.parsed !== undefined) screen_took(data.parsed);
  else if (data.file !== undefined && folder_files !== null) folder_files.write(data.file, data.bytes);
};
