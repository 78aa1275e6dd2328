// A run's folder as a worker holds it: on the disk the browser keeps for the site (the
// origin private file system), each file through a synchronous access handle, which
// only a worker has, so that a run of any length holds no more of its files in memory
// than a buffer; or, where the browser gives a worker no such handle (WebKit, a private
// window, a page of plain http), in the worker's memory, up to most_memory_bytes. Each
// file's handle is one of the disk's or one that does the same in memory (read, write,
// getSize, truncate, close), and a file the worker only reads may be a Blob's.
//
// A file: { name (in the folder on the disk), handle (null until open), opened (resolves
// then), changed (by the program, which disk_files.js tells), size_when_open }.

import { most_memory_bytes } from '../shared/memory_bound.js';

// The folder of the names path (from the disk's root, made where missing), or in memory
// where path is null or the browser opens no handle there: { kept: 'disk' or 'memory',
// why (the browser's reason for memory, or null), and the file operations below }.
export async function run_folder(path) {
  if (path === null) return folder_of(memory_store(), 'memory', null);
  try {
    const disk = await disk_store(path);
    const folder = folder_of(disk, 'disk', null);
    // The first file the program makes is opened from the start of the run (below):
    // where its handle cannot be had, the folder is in memory instead.
    folder.prepare();
    await folder.spare_opened();
    return folder;
  } catch (error) {
    return folder_of(memory_store(), 'memory', String(error));
  }
}

// The folder's files on the disk: each opened by name in the folder of path.
async function disk_store(path) {
  let directory = await navigator.storage.getDirectory();
  for (const name of path) directory = await directory.getDirectoryHandle(name, { create: true });
  return {
    open: async (name, create) => (await directory.getFileHandle(name, { create }))
      .createSyncAccessHandle(),
    // The file's bytes as the page reads them, once its handle is closed.
    blob: async (name) => (await directory.getFileHandle(name)).getFile(),
  };
}

// Files in the worker's memory, each in pieces of a MiB, all of them together at most
// most_memory_bytes.
function memory_store() {
  const files = new Map();
  const room = { used: 0 };
  return {
    open: async (name, create) => {
      if (!files.has(name)) {
        if (!create) throw new DOMException(`${name} is not in the folder`, 'NotFoundError');
        files.set(name, memory_handle(room));
      }
      return files.get(name);
    },
    blob: async (name) => files.get(name).blob(),
  };
}

const piece_size = 1 << 20;
const quota_exceeded = () => new DOMException('The folder kept in memory is full',
                                              'QuotaExceededError');

// A file in memory with the calls of a synchronous access handle that disk_files.js
// makes; room.used counts the bytes of every file of its folder. A write that would take
// the folder past its bound writes what fits, and one that fits nothing throws
// QuotaExceededError, as a disk's handle does once the site's share is used up.
function memory_handle(room) {
  const pieces = [];
  let size = 0;
  // Calls f(piece, from, to, done) over the pieces that hold the bytes [at, end).
  const each_piece = (at, end, f) => {
    for (let done = 0; at + done < end;) {
      const n = Math.floor((at + done) / piece_size);
      const from = (at + done) % piece_size;
      const to = Math.min(piece_size, from + end - at - done);
      pieces[n] ??= new Uint8Array(piece_size);
      f(pieces[n], from, to, done);
      done += to - from;
    }
  };
  const grow_to = (end) => {
    if (end <= size) return end;
    const fits = Math.min(end, size + most_memory_bytes - room.used);
    room.used += fits - size;
    size = fits;
    return fits;
  };
  return {
    getSize: () => size,
    read(buffer, { at }) {
      const end = Math.min(size, at + buffer.length);
      if (end <= at) return 0;
      each_piece(at, end, (piece, from, to, done) => buffer.set(piece.subarray(from, to), done));
      return end - at;
    },
    write(bytes, { at }) {
      const end = grow_to(at + bytes.length);
      if (end <= at && bytes.length > 0) throw quota_exceeded();
      each_piece(at, end, (piece, from, to, done) => piece.set(bytes.subarray(done, done + to - from), from));
      return Math.max(0, end - at);
    },
    truncate(new_size) {
      if (new_size > size) {
        if (grow_to(new_size) < new_size) throw quota_exceeded();
        return;
      }
      // What lies past the new end reads as zeros if the file grows again.
      each_piece(new_size, Math.min(size, Math.ceil(new_size / piece_size) * piece_size),
                 (piece, from, to) => piece.fill(0, from, to));
      pieces.length = Math.ceil(new_size / piece_size);
      room.used -= size - new_size;
      size = new_size;
    },
    flush() {},
    close() {},
    blob: () => new Blob(Array.from({ length: Math.ceil(size / piece_size) }, (_, n) => {
      const length = Math.min(piece_size, size - n * piece_size);
      return pieces[n]?.subarray(0, length) ?? new Uint8Array(length);
    })),
  };
}

// The operations on a folder whose files store opens and reads back.
function folder_of(store, kept, why) {
  let count = 0;
  const files = [];
  const open = (file, create) => {
    file.opened = store.open(file.name, create).then((handle) => {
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
    kept,
    why,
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
    // Resolves once the first file to be made is open; fails where it cannot be.
    spare_opened: () => spare.opened,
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
    // The bytes of a file, once closed, as a Blob for the page.
    blob: (file) => store.blob(file.name),
  };
}

// A file the worker only reads, from the bytes of blob: a read of a piece is a slice
// of it, read at once.
export function blob_file(blob) {
  const reader = new FileReaderSync();
  const handle = {
    getSize: () => blob.size,
    read(buffer, { at }) {
      const bytes = new Uint8Array(reader.readAsArrayBuffer(blob.slice(at, at + buffer.length)));
      buffer.set(bytes);
      return bytes.length;
    },
    close() {},
  };
  return { name: null, handle, opened: Promise.resolve(), changed: false, size_when_open: null };
}
