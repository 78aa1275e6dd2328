// The exit statuses of the four programs, one meaning each.
#pragma once

namespace exit_status {

inline constexpr int success = 0;
// The end of input where a value was needed, a failed write to standard output,
// backprop's file error, or a record backprop-plot cannot draw or a file it cannot make.
inline constexpr int failure = 1;
// A usage error: an argument on the command line that the program does not take.
inline constexpr int usage_error = 2;
// After the floating-point error report.
inline constexpr int floating_point_error = 3;
// backprop's training ended with an error in learning.
inline constexpr int learning_error = 4;
// A stop signal during backprop's training ends the program by that signal itself, so
// the shell sees 128 plus its number (130 for Ctrl-C), not a status of the program's.

}  // namespace exit_status
