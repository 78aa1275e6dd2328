// The names of a record's patterns, and of any letters of the same kind: the number, and
// the character that the desired outputs spell as the bits of its code (output neurode 0
// the highest bit), as the sample alphabet's letters do.
#pragma once

#include <string>

#include "backprop_record/record.hpp"

// The code, 0 to 255, that the desired outputs spell as bits, or -1 when an output is
// neither 0 nor 1.
int spelled_code(const double (&desired)[output_count]);

// The character of printable ASCII (32 to 126) that the desired outputs spell, or 0 when
// an output is neither 0 nor 1 or the code is not printable.
char spelled_character(const double (&desired)[output_count]);

// "pattern 0 (A)", or "pattern 0" when the desired outputs of pattern p spell nothing.
std::string pattern_name(int p, const double (&desired)[output_count]);
inline std::string pattern_name(const backprop_record& record, int p) {
  return pattern_name(p, record.desired_output[p]);
}
