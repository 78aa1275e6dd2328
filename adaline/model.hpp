// The adaline model: seeding, the built-in patterns, the response to a pattern and the
// weight adjustment that moves the response towards the pattern's answer.
// A pattern number p is 0 or 1.
#pragma once

#include <cstdint>

#include "adaline/state.hpp"

// Seed prompt and seed, then the 25 initial weights, row by row.
void seed_weights(adaline_state& state);

// Both patterns and their divisors, into the state; nothing printed.
void build_patterns(adaline_state& state);

// The set-up of the run, all of it: opens "kelscript", builds both patterns, prints the
// sample output and waits for one character (the pause "Return to continue..."): 0, or
// -1 at once when "kelscript" is refused (script_file.hpp).
std::int16_t set_up_patterns(adaline_state& state);

void set_answers(adaline_state& state);

// The 25 weights as five rows, beginning and ending with a line end.
void show_weights(const adaline_state& state);

// +1.0 when the weighted sum of pattern p is 0.0 or more, otherwise -1.0.
double compute_response(const adaline_state& state, std::int16_t p);

// Moves the weights under pattern p's cells towards its answer; no change when the
// response already equals the answer.
void adjust_weights(adaline_state& state, std::int16_t p, double response);
