// The shortest decimal of a double. Most values of a run lie between 2^-70 and 2^53,
// where the exact value and the bounds of the interval that reads back as it are
// fractions over a power of two that two 64-bit halves hold, scaled by up to 10^21: the
// fewest fractional digits with a whole number inside the bounds give the shortest text.
// Elsewhere the digits are printf's "%.*e", which rounds the exact binary value to
// nearest. Among the texts of n significant digits the nearest one reads back as the
// value if any does, except at a power of two, whose neighbour below is nearer than the
// one above: there the next text up may read back where the nearest, below, does not.
// One of n + 1 digits reads back whenever one of n does, so the fewest digits are found
// by halving the range 1..17 (17 always read back).
#include "trace_table/exact_number.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// The significant digits of a finite, non-zero magnitude and the decimal exponent of the
// first: magnitude = 0.d1 d2 ... dn * 10^(exponent + 1).
struct decimal {
  char digits[20];
  int count;
  int exponent;
};

// The magnitude printed with count significant digits.
decimal rounded(double magnitude, int count) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", count - 1, magnitude);
  decimal d{};
  const char* c = text;
  for (; *c != 'e'; ++c)
    if (*c != '.') d.digits[d.count++] = *c;
  d.exponent = std::atoi(c + 1);
  return d;
}

// The next text of as many digits up: the last digit raised by one, with its carry.
decimal next_up(decimal d) {
  int last = d.count - 1;
  while (last >= 0 && d.digits[last] == '9') d.digits[last--] = '0';
  if (last >= 0) {
    ++d.digits[last];
  } else {
    d.digits[0] = '1';
    ++d.exponent;
  }
  return d;
}

bool reads_back(const decimal& d, double magnitude) {
  char text[40];
  std::memcpy(text, d.digits, static_cast<std::size_t>(d.count));
  std::snprintf(text + d.count, sizeof text - static_cast<std::size_t>(d.count), "e%d",
                d.exponent - d.count + 1);
  return std::strtod(text, nullptr) == magnitude;
}

decimal from_whole(std::uint64_t whole, int fraction_digits) {
  decimal d{};
  d.count = static_cast<int>(std::to_chars(d.digits, d.digits + 20, whole).ptr - d.digits);
  d.exponent = d.count - 1 - fraction_digits;
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

// A numerator of up to 128 bits, as two halves: all that the integer path needs of one,
// on every machine alike (32-bit ones have no wider integer).
struct wide {
  std::uint64_t high;
  std::uint64_t low;
};

wide times_ten(wide w) {
  const std::uint64_t upper = (w.low >> 32) * 10;
  const std::uint64_t lower = (w.low & 0xffffffff) * 10;
  const std::uint64_t carry = (upper + (lower >> 32)) >> 32;
  return {w.high * 10 + carry, w.low * 10};
}

// Below, shift and bit are 2 to 127, so every amount a half is shifted by is 0 to 63
// already; the masks "& 63" only tell the compiler so.

// The bits of w from bit shift up, as a whole number: below 2^64 wherever it is asked.
std::uint64_t whole_part(wide w, int shift) {
  if (shift >= 64) return w.high >> ((shift - 64) & 63);
  return (w.low >> (shift & 63)) | (w.high << ((64 - shift) & 63));
}

bool bit_set(wide w, int bit) {
  return ((bit >= 64 ? w.high >> ((bit - 64) & 63) : w.low >> (bit & 63)) & 1) != 0;
}

// Whether every bit of w below bit is 0.
bool zero_below(wide w, int bit) {
  const std::uint64_t one = 1;
  if (bit >= 64) return w.low == 0 && (w.high & ((one << ((bit - 64) & 63)) - 1)) == 0;
  return (w.low & ((one << (bit & 63)) - 1)) == 0;
}

// The shortest digits by integers alone, where they suffice: v = m * 2^e with e from
// -125 to -1, the bounds (4m - 2 or, at a power of two, 4m - 1, and 4m + 2) over
// 2^(2 - e), scaled by 10^k for k = 0, 1, ... fractional digits. The bounds themselves
// read back as v when m is even (ties go to even). Among the whole numbers inside, the
// nearest to v, ties to the even one.
std::optional<decimal> shortest_by_integers(double magnitude) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) return std::nullopt;  // subnormal: far below the range
  const std::uint64_t m = fraction | (std::uint64_t{1} << 52);
  const int e = biased - 1075;
  if (e < -125 || e >= 0) return std::nullopt;
  const int shift = 2 - e;
  const bool bounds_read_back = (m & 1) == 0;
  wide low = {0, 4 * m - (fraction == 0 && biased > 1 ? 1 : 2)};
  wide middle = {0, 4 * m};
  wide high = {0, 4 * m + 2};
  for (int k = 0; k <= 21; ++k) {
    std::uint64_t first = whole_part(low, shift);
    if (!zero_below(low, shift) || !bounds_read_back) ++first;
    std::uint64_t last = whole_part(high, shift);
    if (zero_below(high, shift) && !bounds_read_back) --last;
    if (first <= last) {
      std::uint64_t nearest = whole_part(middle, shift);
      const bool half_or_more = bit_set(middle, shift - 1);
      const bool exactly_half = half_or_more && zero_below(middle, shift - 1);
      if (half_or_more && (!exactly_half || (nearest & 1) != 0)) ++nearest;
      if (nearest < first) nearest = first;
      if (nearest > last) nearest = last;
      return from_whole(nearest, k);
    }
    low = times_ten(low);
    middle = times_ten(middle);
    high = times_ten(high);
  }
  return std::nullopt;
}

decimal shortest(double magnitude) {
  // A whole number below 2^53 is its own digits, without their trailing zeros.
  if (magnitude < 9007199254740992.0) {
    const auto whole = static_cast<std::uint64_t>(magnitude);
    if (static_cast<double>(whole) == magnitude) return from_whole(whole, 0);
  }
  if (const auto d = shortest_by_integers(magnitude)) return *d;
  // Most values of a run need 16 or 17 digits: those are tried first.
  decimal best = rounded(magnitude, 17);
  int low = 1;
  int high = 16;
  decimal trial = rounded(magnitude, 16);
  if (!reads_back(trial, magnitude)) trial = next_up(trial);
  if (!reads_back(trial, magnitude)) return best;
  best = trial;
  high = 15;
  while (low <= high) {
    const int middle = (low + high) / 2;
    trial = rounded(magnitude, middle);
    if (!reads_back(trial, magnitude)) trial = next_up(trial);
    if (reads_back(trial, magnitude)) {
      best = trial;
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return best;
}

char* append_digits(char* out, const char* digits, int count) {
  std::memcpy(out, digits, static_cast<std::size_t>(count));
  return out + count;
}

char* append_zeros(char* out, int count) {
  for (int n = 0; n < count; ++n) *out++ = '0';
  return out;
}

}  // namespace

char* append_exact(char* out, double value) {
  if (std::signbit(value)) *out++ = '-';
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0) {
    *out++ = '0';
    return out;
  }
  if (!std::isfinite(magnitude)) {
    const char* text = std::isnan(magnitude) ? "nan" : "inf";
    return append_digits(out, text, 3);
  }
  const decimal d = shortest(magnitude);
  const int n = d.count;
  const int x = d.exponent;
  // Both notations' lengths, without the sign: fixed "ddd00", "dd.dd" or "0.00dd";
  // scientific "d.ddde+XX", with at least two exponent digits.
  const int fixed_length = x >= 0 ? (n <= x + 1 ? x + 1 : n + 1) : n + 1 - x;
  const int exponent_digits = x >= 100 || x <= -100 ? 3 : 2;
  const int scientific_length = n + (n > 1 ? 1 : 0) + 2 + exponent_digits;
  if (fixed_length <= scientific_length) {
    if (x < 0) {
      *out++ = '0';
      *out++ = '.';
      out = append_zeros(out, -x - 1);
      return append_digits(out, d.digits, n);
    }
    // A whole number is written with all its digits, exactly, as std::to_chars does:
    // beyond 2^53 the shortest digits followed by zeros could name another number.
    if (n <= x + 1 && magnitude < 9007199254740992.0)
      return append_zeros(append_digits(out, d.digits, n), x + 1 - n);
    if (n <= x + 1) {
      char text[exact_max_length];
      const int length = std::snprintf(text, sizeof text, "%.0f", magnitude);
      return append_digits(out, text, length);
    }
    out = append_digits(out, d.digits, x + 1);
    *out++ = '.';
    return append_digits(out, d.digits + x + 1, n - x - 1);
  }
  *out++ = d.digits[0];
  if (n > 1) {
    *out++ = '.';
    out = append_digits(out, d.digits + 1, n - 1);
  }
  *out++ = 'e';
  *out++ = x < 0 ? '-' : '+';
  const int size = x < 0 ? -x : x;
  if (size < 10) *out++ = '0';
  return std::to_chars(out, out + 4, size).ptr;
}
