// A file of the program's file system that is followed rather than kept (an Emscripten
// --js-library): each write to it is handed, as it is made, to a function of the
// worker's (worker/program_worker.js, for the run's trace), and nothing of it stays in
// memory. To the program it is a regular file like any other, which grows by each
// write and is emptied by a "w"; it reads as empty.

mergeInto(LibraryManager.library, {
  // Makes the file path (its folder made where missing), whose writes go to
  // on_bytes(bytes), a copy of each.
  $followed_file__deps: ['$FS', '$MEMFS'],
  $followed_file__postset: 'Module["followedFile"] = followed_file;',
  $followed_file: function(path, on_bytes) {
    const at = path.lastIndexOf('/');
    const folder = path.slice(0, at);
    if (folder !== '') FS.mkdirTree(folder);
    const parent = FS.lookupPath(folder === '' ? '/' : folder).node;
    const node = MEMFS.createNode(parent, path.slice(at + 1), 0o100644, 0);
    node.contents = null;
    node.usedBytes = 0;
    node.node_ops = {
      getattr: function(node) { return MEMFS.node_ops.getattr(node); },
      setattr: function(node, attr) {
        MEMFS.node_ops.setattr(node, { mode: attr.mode, timestamp: attr.timestamp });
        if (attr.size !== undefined) node.usedBytes = attr.size;
      },
    };
    node.stream_ops = {
      llseek: function(stream, offset, whence) {
        return MEMFS.stream_ops.llseek(stream, offset, whence);
      },
      read: function() { return 0; },
      write: function(stream, buffer, offset, length, position) {
        on_bytes(buffer.slice(offset, offset + length));
        node.timestamp = Date.now();
        node.usedBytes = Math.max(node.usedBytes, position + length);
        return length;
      },
    };
  },
});
