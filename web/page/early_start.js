// What a program's page begins as soon as it can, before the page is parsed and xterm.js
// has run: the program's worker, which loads the program, the page's folder on the disk
// and the sample files. An async module in the page's head, run as soon as it and what it
// imports have loaded: the browser tells a page that is busy setting up its terminal of
// what it asked for (the worker's script, the disk, a file) only some 100 ms later.
import { load_samples } from './input_file.js';
import { programs } from './programs.js';
import { page_folder } from './run_folders.js';
import { start_worker } from './workers.js';

// The program named in the page's address, and its entry in programs.js, or undefined
// where it names none of the site's programs.
export const name = new URLSearchParams(location.search).get('program');
export const program = Object.hasOwn(programs, name) ? programs[name] : undefined;

// For the page's program: the worker of its first run (workers.js); the page's folder,
// as { made } (run_folders.js), or { error } where the browser keeps none for the page;
// and the samples' loading, null once they are loaded, else the error of why not.
export const begun = program === undefined ? null : {
  worker: start_worker('program', name),
  folders: page_folder().then((made) => ({ made }), (error) => ({ error })),
  samples: load_samples(program.reads).then(() => null, (error) => error),
};
