// The files of a run's folder on the disk the browser keeps (an Emscripten
// --js-library): each regular file of the folder is a file of the origin's private file
// system, read and written through its synchronous access handle in the worker, so that
// a record of any length stays out of the page's memory. The handles come from
// Module.disk (worker/worker_folder.js), which opens them; a file the program makes is
// written once its handle is open (fd_write waits for it, standard_streams.js).
// Emscripten's MEMFS keeps the names; only the contents live on the disk. A file's
// writes are gathered into pieces of up to 1 MiB before they go to the disk: each call
// of the handle costs some 0.7 ms whatever its size, as much as writing 160 KiB, so
// that pieces of 256 KiB write some 125 MB a second and of 1 MiB 200. (Larger pieces
// gain little more, and the last is written when a run ends, after a Ctrl-C too.)

mergeInto(LibraryManager.library, {
  // The error of a write to file once the disk is full: the file takes no more writes
  // from then on (ENOSPC), so that it keeps what was written before it, with no gap in
  // it (file.full set, file.disk_size the bytes it holds).
  $disk_full__deps: ['$FS'],
  $disk_full: function(file) {
    if (!file.full) {
      file.full = true;
      file.disk_size = file.handle.getSize();
    }
    return new FS.ErrnoError(51);  // ENOSPC
  },

  // Writes bytes to the disk file file at at; the count the disk took, at least one: a
  // disk that takes none is full. The browser keeps a share of the disk for the site;
  // once it is used up, the handle throws QuotaExceededError where the files are kept on
  // the disk, but returns the file error for no space (-8) as a count, 2^32 - 8, where
  // they are kept in memory (a private window), having written part of the bytes or none.
  $disk_write__deps: ['$FS', '$disk_full'],
  $disk_write: function(file, bytes, at) {
    if (file.full) throw disk_full(file);
    let written = 0;
    try {
      written = file.handle.write(bytes, { at: at });
    } catch (error) {
      if (error.name !== 'QuotaExceededError') throw new FS.ErrnoError(29);  // EIO
    }
    if (written > 0 && written <= bytes.length) return written;
    throw disk_full(file);
  },

  // Writes out what the program wrote to file and the disk does not have yet (its
  // writes from behind_at on, behind_length bytes, in file.behind). The program was told
  // they were written: a disk that takes less fails the write or close that comes next.
  $write_behind__deps: ['$disk_full', '$disk_write'],
  $write_behind: function(file) {
    if (file.behind_length === undefined || file.behind_length === 0) return;
    const length = file.behind_length;
    file.behind_length = 0;
    if (disk_write(file, file.behind.subarray(0, length), file.behind_at) < length)
      throw disk_full(file);
  },

  // Sets the size of the disk file behind handle to size, unless it has it already. A
  // file cut to no bytes is written out to the disk in whole when it is closed (ext4,
  // XFS and btrfs do so, to keep a file rewritten in place safe in a crash): once a
  // record has grown to gigabytes, the close at the end of its run then waits seconds
  // for the disk. Every file the program makes is new and empty when it opens it with
  // "w", so that cutting it is left out.
  $set_disk_size: function(handle, size) {
    if (handle.getSize() !== size) handle.truncate(size);
  },

  // The file ops of a node whose contents are the disk file node.disk: { handle (null
  // until open), changed (written or made by the program) }. node.usedBytes is its size,
  // as MEMFS keeps it, so MEMFS's getattr and llseek serve as they are.
  // The bytes read ahead at a time.
  $ahead_size: 1 << 20,

  $disk_ops__deps: ['$FS', '$MEMFS', '$disk_full', '$disk_write', '$write_behind',
                    '$set_disk_size', '$ahead_size'],
  $disk_ops: {
    node: {
      getattr: function(node) { return MEMFS.node_ops.getattr(node); },
      setattr: function(node, attr) {
        MEMFS.node_ops.setattr(node, { mode: attr.mode, timestamp: attr.timestamp });
        if (attr.size === undefined) return;
        if (node.disk.handle !== null) write_behind(node.disk);
        node.disk.changed = true;
        node.disk.ahead_length = 0;
        node.usedBytes = attr.size;
        if (node.disk.handle === null) node.disk.size_when_open = attr.size;
        else set_disk_size(node.disk.handle, attr.size);
      },
    },
    stream: {
      llseek: function(stream, offset, whence) {
        return MEMFS.stream_ops.llseek(stream, offset, whence);
      },
      // Read a piece ahead at a time: a reader's buffer is a kilobyte, and each call of
      // the handle costs as much as reading a hundred.
      read: function(stream, buffer, offset, length, position) {
        const file = stream.node.disk;
        if (file.handle === null) throw new FS.ErrnoError(29);  // EIO
        write_behind(file);
        const end = Math.min(stream.node.usedBytes, position + length);
        if (end <= position) return 0;
        if (file.ahead === undefined || position < file.ahead_at ||
            end > file.ahead_at + file.ahead_length) {
          if (file.ahead === undefined) file.ahead = new Uint8Array(ahead_size);
          file.ahead_at = position;
          file.ahead_length = file.handle.read(file.ahead, { at: position });
          if (end > position + file.ahead_length) {
            return file.handle.read(buffer.subarray(offset, offset + end - position),
                                    { at: position });
          }
        }
        buffer.set(file.ahead.subarray(position - file.ahead_at, end - file.ahead_at), offset);
        return end - position;
      },
      write: function(stream, buffer, offset, length, position) {
        const node = stream.node;
        const file = node.disk;
        if (file.handle === null) throw new FS.ErrnoError(29);  // EIO
        const behind_size = 1 << 20;
        if (file.behind_length > 0 && (position !== file.behind_at + file.behind_length ||
                                       file.behind_length + length > behind_size)) {
          write_behind(file);
        }
        let written = length;
        if (file.full) {
          throw disk_full(file);
        } else if (length >= behind_size) {
          written = disk_write(file, buffer.subarray(offset, offset + length), position);
        } else {
          if (file.behind === undefined) file.behind = new Uint8Array(behind_size);
          if (!(file.behind_length > 0)) {
            file.behind_at = position;
            file.behind_length = 0;
          }
          file.behind.set(buffer.subarray(offset, offset + length), file.behind_length);
          file.behind_length += length;
        }
        file.changed = true;
        file.ahead_length = 0;
        node.timestamp = Date.now();
        node.usedBytes = Math.max(node.usedBytes, position + written);
        return written;
      },
      close: function(stream) {
        if (stream.node.disk.handle !== null) write_behind(stream.node.disk);
      },
    },
  },

  $disk_node__deps: ['$disk_ops'],
  $disk_node: function(node, file) {
    node.disk = file;
    node.node_ops = disk_ops.node;
    node.stream_ops = disk_ops.stream;
    node.contents = null;
    return node;
  },

  // The disk file of stream fd, where it is one whose handle is not open yet.
  $disk_file_opening__deps: ['$FS'],
  $disk_file_opening: function(fd) {
    const stream = FS.getStream(fd);
    const file = stream && stream.node ? stream.node.disk : undefined;
    return file !== undefined && file.handle === null ? file : null;
  },

  // Makes the folder path of the program's file system, whose new regular files are
  // made on Module.disk (the run's folder of the worker), and gives the operations on
  // its files: add (a file already on the disk, as given to the program), write_out
  // (what the disk does not have yet of them, at the end of a run), left (the files the
  // program made or changed, as [name, disk file, bytes], the bytes those the disk
  // holds where it was full) and write (a file changed from outside the program, which
  // it does not count as changed).
  $program_folder__deps: ['$FS', '$MEMFS', '$disk_node', '$disk_write', '$write_behind',
                          '$set_disk_size', '$ahead_size'],
  $program_folder__postset: 'Module["programFolder"] = program_folder;',
  $program_folder: function(path, new_files_on_disk) {
    FS.mkdir(path);
    const folder = FS.lookupPath(path).node;
    if (new_files_on_disk) {
      folder.node_ops = Object.assign({}, folder.node_ops, {
        mknod: function(parent, name, mode, dev) {
          const node = MEMFS.node_ops.mknod(parent, name, mode, dev);
          if (!FS.isFile(mode)) return node;
          const file = Module['disk'].create();
          file.changed = true;
          return disk_node(node, file);
        },
      });
    }
    return {
      // bytes, where given, are the file's: its first read takes them from memory.
      add: function(name, file, size, bytes) {
        disk_node(MEMFS.createNode(folder, name, 0o100644, 0), file).usedBytes = size;
        if (bytes === undefined || bytes.length > ahead_size) return;
        file.ahead = new Uint8Array(ahead_size);
        file.ahead.set(bytes);
        file.ahead_at = 0;
        file.ahead_length = bytes.length;
      },
      write_out: function() {
        for (const name of Object.keys(folder.contents)) {
          const file = folder.contents[name].disk;
          if (file === undefined || file.handle === null) continue;
          try {
            write_behind(file);
          } catch {
            // A full disk at the end of a run: the file is what the disk took, and says so
            // (file.full).
          }
        }
      },
      left: function() {
        return Object.keys(folder.contents)
          .map(function(name) {
            const node = folder.contents[name];
            const file = node.disk;
            return [name, file, file !== undefined && file.full ? file.disk_size : node.usedBytes];
          })
          .filter(function(entry) { return entry[1] !== undefined && entry[1].changed; });
      },
      write: function(name, bytes) {
        const node = folder.contents[name];
        if (node === undefined || node.disk === undefined || node.disk.handle === null) return;
        try {
          write_behind(node.disk);
        } catch {
          // The program hears of its own full disk; these bytes replace what it wrote.
        }
        let taken = 0;
        try {
          if (bytes.length > 0) taken = disk_write(node.disk, bytes, 0);
        } catch {
          // A full disk: the program reads what the disk took.
          taken = Math.min(node.disk.disk_size ?? 0, bytes.length);
        }
        set_disk_size(node.disk.handle, taken);
        node.disk.ahead_length = 0;
        node.usedBytes = taken;
      },
    };
  },
});
