// The report assembler. A number takes at most fixed_max_length bytes beyond its width,
// so a report of ordinary numbers is written whole; one of enormous numbers is written in
// as many pieces as it needs, each whole up to a conversion.
#include "common/report_text.hpp"

#include <charconv>
#include <cstring>

#include "common/fixed_format.hpp"

namespace {

// The width and precision of a conversion "%W.Pf" or "%ld"; gives the conversion letter's
// place.
const char* read_conversion(const char* conversion, int& width, int& precision) {
  const char* c = conversion + 1;  // past the '%'
  width = 0;
  precision = 6;
  while (*c >= '0' && *c <= '9') width = width * 10 + (*c++ - '0');
  if (*c == '.') {
    precision = 0;
    while (*++c >= '0' && *c <= '9') precision = precision * 10 + (*c - '0');
  }
  while (*c == 'l') ++c;
  return c;
}

}  // namespace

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

void report_text::make_room(std::size_t size) {
  if (length_ + size > capacity) write_out();
}

report_text& report_text::add_text(std::string_view text) {
  if (length_ + text.size() <= capacity) {
    std::memcpy(text_ + length_, text.data(), text.size());
    length_ += text.size();
    return *this;
  }
  for (const char c : text) {
    if (length_ == capacity) write_out();
    text_[length_++] = c;
  }
  return *this;
}

const char* report_text::add_up_to_conversion(const char* format) {
  const char* end = format;
  while (*end != '%' && *end != '\0') ++end;
  add_text({format, static_cast<std::size_t>(end - format)});
  return end;
}

void report_text::append_number(double value, int width, int precision) {
  make_room(fixed_max_length + 1 + static_cast<std::size_t>(width));
  length_ =
      static_cast<std::size_t>(append_fixed(text_ + length_, value, width, precision) - text_);
}

const char* report_text::add_number(const char* conversion, double value) {
  int width = 0;
  int precision = 0;
  const char* letter = read_conversion(conversion, width, precision);
  append_number(value, width, precision);
  return letter + 1;
}

void report_text::add_each(const char* format, const double* values, std::size_t count) {
  const char* conversion = format;
  while (*conversion != '%') ++conversion;
  int width = 0;
  int precision = 0;
  const std::string_view before(format, static_cast<std::size_t>(conversion - format));
  const std::string_view after(read_conversion(conversion, width, precision) + 1);
  for (std::size_t n = 0; n < count; ++n) {
    add_text(before);
    append_number(values[n], width, precision);
    add_text(after);
  }
}

const char* report_text::add_integer(const char* conversion, std::int64_t value) {
  int width = 0;
  int precision = 0;
  const char* letter = read_conversion(conversion, width, precision);
  make_room(32);
  length_ =
      static_cast<std::size_t>(std::to_chars(text_ + length_, text_ + capacity, value).ptr - text_);
  return letter + 1;
}
