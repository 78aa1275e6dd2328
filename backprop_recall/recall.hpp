// The network asked: each letter shown to it as read, and noisy copies of each letter
// with pixels flipped at random. Every answer comes from backprop's own forward pass.
#pragma once

#include <cstdint>

#include "backprop_recall/state.hpp"

// An output read as a bit: 1 from 0.5 up, else 0.
int bit_of(double output);

// The bits of outputs as the code of a character, output neurode 0 the highest bit: 0..255.
int code_of(const double (&outputs)[output_count]);

// Shows each letter as read: response, right, and largest_difference.
void recall_letters(recall_state& state);

// From the seed: trials copies of each letter with flipped of its 35 pixels flipped
// (distinct pixels, each choice equally likely; a pixel on becomes off and one off
// becomes on), shown one by one; the copies read right into copies_right[flipped].
void recall_noisy_copies(recall_state& state, std::int16_t flipped);

// The noise runs asked for: that of --noise, or with --curve one for each number of
// pixels flipped from 0 up to flipped, each from the seed.
void recall_with_noise(recall_state& state);
