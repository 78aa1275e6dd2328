// The report assembler. A number takes at most fixed_max_length bytes beyond its width,
// so a report of ordinary numbers is written whole; one of enormous numbers is written in
// as many pieces as it needs, each whole up to a conversion.
#include "common/report_text.hpp"

#include <charconv>
#include <cstring>
#include <string_view>

void report_text::write_out() { write_out_first(length_); }

void report_text::write_out_lines() {
  const std::size_t last_line_end = text().rfind('\n');
  if (last_line_end != std::string_view::npos) write_out_first(last_line_end + 1);
}

void report_text::write_out_first(std::size_t count) {
  if (count == 0) return;
  if (first_ == nullptr) {
    whole_ = false;
  } else {
    std::fwrite(text_, 1, count, first_);
    if (second_ != nullptr) std::fwrite(text_, 1, count, second_);
  }
  length_ -= count;
  std::memmove(text_, text_ + count, length_);
}

report_text& report_text::add_text_in_pieces(std::string_view text) {
  for (const char c : text) {
    if (length_ == capacity) write_out();
    text_[length_++] = c;
  }
  return *this;
}

void report_text::append_integer(std::int64_t value) {
  make_room(32);
  length_ =
      static_cast<std::size_t>(std::to_chars(text_ + length_, text_ + capacity, value).ptr - text_);
}
