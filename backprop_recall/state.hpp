// The program-wide state of backprop-recall: what it was asked, the record's final
// weights in a backprop network, the letters shown to it and what it answered. One
// instance lives for the whole run.
#pragma once

#include <cstdint>

#include "backprop/state.hpp"
#include "backprop_record/record.hpp"
#include "common/random_source.hpp"

// The most copies of a letter a noise run makes: the longest curve, 36 steps of 10
// letters, takes some 2 seconds here. Written once, as a macro, for the help text too.
#define RECALL_MOST_TRIALS 10000
inline constexpr std::int32_t most_trials = RECALL_MOST_TRIALS;

struct recall_state {
  // The record's file name: "backprop.out", the command's operand, or "-" for standard
  // input.
  const char* record_name;
  // The letters' file name: "alphabet", or that of --letters.
  const char* letters_name;
  // --noise: the pixels flipped in each noisy copy, 0..35; with curve, the most flipped
  // (10 when not given).
  std::int16_t flipped;
  // Whether --noise was given.
  bool noise;
  // --curve: a noise run for each number of pixels flipped from 0 up to flipped.
  bool curve;
  // --data: the tables instead of the report.
  bool data;
  // --trials: the noisy copies of each letter, 1..most_trials (100 when not given).
  std::int32_t trials;
  // --seed: seeds random before each noise run (1 when not given).
  std::int16_t seed;
  // The record as read; its weights, once posted, are copied into network.
  backprop_record record;
  // The network with the record's final weights; its training set holds the letters
  // (inputs clamped into 0.1..0.9, desired outputs as read, pattern_count 1..10), and
  // its inputs[p] whatever copy of letter p is shown.
  backprop_state network;
  // letters[p]: letter p's inputs as read and clamped, which a noisy copy starts from.
  double letters[max_patterns][input_count];
  // response[p][k]: output neurode k's answer to letter p as read.
  double response[max_patterns][output_count];
  // right[p]: whether letter p is read right: every output on the side of 0.5 of its
  // desired output, which is 0 or 1.
  bool right[max_patterns];
  // The largest difference between response and the record's final showing, when the
  // record's showing is whole and the letters are its own: the same desired outputs, in
  // the same order, and responses within what the record's rounding can make of the
  // same pixels; else -1.
  double largest_difference;
  // The exponential's overflows in every forward pass made (a net input of -141.96 or
  // less), told once, after the answers; >= 0.
  std::int64_t exp_overflows;
  // copies_right[K][p]: the noisy copies of letter p with K pixels flipped read right,
  // 0..trials; set for each K of the runs made.
  std::int32_t copies_right[input_count + 1][max_patterns];
  // Picks the pixels to flip; seeded with seed before each noise run.
  random_source random;
};
