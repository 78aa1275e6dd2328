// The final weights as character diagrams for the terminal: a weight a cell of two
// characters, its sign and a glyph for its size relative to the layer's largest.
#pragma once

#include <cstdio>

#include "backprop_plot/record.hpp"

// The record's weights must be posted. 78 characters wide.
void write_character_diagrams(std::FILE* out, const backprop_record& record);
