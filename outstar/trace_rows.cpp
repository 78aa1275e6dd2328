// The rows of outstar's trace, read straight from the state.
#include "outstar/trace_rows.hpp"

#include "trace_table/trace_table.hpp"

void trace_grid(outstar_state& state, const char* run, std::int16_t source) {
  trace_table& trace = state.trace;
  if (trace.name == nullptr) return;
  for (int row = 0; row < grid_rows; ++row)
    for (int column = 0; column < grid_columns; ++column) {
      trace_integer(trace, state.current_time);
      trace_word(trace, run);
      trace_integer(trace, source);
      trace_integer(trace, row);
      trace_integer(trace, column);
      trace_real(trace, state.activity[column][row]);
      trace_real(trace, state.weights[column][row]);
      trace_integer(trace, state.desired_pattern[column][row]);
      end_trace_row(trace);
    }
}
