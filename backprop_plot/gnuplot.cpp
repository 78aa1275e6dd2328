// Running gnuplot. The script is whole in a memory file before gnuplot starts, so
// gnuplot can print while it reads and neither side ever waits on the other.
#include "backprop_plot/gnuplot.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "backprop_plot/descriptors.hpp"
#include "backprop_plot/messages.hpp"
#include "backprop_plot/stop_signals.hpp"

extern char** environ;

namespace pm = plot_messages;

namespace {

// A memory file holding text, to be read from its start; -1 with errno set.
int memory_file(const std::string& text) {
  const int fd = memfd_create("gnuplot-script", MFD_CLOEXEC);
  if (fd == -1) return -1;
  if (write_all(fd, text) != 0 || lseek(fd, 0, SEEK_SET) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// Starts gnuplot reading from script and printing to printed; its process id, or -1
// with errno set. It starts with the signal mask of before the signals were held, and is
// watched from the start.
pid_t start_gnuplot(int script, int printed) {
  const held_stop_signals held;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, script, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, printed, STDOUT_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigmask(&attributes, &held.previous());
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  char program[] = "gnuplot";
  char* arguments[] = {program, nullptr};
  pid_t child = -1;
  const int error = posix_spawnp(&child, program, &actions, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    errno = error;
    return -1;
  }
  watch_child(child);
  return child;
}

// gnuplot's status, once it has ended.
int wait_for(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
  }
  const held_stop_signals held;
  forget_child();
  return status;
}

}  // namespace

std::int16_t run_gnuplot(const char* drawing, const std::string& script, std::string& printed) {
  printed.clear();
  int printed_ends[2] = {-1, -1};
  const int script_file = memory_file(script);
  if (script_file == -1 || pipe2(printed_ends, O_CLOEXEC) != 0) {
    std::fprintf(stderr, pm::cannot_start, pm::name, std::strerror(errno));
    if (script_file != -1) close(script_file);
    return -1;
  }
  const pid_t child = start_gnuplot(script_file, printed_ends[1]);
  const int start_error = errno;
  close(script_file);
  close(printed_ends[1]);
  if (child == -1) {
    close(printed_ends[0]);
    if (start_error == ENOENT)
      std::fprintf(stderr, pm::gnuplot_missing, pm::name);
    else
      std::fprintf(stderr, pm::cannot_start, pm::name, std::strerror(start_error));
    return -1;
  }
  const int read_status = read_all(printed_ends[0], printed);
  const int read_error = errno;
  close(printed_ends[0]);
  const int status = wait_for(child);
  if (read_status != 0) {
    std::fprintf(stderr, pm::cannot_read_gnuplot, pm::name, drawing, std::strerror(read_error));
    return -1;
  }
  if (WIFSIGNALED(status)) {
    std::fprintf(stderr, pm::gnuplot_killed, pm::name, drawing, WTERMSIG(status));
    return -1;
  }
  if (WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, pm::gnuplot_failed, pm::name, drawing, WEXITSTATUS(status));
    return -1;
  }
  return 0;
}
