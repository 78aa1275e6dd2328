// What a test reads of a program's page (window.neurodes), and the files a test may give
// its runs in place of the samples. The page's modules write the fields as the page goes.

// The state ('loading', 'running', 'reading', 'ended'), the reads begun, where the run
// keeps its files ('disk' or 'memory', once the run has said), the exit status and when
// the program ended (performance.now()), the files the run left (name: Blob), whether
// the pictures are done and the tables they were drawn from, the recall panel's state
// (recall.js), the live pictures' state (live_pictures.js: the steps of the trace read,
// the step and curve last drawn, the side of a square in CSS pixels, the sentences told
// at each prompt, why the trace could not be read), the last link made to the run, and
// with ?record every chunk of bytes the
// terminal took in with the time it took it ([time, bytes]) and the times it drew its
// rows on the screen: a chunk is on the screen at the first drawing after it was taken
// in.
export const page = { state: 'loading', reads: 0, kept: null, status: null, ended_at: null,
                      left: null, pictures: false, tables: null, drawn: null, rendered: null,
                      recall: null, live: null, link: null };
window.neurodes = page;
if (new URLSearchParams(location.search).has('record')) {
  page.drawn = [];
  page.rendered = [];
}

// The files of window.neurodes_folder, where a test set it before the page loaded (name:
// the bytes' values), as [name, bytes]: the runs' folder holds them in place of the
// samples. Null where it set none.
export function test_files() {
  if (window.neurodes_folder === undefined) return null;
  return Object.entries(window.neurodes_folder).map(([file, bytes]) => [file, new Uint8Array(bytes)]);
}
