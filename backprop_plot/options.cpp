// The command-line reader: the common one, with the three outputs as options of the
// program's own and the record's name as its one operand.
#include "backprop_plot/options.hpp"

#include <cstdio>
#include <iterator>
#include <span>

#include "backprop_plot/messages.hpp"
#include "backprop_record/messages.hpp"
#include "common/options.hpp"

namespace {

constexpr program_texts texts = {plot_messages::name, plot_messages::synopsis, plot_messages::help};

// The output options, and the output each asks for, in the same order.
constexpr own_option output_options[] = {"svg", "terminal", "data"};
constexpr output_kind output_kinds[] = {output_kind::svg, output_kind::terminal, output_kind::data};
static_assert(std::size(output_options) == std::size(output_kinds));

}  // namespace

std::optional<int> read_options(int argc, char** argv, plot_state& state) {
  state.output = output_kind::png;
  state.gnuplot_seconds = 60;
  state.record_name = record_messages::default_record;
  bool output_chosen = false;
  const auto take_output = [&](std::size_t index) -> std::optional<int> {
    const output_kind output = output_kinds[index];
    if (output_chosen && output != state.output) {
      std::fprintf(stderr, plot_messages::one_output_only, texts.name);
      return end_usage_error(texts);
    }
    state.output = output;
    output_chosen = true;
    return std::nullopt;
  };
  std::span<char*> operands;
  if (const auto status =
          read_command_line(argc, argv, texts, output_options, take_output, operands, 1))
    return status;
  if (!operands.empty()) state.record_name = operands[0];
  return std::nullopt;
}
