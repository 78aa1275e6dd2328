// The stop signals while a program makes its output files (SIGINT, SIGTERM, SIGHUP): the
// temporary files made so far are removed and the child drawing for it (gnuplot) is
// ended, and then the program ends by that same signal, so a calling shell sees it. A
// signal ignored at the start stays ignored.
#pragma once

#include <sys/types.h>

#include <csignal>
#include <string>

// From here on a stop signal undoes what is watched below and ends the program.
void catch_stops_while_writing();

// While one lives, the stop signals wait: the watching below changes only under one, so
// that a signal meets it whole, and so do the renames that put a set of files in place.
// previous is the signal mask from before.
class held_stop_signals {
 public:
  held_stop_signals();
  ~held_stop_signals();
  held_stop_signals(const held_stop_signals&) = delete;
  held_stop_signals& operator=(const held_stop_signals&) = delete;
  [[nodiscard]] const sigset_t& previous() const { return previous_; }

 private:
  sigset_t previous_;
};

// The temporary file at path is removed by a stop signal, until it is forgotten; any
// number of them. Called only while the stop signals are held.
void watch_temporary(const std::string& path);
void forget_temporary(const std::string& path);

// The child, the leader of its process group, is killed with its group and waited for
// by a stop signal, until it is forgotten. Called only while the stop signals are held.
void watch_child(pid_t child);
void forget_child();
