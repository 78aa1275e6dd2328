// The exact path of the exponential: e^x in unsigned fixed point of 192 fraction bits
// (an integer digit and six fraction digits of 32 bits, every operation on them one of
// 64 bits, so that 32-bit machines build it as they are), then rounded once to the
// nearest double.
//
// x = K ln2 + r with 0 <= r < ln2, e^r = (e^(r/1024))^1024, e^(r/1024) from 18 terms of
// its series. Each operation truncates by at most 2^-192 and the ten squarings multiply
// the relative error by 1024, so the result is within 2^-175 of e^x. The hardest cases
// of the exponential in binary64, found by exhaustive search (Lefevre and Muller), need
// about 113 bits to round, and no e^x but e^0 is a midpoint of two doubles: with 175
// bits the rounding below is that of e^x itself.
#include <cstddef>
#include <cstdint>

#include "common/bit_copy.hpp"
#include "exponential/exponential_paths.hpp"
#include "exponential/exponential_table.hpp"

namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;

constexpr int digits = 7;
// value = digit[6] + digit[5] 2^-32 + ... + digit[0] 2^-192.
struct fixed {
  u32 digit[digits];
};

constexpr fixed one = {{0, 0, 0, 0, 0, 0, 1}};

// ln 2 from the table's three 64-bit words, lowest first.
constexpr fixed ln2_digits() {
  fixed value = {};
  for (std::size_t i = 0; i < 3; ++i) {
    value.digit[2 * i] = static_cast<u32>(exponential_table::ln2_fraction[i]);
    value.digit[2 * i + 1] = static_cast<u32>(exponential_table::ln2_fraction[i] >> 32);
  }
  return value;
}
constexpr fixed ln2 = ln2_digits();

// a + b; the carry out of the integer digit is lost (no sum here reaches 2^32).
fixed add(const fixed& a, const fixed& b) {
  fixed sum = {};
  u64 carry = 0;
  for (int i = 0; i < digits; ++i) {
    const u64 place = u64{a.digit[i]} + b.digit[i] + carry;
    sum.digit[i] = static_cast<u32>(place);
    carry = place >> 32;
  }
  return sum;
}

// a - b, and whether it went below 0 (the result is then a - b + 2^32).
fixed subtract(const fixed& a, const fixed& b, bool& below_zero) {
  fixed difference = {};
  u64 borrow = 0;
  for (int i = 0; i < digits; ++i) {
    const u64 place = u64{a.digit[i]} - b.digit[i] - borrow;
    difference.digit[i] = static_cast<u32>(place);
    borrow = place >> 32 != 0 ? 1 : 0;
  }
  below_zero = borrow != 0;
  return difference;
}

// a b, truncated to 192 fraction bits; a b < 2^32. Each place is at most
// (2^32 - 1)^2 + 2 (2^32 - 1) = 2^64 - 1.
fixed multiply(const fixed& a, const fixed& b) {
  u32 product[2 * digits] = {};
  for (int i = 0; i < digits; ++i) {
    u64 carry = 0;
    for (int j = 0; j < digits; ++j) {
      const u64 place = u64{a.digit[i]} * b.digit[j] + product[i + j] + carry;
      product[i + j] = static_cast<u32>(place);
      carry = place >> 32;
    }
    product[i + digits] = static_cast<u32>(carry);
  }
  fixed truncated = {};
  for (int i = 0; i < digits; ++i) truncated.digit[i] = product[i + digits - 1];
  return truncated;
}

fixed multiply_small(const fixed& a, u32 m) {
  fixed product = {};
  u64 carry = 0;
  for (int i = 0; i < digits; ++i) {
    const u64 place = u64{a.digit[i]} * m + carry;
    product.digit[i] = static_cast<u32>(place);
    carry = place >> 32;
  }
  return product;
}

// a / d, truncated.
fixed divide_small(const fixed& a, u32 d) {
  fixed quotient = {};
  u64 remainder = 0;
  for (int i = digits - 1; i >= 0; --i) {
    const u64 place = (remainder << 32) | a.digit[i];
    quotient.digit[i] = static_cast<u32>(place / d);
    remainder = place % d;
  }
  return quotient;
}

u64 digit_at(const fixed& a, int i) { return i < digits ? a.digit[i] : 0; }

// The bits of a from bit first (0 the lowest of digit 0) up, 64 of them.
u64 bits_from(const fixed& a, int first) {
  const int at = first / 32;
  const int offset = first % 32;
  const u64 low = digit_at(a, at) | (digit_at(a, at + 1) << 32);
  return offset == 0 ? low : (low >> offset) | (digit_at(a, at + 2) << (64 - offset));
}

// Whether any bit of a below bit end is set.
bool any_bit_below(const fixed& a, int end) {
  for (int i = 0; i < digits && 32 * i < end; ++i) {
    const int below = end - 32 * i;
    const u32 mask = below >= 32 ? ~u32{0} : (u32{1} << below) - 1;
    if ((a.digit[i] & mask) != 0) return true;
  }
  return false;
}

// |x| = m 2^(E - 1075) exactly, from its bits (E the biased exponent), as fixed point:
// 2^-54 <= |x| < 2^10, so the lowest of the 53 bits of m is bit E - 883 >= 86, and the
// highest below bit 202.
fixed from_double(double x) {
  const u64 bits = bit_copy<u64>(x);
  const u64 m = (bits & ((u64{1} << 52) - 1)) | (u64{1} << 52);
  const int lowest = static_cast<int>((bits >> 52) & 0x7ff) - 883;
  const int at = lowest / 32;
  const int offset = lowest % 32;
  fixed value = {};
  value.digit[at] = static_cast<u32>(m << offset);
  value.digit[at + 1] = static_cast<u32>(m >> (32 - offset));
  if (offset != 0) value.digit[at + 2] = static_cast<u32>(m >> (64 - offset));
  return value;
}

}  // namespace

double exp_exact(double x) {
  // K = floor(x / ln2), then r = x - K ln2 in [0, ln2); K as rounded may be one too
  // large, which the borrow shows. |K| <= 1024.
  const double quotient = x * 0x1.71547652b82fep0;
  int K = static_cast<int>(quotient);
  if (static_cast<double>(K) > quotient) --K;
  const fixed size = from_double(x);
  bool below_zero = false;
  fixed r = {};
  if (x >= 0) {
    r = subtract(size, multiply_small(ln2, static_cast<u32>(K)), below_zero);
  } else {
    r = subtract(multiply_small(ln2, static_cast<u32>(-K)), size, below_zero);
  }
  if (below_zero) {
    --K;
    r = add(r, ln2);
  }

  // e^(r/1024) = 1 + r'(1 + r'/2 (1 + r'/3 (...))), r' = r/1024 < 2^-10.5: the first
  // term left out, r'^19/19!, is below 2^-250.
  const fixed reduced = divide_small(r, 1024);
  fixed e = one;
  for (u32 k = 18; k >= 1; --k) e = add(one, divide_small(multiply(e, reduced), k));
  for (int n = 0; n < 10; ++n) e = multiply(e, e);

  // e^r in [1, 2 + 2^-20): its 53 leading bits, rounded to nearest, ties to even.
  const int lead = e.digit[digits - 1] >= 2 ? 1 : 0;  // the position of the leading bit above 1
  const int low_bit = 192 + lead - 52;                // the lowest of the 53
  u64 mantissa = bits_from(e, low_bit) & ((u64{1} << 53) - 1);
  const bool half = ((bits_from(e, low_bit - 1) & 1) != 0);
  if (half && (any_bit_below(e, low_bit - 1) || (mantissa & 1) != 0)) ++mantissa;
  int exponent = K + lead;
  if (mantissa >> 53 != 0) {
    mantissa >>= 1;
    ++exponent;
  }
  // A normal double in this range: -1022 <= exponent <= 1023.
  const u64 bits = (static_cast<u64>(exponent + 1023) << 52) | (mantissa & ((u64{1} << 52) - 1));
  return bit_copy<double>(bits);
}
