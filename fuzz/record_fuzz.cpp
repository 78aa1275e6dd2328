// Fuzzes the reader of backprop records with files of any bytes: it always ends in one of
// its outcomes, keeps its table within bounds and in order, and a record it calls whole
// has its weights and, for a training set of some patterns, its final responses.
#include <cmath>

#include "backprop_record/record.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  enter_scratch_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static backprop_record record;
  write_file("backprop.out", data, size);
  std::FILE* file = std::fopen("backprop.out", "rb");
  if (file == nullptr) std::abort();
  read_record(file, record);
  std::fclose(file);

  MUST_HOLD(record.end != record_end::read_failed);
  MUST_HOLD((record.end == record_end::empty) == (size == 0));
  MUST_HOLD(record.pattern_count >= 0 && record.pattern_count <= max_patterns);
  MUST_HOLD(record.line >= 0);
  if (record.end == record_end::not_a_record) MUST_HOLD(record.expected != nullptr);
  if (record.end == record_end::complete || record.end == record_end::inside_final)
    MUST_HOLD(record.weights_posted);
  // Every number within what backprop writes: a net input of any letter stays finite.
  if (record.weights_posted) {
    for (const auto& neurode : record.mid_weights)
      for (const double weight : neurode) MUST_HOLD(std::fabs(weight) <= 1e306);
    for (const auto& neurode : record.out_weights)
      for (const double weight : neurode) MUST_HOLD(std::fabs(weight) <= 1e306);
  }
  for (int p = 0; p < record.pattern_count; ++p)
    for (const double desired : record.desired_output[p])
      MUST_HOLD(desired == std::trunc(desired) && desired >= -32768 && desired <= 32767);
  if (record.end == record_end::complete)
    MUST_HOLD(record.responses_posted == (record.pattern_count > 0));
  // Responses only after whole weights, one for each pattern of a set that has some.
  if (record.responses_posted) {
    MUST_HOLD(record.weights_posted && record.pattern_count > 0);
    for (int p = 0; p < record.pattern_count; ++p)
      for (const double output : record.final_output[p]) MUST_HOLD(output >= 0.0 && output <= 1.0);
  }

  // The passes kept: at most the bound and the last, in order, the first and the last
  // among them, every error finite and not negative.
  MUST_HOLD(record.passes.size() <= kept_passes + 1);
  MUST_HOLD(record.passes.empty() == (record.pass_count == 0));
  for (std::size_t n = 0; n < record.passes.size(); ++n) {
    const pass_row& row = record.passes[n];
    MUST_HOLD(row.pass == (n + 1 < record.passes.size()
                               ? static_cast<std::int64_t>(n) * record.stride + 1
                               : record.pass_count));
    MUST_HOLD(n == 0 || row.iteration > record.passes[n - 1].iteration ||
              record.pattern_count == 0);
    MUST_HOLD(std::isfinite(row.total) && row.total >= 0.0);
    for (int p = 0; p < record.pattern_count; ++p)
      MUST_HOLD(std::isfinite(row.pattern_error[p]) && row.pattern_error[p] >= 0.0);
  }
  return 0;
}
