// The stop signals of the programs: SIGINT (Ctrl-C), SIGTERM and SIGHUP (the terminal
// closing). A signal ignored when the program starts, as under nohup, stays ignored.
#pragma once

#include <csignal>
#include <iterator>

inline constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP};

// The actions of the stop signals before they were caught.
struct stop_actions {
  struct sigaction before[std::size(stop_signals)];
};

// The set of the stop signals.
sigset_t stop_signal_set();

// From here on handler takes each stop signal that is not ignored, with the signals of
// mask held while it runs; interrupted calls restart. The result puts them back.
stop_actions catch_stop_signals(void (*handler)(int), const sigset_t& mask);
void release_stop_signals(const stop_actions& actions);
