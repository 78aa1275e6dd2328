// The catching of the stop signals.
#include "common/stop_signals.hpp"

// Installs one handler for the stop signals and later restores the saved actions, entry n of
// before belonging to stop_signals[n].
sigset_t stop_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : stop_signals) sigaddset(&set, signal);
  return set;
}

stop_actions catch_stop_signals(void (*handler)(int), const sigset_t& mask) {
  stop_actions saved = {};
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  action.sa_mask = mask;
  for (std::size_t n = 0; n < std::size(stop_signals); ++n) {
    // Queried before anything is changed, so an ignored signal is not caught even briefly; its
    // entry is filled all the same, as release_stop_signals restores every one.
    sigaction(stop_signals[n], nullptr, &saved.before[n]);
    if (saved.before[n].sa_handler != SIG_IGN) sigaction(stop_signals[n], &action, nullptr);
  }
  return saved;
}

void release_stop_signals(const stop_actions& actions) {
  for (std::size_t n = 0; n < std::size(stop_signals); ++n)
    sigaction(stop_signals[n], &actions.before[n], nullptr);
}
