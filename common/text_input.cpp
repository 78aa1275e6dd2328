// Formatted reading of a text stream with one character of look-ahead: take the longest
// prefix that can form the value, push the look-ahead back, fail explicitly.
#include "common/text_input.hpp"

#include <climits>
#include <cstdlib>

namespace {

// The next character, or EOF at the end of input and, for good, after a read error: the
// C library would try the read again, and a value split by the error would be read as
// two.
int next_char(std::FILE* in) { return std::ferror(in) != 0 ? EOF : std::getc(in); }

bool is_digit(int c) { return c >= '0' && c <= '9'; }

// The blanks of the C locale that "%d", "%f" and "%s" skip.
bool is_blank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Returns the first character that is not a blank, or EOF.
int skip_blanks(std::FILE* in) {
  int c = next_char(in);
  while (is_blank(c)) c = next_char(in);
  return c;
}

void push_back(int c, std::FILE* in) {
  if (c != EOF) std::ungetc(c, in);
}

// Significant digits kept of a typed real. Any single-precision value, halfway cases
// included, is decided by fewer; the digits beyond only tell whether they are all 0.
constexpr int kept_digits = 200;

// Decimal exponents beyond this give 0 or an infinity in single precision, whatever the
// digits: the rebuilt number's exponent is cut to it.
constexpr long long exponent_limit = 100000;

// A written exponent saturates here, far beyond any count of digits a reading can meet
// (it would take years to type), so the sum with that count is still beyond the limit.
constexpr long long written_limit = LLONG_MAX / 4;

}  // namespace

std::int16_t scan_int(std::FILE* in, std::int16_t& value) {
  int c = skip_blanks(in);
  if (c == EOF) return -1;
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = next_char(in);
  }
  if (!is_digit(c)) {
    push_back(c, in);
    return 0;
  }
  std::uint32_t magnitude = 0;  // wraps modulo 2^32
  while (is_digit(c)) {
    magnitude = magnitude * 10u + static_cast<std::uint32_t>(c - '0');
    c = next_char(in);
  }
  push_back(c, in);
  if (negative) magnitude = 0u - magnitude;
  value = static_cast<std::int16_t>(magnitude);
  return 1;
}

std::int16_t scan_ints(std::FILE* in, std::int16_t* values, std::int16_t count) {
  for (std::int16_t stored = 0; stored < count; ++stored) {
    const std::int16_t result = scan_int(in, values[stored]);
    if (result != 1) return stored == 0 ? result : stored;
  }
  return count;
}

std::int16_t scan_real(std::FILE* in, double& value) {
  int c = skip_blanks(in);
  if (c == EOF) return -1;

  // The number is rebuilt as "-0.DDDDe<exponent>": D the significant digits, with a
  // final 1 standing for any non-zero digits beyond those kept.
  char text[kept_digits + 40];
  int length = 0;
  if (c == '+' || c == '-') {
    if (c == '-') text[length++] = '-';
    c = next_char(in);
  }
  text[length++] = '0';
  text[length++] = '.';
  int digits = 0;
  bool dropped_non_zero = false;
  long long exponent = 0;  // where the point stands after the first significant digit
  bool any_digit = false;
  auto take_digit = [&](bool before_point) {
    any_digit = true;
    if (digits == 0 && c == '0') {
      if (!before_point) --exponent;
      return;
    }
    if (digits < kept_digits) {
      text[length++] = static_cast<char>(c);
      ++digits;
    } else if (c != '0') {
      dropped_non_zero = true;
    }
    if (before_point) ++exponent;
  };
  while (is_digit(c)) {
    take_digit(true);
    c = next_char(in);
  }
  if (c == '.') {
    c = next_char(in);
    while (is_digit(c)) {
      take_digit(false);
      c = next_char(in);
    }
  }
  if (!any_digit) {
    push_back(c, in);
    return 0;
  }
  if (c == 'e' || c == 'E') {
    c = next_char(in);
    bool negative_exponent = false;
    if (c == '+' || c == '-') {
      negative_exponent = c == '-';
      c = next_char(in);
    }
    if (!is_digit(c)) {
      push_back(c, in);
      return 0;
    }
    long long written = 0;
    while (is_digit(c)) {
      written = written <= (written_limit - 9) / 10 ? written * 10 + (c - '0') : written_limit;
      c = next_char(in);
    }
    exponent += negative_exponent ? -written : written;
  }
  push_back(c, in);

  if (digits == 0) {
    text[length++] = '0';
    exponent = 0;
  }
  if (dropped_non_zero) text[length++] = '1';
  if (exponent > exponent_limit) exponent = exponent_limit;
  if (exponent < -exponent_limit) exponent = -exponent_limit;
  std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), "e%lld", exponent);
  value = static_cast<double>(std::strtof(text, nullptr));
  return 1;
}

std::int16_t scan_char(std::FILE* in, char& c) {
  const int next = next_char(in);
  if (next == EOF) return -1;
  c = static_cast<char>(next);
  return 1;
}

std::int16_t scan_word(std::FILE* in, char* word, std::size_t capacity, std::size_t& length) {
  int c = skip_blanks(in);
  if (c == EOF) return -1;
  length = 0;
  while (c != EOF && !is_blank(c)) {
    if (length < capacity) word[length++] = static_cast<char>(c);
    c = next_char(in);
  }
  push_back(c, in);
  return 1;
}

void skip_line(std::FILE* in) {
  int c = next_char(in);
  while (c != '\n' && c != EOF) c = next_char(in);
}
