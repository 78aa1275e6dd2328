// What the web page's live pictures of a run draw beside the numbers of the run's trace
// (outstar's grid and mean activities, adaline's input, weights and answer, backprop's
// error curve): their texts, scales, shapes and colours, from the programs' own
// constants where they have them, as one table that the page reads and keeps no copy of.
#pragma once

#include <string>

// "key", "number", "text": a row a setting, the key unique; number (a decimal, or
// empty) and text (words, a colour as SVG and the canvas name it, or empty) as the key's
// comment in picture_table.cpp says. A text may hold {name} fields, which the page fills
// with the values its comment names. No field holds a tab or a line end.
std::string picture_table();
