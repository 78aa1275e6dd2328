// What backprop-plot tells of the parts its record lacks, beyond the reading: a record
// without a whole pass, and where a record cut short ends.
#include "backprop_plot/missing_parts.hpp"

#include <cstdio>

#include "backprop_plot/messages.hpp"
#include "backprop_record/record_file.hpp"
#include "text/formatted.hpp"

namespace pm = plot_messages;

outcome whole_pass_read(const plot_state& state) {
  if (state.record.pass_count > 0) return outcome::done();
  return outcome::failed(
      formatted(pm::no_whole_pass, shown_name(state.record_name), state.record.line));
}

void report_missing_parts(const plot_state& state) {
  const backprop_record& record = state.record;
  const char* name = shown_name(state.record_name);
  const char* verb = state.output == output_kind::data ? pm::wrote : pm::drew;
  const std::int64_t passes = record.pass_count;
  switch (record.end) {
    case record_end::inside_pass:
      std::fprintf(stderr, pm::ends_inside_pass, pm::name, name, passes + 1, record.line, verb,
                   passes);
      break;
    case record_end::after_pass:
      std::fprintf(stderr, pm::ends_after_pass, pm::name, name, passes, record.line, verb, passes);
      break;
    case record_end::inside_weights:
      std::fprintf(stderr, pm::ends_inside_weights, pm::name, name, record.line, verb, passes);
      break;
    case record_end::inside_final:
      std::fprintf(stderr, pm::ends_inside_final, pm::name, name, record.line, verb, passes);
      break;
    default:
      // A whole record lacks a picture only when it holds no pattern, and is told only
      // where that removed one.
      if (state.removed.empty()) return;
      std::fprintf(stderr, pm::holds_no_pattern, pm::name, name);
      break;
  }
  const std::vector<std::string>& removed = state.removed;
  if (removed.size() == 1) std::fprintf(stderr, pm::removed_one, removed[0].c_str());
  if (removed.size() == 2)
    std::fprintf(stderr, pm::removed_two, removed[0].c_str(), removed[1].c_str());
  std::fputs(pm::report_end, stderr);
}
