// gnuplot as a child process: the script goes to its standard input and the picture
// comes back from its standard output, both pipes, the program taking the bytes whole;
// gnuplot never writes a file. Its standard error is the program's own. It runs in a
// process group of its own, so that a time limit or a stop signal ends all of it, any
// process it started included.
#pragma once

#include <cstddef>
#include <string>

#include "text/outcome.hpp"

// The most that gnuplot may print for one picture, in bytes: 64 MiB, some fifty times the
// largest picture drawn here (the SVG error curve of a long run, some 120 KiB a curve:
// 1.3 MiB for ten patterns and their total).
inline constexpr std::size_t most_printed = std::size_t{64} << 20;

// Runs gnuplot on script, with what it prints into printed; done when gnuplot read the
// whole script and ended with status 0 within seconds, printing at most most_printed
// bytes, else failed with "DRAWING: REASON" (or, when gnuplot is not installed, the
// package to install). When the time is up, or it prints more, gnuplot's process group
// is killed.
outcome run_gnuplot(const char* drawing, const std::string& script, int seconds,
                    std::string& printed);
