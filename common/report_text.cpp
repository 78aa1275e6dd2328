// The report assembler. A number takes at most fixed_max_length bytes beyond its width,
// so a report of ordinary numbers is written whole; one of enormous numbers is written in
// as many pieces as it needs, each whole up to a conversion.
#include "common/report_text.hpp"

#include <charconv>

void report_text::write_out() {
  if (length_ == 0) return;
  if (first_ == nullptr) {
    whole_ = false;
    length_ = 0;
    return;
  }
  std::fwrite(text_, 1, length_, first_);
  if (second_ != nullptr) std::fwrite(text_, 1, length_, second_);
  length_ = 0;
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
