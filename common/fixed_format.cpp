// The fixed-point formatter. A double below 2^53 is m / 2^s with an integer m < 2^53 and
// s >= 0, so its value times 10^P (P <= 3) is m * 10^P / 2^s with m * 10^P < 2^63: an
// exact 64-bit quotient and remainder, and the remainder against half of 2^s rounds the
// quotient to nearest with ties to even, as printf rounds.
#include "common/fixed_format.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/bit_copy.hpp"

namespace {

constexpr std::uint64_t powers_of_ten[] = {1, 10, 100, 1000};

// "000" to "999", three characters each: the decimals of a number in one copy.
constexpr auto three_digits = [] {
  std::array<char, 3000> digits{};
  for (std::size_t n = 0; n < 1000; ++n) {
    digits[3 * n] = static_cast<char>('0' + n / 100);
    digits[3 * n + 1] = static_cast<char>('0' + n / 10 % 10);
    digits[3 * n + 2] = static_cast<char>('0' + n % 10);
  }
  return digits;
}();

// Writes units / 10^P with its P decimals, padded to width. P is a constant, so every
// division is a multiplication. The text is built from its end in a buffer of its own,
// behind 24 blanks, and copied out with its padding in one move of a fixed 24 bytes (the
// caller's room allows it), of which only its own length counts.
template <int P>
char* write_units(char* out, std::uint64_t units, bool negative, int width) {
  constexpr std::uint64_t scale = powers_of_ten[P];
  std::uint64_t whole = units / scale;
  std::uint64_t fraction = units % scale;
  char text[48];
  std::memset(text, ' ', 24);  // the padding, for widths up to 24
  char* const end = text + 24;
  char* start = end;
  if constexpr (P == 3) {
    start -= 3;
    std::memcpy(start, &three_digits[3 * static_cast<std::size_t>(fraction)], 3);
  } else {
    for (int d = 0; d < P; ++d, fraction /= 10) *--start = static_cast<char>('0' + fraction % 10);
  }
  if constexpr (P > 0) *--start = '.';
  do {
    *--start = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (negative) *--start = '-';
  auto length = static_cast<int>(end - start);
  if (width > 24) {
    for (int pad = length; pad < width; ++pad) *out++ = ' ';
  } else if (length < width) {
    length = width;
  }
  std::memcpy(out, end - length, 24);
  return out + length;
}

}  // namespace

char* append_fixed(char* out, double value, int width, int precision) {
  const auto bits = bit_copy<std::uint64_t>(value);
  const int biased_exponent = static_cast<int>((bits >> 52) & 0x7ff);
  // Exponent 1075 is 2^52 up to 2^53; beyond are larger numbers, infinities and NaNs.
  if (biased_exponent > 1075 || precision < 0 || precision > 3 || width < 0 ||
      width > static_cast<int>(fixed_max_length)) {
    const int length = std::snprintf(out, fixed_max_length + 1 + static_cast<std::size_t>(width),
                                     "%*.*f", width, precision, value);
    return out + (length > 0 ? length : 0);
  }
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int s = 1074;  // a subnormal: m / 2^1074
  if (biased_exponent != 0) {
    m |= std::uint64_t{1} << 52;
    s = 1075 - biased_exponent;
  }
  const std::uint64_t scaled = m * powers_of_ten[precision];
  std::uint64_t units = 0;  // the value in units of the last decimal, rounded
  // With s >= 64, scaled < 2^63 is below half of 2^s: the value rounds to 0.
  if (s < 64) {
    units = scaled >> s;
    if (s > 0) {
      const std::uint64_t rest = scaled & ((std::uint64_t{1} << s) - 1);
      const std::uint64_t half = std::uint64_t{1} << (s - 1);
      // Without a branch: the remainder is as good as random, and so would the branch be.
      units += static_cast<std::uint64_t>(rest > half) |
               (static_cast<std::uint64_t>(rest == half) & units);
    }
  }

  const bool negative = (bits >> 63) != 0;  // printf shows the sign of -0.0 too
  switch (precision) {
    case 0: return write_units<0>(out, units, negative, width);
    case 1: return write_units<1>(out, units, negative, width);
    case 2: return write_units<2>(out, units, negative, width);
    default: return write_units<3>(out, units, negative, width);
  }
}
