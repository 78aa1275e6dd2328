// The exponential: the overflow report, and e^x correctly rounded by a fast path that
// proves its rounding or else the exact path (exact_exponential.cpp). Every operation
// below is one IEEE double operation rounded to nearest, in the order written (the
// build keeps -ffp-contract=off: no fused multiply-add), so the fast path's bits, and
// the decision to leave it, are the same on every machine.
#include "common/exponential.hpp"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/exponential_paths.hpp"
#include "common/exponential_table.hpp"
#include "common/messages.hpp"

namespace et = exponential_table;

namespace {

// Adding and subtracting 1.5 * 2^52 rounds a double below 2^51 to the nearest integer;
// 1.5 * 2^17 rounds one below 2^16 to the nearest multiple of 2^-35.
constexpr double round_to_integer = 0x1.8p52;
constexpr double round_to_2_35 = 0x1.8p17;
// 1/k! for k = 2 to 5, rounded.
constexpr double c2 = 0.5;
constexpr double c3 = 0x1.5555555555555p-3;
constexpr double c4 = 0x1.5555555555555p-5;
constexpr double c5 = 0x1.1111111111111p-7;

// 2^k for -1022 <= k <= 1023, from its bits.
double power_of_two(int k) {
  const std::uint64_t bits = static_cast<std::uint64_t>(k + 1023) << 52;
  double result = 0.0;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}

// The fast path's result: whether it tells the rounding, the rounded e^x if it does, and
// the double-double h + s it came from.
struct fast_result {
  bool told;
  double rounded;
  double h;
  double s;
};

// The fast path. x = n ln2/512 + r, n = 512 k + j, so e^x = 2^k 2^(j/512) e^r with
// |r| <= ln2/1024 (1 + 2^-40) < 2^-10.52.
// - n is the integer nearest x 512/ln2 as rounded; any n near it keeps that bound.
// - r_hi = x - n step_hi is exact: n step_hi is exact (|n| <= 2^19, step_hi of 33 bits);
//   when n != 0, |x| > 2^-11, so both it and x are multiples of 2^-63, and |r_hi| <
//   2^-10 takes fewer than 53 bits of such multiples. r_lo = -(n step_lo) rounded: with
//   the table's error of step_lo, r_hi + r_lo is within 2^-76 of x - n ln2/512.
// - q = r^2/2 + ... + r^5/120 in double from r = fl(r_hi + r_lo) (|r - r_hi - r_lo| <=
//   2^-63.5), in Estrin's order for a short chain of dependent operations: truncation
//   < 2^-72.6, evaluation error < 2^-73, the use of r for r_hi + r_lo < 2^-74;
//   |q| < 2^-22.
// - 2^(j/512) = T_hi + T_lo within 2^-79, T_hi of 26 bits. r1 = r_hi rounded to a
//   multiple of 2^-35 has at most 26 bits, so T_hi r1 is exact, and h + l = T_hi + T_hi
//   r1 exactly (|T_hi r1| < T_hi); r2 = r_hi - r1 is exact too.
// - s = l + T_lo + T_hi r2 + T_lo r + (T_hi + T_lo) q (r2 taking in r_lo): each sum
//   and product of terms below 2^-20 adds at most 2^-73 (T_hi < 2), fl(T_hi + T_lo)
//   for T_hi + T_lo at most 2^-75.
// All told |h + s - e^x 2^-k| < 2^-70 < exp_fast_error = e. The test widens s by e, with
// l -+ e exact and two more roundings of at most 2^-73 each, so e^x 2^-k lies between
// the two sums; if both round to the same double, e^x 2^-k rounds to it too. That fails
// for about one argument in 2^67 / 2^53 / 2 = 8000.
inline fast_result fast_path(double x) {
  const double t = x * et::inverse_step;
  const double nd = (t + round_to_integer) - round_to_integer;
  const int n = static_cast<int>(nd);
  const double r_hi = x - nd * et::step_hi;
  const double r_lo = nd * -et::step_lo;
  const double r = r_hi + r_lo;
  const double r_squared = r * r;
  const double q = r_squared * ((c2 + c3 * r) + r_squared * (c4 + c5 * r));
  const double r1 = (r_hi + round_to_2_35) - round_to_2_35;
  const double r2 = (r_hi - r1) + r_lo;
  const et::power_of_two& power = et::powers[n & (et::steps - 1)];
  const double a = power.hi * r1;
  const double h = power.hi + a;
  const double l = (power.hi - h) + a;
  // The terms that do not wait for q first, q's own last.
  const double early = power.lo + (power.hi * r2 + power.lo * r);
  const double late = (power.hi + power.lo) * q;
  const double low = h + ((early + (l - exp_fast_error)) + late);
  const double high = h + ((early + (l + exp_fast_error)) + late);
  const double s = (early + l) + late;
  if (low != high) return {false, 0.0, h, s};
  // 2^k low is a normal double in this range, so the scaling is exact; only for k = 1024
  // (x above 709.782) is 2^k itself too large, and low is scaled in two steps.
  const int k = n >> 9;
  return {true, k > 1023 ? (low * 2.0) * power_of_two(1023) : low * power_of_two(k), h, s};
}

}  // namespace

bool exp_fast_path(double x, double& result, double& h, double& s) {
  const fast_result fast = fast_path(x);
  result = fast.rounded;
  h = fast.h;
  s = fast.s;
  return fast.told;
}

double correctly_rounded_exp(double x) {
  const fast_result fast = fast_path(x);
  if (fast.told) return fast.rounded;
  // Below 2^-54 in size, e^x is nearer 1 than either neighbour of 1; the fast path
  // tells most of these, and the exact path takes only larger ones.
  if (std::fabs(x) < 0x1p-54) return 1.0;
  return exp_exact(x);
}

double exponential(double x) {
  if (x >= 709.7822265625) {
    std::fprintf(stderr, common_messages::math_error, "exp", "OVERFLOW");
    return DBL_MAX;
  }
  // Not a number (which the programs never give) is passed on.
  if (!(x > -708.39599609375)) return x != x ? x : 0.0;
  return correctly_rounded_exp(x);
}
