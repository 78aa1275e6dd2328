// A double as the shortest decimal text that reads back as the same double, laid out as
// std::to_chars(first, last, value) lays it out: in fixed or in scientific notation,
// whichever is shorter (fixed on a tie), "-0" for negative zero. std::to_chars itself
// lives in the C++ library's binary, which the programs do not load.
#pragma once

#include <cstddef>

// The longest text append_exact writes: a sign, 17 digits, a point and "e-308" fit in 24.
inline constexpr std::size_t exact_max_length = 32;

// Writes value to out, which has room for exact_max_length bytes, without a NUL; gives
// the end of the text.
char* append_exact(char* out, double value);
