// The program's standard streams on the page's terminal (an Emscripten --js-library). A
// read or write of a terminal stream goes to Module.terminal (worker/program_worker.js)
// and suspends the program with Asyncify until the terminal calls back: a read until
// the line discipline has a line, a write while the screen is behind. Asyncify calls
// the import again when the program resumes, so what an import does happens once, in
// the first call; the call that resumes only returns. Files keep Emscripten's own reads
// and writes, once a file the program made has its place on the disk (disk_files.js).
// Also here: the stop signals typed at the terminal, and the run of main to its exit
// status.

// Emscripten's reads and writes, kept under other names for the streams of files.
for (const name of ['fd_read', 'fd_write']) {
  for (const key of Object.keys(LibraryManager.library)) {
    if (key === name || key.startsWith(name + '__')) {
      LibraryManager.library['$file_' + key] = LibraryManager.library[key];
      delete LibraryManager.library[key];
    }
  }
}

mergeInto(LibraryManager.library, {
  // 128 + the number of the signal that ends the program by its default action, once it
  // came while the program waited; 0 before.
  $killed_status: 0,

  $on_terminal__deps: ['$FS'],
  $on_terminal: function(fd) {
    const stream = FS.getStream(fd);
    return stream !== null && stream !== undefined && stream.tty !== undefined &&
        Module['terminal'] !== undefined;
  },

  // In the call that resumes: a signal whose default action ends the program ends it
  // now, with no stream written out, as a signal ends a process.
  $end_if_killed__deps: ['$killed_status', 'proc_exit'],
  $end_if_killed: function() {
    if (killed_status !== 0 && Asyncify.state === Asyncify.State.Normal) _proc_exit(killed_status);
  },

  // A read or write of a file: at once, or once the file's handle is open.
  $file_call__deps: ['$disk_file_opening'],
  $file_call: function(fd, call) {
    const file = Asyncify.state === Asyncify.State.Normal ? disk_file_opening(fd) : null;
    if (Asyncify.state === Asyncify.State.Normal && file === null) return call();
    Asyncify.handleSleep(function(wake_up) {
      file.opened.then(function() { wake_up(0); }, function() { wake_up(0); });
    });
    // Unwinding now, or in the call that resumes: the file's handle is open, or failed.
    return Asyncify.state === Asyncify.State.Normal ? call() : 0;
  },

  // Every program writes: its run comes along with its writes.
  fd_write__deps: ['$file_fd_write', '$file_call', '$on_terminal', '$end_if_killed',
                   '$run_program', '$program_folder', '$followed_file'],
  fd_write: function(fd, iov, iovcnt, pnum) {
    if (!on_terminal(fd)) {
      return file_call(fd, function() { return file_fd_write(fd, iov, iovcnt, pnum); });
    }
    // The bytes go to the terminal in the first call; the call that resumes only returns.
    if (Asyncify.state === Asyncify.State.Normal) {
      let length = 0;
      for (let i = 0; i < iovcnt; ++i) length += HEAPU32[(iov + 8 * i + 4) >> 2];
      const bytes = new Uint8Array(length);
      for (let i = 0, at = 0; i < iovcnt; ++i) {
        const base = HEAPU32[(iov + 8 * i) >> 2];
        const size = HEAPU32[(iov + 8 * i + 4) >> 2];
        bytes.set(HEAPU8.subarray(base, base + size), at);
        at += size;
      }
      HEAPU32[pnum >> 2] = length;
      if (Module['terminal'].write(bytes)) return 0;
    }
    // The terminal is behind: the program waits until it has caught up.
    const result = Asyncify.handleSleep(function(wake_up) {
      Module['terminal'].catch_up(function() { wake_up(0); });
    });
    end_if_killed();
    return result;
  },

  fd_read__deps: ['$file_fd_read', '$file_call', '$on_terminal', '$end_if_killed'],
  fd_read: function(fd, iov, iovcnt, pnum) {
    if (!on_terminal(fd)) {
      return file_call(fd, function() { return file_fd_read(fd, iov, iovcnt, pnum); });
    }
    let room = 0;
    for (let i = 0; i < iovcnt; ++i) room += HEAPU32[(iov + 8 * i + 4) >> 2];
    const result = Asyncify.handleSleep(function(wake_up) {
      // bytes: at most room of them; none at the end of input.
      Module['terminal'].read(room, function(bytes) {
        for (let i = 0, at = 0; i < iovcnt && at < bytes.length; ++i) {
          const base = HEAPU32[(iov + 8 * i) >> 2];
          const size = Math.min(HEAPU32[(iov + 8 * i + 4) >> 2], bytes.length - at);
          HEAPU8.set(bytes.subarray(at, at + size), base);
          at += size;
        }
        HEAPU32[pnum >> 2] = bytes.length;
        wake_up(0);
      });
    });
    end_if_killed();
    return result;
  },

  // A signal typed at the terminal (2 for Ctrl-C), as the kernel gives it: a handler the
  // program set runs at once, as between two of its steps (the program is waiting, in a
  // read or write); an ignored signal does nothing; otherwise the program ends by it,
  // status 128 + the signal, from the call it waits in. The terminal wakes that call
  // when it is told so by the result, true.
  $deliver_signal__deps: ['$killed_status'],
  $deliver_signal: function(signal) {
    const saved = stackSave();
    const action = stackAlloc(256);  // a struct sigaction, its handler first
    _sigaction(signal, 0, action);
    const handler = HEAP32[action >> 2];
    stackRestore(saved);
    const SIG_DFL = 0;
    const SIG_IGN = -2;
    if (handler === SIG_IGN) return false;
    if (handler !== SIG_DFL) {
      _raise(signal);
      return false;
    }
    killed_status = 128 + signal;
    return true;
  },

  // Runs main with args, as a C start-up does: exit with main's result. Resolves to the
  // exit status, however the program ended. Emscripten starts with a umask of 0777,
  // which would make every file the program creates unreadable.
  $run_program__deps: ['$Asyncify', '$deliver_signal', 'exit'],
  $run_program__postset: 'Module["runProgram"] = run_program; Module["signal"] = deliver_signal;',
  $run_program: function(args) {
    _umask(0o022);
    return new Promise(function(resolve, reject) {
      function ended(error) {
        if (error instanceof ExitStatus) resolve(error.status);
        else reject(error);
      }
      // Calls an export; once the program waits, carries on when it has returned.
      function call(run, then) {
        try {
          const result = run();
          if (Asyncify.currData) Asyncify.whenDone().then(then, ended);
          else then(result);
        } catch (error) {
          ended(error);
        }
      }
      const argc = args.length + 1;
      const argv = stackAlloc(4 * (argc + 1));
      HEAPU32[argv >> 2] = allocateUTF8OnStack(thisProgram);
      args.forEach(function(arg, n) { HEAPU32[(argv >> 2) + n + 1] = allocateUTF8OnStack(arg); });
      HEAPU32[(argv >> 2) + argc] = 0;
      call(function() { return _main(argc, argv); },
           function(status) { call(function() { _exit(status); }, resolve); });
    });
  },
});
