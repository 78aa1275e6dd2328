// The pattern names.
#include "backprop_record/pattern_names.hpp"

#include "backprop_record/messages.hpp"
#include "text/formatted.hpp"

int spelled_code(const double (&desired)[output_count]) {
  int code = 0;
  for (const double bit : desired) {
    if (bit != 0.0 && bit != 1.0) return -1;
    // Each step shifts the earlier bits up by one: 0 1 0 0 0 0 0 1 gives 64 + 1 = 65, the letter
    // A.
    code = 2 * code + (bit == 1.0 ? 1 : 0);
  }
  return code;
}

char spelled_character(const double (&desired)[output_count]) {
  const int code = spelled_code(desired);
  // The lower bound also turns away the -1 of spelled_code, so it needs no test of its own.
  return code >= ' ' && code <= '~' ? static_cast<char>(code) : '\0';
}

std::string pattern_name(int p, const double (&desired)[output_count]) {
  const char character = spelled_character(desired);
  if (character != 0) return formatted(record_messages::pattern_with_character, p, character);
  return formatted(record_messages::pattern_alone, p);
}
