// Fuzzes what backprop-recall and backprop-plot make of a record of any bytes: the
// reader, then, once its weights are whole, the forward pass of three letters and a
// noise run through them, the report, and the character diagrams and the tables. Every
// answer must be an output in 0..1, and no text a number that is not finite.
#include <cmath>
#include <cstring>
#include <string>

#include "backprop_plot/character_diagrams.hpp"
#include "backprop_plot/tables.hpp"
#include "backprop_recall/display.hpp"
#include "backprop_recall/recall.hpp"
#include "backprop_record/record.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

// Whether text shows a number printf gives for an infinity or a NaN.
bool shows_no_infinity(const std::string& text) {
  return text.find("inf") == std::string::npos && text.find("nan") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  enter_scratch_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static recall_state state;
  state = {};
  write_file("backprop.out", data, size);
  std::FILE* file = std::fopen("backprop.out", "rb");
  if (file == nullptr) std::abort();
  read_record(file, state.record);
  std::fclose(file);
  const backprop_record& record = state.record;
  if (record.pass_count > 0) {
    MUST_HOLD(shows_no_infinity(error_table(record)));
    MUST_HOLD(shows_no_infinity(text_table(record)));
  }
  if (!record.weights_posted) return 0;
  MUST_HOLD(shows_no_infinity(weight_diagrams(record)));
  MUST_HOLD(shows_no_infinity(weight_table(record)));
  if (record.responses_posted) {
    MUST_HOLD(shows_no_infinity(response_rows(record)));
    MUST_HOLD(shows_no_infinity(response_table(record)));
  }

  // Three letters: every pixel on, every pixel off, and every other one; wanting the
  // record's first desired outputs, so that they may be taken for its own.
  backprop_state& network = state.network;
  std::memcpy(network.mid_weights, record.mid_weights, sizeof network.mid_weights);
  std::memcpy(network.out_weights, record.out_weights, sizeof network.out_weights);
  network.pattern_count = 3;
  for (int p = 0; p < 3; ++p) {
    for (int j = 0; j < input_count; ++j)
      state.letters[p][j] = p == 0 || (p == 2 && j % 2 == 0) ? 0.9 : 0.1;
    std::memcpy(network.inputs[p], state.letters[p], sizeof network.inputs[p]);
    std::memcpy(network.desired_output[p], record.desired_output[0],
                sizeof network.desired_output[p]);
  }
  state.record_name = "backprop.out";
  state.letters_name = "letters";
  state.trials = 20;
  state.flipped = 3;
  state.seed = static_cast<std::int16_t>(size);
  recall_letters(state);
  recall_noisy_copies(state, state.flipped);
  for (const auto& response : state.response)
    for (const double output : response) MUST_HOLD(output >= 0.0 && output <= 1.0);
  MUST_HOLD(state.exp_overflows >= 0);
  MUST_HOLD(std::isfinite(state.largest_difference) && state.largest_difference <= 1.0);
  // The report, to standard output (/dev/null): its formats take every value shown.
  write_header(state);
  write_letters(state);
  write_noise_runs(state);
  return 0;
}
