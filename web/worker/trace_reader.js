// A run's trace (the program's --trace file) read as the program writes it, in the
// program's worker: a line at a time as the bytes come, every field checked before it is
// used, into the newest step of the run (the state its pictures draw) and the points of
// its curve that the page has not taken yet. outstar's and adaline's steps are their
// grid's rows, one a cell; backprop's a pass, its patterns' rows then its total's. A row
// that the program does not write ends the reading, with why: the page draws nothing
// more of it.

import { thinned_curve } from '../shared/thinned_curve.js';

const most_line_bytes = 512;
// A pass of at most 10 patterns and its total.
const most_pass_bytes = 11 * most_line_bytes;

const decimal = /^-?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d{1,3})?$/;
// A number as the trace writes it: finite; null where the field is none.
function real(field) {
  if (!decimal.test(field)) return null;
  const value = Number(field);
  return Number.isFinite(value) ? value : null;
}
// A whole number from lowest to highest; null where the field is none.
function whole(field, lowest, highest) {
  if (!/^-?\d{1,16}$/.test(field)) return null;
  const value = Number(field);
  return value >= lowest && value <= highest ? value : null;
}
const int16 = [-32768, 32767];

// A step of a grid, its rows one a cell (columns by rows of them, in any order): the
// fields that the step's rows share, the cells' own, and from the whole step its state
// and its curve's point; step_of(fields) reads a row, null where it is none.
function grid_steps(columns, rows, row_of, state_of, point_of) {
  const cells = columns * rows;
  let step = null;
  return (fields) => {
    const row = row_of(fields, columns, rows);
    if (row === null) return 'a row of the trace that is not one';
    if (step === null) step = { shared: row.shared, seen: new Uint8Array(cells), count: 0, cells: [] };
    if (row.shared.join('\t') !== step.shared.join('\t')) return 'a step that ends before its last cell';
    const at = row.row * columns + row.column;
    if (step.seen[at] === 1) return 'a cell given twice in a step';
    step.seen[at] = 1;
    step.cells[at] = row.cell;
    if (++step.count < cells) return null;
    const whole_step = step;
    step = null;
    const state = state_of(whole_step.shared, whole_step.cells);
    return { state, point: point_of(state) };
  };
}

const runs = ['start', 'train', 'decay', 'test'];

// Each program's trace: its header, and a reader of its rows given the live pictures'
// table; a reader takes a row's fields and gives null (more rows to come), a step
// ({ state, point }) or why the row is none.
const traces = {
  outstar: {
    header: 'time\trun\tsource\trow\tcolumn\tactivity\tweight\tdesired',
    rows: (live) => grid_steps(live.number('outstar columns'), live.number('outstar rows'),
      ([time, run, source, row, column, activity, weight, desired], columns, rows) => {
        const shared = [whole(time, ...int16), runs.includes(run) ? run : null, whole(source, 0, 1)];
        const cell = [real(activity), real(weight), whole(desired, 0, 1)];
        const at = [whole(row, 0, rows - 1), whole(column, 0, columns - 1)];
        if ([...shared, ...cell, ...at].includes(null)) return null;
        return { shared, row: at[0], column: at[1], cell };
      },
      ([time, run, source], cells) => ({
        time, run, source,
        activity: cells.map((cell) => cell[0]),
        weight: cells.map((cell) => cell[1]),
        desired: cells.map((cell) => cell[2]),
      }),
      (state) => {
        const mean = (on) => {
          const values = state.activity.filter((_, n) => state.desired[n] === on);
          return values.length === 0 ? null : values.reduce((a, b) => a + b, 0) / values.length;
        };
        return [state.time, state.run, mean(1), mean(0)];
      }),
  },
  adaline: {
    header: 'step\tpattern\trow\tcolumn\tinput\tweight\tresponse\tdesired',
    rows: (live) => grid_steps(live.number('adaline columns'), live.number('adaline rows'),
      ([step, pattern, row, column, input, weight, response, desired], columns, rows) => {
        const shared = [whole(step, 0, 2 ** 53), whole(pattern, 0, 1), real(response), real(desired)];
        const cell = [real(input), real(weight)];
        const at = [whole(row, 0, rows - 1), whole(column, 0, columns - 1)];
        if ([...shared, ...cell, ...at].includes(null)) return null;
        return { shared, row: at[0], column: at[1], cell };
      },
      ([step, pattern, response, desired], cells) => ({
        step, pattern, response, desired,
        input: cells.map((cell) => cell[0]),
        weight: cells.map((cell) => cell[1]),
      }),
      (state) => [state.step, state.desired - state.response]),
  },
  backprop: {
    header: 'pass\titeration\tpattern\terror',
    passes: true,
  },
};

// A pass of backprop's trace read: its point [pass, iteration, total, error of each
// pattern] and state, or why its rows are none.
function read_pass(text) {
  const errors = [];
  let pass = null;
  for (const line of text.split('\n')) {
    const fields = line.split('\t');
    if (fields.length !== 4) return 'a row of the trace that is not one';
    const [pass_field, iteration_field, pattern, error_field] = fields;
    const number = whole(pass_field, 1, 2 ** 53);
    const iteration = whole(iteration_field, -(2 ** 53), 2 ** 53);
    const error = real(error_field);
    if (number === null || iteration === null || error === null || error < 0) {
      return 'a row of the trace that is not one';
    }
    if (pass !== null && number !== pass) return 'a pass that ends before its total';
    pass = number;
    if (pattern !== 'total') {
      if (whole(pattern, 0, 99) !== errors.length) return 'a pattern out of its order';
      errors.push(error);
      continue;
    }
    return { state: { pass: number, iteration, total: error, errors }, point: [number, iteration, error, ...errors] };
  }
  return 'a pass that ends before its total';
}

// backprop's passes, each found by its total's row: read whole (every row checked) only
// where the page keeps it (thinned_curve.js, the same count of passes as the page's), or
// once it is the newest when the page takes the state; the others are passed over
// unread, as a long training writes tens of thousands a second. found(step) is told of
// each pass read, skipped() of each passed over.
function pass_reader(live, found, skipped) {
  const curve = thinned_curve(live.number('backprop kept passes'));
  let unread = null;  // the newest pass's text, where it was passed over
  return {
    // Takes the whole passes at the start of all: { rest } the text after them, or
    // { fault } why they are none.
    text(all) {
      let from = 0;
      for (let total = all.indexOf('\ttotal\t'); total >= 0; total = all.indexOf('\ttotal\t', from)) {
        const end = all.indexOf('\n', total);
        if (end < 0) break;
        const start = all.lastIndexOf('\n', total) + 1;
        const pass = Number(all.slice(start, all.indexOf('\t', start)));
        const text = all.slice(from, end);
        from = end + 1;
        if (!curve.keeps(pass)) {
          unread = text;
          skipped();
          continue;
        }
        const read = read_pass(text);
        if (typeof read === 'string') return { fault: read };
        curve.add([pass]);
        unread = null;
        found(read);
      }
      if (all.length - from > most_pass_bytes) return { fault: 'a pass longer than the trace writes' };
      return { rest: all.slice(from) };
    },
    // The newest pass, read now where it was passed over: null, or why it is none.
    newest() {
      if (unread === null) return null;
      const read = read_pass(unread);
      unread = null;
      if (typeof read === 'string') return read;
      found(read, false);
      return null;
    },
  };
}

// A reader of the trace of program (outstar, adaline or backprop), given the live
// pictures' table (live_table.js); null for another program. take(bytes) as the program
// writes them; taken() the newest step's state (null before the first), the points since
// the last call, the steps read in all and, once the reading has ended, why (given once,
// else null).
export function trace_reader(program, live) {
  if (!Object.hasOwn(traces, program)) return null;
  const trace = traces[program];
  const decoder = new TextDecoder();
  let rest = '';  // the text not read yet: a line begun, or for backprop a pass
  let read_row = null;  // the reader of the rows, once the header is read
  let passes = null;  // backprop's reader of passes, once the header is read
  let newest = null;
  let points = [];
  let steps = 0;
  let failed = null;
  let failure_given = false;
  // A step read; counted unless it was counted when passed over.
  const found = (read, counted = true) => {
    newest = read.state;
    points.push(read.point);
    if (counted) ++steps;
  };
  const header = () => {
    const end = rest.indexOf('\n');
    if (end < 0) return rest.length > most_line_bytes ? 'a line longer than the trace writes' : null;
    if (rest.slice(0, end) !== trace.header) return 'a header that is not the trace\'s';
    rest = rest.slice(end + 1);
    if (trace.passes) passes = pass_reader(live, found, () => ++steps);
    else read_row = trace.rows(live);
    return null;
  };
  const line = (text) => {
    const fields = text.split('\t');
    if (fields.length !== trace.header.split('\t').length) return 'a row of the trace that is not one';
    const read = read_row(fields);
    if (read === null || typeof read === 'string') return read;
    found(read);
    return null;
  };
  const take_rows = () => {
    const lines = rest.split('\n');
    rest = lines.pop();
    for (const text of lines) {
      const fault = line(text);
      if (fault !== null) return fault;
    }
    return rest.length > most_line_bytes ? 'a line longer than the trace writes' : null;
  };
  return {
    take(bytes) {
      if (failed !== null) return;
      rest += decoder.decode(bytes, { stream: true });
      if (read_row === null && passes === null) failed = header();
      if (failed !== null || (read_row === null && passes === null)) return;
      if (read_row !== null) {
        failed = take_rows();
        return;
      }
      const after = passes.text(rest);
      failed = after.fault ?? null;
      rest = after.rest ?? '';
    },
    taken() {
      if (failed === null && passes !== null) failed = passes.newest();
      const given = { newest, points, steps, failed: failure_given ? null : failed };
      failure_given = failed !== null;
      points = [];
      return given;
    },
  };
}
