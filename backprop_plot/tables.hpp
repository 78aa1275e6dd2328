// The record's tables as tab-separated text with a header line: the error of every pass,
// the final weights and the final responses. They are the files of --data and the data
// gnuplot draws.
#pragma once

#include <string>

#include "backprop_record/record.hpp"

// "pass", "iteration", "total", "pattern 0" ... : one row a pass kept, the numbers as
// the record gives them.
std::string error_table(const backprop_record& record);

// "layer", "neurode", "input", "line", "column", "weight", "side", "grey": one row a
// weight, the middle layer's first (input = line * 5 + column of the letter grid), then
// the output layer's (input = middle neurode; line = output neurode, column = middle
// neurode); side and grey those of its square in the Hinton diagrams (hinton_side,
// weight_grey). The record's weights must be posted.
std::string weight_table(const backprop_record& record);

// "pattern", "output", "desired", "final", "label", "desired grey", "final grey", "label
// grey": one row an output neurode of a pattern, in order; label is the final output as
// the picture writes it on its square, the greys those of the two squares and of the
// label (response_grey, response_label_grey). The record's responses must be posted.
std::string response_table(const backprop_record& record);

// "part", "number", "text": what the pictures of the record draw as text, each formatted
// as drawn, a row a line of it, the shape of the network and the pictures' decisions
// (picture_scales.hpp), so that another drawing of the tables (the web page's) needs no
// text, constant or rule of its own. The parts, in order:
// "lines", "columns", "middle neurodes" and "output neurodes" of the shape (number
// only); "end" (text "complete", "error in learning" or "cut short"); the error curve's
// "error title", "error xlabel", "error ylabel", "pass total", "pattern" (number p, its
// legend name) and "bound" (number the bound's error, its legend); the curves' "total
// colour", "pattern colour" (number p) and "bound colour"; the files "error table" and
// "error picture" (text its name as a table and as an SVG picture), "error width" and
// "error height" (number, in pixels), "iteration end", "iteration tick" (a row a tick,
// number its iteration, text its label), "pass points" (number 1 where the passes are
// drawn as points too, else 0), "logarithmic error" (1 or 0), "error low", "error high",
// "error tick" (number its error, text its label), on a logarithmic axis "error minor
// tick" (number), "total line width", "pattern line width", "bound line width" and
// "point radius" (number, in pixels), "legend columns" and "legend rows" (number: the
// legend's entries, in the order of the lines drawn, fill its columns downwards); once
// the weights are read, "weights title", "middle layer" (number the layer's largest
// size, the label of its scale), "middle neurode" (number i, its panel's title), "middle
// xlabel", "middle ylabel", "output layer" (number its largest size, its panel's title in
// three rows), "output xlabel", "output ylabel", "weights table",
// "weights picture", "weights width", "weights height"; once the responses are read,
// "responses title", "desired heading", "final heading", "responses xlabel", "responses
// table", "responses picture", "responses width", "responses height". The record must
// hold a pass.
std::string text_table(const backprop_record& record);
