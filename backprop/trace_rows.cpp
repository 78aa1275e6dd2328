// The rows of backprop's trace, read straight from the state.
#include "backprop/trace_rows.hpp"

#include <cstdint>

#include "backprop/messages.hpp"
#include "trace_table/trace_table.hpp"

// The pass count has already been raised by evaluate_pass, so the first pass is traced as 1. Each
// row holds four fields, the third a pattern index or the total's word; with no patterns only the
// total row appears.
void trace_pass(backprop_state& state, double total) {
  trace_table& trace = state.trace;
  if (trace.name == nullptr) return;
  for (std::int16_t p = 0; p < state.pattern_count; ++p) {
    trace_integer(trace, state.passes);
    trace_integer(trace, state.iteration);
    trace_integer(trace, p);
    trace_real(trace, state.pattern_error[p]);
    end_trace_row(trace);
  }
  trace_integer(trace, state.passes);
  trace_integer(trace, state.iteration);
  trace_word(trace, backprop_messages::trace_total);
  trace_real(trace, total);
  end_trace_row(trace);
}
