// The command line of every program, read by getopt_long after the GNU coding standards:
// any unique abbreviation of a long option (--vers), "--" ending the options, options
// and operands in any order, and the first option that answers or fails decides.
// --help and --version go to standard output with status 0; a usage error to standard
// error with status 2. Run with no argument, a program runs its dialogue.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <type_traits>

// What a program says of itself.
struct program_texts {
  const char* name;      // as typed, in every message: "backprop"
  const char* synopsis;  // what follows the name in the usage line: "[OPTION]"
  const char* help;      // the whole --help text after its usage line
};

// An option of the program's own: its long name ("svg"), and whether it takes a value
// ("--noise 2" or "--noise=2"; getopt_long tells a missing one).
struct own_option {
  // NOLINTNEXTLINE(google-explicit-constructor): a list of names is a list of options
  constexpr own_option(const char* option_name, bool option_takes_value = false)
      : name(option_name), takes_value(option_takes_value) {}
  const char* name;
  bool takes_value;
};

// The most options a program may have of its own, beside --help and --version.
inline constexpr std::size_t most_own_options = 8;

// One step of reading the options: the exit status once --help, --version or a usage
// error has been answered; otherwise the index of an own option given, with its value
// where it takes one, or neither once the options have ended.
struct option_read {
  std::optional<int> status;
  std::optional<std::size_t> own;
  const char* value;
};

// The parts of read_command_line, which a program calls instead.
void begin_reading_options(char** argv, const program_texts& texts);
option_read read_option(int argc, char** argv, const program_texts& texts,
                        std::span<const own_option> own_options);
std::optional<int> take_operands(int argc, char** argv, const program_texts& texts,
                                 std::span<char*>& operands, std::size_t most_operands);

// Reads the whole command line. own_options are the program's own options;
// take_own_option(index) is called for each one given, in order, or
// take_own_option(index, value) where the program reads values, value null for an option
// that takes none; it returns nothing to go on, or the exit status once it has told its
// usage error. The result is the exit status when the command line has been answered;
// otherwise nothing, and operands holds the operands (most_operands at most: one more is
// "extra operand").
template <typename TakeOwnOption>
std::optional<int> read_command_line(int argc, char** argv, const program_texts& texts,
                                     std::span<const own_option> own_options,
                                     TakeOwnOption take_own_option, std::span<char*>& operands,
                                     std::size_t most_operands) {
  operands = {};
  if (argc < 2) return std::nullopt;
  begin_reading_options(argv, texts);
  for (;;) {
    const option_read read = read_option(argc, argv, texts, own_options);
    if (read.status) return read.status;
    if (!read.own) break;
    std::optional<int> status;
    if constexpr (std::is_invocable_v<TakeOwnOption, std::size_t, const char*>)
      status = take_own_option(*read.own, read.value);
    else
      status = take_own_option(*read.own);
    if (status) return status;
  }
  return take_operands(argc, argv, texts, operands, most_operands);
}

// The command line of a program with no option of its own and no operand. Nothing when
// the program is to run; otherwise the result is the exit status.
std::optional<int> answer_options(int argc, char** argv, const program_texts& texts);

// An option's value as a whole decimal number from low to high: a minus sign at most and
// digits only, so " 3", "+3", "3x" and "0x3" are none; or nothing.
std::optional<long> whole_number(const char* value, long low, long high);

// The end of every usage error, after its own line: "Try 'PROGRAM --help' ..." on standard
// error; the result is exit status 2.
int end_usage_error(const program_texts& texts);
