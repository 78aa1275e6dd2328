// Output files made whole or not at all. Each file of a run is written under a hidden
// temporary name in the current folder (".NAME.XXXXXX"), with checked writes and a
// checked close; only once all of them are whole are they renamed to their names. A
// failure or a stop signal thus leaves no file, whole or not, under an output name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A file of this run, whole under its temporary name.
struct staged_file {
  std::string name;       // "backprop-error.png"
  std::string temporary;  // ".backprop-error.png.XXXXXX", filled in
};

// Writes bytes to a new temporary file for name and adds it to staged: 0, or -1 after
// "PROGRAM: NAME: REASON" on standard error (program: "backprop-plot"), with nothing left
// behind.
std::int16_t stage_file(const char* program, std::vector<staged_file>& staged, const char* name,
                        const std::string& bytes);

// Renames each staged file to its name, printing the name on standard output: 0, or -1
// after the failure was told, the files not yet renamed removed.
std::int16_t commit_files(const char* program, std::vector<staged_file>& staged);

// Removes the staged files.
void discard_files(std::vector<staged_file>& staged);

// Removes the file name where there is one: 1 when one was removed, 0 when there was
// none, -1 after the failure was told.
std::int16_t remove_stale_file(const char* program, const char* name);
