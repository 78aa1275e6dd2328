// The three paths of the correctly rounded exponential, apart for the tests: the short
// and the long one, which give the result only when their error bound shows which way
// e^x rounds, and the exact one for the rest. All take -708.39599609375 < x <
// 709.7822265625.
#pragma once

// The error bounds of the short and the long path, with the rounding of their tests:
// |h + s - e^x 2^-k| <= bound for the double-double result h + s, which is e^x scaled by
// 2^-k into [0.99, 2.01).
inline constexpr double exp_short_error = 0x1.4p-61;
inline constexpr double exp_long_error = 0x1p-67;

// true with result = e^x correctly rounded, or false where the path cannot tell the
// rounding (the short path for about 1 argument in 200, the long one for about 1 in 80
// of those, 1 in 16,000 in all). h and s: its double-double result.
bool exp_short_path(double x, double& result, double& h, double& s);
bool exp_long_path(double x, double& result, double& h, double& s);

// e^x correctly rounded, from fixed-point arithmetic of 192 fraction bits; for
// 2^-54 <= |x|.
double exp_exact(double x);
