// The exact path of the exponential: e^x in unsigned fixed point of 192 fraction bits
// (an integer limb and three fraction limbs of 64 bits, products through 128-bit
// integers), then rounded once to the nearest double.
//
// x = K ln2 + r with 0 <= r < ln2, e^r = (e^(r/1024))^1024, e^(r/1024) from 18 terms of
// its series. Each operation truncates by at most 2^-192 and the ten squarings multiply
// the relative error by 1024, so the result is within 2^-175 of e^x. The hardest cases
// of the exponential in binary64, found by exhaustive search (Lefevre and Muller), need
// about 113 bits to round, and no e^x but e^0 is a midpoint of two doubles: with 175
// bits the rounding below is that of e^x itself.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/exponential_paths.hpp"
#include "common/exponential_table.hpp"

namespace {

using u64 = std::uint64_t;
// __extension__: a 128-bit integer is a GNU extension, which GCC and clang have on every
// 64-bit target and on WebAssembly; __extension__ takes a typedef, not a using.
__extension__ typedef unsigned __int128 u128;  // NOLINT(modernize-use-using)

// value = limb[3] + limb[2] 2^-64 + limb[1] 2^-128 + limb[0] 2^-192.
struct fixed {
  u64 limb[4];
};

constexpr fixed one = {{0, 0, 0, 1}};
constexpr fixed ln2 = {{exponential_table::ln2_fraction[0], exponential_table::ln2_fraction[1],
                        exponential_table::ln2_fraction[2], 0}};

// a + b; the carry out of the integer limb is lost (no sum here reaches 2^64).
fixed add(const fixed& a, const fixed& b) {
  fixed sum = {};
  u64 carry = 0;
  for (int i = 0; i < 4; ++i) {
    const u128 digit = static_cast<u128>(a.limb[i]) + b.limb[i] + carry;
    sum.limb[i] = static_cast<u64>(digit);
    carry = static_cast<u64>(digit >> 64);
  }
  return sum;
}

// a - b, and whether it went below 0 (the result is then a - b + 2^64).
fixed subtract(const fixed& a, const fixed& b, bool& below_zero) {
  fixed difference = {};
  u64 borrow = 0;
  for (int i = 0; i < 4; ++i) {
    const u128 digit = static_cast<u128>(a.limb[i]) - b.limb[i] - borrow;
    difference.limb[i] = static_cast<u64>(digit);
    borrow = static_cast<u64>(digit >> 64) != 0 ? 1 : 0;
  }
  below_zero = borrow != 0;
  return difference;
}

// a b, truncated to 192 fraction bits; a b < 2^64.
fixed multiply(const fixed& a, const fixed& b) {
  u64 product[8] = {};
  for (int i = 0; i < 4; ++i) {
    u64 carry = 0;
    for (int j = 0; j < 4; ++j) {
      const u128 digit = static_cast<u128>(a.limb[i]) * b.limb[j] + product[i + j] + carry;
      product[i + j] = static_cast<u64>(digit);
      carry = static_cast<u64>(digit >> 64);
    }
    product[i + 4] = carry;
  }
  return {{product[3], product[4], product[5], product[6]}};
}

fixed multiply_small(const fixed& a, u64 m) {
  fixed product = {};
  u64 carry = 0;
  for (int i = 0; i < 4; ++i) {
    const u128 digit = static_cast<u128>(a.limb[i]) * m + carry;
    product.limb[i] = static_cast<u64>(digit);
    carry = static_cast<u64>(digit >> 64);
  }
  return product;
}

// a / d, truncated.
fixed divide_small(const fixed& a, u64 d) {
  fixed quotient = {};
  u64 remainder = 0;
  for (int i = 3; i >= 0; --i) {
    const u128 digit = (static_cast<u128>(remainder) << 64) | a.limb[i];
    quotient.limb[i] = static_cast<u64>(digit / d);
    remainder = static_cast<u64>(digit % d);
  }
  return quotient;
}

// The bits of a from bit first (0 the lowest of limb 0) up, 64 of them.
u64 bits_from(const fixed& a, int first) {
  const int limb = first / 64;
  const int offset = first % 64;
  u64 bits = limb < 4 ? a.limb[limb] >> offset : 0;
  if (offset != 0 && limb + 1 < 4) bits |= a.limb[limb + 1] << (64 - offset);
  return bits;
}

// Whether any bit of a below bit end is set.
bool any_bit_below(const fixed& a, int end) {
  for (int i = 0; i < 4; ++i) {
    const int low = 64 * i;
    if (end <= low) break;
    const u64 mask = end - low >= 64 ? ~u64{0} : (u64{1} << (end - low)) - 1;
    if ((a.limb[i] & mask) != 0) return true;
  }
  return false;
}

// |x| = m 2^e exactly, as fixed point: 2^-54 <= |x| < 2^10, so 86 <= e + 192 and the
// 53 bits of m end below bit 203.
fixed from_double(double x) {
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(x), &exponent);
  const u64 m = static_cast<u64>(std::ldexp(fraction, 53));
  const int shift = exponent - 53 + 192;
  fixed value = {};
  const int limb = shift / 64;
  const int offset = shift % 64;
  value.limb[limb] = m << offset;
  if (offset != 0 && limb + 1 < 4) value.limb[limb + 1] = m >> (64 - offset);
  return value;
}

}  // namespace

double exp_exact(double x) {
  // K = floor(x / ln2), then r = x - K ln2 in [0, ln2); K as rounded may be one too
  // large, which the borrow shows.
  int K = static_cast<int>(std::floor(x * 0x1.71547652b82fep0));
  const fixed size = from_double(x);
  bool below_zero = false;
  fixed r = {};
  if (x >= 0) {
    r = subtract(size, multiply_small(ln2, static_cast<u64>(K)), below_zero);
  } else {
    r = subtract(multiply_small(ln2, static_cast<u64>(-K)), size, below_zero);
  }
  if (below_zero) {
    --K;
    r = add(r, ln2);
  }

  // e^(r/1024) = 1 + r'(1 + r'/2 (1 + r'/3 (...))), r' = r/1024 < 2^-10.5: the first
  // term left out, r'^19/19!, is below 2^-250.
  const fixed reduced = divide_small(r, 1024);
  fixed e = one;
  for (u64 k = 18; k >= 1; --k) e = add(one, divide_small(multiply(e, reduced), k));
  for (int n = 0; n < 10; ++n) e = multiply(e, e);

  // e^r in [1, 2 + 2^-20): its 53 leading bits, rounded to nearest, ties to even.
  const int lead = e.limb[3] >= 2 ? 1 : 0;  // the position of the leading bit above 1
  const int low_bit = 192 + lead - 52;      // the lowest of the 53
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
  double result = 0.0;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}
