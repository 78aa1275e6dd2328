// gnuplot as a child process: the script goes to its standard input and the picture
// comes back from its standard output, both pipes, the program taking the bytes whole;
// gnuplot never writes a file. Its standard error is the program's own.
#pragma once

#include <cstdint>
#include <string>

// Runs gnuplot on script, with what it prints into printed; 0 when gnuplot read the
// whole script and ended with status 0, else -1 after one line on standard error,
// "backprop-plot: DRAWING: REASON" (or, when gnuplot is not installed, the package to
// install).
std::int16_t run_gnuplot(const char* drawing, const std::string& script, std::string& printed);
