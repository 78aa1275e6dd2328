// The floating-point error report, and the check that leads to it: no stored real may
// ever hold an infinity or a value that is not a number.
#pragma once

#include <cmath>

// Writes "Floating point error: " and the reason to the error stream, with no line end,
// writes out all pending output, closes open files and ends with exit status 3.
[[noreturn]] void report_floating_point_error(const char* reason);

// The report with "Overflow.".
[[noreturn]] void report_overflow();

// The value itself when it fits a double; otherwise the report with "Overflow.".
// Inline: outstar checks every activity and weight it stores, 140 a time step.
inline double checked(double value) {
  if (!std::isfinite(value)) report_overflow();
  return value;
}
