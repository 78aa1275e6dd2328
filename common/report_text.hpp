// A report assembled in a buffer from the programs' own printf formats and handed to
// stdio whole: one fwrite to each of its streams instead of a printf call per number.
// Each format is split into its text and its conversions when the program is compiled;
// the conversions it knows are those of the reports: %d and %ld (PRId64), without a
// width, and %W.Pf.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "common/fixed_format.hpp"
#include "common/print_format.hpp"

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
  // a floating-point value for each %W.Pf and an integer for each %d or %ld. format is a
  // constant array, such as a message.
  template <const char* format, typename... Values>
  report_text& add(Values... values) {
    static constexpr auto pieces = split<format, Values...>();
    std::size_t n = 0;
    (add_value(pieces.conversions[n++], values), ...);
    return add_text(pieces.after);
  }

  // Appends what printf(format, value) prints for each of the values in turn: the same
  // as add<format>(value) for each.
  template <const char* format, std::size_t count>
  report_text& add_each(const double (&values)[count]) {
    static constexpr auto pieces = split<format, double>();
    for (const double value : values) {
      add_value(pieces.conversions[0], value);
      add_text(pieces.after);
    }
    return *this;
  }

  // Appends text as it is.
  report_text& add_text(std::string_view text) {
    if (length_ + text.size() > capacity) return add_text_in_pieces(text);
    std::memcpy(text_ + length_, text.data(), text.size());
    length_ += text.size();
    return *this;
  }

  // What has been assembled and not yet written out. With no stream, each time the
  // 4096 bytes of the buffer would overflow, what they hold is dropped: text() keeps only
  // what came after the last overflow, and whole() is false.
  [[nodiscard]] std::string_view text() const { return {text_, length_}; }
  [[nodiscard]] bool whole() const { return whole_; }

  // Writes out what has been assembled (the destructor does it too).
  void write_out();

  // Writes out what has been assembled up to and including its last line end; the
  // unfinished line after it stays.
  void write_out_lines();

 private:
  // format split at its conversions, one for each of the values: a format that the
  // assembler cannot print, or that does not fit the values, does not compile.
  template <const char* format, typename... Values>
  static constexpr auto split() {
    constexpr std::string_view text(format);
    constexpr print_format::pieces pieces = print_format::split(text);
    static_assert(pieces.known, "conversions known: %d, %ld and %W.Pf");
    static_assert(pieces.count == sizeof...(Values), "one value a conversion");
    constexpr std::array<bool, sizeof...(Values)> fixed = {std::is_floating_point_v<Values>...};
    static_assert(print_format::fit(pieces, fixed),
                  "a floating-point value for each %W.Pf, an integer for each %d or %ld");
    return pieces;
  }

  void add_value(const print_format::conversion& c, double value) {
    add_text(c.before);
    make_room(fixed_max_length + 1 + static_cast<std::size_t>(c.width));
    length_ = static_cast<std::size_t>(append_fixed(text_ + length_, value, c.width, c.precision) -
                                       text_);
  }
  template <typename Integer>
  requires std::is_integral_v<Integer>
  void add_value(const print_format::conversion& c, Integer value) {
    add_text(c.before);
    append_integer(static_cast<std::int64_t>(value));
  }
  // Writes out the first count bytes and keeps the rest.
  void write_out_first(std::size_t count);
  void append_integer(std::int64_t value);
  report_text& add_text_in_pieces(std::string_view text);
  // Makes room for size more bytes, writing out what is there when it would not fit.
  void make_room(std::size_t size) {
    if (length_ + size > capacity) write_out();
  }

  static constexpr std::size_t capacity = 4096;
  std::FILE* first_;
  std::FILE* second_;
  char text_[capacity];
  std::size_t length_ = 0;
  bool whole_ = true;
};
