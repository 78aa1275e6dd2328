// The command line of every program, read by getopt_long after the GNU coding standards:
// any unique abbreviation of a long option (--vers), "--" ending the options, options
// and operands in any order, and the first option that answers or fails decides.
// --help and --version go to standard output with status 0; a usage error to standard
// error with status 2. Run with no argument, a program runs its dialogue.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

// What a program says of itself.
struct program_texts {
  const char* name;      // as typed, in every message: "backprop"
  const char* synopsis;  // what follows the name in the usage line: "[OPTION]"
  const char* help;      // the whole --help text after its usage line
};

// The most options a program may have of its own, beside --help and --version.
inline constexpr std::size_t most_own_options = 4;

// One step of reading the options: the exit status once --help, --version or a usage
// error has been answered; otherwise the index of an own option given, or neither once
// the options have ended.
struct option_read {
  std::optional<int> status;
  std::optional<std::size_t> own;
};

// The parts of read_command_line, which a program calls instead.
void begin_reading_options(char** argv, const program_texts& texts);
option_read read_option(int argc, char** argv, const program_texts& texts,
                        std::span<const char* const> own_options);
std::optional<int> take_operands(int argc, char** argv, const program_texts& texts,
                                 std::span<char*>& operands, std::size_t most_operands);

// Reads the whole command line. own_options are the long names of the program's own
// options ("svg"), none with an argument; take_own_option(index) is called for each one
// given, in order, and returns nothing to go on, or the exit status once it has told its
// usage error. The result is the exit status when the command line has been answered;
// otherwise nothing, and operands holds the operands (most_operands at most: one more is
// "extra operand").
template <typename TakeOwnOption>
std::optional<int> read_command_line(int argc, char** argv, const program_texts& texts,
                                     std::span<const char* const> own_options,
                                     TakeOwnOption take_own_option, std::span<char*>& operands,
                                     std::size_t most_operands) {
  operands = {};
  if (argc < 2) return std::nullopt;
  begin_reading_options(argv, texts);
  for (;;) {
    const option_read read = read_option(argc, argv, texts, own_options);
    if (read.status) return read.status;
    if (!read.own) break;
    if (const auto status = take_own_option(*read.own)) return status;
  }
  return take_operands(argc, argv, texts, operands, most_operands);
}

// The command line of a program with no option of its own and no operand. Nothing when
// the program is to run; otherwise the result is the exit status.
std::optional<int> answer_options(int argc, char** argv, const program_texts& texts);

// The end of every usage error, after its own line: "Try 'PROGRAM --help' ..." on standard
// error; the result is exit status 2.
int end_usage_error(const program_texts& texts);
