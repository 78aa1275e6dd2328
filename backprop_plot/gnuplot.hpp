// gnuplot as a child process: the script is written to its standard input; its standard
// error is the program's own.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

// Runs gnuplot on the script that write(script) writes; 0 when gnuplot ends with status
// 0, else -1 after one line on standard error that names drawing (or, when gnuplot is
// not installed, the package to install). What gnuplot prints (a picture for a character
// terminal) goes to text, without the form feed it puts before each page.
std::int16_t run_gnuplot(const char* drawing, std::FILE* text,
                         const std::function<void(std::FILE* script)>& write);
