// The page's workers, each started and heard the same way: its files listed here once
// (what it loads, in the order it loads them, which load_fault.js fetches again when it
// fails), and its failure, however it comes, given in one shape, for the page to tell
// where the worker's work would have been shown.
import { load_fault } from './load_fault.js';

// The files of each kind of worker, its script first; a program's worker's for the
// program name.
const worker_files = {
  program: (name) => ['worker/program_worker.js', 'xterm-pty/index.js', 'worker/worker_folder.js',
                      'shared/memory_bound.js', 'worker/joined_bytes.js', 'worker/trace_reader.js',
                      'shared/thinned_curve.js', 'shared/live_table.js', 'shared/tables.js',
                      `${name}.js`, `${name}.wasm`],
  plot: () => ['worker/plot_worker.js', 'worker/worker_folder.js', 'shared/memory_bound.js',
               'shared/plots.js', 'shared/tables.js', 'backprop-plot.js', 'backprop-plot.wasm'],
  recall: () => ['worker/recall_worker.js', 'worker/worker_folder.js', 'shared/memory_bound.js',
                 'shared/tables.js', 'backprop-recall.js', 'backprop-recall.wasm'],
};

// A worker of kind ('program', for the program name, 'plot' or 'recall'): { worker,
// failed }. A worker fails by an error event (its script, or one that script imports,
// not loaded, which comes with no message; or a fault it did not catch, with one) or by
// its own message { failed } (a module it loads later not loaded, or a fault it
// caught). failed resolves once it fails, to { told, uncaught, fault }: told the text of
// the fault (or null), uncaught whether it was a fault the worker did not catch, fault
// load_fault's text for the first of its files that does not load (or null, where each
// one does). The worker's other messages go to its onmessage; failed keeps a failure
// that comes before the worker is used.
export function start_worker(kind, name = null) {
  const files = worker_files[kind](name);
  const query = name === null ? '' : `?program=${encodeURIComponent(name)}`;
  const worker = new Worker(files[0] + query, { type: 'module' });
  const failed = new Promise((resolve) => {
    worker.addEventListener('error', (event) => {
      resolve({ told: event.message || null, uncaught: Boolean(event.message) });
    });
    // This listener comes before any onmessage the page sets: a { failed } reaches none.
    worker.addEventListener('message', (event) => {
      if (event.data?.failed === undefined) return;
      event.stopImmediatePropagation();
      resolve({ told: event.data.failed, uncaught: false });
    });
  }).then(async (failure) => ({ ...failure, fault: await load_fault(files) }));
  return { worker, failed };
}
