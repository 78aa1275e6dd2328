// The command-line reader. Options may come before or after the operand.
#include "backprop_plot/options.hpp"

#include <cstdio>
#include <cstring>

#include "backprop_plot/messages.hpp"
#include "common/options.hpp"

namespace {

constexpr program_texts texts = {plot_messages::name, plot_messages::synopsis, plot_messages::help};

// The output an option asks for, or nothing for an argument that is no such option.
std::optional<output_kind> output_option(const char* argument) {
  if (std::strcmp(argument, "--svg") == 0) return output_kind::svg;
  if (std::strcmp(argument, "--terminal") == 0) return output_kind::terminal;
  if (std::strcmp(argument, "--data") == 0) return output_kind::data;
  return std::nullopt;
}

}  // namespace

std::optional<int> read_options(int argc, char** argv, plot_state& state) {
  state.output = output_kind::png;
  state.record_name = plot_messages::default_record;
  bool output_chosen = false;
  bool operand_given = false;
  bool options_ended = false;
  for (int n = 1; n < argc; ++n) {
    const char* argument = argv[n];
    const bool option = !options_ended && is_option(argument);
    if (option && std::strcmp(argument, "--") == 0) {
      options_ended = true;
    } else if (option) {
      if (const auto status = answer_help_or_version(argument, texts)) return status;
      const auto output = output_option(argument);
      if (!output) return report_usage_error(argument, texts);
      if (output_chosen && *output != state.output) {
        std::fprintf(stderr, plot_messages::one_output_only, texts.name);
        return end_usage_error(texts);
      }
      state.output = *output;
      output_chosen = true;
    } else {
      if (operand_given) return report_usage_error(argument, texts);
      state.record_name = argument;
      operand_given = true;
    }
  }
  return std::nullopt;
}
