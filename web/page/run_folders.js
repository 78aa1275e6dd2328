// The runs' folders on the disk the browser keeps for the site (the origin private file
// system), as the pages see them: a folder for each program page while it is open, held
// by a lock of its name, and in it a folder a run, which the run's worker makes and
// opens by name.
// A run's folder is removed when the next run of its page starts; a page's as the page
// closes, and where that cannot be done in time (the page gone first, or its run's files
// still open), by any other page of the site open then or later, once the lock is free.
const lock_prefix = 'neurodes page ';
// Where each program page tells the other pages of the site the name of its folder.
const channel_name = 'neurodes pages';
const page_name = /^page-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/;

// Whether the folder name in parent is gone: removed now or before; a failure told on
// the console.
async function removed(parent, name) {
  try {
    await parent.removeEntry(name, { recursive: true });
  } catch (error) {
    if (error.name === 'NotFoundError') return true;
    console.warn(`neurodes: the folder ${name} could not be removed: ${error}`);
    return false;
  }
  return true;
}

// The folder of a page removed once the page has closed (its lock free): tried again
// for some seconds, for its run's worker may hold its files open a moment longer.
// clearing: the folders this page waits for, one wait each, though the listing and the
// channel may both name one.
const clearing = new Set();
function clear_when_closed(root, name) {
  if (clearing.has(name)) return;
  clearing.add(name);
  navigator.locks.request(lock_prefix + name, async () => {
    for (let tries = 1; tries <= 10 && !await removed(root, name); ++tries)
      await new Promise((later) => setTimeout(later, 500));
  });
}

// The folders of pages closed removed, now and as each page of the site open now or
// later closes; own, this page's folder, kept. The channel on which pages tell their
// folders, or null where the browser gives the page no storage API.
export async function clear_closed_pages(own = null) {
  if (navigator.storage?.getDirectory === undefined || navigator.locks === undefined) return null;
  const root = await navigator.storage.getDirectory();
  const channel = new BroadcastChannel(channel_name);
  channel.onmessage = ({ data }) => {
    if (typeof data === 'string' && page_name.test(data) && data !== own) clear_when_closed(root, data);
  };
  for await (const entry of root.keys()) {
    if (page_name.test(entry) && entry !== own) clear_when_closed(root, entry);
  }
  return channel;
}

// This page's folder, held while the page is open: { next_run }. The other pages' folders
// are cleared meanwhile, while the first run goes on.
export async function page_folder() {
  if (navigator.storage?.getDirectory === undefined || navigator.locks === undefined)
    throw new Error('the browser gives this page no storage API');
  const name = `page-${crypto.randomUUID()}`;
  // Held until the page closes.
  await new Promise((held) => {
    navigator.locks.request(lock_prefix + name, () => {
      held();
      return new Promise(() => {});
    });
  });
  const root = navigator.storage.getDirectory();
  clear_closed_pages(name).then((channel) => channel.postMessage(name), (error) => {
    console.warn(`neurodes: the folders of closed pages were not cleared: ${error}`);
  });
  // Best effort: the page may be gone before the removal ends.
  addEventListener('pagehide', () => { root.then((disk) => removed(disk, name)); });
  let count = 0;
  let last = null;
  return {
    // A new run's folder, the last one removed (its files closed, for its run has
    // ended): the names of its path from the disk's root, by which the run's worker makes
    // and opens it (the page's folder too, the first time, and again where it went as
    // the page was hidden, and the page came back).
    next_run: async () => {
      if (last !== null) {
        const folder = await (await root).getDirectoryHandle(name, { create: true });
        await removed(folder, last);
      }
      last = `run-${++count}`;
      return [name, last];
    },
  };
}
