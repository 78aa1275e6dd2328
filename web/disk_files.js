// The files of a run's folder on the disk the browser keeps (an Emscripten --js-library):
// each regular file of the folder is a file of the origin's private file system, read
// and written through its synchronous access handle in the worker, so that a record of
// any length stays out of the page's memory. The handles come from Module.disk
// (web/disk_folder.js), which opens them; a file the program makes is written once its
// handle is open (fd_write waits for it, standard_streams.js). Emscripten's MEMFS keeps
// the names; only the contents live on the disk.

mergeInto(LibraryManager.library, {
  // The file ops of a node whose contents are the disk file node.disk: { handle (null
  // until open), changed (written or made by the program) }. node.usedBytes is its size,
  // as MEMFS keeps it, so MEMFS's getattr and llseek serve as they are.
  $disk_ops__deps: ['$FS', '$MEMFS'],
  $disk_ops: {
    node: {
      getattr: function(node) { return MEMFS.node_ops.getattr(node); },
      setattr: function(node, attr) {
        MEMFS.node_ops.setattr(node, { mode: attr.mode, timestamp: attr.timestamp });
        if (attr.size === undefined) return;
        node.disk.changed = true;
        node.disk.ahead_length = 0;
        node.usedBytes = attr.size;
        if (node.disk.handle !== null) node.disk.handle.truncate(attr.size);
        else node.disk.size_when_open = attr.size;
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
        const end = Math.min(stream.node.usedBytes, position + length);
        if (end <= position) return 0;
        if (file.ahead === undefined || position < file.ahead_at ||
            end > file.ahead_at + file.ahead_length) {
          if (file.ahead === undefined) file.ahead = new Uint8Array(1 << 20);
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
        if (node.disk.handle === null) throw new FS.ErrnoError(29);  // EIO
        let written = 0;
        try {
          written = node.disk.handle.write(buffer.subarray(offset, offset + length),
                                           { at: position });
        } catch {
          // The origin's share of the disk is used up: as a full disk.
          throw new FS.ErrnoError(51);  // ENOSPC
        }
        node.disk.changed = true;
        node.disk.ahead_length = 0;
        node.timestamp = Date.now();
        node.usedBytes = Math.max(node.usedBytes, position + written);
        return written;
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

  // Makes the folder path, whose new regular files are made on Module.disk, and gives
  // the operations on its files: add (a file already on the disk, as given to the
  // program), left (the files the program made or changed, as [name, disk file, bytes]) and
  // write (a file changed from outside the program, which it does not count as changed).
  $disk_folder__deps: ['$FS', '$MEMFS', '$disk_node'],
  $disk_folder__postset: 'Module["diskFolder"] = disk_folder;',
  $disk_folder: function(path, new_files_on_disk) {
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
      add: function(name, file, size) {
        disk_node(MEMFS.createNode(folder, name, 0o100644, 0), file).usedBytes = size;
      },
      left: function() {
        return Object.keys(folder.contents)
          .map(function(name) {
            const node = folder.contents[name];
            return [name, node.disk, node.usedBytes];
          })
          .filter(function(entry) { return entry[1] !== undefined && entry[1].changed; });
      },
      write: function(name, bytes) {
        const node = folder.contents[name];
        if (node === undefined || node.disk === undefined || node.disk.handle === null) return;
        node.disk.handle.truncate(0);
        node.disk.handle.write(bytes, { at: 0 });
        node.usedBytes = bytes.length;
      },
    };
  },
});
