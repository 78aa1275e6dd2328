// The report on standard output: what was read, then each letter as the network reads
// it, or the noise runs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "backprop_recall/state.hpp"

// The character of printable ASCII that code is ("A"), else "code 135"; for a code of -1
// (desired outputs not all 0 or 1) "no character". Into text, of size bytes.
void character_text(int code, char* text, std::size_t size);

// The character a pixel of a letter's grid is shown as: on ('#') from an input of 0.5
// up, else off ('.').
char pixel_shown(double input);

// The exponential's overflows, if any: one message on standard error, after what
// standard output holds.
void write_overflows(const recall_state& state);

// The record, the letters and what the weights' 3 decimals make of the answers.
void write_header(const recall_state& state);

// Each letter: its grid, the outputs, the bits, what they read as and the verdict; then
// how many are read right.
void write_letters(const recall_state& state);

// The share of noisy copies read right: per letter and for all of them, or with --curve
// for all of them at each number of pixels flipped.
void write_noise_runs(const recall_state& state);
