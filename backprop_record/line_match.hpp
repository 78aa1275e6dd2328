// One line of a record matched against the printf formats that backprop writes it with,
// split by the reports' own parser (common/print_format.hpp): the formats' text must be
// there byte for byte, "%d" and "%ld" are integers and "%W.Pf" a number exactly as
// printf gives it (padded to W, P decimals). Line ends in a format belong to the line
// structure and are skipped.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "backprop/shape.hpp"

// The most numbers on one line of a record: a trace line's outputs, a line of a middle
// neurode's weights on the letter grid, or an output neurode's weights.
inline constexpr int most_numbers_on_a_line = std::max({output_count, line_length, middle_count});

enum class match {
  yes,  // the whole line is what the formats write
  no,   // it is not
  cut,  // the line is the file's last, without a line end, and is the start of one
};

class line_match {
 public:
  // may_be_cut: the line is the last of the file and has no line end.
  line_match(std::string_view line, bool may_be_cut) : rest_(line), may_be_cut_(may_be_cut) {}

  // The next part of the line is what format writes, times times in a row.
  line_match& follow(const char* format, int times = 1);
  // Whether the line matched, up to its end.
  [[nodiscard]] match result() const;

  // The integers and the numbers read, in the order of the line.
  [[nodiscard]] std::int64_t integer(int n) const { return integers_[n]; }
  [[nodiscard]] double number(int n) const { return numbers_[n]; }

 private:
  // The text of a format, but for its line ends.
  void text(std::string_view part);
  void literal(char c);
  void integer();
  void fixed(int width, int precision);
  // Ends the match: cut when the line ran out where more could follow, no otherwise.
  void ran_out_or_failed(bool ran_out);

  std::string_view rest_;
  bool may_be_cut_;
  match state_ = match::yes;
  std::int64_t integers_[2] = {};
  int integer_count_ = 0;
  double numbers_[most_numbers_on_a_line] = {};
  int number_count_ = 0;
};
