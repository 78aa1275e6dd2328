// The letters to show the network: a file in the training-set format of alphabet, read
// by backprop's own reader, inputs clamped into 0.1..0.9 as for training.
#pragma once

#include "backprop_recall/state.hpp"
#include "text/outcome.hpp"

// Reads state.letters_name into the network's training set and state.letters: done, or
// failed with the file's name and what is wrong with it (a file of no letter, or of more
// than 1 MiB, included).
outcome load_letters(recall_state& state);
