// The reader of the file "pattern": "7,10" and then ten words, one per row of the grid
// from the top, whose 0s and 1s fill the row's seven cells from the left.
#pragma once

#include <cstdint>
#include <string_view>

#include "outstar/state.hpp"

// Reads "pattern" into desired_pattern: 0 on success; -1 after printing what failed
// (nothing for a row with too few cells). Cells are written as they are found, so a
// failed read keeps what it had filled.
std::int16_t read_pattern_file(outstar_state& state);

// Fills row's seven cells from the 0s and 1s among the word's first 80 characters,
// skipping any other character: 0, or -1 when fewer than seven are found.
std::int16_t read_pattern_row(outstar_state& state, std::string_view word, std::int16_t row);
