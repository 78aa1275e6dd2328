// The pictures of a backprop run on its page, drawn in a worker (plot_worker.js) from
// backprop-plot --data's tables of the run's record.
import { show_picture } from './downloads.js';
import { page } from './test_interface.js';
import { start_worker } from './workers.js';

const element = (id) => document.getElementById(id);

let plotter = null;  // the worker making the pictures, or null

// The pictures of the record ({ name, blob }: its file name and Blob), once made in their
// worker, unless the run is no longer the current one (a new run started meanwhile).
export function make_pictures(record, still_current) {
  const { worker, failed } = start_worker('plot');
  plotter = worker;
  // A worker that could not load, or failed: which of its files did not come, else what
  // it told.
  const made = Promise.race([
    new Promise((resolve) => { worker.onmessage = ({ data }) => resolve(data); }),
    failed.then(({ told, fault }) => ({
      tables: {}, pictures: [],
      printed: [`No pictures: ${fault ?? told ?? 'the pictures\' worker could not be loaded'}.`] })),
  ]);
  plotter.postMessage({ record });
  return made.then((data) => {
    worker.terminate();
    if (plotter === worker) plotter = null;
    if (still_current()) show_pictures(data);
  });
}

function show_pictures({ tables, printed, pictures }) {
  page.tables = tables;
  element('plot-messages').textContent = printed.join('\n');
  const figures = element('figures');
  figures.replaceChildren();
  // A record cut short gives the pictures its tables give: the error curve at least.
  for (const picture of pictures) {
    const figure = document.createElement('figure');
    show_picture(figure, picture);
    figures.append(figure);
  }
  element('pictures').hidden = false;
}

// The pictures hidden, and their worker ended: a new run has started.
export function stop_pictures() {
  plotter?.terminate();
  plotter = null;
  element('pictures').hidden = true;
  element('figures').replaceChildren();
}
