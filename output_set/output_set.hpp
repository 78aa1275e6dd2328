// Output files made whole or not at all. Each file of a run is written under a hidden
// temporary name in the current folder (".NAME.XXXXXX"), with checked writes and a
// checked close; only once all of them are whole are they renamed to their names. A
// failure or a stop signal thus leaves no file, whole or not, under an output name.
#pragma once

#include <string>
#include <vector>

#include "common/outcome.hpp"

// A file of this run, whole under its temporary name.
struct staged_file {
  std::string name;       // "backprop-error.png"
  std::string temporary;  // ".backprop-error.png.XXXXXX", filled in
};

// Writes bytes to a new temporary file for name and adds it to staged; failed with
// "NAME: REASON", with nothing left behind.
outcome stage_file(std::vector<staged_file>& staged, const std::string& name,
                   const std::string& bytes);

// Renames each staged file to its name, printing the name on standard output; failed
// with the file that could not be renamed, the files not yet renamed removed.
outcome commit_files(std::vector<staged_file>& staged);

// Removes the staged files.
void discard_files(std::vector<staged_file>& staged);

// Removes the file name where there is one, adding it to removed; done too when there
// is none.
outcome remove_stale_file(const std::string& name, std::vector<std::string>& removed);
