// Output files made as a set, all of them or none. Each new file of a run is written
// under a hidden temporary name in the current folder (".NAME.XXXXXX"), with checked
// writes and a checked close; only once all of them are whole are they put in place,
// the old file of each name moved aside first and put back should any step fail. The
// stop signals wait while the set is put in place: a failure or a stop leaves the old
// set or the new one, whole, and no temporary file.
#pragma once

#include <string>
#include <vector>

#include "text/outcome.hpp"

// A name of the set: a new file, whole under its temporary name, or a file to remove.
struct staged_file {
  std::string name;       // "backprop-error.png"
  std::string temporary;  // ".backprop-error.png.XXXXXX", filled in; empty: remove name
  std::string aside;      // while the set is put in place, the hidden name that the old
                          // file of name was moved to; empty where there was none
  bool placed;            // the new file is at name
};

// The files of one run, in the order they are put in place.
struct output_set {
  std::vector<staged_file> files;
  // Once the set is in place: the names removed that held a file.
  std::vector<std::string> removed;
};

// Writes bytes to a new temporary file for name and adds it to set; failed with
// "NAME: REASON", with nothing left behind.
outcome stage_file(output_set& set, const std::string& name, const std::string& bytes);

// Adds name to set as a file to remove, where there is one.
void stage_removal(output_set& set, const std::string& name);

// Puts the set in place and then prints the names of the new files on standard output,
// one a line; failed with the name that could not be put in place, or was a folder, and
// why, every name then as it was before. The temporary files are gone either way.
outcome commit_files(output_set& set);

// Removes the temporary files of set.
void discard_files(output_set& set);
