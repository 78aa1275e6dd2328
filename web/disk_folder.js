// A run's folder on the disk the browser keeps for the site (the origin private file
// system), as a worker reads and writes it: each file through a synchronous access
// handle, which only a worker has. The page sees the same folder and offers its files
// from there, so neither holds a file in memory.
//
// A file: { name (on the disk), handle (null until open), opened (resolves then),
// changed (by the program, which disk_files.js tells), size_when_open }.
export function disk_folder(directory) {
  let count = 0;
  const files = [];
  const open = (file, create) => {
    file.opened = directory.getFileHandle(file.name, { create })
      .then((handle) => handle.createSyncAccessHandle())
      .then((handle) => {
        file.handle = handle;
        // Not cut where it has the size already: see set_disk_size in disk_files.js.
        if (file.size_when_open !== null && handle.getSize() !== file.size_when_open)
          handle.truncate(file.size_when_open);
      });
    files.push(file);
    return file;
  };
  const new_file = () => open({ name: `file-${++count}`, handle: null, changed: false,
                                 size_when_open: null }, true);
  // The first file the program makes is opened before it asks for it (a record of
  // backprop's, made once its seed is typed), so that it need not wait for the handle:
  // from the start of the run, for a handle takes some tens of ms to open, and a seed
  // may be typed the moment the program asks for it.
  let spare = null;
  return {
    // A new file, its handle opening (or open).
    create: () => {
      const file = spare ?? new_file();
      spare = null;
      return file;
    },
    // The first file to be made, opened from now on.
    prepare: () => {
      spare ??= new_file();
    },
    // The file name of the folder, once open.
    open: async (name) => {
      const file = open({ name, handle: null, changed: false, size_when_open: null }, false);
      await file.opened;
      return file;
    },
    // A new file that holds bytes, once written.
    add: async (bytes) => {
      const file = new_file();
      await file.opened;
      file.handle.write(bytes, { at: 0 });
      return file;
    },
    // Every file closed, so that the page can read it. (Not flushed: the page reads the
    // same file at once, and a flush of gigabytes to the disk takes seconds.)
    close: async () => {
      await Promise.allSettled(files.map((file) => file.opened));
      for (const file of files) {
        if (file.handle === null) continue;
        file.handle.close();
        file.handle = null;
      }
    },
  };
}
