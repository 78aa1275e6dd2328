// The final weights and responses as characters for the terminal: a weight a cell of
// its sign and a glyph for its size relative to the layer's largest; a response a row of
// the desired bits and the final outputs.
#pragma once

#include <string>

#include "backprop_record/record.hpp"

// The record's weights must be posted. 78 characters wide.
std::string weight_diagrams(const backprop_record& record);

// The record's responses must be posted. 70 characters wide.
std::string response_rows(const backprop_record& record);
