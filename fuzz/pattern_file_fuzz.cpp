// Fuzzes the reader of "pattern" with files of any bytes: it writes only 0s and 1s into
// the grid's cells and nothing else of the state, and returns 0 or -1.
#include "fuzz/fuzz_support.hpp"
#include "outstar/pattern_file.hpp"

namespace {

// Every field set to a value the reader never writes.
outstar_state sentinel() {
  outstar_state state{};
  state.A = 1.5;
  state.T = -2.5;
  state.t0 = 77;
  state.F = 3.5;
  state.G = -4.5;
  for (auto& column : state.desired_pattern)
    for (std::int16_t& cell : column) cell = 7;
  for (auto& column : state.weights)
    for (double& weight : column) weight = 0.125;
  for (auto& column : state.activity)
    for (double& activity : column) activity = -0.375;
  state.firing_history = 0xA5A5;
  state.current_time = 1234;
  state.random.state = 0xDEADBEEF;
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  enter_scratch_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const outstar_state before = sentinel();
  static outstar_state state;
  state = before;
  write_file("pattern", data, size);
  const std::int16_t status = read_pattern_file(state);
  MUST_HOLD(status == 0 || status == -1);

  int cells_written = 0;
  for (const auto& column : state.desired_pattern)
    for (const std::int16_t cell : column) {
      MUST_HOLD(cell == 0 || cell == 1 || cell == 7);
      if (cell != 7) ++cells_written;
    }
  if (status == 0) MUST_HOLD(cells_written == grid_columns * grid_rows);

  // Nothing outside the grid's cells has changed.
  MUST_HOLD(state.A == before.A && state.T == before.T && state.t0 == before.t0);
  MUST_HOLD(state.F == before.F && state.G == before.G);
  for (int column = 0; column < grid_columns; ++column)
    for (int row = 0; row < grid_rows; ++row) {
      MUST_HOLD(state.weights[column][row] == before.weights[column][row]);
      MUST_HOLD(state.activity[column][row] == before.activity[column][row]);
    }
  MUST_HOLD(state.firing_history == before.firing_history);
  MUST_HOLD(state.current_time == before.current_time);
  MUST_HOLD(state.random.state == before.random.state);
  return 0;
}
