// The two paths of the correctly rounded exponential, apart for the tests: the fast one,
// which gives the result only when its error bound shows which way e^x rounds, and the
// exact one for the rest. Both take -708.39599609375 < x < 709.7822265625.
#pragma once

// The error bound of the fast path: |h + s - e^x 2^-k| <= exp_fast_error for its
// double-double result h + s, which is e^x scaled by 2^-k into [0.99, 2.01).
inline constexpr double exp_fast_error = 0x1p-67;

// true with result = e^x correctly rounded, or false where the fast path cannot tell the
// rounding (about 1 argument in 8000). h and s: its double-double result.
bool exp_fast_path(double x, double& result, double& h, double& s);

// e^x correctly rounded, from fixed-point arithmetic of 192 fraction bits; for
// 2^-54 <= |x|.
double exp_exact(double x);
