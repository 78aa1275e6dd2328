// The network: seeding of both layers' weights, the squashing function and the forward
// pass that computes the response to one stored pattern.
#pragma once

#include <cstdint>

#include "backprop/state.hpp"

// Seed prompt and seed, then the middle layer's 140 weights and the output layer's 32.
void seed_network(backprop_state& state);

// The logistic function of gain 5: 1 / (e^(-5 s) + 1), 0..1.
double squash(double s);

// Sets mid_output and then actual_output for pattern p (0 <= p < pattern_count).
void forward_pass(backprop_state& state, std::int16_t p);

// The same, with each overflow of the exponential counted in overflows instead of
// reported.
void forward_pass(backprop_state& state, std::int16_t p, std::int64_t& overflows);
