// The floating-point error report. In these programs only overflow can occur: every
// operation is on finite values, and no division has a divisor that can be 0.
#include "common/floating_point.hpp"

#include <cstdio>
#include <cstdlib>

#include "common/console.hpp"
#include "common/exit_status.hpp"
#include "common/messages.hpp"
#include "common/report_text.hpp"

void report_floating_point_error(const char* reason, report_text* pending) {
  if (pending != nullptr) write_out_finished_lines(*pending);
  std::fprintf(stderr, common_messages::floating_point_error, reason);
  if (pending != nullptr) pending->write_out();
  std::exit(exit_status::floating_point_error);  // exit writes out and closes every open stream
}

void report_overflow(report_text* pending) {
  report_floating_point_error(common_messages::overflow, pending);
}
