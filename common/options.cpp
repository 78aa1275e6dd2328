// The command-line options. Arguments are taken in order and the first decides; a
// lone "-" is an operand, like any word that does not start with "-".
#include "common/options.hpp"

#include <cstdio>
#include <cstring>

#include "common/console.hpp"
#include "common/exit_status.hpp"
#include "common/messages.hpp"

namespace {

// The answer is written out: a failed write is told as every program tells it.
int written(int status) { return flush_standard_output() == 0 ? status : exit_status::failure; }

}  // namespace

std::optional<int> answer_help_or_version(const char* argument, const program_texts& texts) {
  if (std::strcmp(argument, "--help") == 0) {
    std::printf(common_messages::usage, texts.name, texts.synopsis);
    std::fputs(texts.help, stdout);
    std::printf(common_messages::help_end, texts.name);
    return written(exit_status::success);
  }
  if (std::strcmp(argument, "--version") == 0) {
    std::printf(common_messages::version, texts.name, NEURODES_VERSION);
    return written(exit_status::success);
  }
  return std::nullopt;
}

int report_usage_error(const char* argument, const program_texts& texts) {
  std::fprintf(stderr,
               is_option(argument) ? common_messages::unrecognized_option
                                   : common_messages::unexpected_argument,
               texts.name, argument);
  return end_usage_error(texts);
}

int end_usage_error(const program_texts& texts) {
  std::fprintf(stderr, common_messages::try_help, texts.name);
  return exit_status::usage_error;
}

std::optional<int> answer_options(int argc, char** argv, const program_texts& texts) {
  if (argc < 2) return std::nullopt;
  if (const auto status = answer_help_or_version(argv[1], texts)) return status;
  return report_usage_error(argv[1], texts);
}
