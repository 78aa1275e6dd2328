// The runs' folders on the disk the browser keeps for the site (the origin private file
// system), as the page sees them: a folder for this page while it is open, held by a
// lock of its name, and in it a folder a run, which the run's worker opens by name.
// Folders of pages closed are removed when a page opens; a run's folder when the next
// run of its page starts.
const lock_prefix = 'neurodes page ';

export async function page_folder() {
  if (navigator.storage?.getDirectory === undefined || navigator.locks === undefined)
    throw new Error('the browser gives this page no storage API');
  const root = await navigator.storage.getDirectory();
  const name = `page-${crypto.randomUUID()}`;
  // Held until the page closes.
  await new Promise((held) => {
    navigator.locks.request(lock_prefix + name, () => {
      held();
      return new Promise(() => {});
    });
  });
  const { held } = await navigator.locks.query();
  const open = new Set(held.map((lock) => lock.name));
  for await (const entry of root.keys()) {
    if (entry.startsWith('page-') && !open.has(lock_prefix + entry))
      root.removeEntry(entry, { recursive: true }).catch(() => {});
  }
  const folder = await root.getDirectoryHandle(name, { create: true });
  let count = 0;
  let last = null;
  return {
    // A new run's folder, the last one removed: the names of its path from the disk's
    // root, by which the run's worker opens it.
    next_run: async () => {
      if (last !== null) folder.removeEntry(last, { recursive: true }).catch(() => {});
      last = `run-${++count}`;
      await folder.getDirectoryHandle(last, { create: true });
      return [name, last];
    },
  };
}
