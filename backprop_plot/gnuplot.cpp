// Running gnuplot. The script is sent and the picture taken at once, as each pipe is
// ready: gnuplot may print before it has read the whole script, and either side would
// otherwise wait for ever on a full pipe. Writes to a gnuplot that stopped reading fail
// with EPIPE (SIGPIPE is ignored) and end the sending. Every wait ends at the deadline,
// and the taking at most_printed bytes.
#include "backprop_plot/gnuplot.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "backprop_plot/messages.hpp"
#include "output_set/stop_signals.hpp"
#include "text/formatted.hpp"

namespace pm = plot_messages;

namespace {

using deadline_clock = std::chrono::steady_clock;

// Milliseconds left before the deadline, 0 once it has passed.
int milliseconds_left(deadline_clock::time_point deadline) {
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - deadline_clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Starts gnuplot reading from script and printing to printed, its process id, which is
// also its process group's, into child. It starts with the signal mask of before the
// signals were held, and is watched from the start.
outcome start_gnuplot(int script, int printed, pid_t& child) {
  const held_stop_signals held;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, script, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, printed, STDOUT_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigmask(&attributes, &held.previous());
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  char program[] = "gnuplot";
  char* arguments[] = {program, nullptr};
#ifdef __EMSCRIPTEN__
  // A web page starts no process: there is no gnuplot.
  static_cast<void>(arguments);
  const int error = ENOENT;
#else
  const int error = posix_spawnp(&child, program, &actions, &attributes, arguments, environ);
#endif
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error == ENOENT) return outcome::failed(pm::gnuplot_missing);
  if (error != 0) return outcome::failed(formatted(pm::cannot_start, std::strerror(error)));
  watch_child(child);
  return outcome::done();
}

// How the exchange with gnuplot went.
struct exchanged {
  std::size_t sent;  // bytes of the script that gnuplot took
  int read_error;    // errno of a failed read of what it printed, or 0
  bool timed_out;    // the deadline passed first
  bool overflowed;   // gnuplot printed more than most_printed bytes
};

// Sends script through script_end, closing it after, while taking what comes from
// printed_end, to its end or the deadline.
exchanged exchange(int script_end, int printed_end, const std::string& script, std::string& printed,
                   deadline_clock::time_point deadline) {
  fcntl(script_end, F_SETFL, O_NONBLOCK);
  exchanged result = {0, 0, false, false};
  bool sending = true;
  char buffer[65536];
  for (;;) {
    if (sending && result.sent == script.size()) {
      close(script_end);  // gnuplot reads to the end of the script, then ends
      sending = false;
    }
    pollfd ends[2] = {{printed_end, POLLIN, 0}, {sending ? script_end : -1, POLLOUT, 0}};
    const int left = milliseconds_left(deadline);
    if (left == 0) {
      result.timed_out = true;
      break;
    }
    const int ready = poll(ends, 2, left);
    if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
    if (ready < 0) {
      result.read_error = errno;
      break;
    }
    if (ends[1].revents != 0) {
      const ssize_t count =
          write(script_end, script.data() + result.sent, script.size() - result.sent);
      if (count > 0) {
        result.sent += static_cast<std::size_t>(count);
      } else if (errno != EAGAIN && errno != EINTR) {
        close(script_end);
        sending = false;
      }
    }
    if (ends[0].revents != 0) {
      const ssize_t count = read(printed_end, buffer, sizeof buffer);
      if (count == 0) break;
      if (count > 0 && printed.size() + static_cast<std::size_t>(count) > most_printed) {
        result.overflowed = true;
        break;
      }
      if (count > 0) printed.append(buffer, static_cast<std::size_t>(count));
      if (count < 0 && errno != EINTR && errno != EAGAIN) {
        result.read_error = errno;
        break;
      }
    }
  }
  if (sending) close(script_end);
  return result;
}

// gnuplot's status once it has ended into status; failed when it overflowed or the
// deadline (seconds after the start) passed first, after its whole process group was
// killed and it was waited for.
outcome wait_for(pid_t child, deadline_clock::time_point deadline, bool timed_out, bool overflowed,
                 const char* drawing, int seconds, int& status) {
  while (!timed_out && !overflowed) {
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child || (ended == -1 && errno != EINTR)) break;
    const int left = milliseconds_left(deadline);
    timed_out = left == 0;
    // gnuplot ends as soon as it has printed the picture: a short look again will do.
    if (!timed_out) poll(nullptr, 0, left < 10 ? left : 10);
  }
  if (timed_out || overflowed) {
    kill(-child, SIGKILL);
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
  }
  const held_stop_signals held;
  forget_child();
  if (overflowed)
    return outcome::failed(formatted(pm::gnuplot_overflowing, drawing, most_printed >> 20));
  if (timed_out) return outcome::failed(formatted(pm::gnuplot_unfinished, drawing, seconds));
  return outcome::done();
}

}  // namespace

outcome run_gnuplot(const char* drawing, const std::string& script, int seconds,
                    std::string& printed) {
  printed.clear();
  const deadline_clock::time_point deadline = deadline_clock::now() + std::chrono::seconds(seconds);
  int script_ends[2] = {-1, -1};
  int printed_ends[2] = {-1, -1};
  if (pipe2(script_ends, O_CLOEXEC) != 0 || pipe2(printed_ends, O_CLOEXEC) != 0) {
    outcome failure = outcome::failed(formatted(pm::cannot_start, std::strerror(errno)));
    for (const int fd : {script_ends[0], script_ends[1], printed_ends[0], printed_ends[1]})
      if (fd != -1) close(fd);
    return failure;
  }
  pid_t child = -1;
  outcome started = start_gnuplot(script_ends[0], printed_ends[1], child);
  close(script_ends[0]);
  close(printed_ends[1]);
  if (!started.ok()) {
    close(script_ends[1]);
    close(printed_ends[0]);
    return started;
  }
  const exchanged result = exchange(script_ends[1], printed_ends[0], script, printed, deadline);
  int status = 0;
  outcome ended =
      wait_for(child, deadline, result.timed_out, result.overflowed, drawing, seconds, status);
  // Closed once the group is ended: a gnuplot still printing would be told of a broken
  // pipe first, and say so on standard error.
  close(printed_ends[0]);
  if (!ended.ok()) return ended;
  if (WIFSIGNALED(status))
    return outcome::failed(formatted(pm::gnuplot_killed, drawing, WTERMSIG(status)));
  if (WEXITSTATUS(status) != 0)
    return outcome::failed(formatted(pm::gnuplot_failed, drawing, WEXITSTATUS(status)));
  if (result.read_error != 0)
    return outcome::failed(
        formatted(pm::cannot_read_gnuplot, drawing, std::strerror(result.read_error)));
  if (result.sent != script.size()) return outcome::failed(formatted(pm::script_unread, drawing));
  return outcome::done();
}
