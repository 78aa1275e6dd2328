// The tables of --data, tab-separated with a header line, for scripts and for the web
// page; the characters and names as the report gives them.
#pragma once

#include <cstdint>
#include <string>

#include "backprop_recall/state.hpp"
#include "text/outcome.hpp"

// backprop-recall.tsv: "pattern", "wanted", "output 0" ... "output 7", "reads as",
// "right", "pixels", "desired 0" ... "desired 7", "bit 0" ... "bit 7", "grey 0" ... "grey
// 7": a row a letter; the outputs with 3 decimals, right 1 or 0, the pixels as the
// report's grid shows them, line by line in one field, the desired outputs as read, the
// bits the outputs are read as (bit_of) and the greys of their squares (response_grey).
std::string letters_table(const recall_state& state);

// backprop-recall-noise.tsv: "pattern", "flipped", "trials", "right": for each number
// of pixels flipped of the runs made, a row a letter and a row "all".
std::string noise_table(const recall_state& state);

// backprop-recall-texts.tsv: "part", "number", "text": what a drawing of the noise
// table's curve writes, a row each: "curve picture" (the picture's file name), "curve
// title", "curve xlabel", "curve ylabel", "all letters" (number: the pattern field of the
// noise table's rows for all letters; text: its legend) and "letter" (number: the
// pattern; text: its legend), a row a letter.
std::string texts_table(const recall_state& state);

// Writes the tables asked for, whole or not at all, and names them on standard output in
// the order above; failed with the file and why, no file changed.
outcome write_tables(const recall_state& state);
