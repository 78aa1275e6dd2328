// The exponential behind the squashing function, with its overflow report.
#pragma once

// e^x. From 709.7822265625 up it writes "exp: OVERFLOW error" and a line end to the
// error stream and yields the largest finite double; from -708.39599609375 down it
// yields 0.0 silently. The program goes on in both cases.
double exponential(double x);
