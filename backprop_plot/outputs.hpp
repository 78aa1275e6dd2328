// What backprop-plot makes of a record: the two pictures as PNG or SVG files, both drawn
// on the terminal, or the two tables. The weights are skipped when the record has none.
#pragma once

#include <cstdint>

#include "backprop_plot/state.hpp"

// 0 when everything asked for was made, else -1 after the failure was told.
std::int16_t make_outputs(const plot_state& state);
