// The command-line options that every program takes, after the GNU coding standards:
// --help and --version on standard output with status 0, anything else a usage error
// on standard error with status 2. Run with no argument, a program runs its dialogue.
#pragma once

#include <optional>

// What a program says of itself.
struct program_texts {
  const char* name;  // as typed, in every message: "backprop"
  const char* help;  // the whole --help text after its usage line
};

// Nothing when there is no argument: the program runs. Otherwise the arguments are
// answered (help, version, or the usage error) and the result is the exit status.
std::optional<int> answer_options(int argc, char** argv, const program_texts& texts);
