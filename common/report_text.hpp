// A report assembled in a buffer from the programs' own printf formats and handed to
// stdio whole: one fwrite to each of its streams instead of a printf call per number.
// The conversions it knows are those of the reports: %d and %ld (PRId64), without a
// width, and %W.Pf.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <type_traits>

class report_text {
 public:
  // The text goes to first and, where given, to second, in that order; with neither it
  // stays in memory, for text().
  explicit report_text(std::FILE* first = nullptr, std::FILE* second = nullptr)
      : first_(first), second_(second) {}
  report_text(const report_text&) = delete;
  report_text& operator=(const report_text&) = delete;
  ~report_text() { write_out(); }

  // Appends what std::printf(format, values...) prints: one value a conversion, in order,
  // a floating-point value for each %W.Pf and an integer for each %d or %ld.
  template <typename... Values>
  report_text& add(const char* format, Values... values) {
    ((format = add_with_value(format, values)), ...);
    add_up_to_conversion(format);
    return *this;
  }

  // Appends what printf(format, value) prints for each of the values in turn: the same
  // as add(format, value) for each, with the format read once.
  template <std::size_t count>
  report_text& add_each(const char* format, const double (&values)[count]) {
    add_each(format, values, count);
    return *this;
  }

  // Appends text as it is.
  report_text& add_text(std::string_view text);

  // What has been assembled and not yet written out. With no stream, text beyond the
  // 4096 bytes of the buffer is dropped, and whole() is false.
  [[nodiscard]] std::string_view text() const { return {text_, length_}; }
  [[nodiscard]] bool whole() const { return whole_; }

  // Writes out what has been assembled (the destructor does it too).
  void write_out();

 private:
  // The text of format up to its next conversion, or to its end; gives where it stopped.
  const char* add_up_to_conversion(const char* format);
  // Copies format up to its next conversion, appends value as it converts it, and gives
  // the rest of format after the conversion.
  template <typename Value>
  const char* add_with_value(const char* format, Value value) {
    const char* conversion = add_up_to_conversion(format);
    if constexpr (std::is_floating_point_v<Value>)
      return add_number(conversion, static_cast<double>(value));
    else
      return add_integer(conversion, static_cast<std::int64_t>(value));
  }
  const char* add_number(const char* conversion, double value);
  // value as "%W.Pf" with the width and precision given.
  void append_number(double value, int width, int precision);
  void add_each(const char* format, const double* values, std::size_t count);
  const char* add_integer(const char* conversion, std::int64_t value);
  // Makes room for size more bytes, writing out what is there when it would not fit.
  void make_room(std::size_t size);

  static constexpr std::size_t capacity = 4096;
  std::FILE* first_;
  std::FILE* second_;
  char text_[capacity];
  std::size_t length_ = 0;
  bool whole_ = true;
};
