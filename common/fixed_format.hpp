// Fixed-point text of a double exactly as printf's "%W.Pf" gives it. It exists for speed:
// printf spent most of backprop's run turning numbers into text.
#pragma once

#include <cstddef>

// The longest text append_fixed writes beyond its width: the largest double with three
// decimals and a sign, 314 bytes, rounded up.
inline constexpr std::size_t fixed_max_length = 320;

// Writes value as std::printf("%*.*f", width, precision, value) would, without the
// terminating NUL, to out, which has room for fixed_max_length + 1 bytes or width + 1
// if that is more; gives the end of the text. Values below 2^53 with precisions 0 to 3
// are formatted here (the exact binary value rounded to nearest, ties to even); others,
// and infinities and NaNs, by snprintf.
char* append_fixed(char* out, double value, int width, int precision);
