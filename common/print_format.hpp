// The printf formats of the programs' reports, split into their text and their
// conversions: %d and %ld (PRId64) without a width, and %W.Pf. The report assembler
// splits its formats when the program is compiled; backprop-plot's line matcher splits
// backprop's formats as it reads a record. One parser for both, so the two cannot differ.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace print_format {

// One conversion of a format and the text before it.
struct conversion {
  std::string_view before;
  bool fixed;  // %W.Pf; otherwise an integer, %d or %ld
  int width;
  int precision;
};

// The most conversions a format may have.
inline constexpr std::size_t most_conversions = 4;

// A format split at its count conversions, and the text after the last.
struct pieces {
  std::array<conversion, most_conversions> conversions;
  std::size_t count;
  std::string_view after;
  bool known;  // at most most_conversions, each one of those above
};

// format split at its conversions. Plain loops over the characters: string_view's
// searches are no constant expressions under GCC's UndefinedBehaviorSanitizer.
constexpr pieces split(std::string_view format) {
  pieces split{};
  split.known = true;
  std::size_t at = 0;
  for (;;) {
    std::size_t percent = at;
    while (percent < format.size() && format[percent] != '%') ++percent;
    if (percent == format.size()) break;
    if (split.count == most_conversions) {
      split.known = false;
      break;
    }
    conversion& c = split.conversions[split.count++];
    c.before = format.substr(at, percent - at);
    at = percent + 1;
    c.width = 0;
    c.precision = 6;
    while (at < format.size() && format[at] >= '0' && format[at] <= '9')
      c.width = c.width * 10 + (format[at++] - '0');
    const bool has_precision = at < format.size() && format[at] == '.';
    if (has_precision) {
      c.precision = 0;
      while (++at < format.size() && format[at] >= '0' && format[at] <= '9')
        c.precision = c.precision * 10 + (format[at] - '0');
    }
    while (at < format.size() && format[at] == 'l') ++at;
    const char letter = at < format.size() ? format[at++] : '\0';
    c.fixed = letter == 'f';
    if (!c.fixed && (letter != 'd' || c.width != 0 || has_precision)) split.known = false;
  }
  split.after = format.substr(at);
  return split;
}

// Whether the format has a conversion for each value, %W.Pf just where fixed says so.
template <std::size_t count>
constexpr bool fit(const pieces& split, const std::array<bool, count>& fixed) {
  if (split.count != count) return false;
  for (std::size_t n = 0; n < count; ++n)
    if (split.conversions[n].fixed != fixed[n]) return false;
  return true;
}

}  // namespace print_format
