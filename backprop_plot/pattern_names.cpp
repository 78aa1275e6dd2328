// The pattern names.
#include "backprop_plot/pattern_names.hpp"

#include "backprop_plot/messages.hpp"
#include "backprop_plot/text.hpp"

char spelled_character(const double (&desired)[output_count]) {
  int code = 0;
  for (const double bit : desired) {
    if (bit != 0.0 && bit != 1.0) return 0;
    // The first output is the highest bit: 0, 1, 0, 0, 0, 0, 0, 1 gives 65, 'A'.
    code = 2 * code + (bit == 1.0 ? 1 : 0);
  }
  // Codes outside the printable ASCII range give 0, which pattern_name takes as no character.
  return code >= ' ' && code <= '~' ? static_cast<char>(code) : '\0';
}

std::string pattern_name(const backprop_record& record, int p) {
  const char character = spelled_character(record.desired_output[p]);
  if (character != 0) return formatted(plot_messages::pattern_with_character, p, character);
  return formatted(plot_messages::pattern_alone, p);
}
