// The stop signals. What a signal must undo is kept in file-level statics, since a
// signal handler can reach nothing else; it changes only while the signals are held, and
// the handler does only what is safe in a handler (plain reads, unlink, kill, waitpid,
// raise): it never calls into the list's vector or a string.
#include "output_set/stop_signals.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "common/stop_signals.hpp"

namespace {

// The paths of the temporary files that a stop signal removes, each allocated on its
// own (strdup), so that a path stays where it is when the list grows.
std::vector<char*> temporaries;
// What the handler reads of that list: its first element and its length, set anew
// after each change.
char* const* watched_paths = nullptr;
std::size_t watched_count = 0;
// The child a stop signal kills with its process group, or 0.
pid_t watched_child = 0;

void list_changed() {
  watched_paths = temporaries.data();
  watched_count = temporaries.size();
}

extern "C" void stop_writing(int signal) {
  if (watched_child > 0) {
    kill(-watched_child, SIGKILL);  // the child's process group: it and what it started
    waitpid(watched_child, nullptr, 0);
  }
  for (std::size_t n = 0; n < watched_count; ++n) unlink(watched_paths[n]);
  // The signal is held while its handler runs: it ends the program on the return.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void catch_stops_while_writing() {
  // One stop at a time: a second signal waits until the first has ended the program.
  // The actions are never put back: the outputs are made to the program's end.
  catch_stop_signals(stop_writing, stop_signal_set());
}

held_stop_signals::held_stop_signals() {
  const sigset_t set = stop_signal_set();
  sigprocmask(SIG_BLOCK, &set, &previous_);
}

held_stop_signals::~held_stop_signals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

void watch_temporary(const std::string& path) {
  char* copy = strdup(path.c_str());
  if (copy == nullptr) throw std::bad_alloc();  // as any other allocation meets it
  temporaries.push_back(copy);
  list_changed();
}

void forget_temporary(const std::string& path) {
  const auto found = std::find_if(temporaries.begin(), temporaries.end(),
                                  [&](const char* watched) { return path == watched; });
  if (found == temporaries.end()) return;
  std::free(*found);
  temporaries.erase(found);
  list_changed();
}

void watch_child(pid_t child) { watched_child = child; }

void forget_child() { watched_child = 0; }
