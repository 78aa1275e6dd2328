// The command-line reader: the common one, with the program's own options and the
// record's name as its one operand. A number is taken only whole, in decimal.
#include "backprop_recall/options.hpp"

#include <cstdio>
#include <span>

#include "backprop_recall/messages.hpp"
#include "backprop_record/messages.hpp"
#include "common/options.hpp"

namespace rm = recall_messages;

namespace {

constexpr program_texts texts = {rm::name, rm::synopsis, rm::help};

// These values are the positions in options below and the index that take switches on, so both
// lists must keep the same order.
enum option_index { letters, noise, trials, seed, curve, data };
constexpr own_option options[] = {{"letters", true}, {"noise", true}, {"trials", true},
                                  {"seed", true},    "curve",         "data"};

// The format must hold two %s, the program's name and then the rejected value. The result is the
// exit status to hand back.
int usage_error(const char* format, const char* value) {
  std::fprintf(stderr, format, texts.name, value);
  return end_usage_error(texts);
}

}  // namespace

std::optional<int> read_options(int argc, char** argv, recall_state& state) {
  state.record_name = record_messages::default_record;
  state.letters_name = rm::default_letters;
  // Used as it stands when --curve is given without --noise; the curve then runs from 0 to 10
  // pixels.
  state.flipped = 10;
  state.trials = 100;
  state.seed = 1;
  // Kept apart from the values, because --seed=1 equals the default and could not be told from no
  // option.
  bool trials_or_seed = false;
  // An empty result accepts the option; a status ends the reading.
  const auto take = [&](std::size_t index, const char* value) -> std::optional<int> {
    switch (index) {
      case letters: state.letters_name = value; break;
      case noise:
        // The accepted range, 0 to 35, makes the narrowing below lossless. With --curve the number
        // is the curve's last step.
        if (const auto number = whole_number(value, 0, input_count)) {
          state.flipped = static_cast<std::int16_t>(*number);
          state.noise = true;
          break;
        }
        return usage_error(rm::bad_noise, value);
      case trials:
        if (const auto number = whole_number(value, 1, most_trials)) {
          state.trials = static_cast<std::int32_t>(*number);
          trials_or_seed = true;
          break;
        }
        return usage_error(rm::bad_trials, value);
      case seed:
        // Exactly the range of the 16-bit seed, so the cast cannot change the value.
        if (const auto number = whole_number(value, INT16_MIN, INT16_MAX)) {
          state.seed = static_cast<std::int16_t>(*number);
          trials_or_seed = true;
          break;
        }
        return usage_error(rm::bad_seed, value);
      case curve: state.curve = true; break;
      case data: state.data = true; break;
      default: break;
    }
    return std::nullopt;
  };
  std::span<char*> operands;
  if (const auto status = read_command_line(argc, argv, texts, options, take, operands, 1))
    return status;
  // Checked only after the whole line is read, so --seed=5 may come before or after --noise=3.
  if (trials_or_seed && !state.noise && !state.curve) {
    std::fprintf(stderr, rm::trials_without_noise, texts.name);
    return end_usage_error(texts);
  }
  // Without an operand the default name set at the top stays.
  if (!operands.empty()) state.record_name = operands[0];
  return std::nullopt;
}
