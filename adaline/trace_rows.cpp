// The rows of adaline's trace, read straight from the state.
#include "adaline/trace_rows.hpp"

#include "trace_table/trace_table.hpp"

// Appends 25 rows to the trace, each repeating the step, pattern, response and answer so that it
// can be read alone; without a trace it returns at once, so callers need no test.
void trace_weights(adaline_state& state, std::int16_t p, double response) {
  trace_table& trace = state.trace;
  if (trace.name == nullptr) return;
  for (int row = 0; row < grid_size; ++row)
    for (int column = 0; column < grid_size; ++column) {
      // These eight calls must keep the column order of trace_header.
      trace_integer(trace, state.adjustments);
      trace_integer(trace, p);
      trace_integer(trace, row);
      trace_integer(trace, column);
      trace_real(trace, state.patterns[p][row][column]);
      trace_real(trace, state.weights[row][column]);
      trace_real(trace, response);
      trace_real(trace, state.answers[p]);
      end_trace_row(trace);
    }
  write_out_trace(trace);
}
