// The reading of the command line by getopt_long, which prints its own message for an
// unknown or ambiguous option. Only getopt_long itself is used beyond POSIX getopt, so
// that musl (the web edition's C library) reads it alike.
#include "common/options.hpp"

#include <getopt.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "common/console.hpp"
#include "common/exit_status.hpp"
#include "common/messages.hpp"

namespace {

// The values getopt_long gives for each long option; beyond every character, as the
// programs take no short option.
constexpr int help_value = 256;
constexpr int version_value = 257;
constexpr int first_own_value = 258;

// The answer is written out: a failed write is told as every program tells it.
int written(int status) { return flush_standard_output() == 0 ? status : exit_status::failure; }

int answer_help(const program_texts& texts) {
  std::printf(common_messages::usage, texts.name, texts.synopsis);
  std::fputs(texts.help, stdout);
  std::printf(common_messages::help_end, texts.name);
  return written(exit_status::success);
}

int answer_version(const program_texts& texts) {
  std::printf(common_messages::version, texts.name, NEURODES_VERSION);
  return written(exit_status::success);
}

}  // namespace

void begin_reading_options(char** argv, const program_texts& texts) {
  // getopt starts again from the first argument (the tests read many command lines in
  // one process) and names the program in its messages by argv[0].
  optind = 1;
  opterr = 1;
  argv[0] = const_cast<char*>(texts.name);
}

option_read read_option(int argc, char** argv, const program_texts& texts,
                        std::span<const own_option> own_options) {
  // --help, --version, the own options and the null end getopt_long needs.
  std::array<option, 2 + most_own_options + 1> options = {};
  options[0] = {"help", no_argument, nullptr, help_value};
  options[1] = {"version", no_argument, nullptr, version_value};
  for (std::size_t n = 0; n < own_options.size() && n < most_own_options; ++n)
    options[2 + n] = {own_options[n].name,
                      own_options[n].takes_value ? required_argument : no_argument, nullptr,
                      first_own_value + static_cast<int>(n)};

  const int value = getopt_long(argc, argv, "", options.data(), nullptr);
  if (value == -1) return {};
  if (value == help_value) return {answer_help(texts), std::nullopt, nullptr};
  if (value == version_value) return {answer_version(texts), std::nullopt, nullptr};
  if (value >= first_own_value)
    return {std::nullopt, static_cast<std::size_t>(value - first_own_value), optarg};
  // '?': getopt_long has told what it did not take.
  return {end_usage_error(texts), std::nullopt, nullptr};
}

std::optional<int> take_operands(int argc, char** argv, const program_texts& texts,
                                 std::span<char*>& operands, std::size_t most_operands) {
  // getopt_long has moved the operands behind the options, from optind on.
  const auto count = static_cast<std::size_t>(argc - optind);
  if (count > most_operands) {
    std::fprintf(stderr, common_messages::extra_operand, texts.name,
                 argv[static_cast<std::size_t>(optind) + most_operands]);
    return end_usage_error(texts);
  }
  operands = std::span<char*>(argv + optind, count);
  return std::nullopt;
}

std::optional<int> answer_options(int argc, char** argv, const program_texts& texts) {
  std::span<char*> operands;
  return read_command_line(
      argc, argv, texts, {}, [](std::size_t) { return std::optional<int>(); }, operands, 0);
}

int end_usage_error(const program_texts& texts) {
  std::fprintf(stderr, common_messages::try_help, texts.name);
  return exit_status::usage_error;
}

std::optional<long> whole_number(const char* value, long low, long high) {
  // strtol would take leading blanks and a plus sign.
  const char first_digit = value[0] == '-' ? value[1] : value[0];
  if (first_digit < '0' || first_digit > '9') return {};
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(value, &end, 10);
  if (*end != '\0' || errno != 0 || number < low || number > high) return {};
  return number;
}
