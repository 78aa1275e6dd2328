// Output files made whole or not at all: each is written under a temporary name in the
// current folder and renamed to its own name only once it is complete, so a failure or
// a stop never leaves a half-written picture or table under that name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

// make(path) writes the file at path, a new empty file, and returns 0, or -1 after
// printing what failed. On 0 the file becomes name, which is then printed on standard
// output; on -1 it is removed. The result is make's, or -1 when the temporary file
// cannot be made or renamed (told on standard error).
std::int16_t make_output_file(const char* name,
                              const std::function<std::int16_t(const char* path)>& make);

// make_output_file with write(file) on the new file: every write is checked at the close.
std::int16_t write_output_file(const char* name, const std::function<void(std::FILE* file)>& write);
