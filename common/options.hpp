// The command-line options that every program takes, after the GNU coding standards:
// --help and --version on standard output with status 0, anything else a usage error
// on standard error with status 2. Run with no argument, a program runs its dialogue.
#pragma once

#include <optional>

// What a program says of itself.
struct program_texts {
  const char* name;      // as typed, in every message: "backprop"
  const char* synopsis;  // what follows the name in the usage line: "[OPTION]"
  const char* help;      // the whole --help text after its usage line
};

// Nothing when there is no argument: the program runs. Otherwise the arguments are
// answered (help, version, or the usage error) and the result is the exit status.
std::optional<int> answer_options(int argc, char** argv, const program_texts& texts);

// For a program with options of its own: --help or --version answered, with the exit
// status; nothing for any other argument.
std::optional<int> answer_help_or_version(const char* argument, const program_texts& texts);

// Whether an argument is an option (a dash and more); a lone "-" is an operand.
inline bool is_option(const char* argument) { return argument[0] == '-' && argument[1] != '\0'; }

// The usage error for an argument the program does not take: two lines on standard
// error; the result is exit status 2.
int report_usage_error(const char* argument, const program_texts& texts);

// The end of every usage error, after its own line: "Try 'PROGRAM --help' ..." on standard
// error; the result is exit status 2.
int end_usage_error(const program_texts& texts);
