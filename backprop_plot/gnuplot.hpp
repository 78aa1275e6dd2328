// gnuplot as a child process: the script goes to its standard input and the picture
// comes back from its standard output, both pipes, the program taking the bytes whole;
// gnuplot never writes a file. Its standard error is the program's own. It runs in a
// process group of its own, so that a time limit or a stop signal ends all of it, any
// process it started included.
#pragma once

#include <string>

#include "common/outcome.hpp"

// Runs gnuplot on script, with what it prints into printed; done when gnuplot read the
// whole script and ended with status 0 within seconds, else failed with "DRAWING: REASON"
// (or, when gnuplot is not installed, the package to install). When the time is up,
// gnuplot's process group is killed.
outcome run_gnuplot(const char* drawing, const std::string& script, int seconds,
                    std::string& printed);
