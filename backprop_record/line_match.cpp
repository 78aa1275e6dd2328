// The line matcher. A number is taken only in the form printf gives it: the padding
// that makes it W wide, a minus sign where there is one, one leading digit "0" at most,
// and exactly P decimals, so "0.5", "00.500" and " 1.5e3" are not numbers of a record;
// an integer has no leading 0, and 0 no sign ("007" and "-0" are not).
#include "backprop_record/line_match.hpp"

#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "common/print_format.hpp"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The longest number in printf's fixed form with at most 3 decimals that a finite double
// gives: a sign, 309 digits, the point and 3 decimals.
constexpr std::size_t longest_fixed = 314;

// The double nearest to a number in fixed form of at most longest_fixed characters, as
// strtod rounds it (C++ libraries without a from_chars for doubles have strtod).
double fixed_value(std::string_view text) {
  char terminated[longest_fixed + 1];
  std::memcpy(terminated, text.data(), text.size());
  terminated[text.size()] = '\0';
  return std::strtod(terminated, nullptr);
}

}  // namespace

line_match& line_match::follow(const char* format, int times) {
  const print_format::pieces pieces = print_format::split(format);
  for (int t = 0; t < times && state_ == match::yes; ++t) {
    for (std::size_t n = 0; n < pieces.count && state_ == match::yes; ++n) {
      const print_format::conversion& c = pieces.conversions[n];
      text(c.before);
      if (state_ != match::yes) break;
      if (c.fixed)
        fixed(c.width, c.precision);
      else
        integer();
    }
    text(pieces.after);
  }
  return *this;
}

match line_match::result() const {
  if (state_ == match::yes && !rest_.empty()) return match::no;
  return state_;
}

void line_match::ran_out_or_failed(bool ran_out) {
  state_ = ran_out && may_be_cut_ ? match::cut : match::no;
}

void line_match::text(std::string_view part) {
  for (const char c : part)
    if (c != '\n' && state_ == match::yes) literal(c);
}

void line_match::literal(char c) {
  if (rest_.empty() || rest_.front() != c) {
    ran_out_or_failed(rest_.empty());
    return;
  }
  rest_.remove_prefix(1);
}

void line_match::integer() {
  std::size_t length = rest_.starts_with('-') ? 1 : 0;
  const std::size_t first_digit = length;
  while (length < rest_.size() && is_digit(rest_[length])) ++length;
  if (length == first_digit || integer_count_ == std::ssize(integers_)) {
    ran_out_or_failed(length == rest_.size());
    return;
  }
  // printf writes no leading 0 and no "-0".
  if (rest_[first_digit] == '0' && (length - first_digit > 1 || first_digit == 1)) {
    state_ = match::no;
    return;
  }
  const auto [end, error] =
      std::from_chars(rest_.data(), rest_.data() + length, integers_[integer_count_++]);
  if (error != std::errc{}) {
    state_ = match::no;
    return;
  }
  rest_.remove_prefix(length);
  // At the end of a line cut short, more digits may have followed.
  if (rest_.empty() && may_be_cut_) state_ = match::cut;
}

void line_match::fixed(int width, int precision) {
  std::size_t padding = 0;
  while (padding < rest_.size() && rest_[padding] == ' ') ++padding;
  std::size_t end = padding;
  if (end < rest_.size() && rest_[end] == '-') ++end;
  const std::size_t first_digit = end;
  while (end < rest_.size() && is_digit(rest_[end])) ++end;
  const std::size_t digits = end - first_digit;
  bool whole = digits > 0 && (digits == 1 || rest_[first_digit] != '0') && end < rest_.size() &&
               rest_[end] == '.';
  if (whole) {
    const std::size_t decimals_start = ++end;
    while (end < rest_.size() && is_digit(rest_[end])) ++end;
    whole = end - decimals_start == static_cast<std::size_t>(precision);
  }
  const std::size_t length = end - padding;
  const std::size_t wanted_padding =
      length < static_cast<std::size_t>(width) ? static_cast<std::size_t>(width) - length : 0;
  if (!whole || padding != wanted_padding || number_count_ == std::ssize(numbers_) ||
      length > longest_fixed) {
    // Where the line ends inside the number, its digits may have been cut off.
    ran_out_or_failed(!whole && end == rest_.size());
    return;
  }
  numbers_[number_count_++] = fixed_value(rest_.substr(padding, length));
  rest_.remove_prefix(end);
}
