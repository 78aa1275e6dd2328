// The floating-point error report, and the check that leads to it: no stored real may
// ever hold an infinity or a value that is not a number.
#pragma once

#include <cmath>

class report_text;

// Writes "Floating point error: " and the reason to the error stream, with no line end,
// writes out all pending output, closes open files and ends with exit status 3. Where
// pending holds standard output not yet handed to stdio, the report stands where a
// console written a line at a time puts it: on a terminal, after pending's finished
// lines and before its unfinished one; elsewhere the report comes first, then all of it.
[[noreturn]] void report_floating_point_error(const char* reason, report_text* pending = nullptr);

// The report with "Overflow.".
[[noreturn]] void report_overflow(report_text* pending = nullptr);

// The value itself when it fits a double; otherwise the report with "Overflow.".
inline double checked(double value) {
  if (!std::isfinite(value)) report_overflow();
  return value;
}
