// The letters to show the network: a file in the training-set format of alphabet, read
// by backprop's own reader, inputs clamped into 0.1..0.9 as for training.
#pragma once

#include <cstdint>

#include "backprop_recall/state.hpp"

// Reads state.letters_name into the network's training set and state.letters: 0, or -1
// after one line on standard error naming the file and what is wrong with it (a file of
// no letter, or of more than 1 MiB, included).
std::int16_t load_letters(recall_state& state);
