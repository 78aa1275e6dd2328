// The floating-point error report, and the check that leads to it: no stored real may
// ever hold an infinity or a value that is not a number.
#pragma once

// Writes "Floating point error: " and the reason to the error stream, with no line end,
// writes out all pending output, closes open files and ends with exit status 3.
[[noreturn]] void report_floating_point_error(const char* reason);

// The value itself when it fits a double; otherwise the report with "Overflow.".
double checked(double value);
