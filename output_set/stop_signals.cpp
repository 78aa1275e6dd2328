// The stop signals. What a signal must undo is kept in file-level statics, since a
// signal handler can reach nothing else; it changes only while the signals are held, and
// the handler does only what is safe in a handler (unlink, kill, waitpid, raise).
#include "output_set/stop_signals.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "common/stop_signals.hpp"

namespace {

// The temporary files there can be at once: one for each picture of a run.
constexpr int temporary_slots = 3;
constexpr std::size_t path_capacity = 64;

// temporaries[n]: the path of a temporary file that a stop signal removes; empty where
// the slot is free.
char temporaries[temporary_slots][path_capacity] = {};
// The gnuplot child a stop signal kills with its process group, or 0.
pid_t watched_child = 0;

extern "C" void stop_drawing(int signal) {
  if (watched_child > 0) {
    kill(-watched_child, SIGKILL);  // gnuplot's process group: it and what it started
    waitpid(watched_child, nullptr, 0);
  }
  for (const char* path : temporaries)
    if (path[0] != '\0') unlink(path);
  // The signal is held while its handler runs: it ends the program on the return.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void catch_stops_while_writing() {
  // One stop at a time: a second signal waits until the first has ended the program.
  // The actions are never put back: drawing lasts to the program's end.
  catch_stop_signals(stop_drawing, stop_signal_set());
}

held_stop_signals::held_stop_signals() {
  const sigset_t set = stop_signal_set();
  sigprocmask(SIG_BLOCK, &set, &previous_);
}

held_stop_signals::~held_stop_signals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

void watch_temporary(const char* path) {
  for (char* slot : temporaries) {
    if (slot[0] != '\0') continue;
    std::strncpy(slot, path, path_capacity - 1);
    return;
  }
}

void forget_temporary(const char* path) {
  for (char* slot : temporaries)
    if (std::strncmp(slot, path, path_capacity) == 0) slot[0] = '\0';
}

void watch_child(pid_t child) { watched_child = child; }

void forget_child() { watched_child = 0; }
