// The exponential behind the squashing function, with its overflow report. It is
// correctly rounded: e^x exactly, rounded to the nearest double, so that every CPU, C
// library and WebAssembly runtime gives the same bits, and with them the same run.
#pragma once

#include <cstdint>

// e^x. From 709.7822265625 up it writes "exp: OVERFLOW error" and a line end to the
// error stream and yields the largest finite double; from -708.39599609375 down it
// yields 0.0 silently. The program goes on in both cases.
double exponential(double x);

// e^x correctly rounded, for -708.39599609375 < x < 709.7822265625, where it is a
// normal double.
double correctly_rounded_exp(double x);

// exponential() of each of count arguments x[0] to x[count - 1], into e[0] to e[count -
// 1], with the same reports in the same order, computed side by side. e may be x itself
// (in place); otherwise the two arrays must not overlap, which a debug build asserts.
void exponentials(const double* x, double* e, int count);

// exponentials() with each overflow counted in overflows instead of reported, for a
// program that tells them once.
void exponentials(const double* x, double* e, int count, std::int64_t& overflows);
