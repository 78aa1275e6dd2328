// The adaptation dialogue of adaline: adapting to one pattern with its questions and
// the re-check of the earlier patterns, and the closing report.
#pragma once

#include <cstdint>

#include "adaline/state.hpp"

// Adapts to pattern i (0 or 1), asking before each further adjustment, then re-checks
// every earlier pattern until it is recognised again.
void adapt_to_pattern(adaline_state& state, std::int16_t i);

// The final weights and the table of answers and outputs, whatever the responses are.
void show_final_report(const adaline_state& state);
