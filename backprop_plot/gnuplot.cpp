// Running gnuplot. The script goes through a pipe; gnuplot ending early makes the writes
// fail with EPIPE (SIGPIPE is ignored), and its exit status then tells the failure. What
// it prints comes back through a second pipe, read once the whole script is sent: the
// scripts print only at their end, so gnuplot never waits on a full pipe while the
// script is still being written.
#include "backprop_plot/gnuplot.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "backprop_plot/messages.hpp"

extern char** environ;

namespace {

// Starts gnuplot reading from script_end and printing to text_end; its process id, or -1
// with errno set.
pid_t start_gnuplot(int script_end, int text_end) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, script_end, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, text_end, STDOUT_FILENO);
  char program[] = "gnuplot";
  char* arguments[] = {program, nullptr};
  pid_t child = -1;
  const int error = posix_spawnp(&child, program, &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error == 0) return child;
  errno = error;
  return -1;
}

}  // namespace

std::int16_t run_gnuplot(const char* drawing, std::FILE* text,
                         const std::function<void(std::FILE* script)>& write) {
  int script_ends[2] = {-1, -1};
  int text_ends[2] = {-1, -1};
  if (pipe2(script_ends, O_CLOEXEC) != 0 || pipe2(text_ends, O_CLOEXEC) != 0) {
    std::fprintf(stderr, plot_messages::cannot_start, plot_messages::name, std::strerror(errno));
    for (const int fd : {script_ends[0], script_ends[1], text_ends[0], text_ends[1]})
      if (fd != -1) close(fd);
    return -1;
  }
  const pid_t child = start_gnuplot(script_ends[0], text_ends[1]);
  const int start_error = errno;
  close(script_ends[0]);
  close(text_ends[1]);
  if (child == -1) {
    close(script_ends[1]);
    close(text_ends[0]);
    if (start_error == ENOENT)
      std::fprintf(stderr, plot_messages::gnuplot_missing, plot_messages::name);
    else
      std::fprintf(stderr, plot_messages::cannot_start, plot_messages::name,
                   std::strerror(start_error));
    return -1;
  }
  std::FILE* script = fdopen(script_ends[1], "w");
  bool sent = false;
  if (script != nullptr) {
    write(script);
    sent = std::ferror(script) == 0;
    sent = std::fclose(script) == 0 && sent;  // gnuplot reads to the end, then ends
  } else {
    close(script_ends[1]);
  }
  if (std::FILE* printed = fdopen(text_ends[0], "r")) {
    int c = 0;
    while ((c = std::getc(printed)) != EOF)
      if (c != '\f') std::putc(c, text);
    std::fclose(printed);
  } else {
    close(text_ends[0]);
  }
  int status = 0;
  while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
  }
  const bool exited = WIFEXITED(status);
  if (sent && exited && WEXITSTATUS(status) == 0) return 0;
  if (!exited)
    std::fprintf(stderr, plot_messages::gnuplot_killed, plot_messages::name, drawing,
                 WTERMSIG(status));
  else
    std::fprintf(stderr, plot_messages::gnuplot_failed, plot_messages::name, drawing,
                 WEXITSTATUS(status));
  return -1;
}
