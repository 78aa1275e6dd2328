// The exit statuses of the three programs, one meaning each.
#pragma once

namespace exit_status {

inline constexpr int success = 0;
// The end of input where a value was needed, or backprop's file error.
inline constexpr int failure = 1;
// After the floating-point error report.
inline constexpr int floating_point_error = 3;
// backprop's training stopped by Ctrl-C, as a shell reports a SIGINT.
inline constexpr int interrupted = 130;

}  // namespace exit_status
