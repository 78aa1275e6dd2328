// The exponential: the overflow report, and e^x correctly rounded by two paths that
// prove their rounding or else the exact path (exact_exponential.cpp). Every operation
// below is one IEEE double operation rounded to nearest, in the order written (the
// build keeps -ffp-contract=off: no fused multiply-add), so the paths' bits, and the
// decisions to leave them, are the same on every machine.
#include "exponential/exponential.hpp"

#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "common/arithmetic_clones.hpp"
#include "common/bit_copy.hpp"
#include "exponential/exponential_paths.hpp"
#include "exponential/exponential_table.hpp"
#include "exponential/messages.hpp"

// Every operation must round to double, here and in the arithmetic of every program: x87
// arithmetic keeps excess precision (FLT_EVAL_METHOD 2), which would give other runs.
#if FLT_EVAL_METHOD != 0
#error "double arithmetic with excess precision (x87) gives other runs; build with -mfpmath=sse"
#endif

namespace et = exponential_table;
namespace em = exponential_messages;

// GCC and clang warn that a function taking or giving four doubles by value passes them
// otherwise with AVX than without. Every such function here is internal to this file and
// always inlined, so that no vector crosses a call between the x86-64-v3 copy of the
// training arithmetic and the plain one, even unoptimised.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace {

// From here up e^x is reported as too large; from here down it is taken as 0.
constexpr double overflow_bound = 709.7822265625;
constexpr double underflow_bound = -708.39599609375;
// Adding and subtracting 1.5 * 2^52 rounds a double below 2^51 to the nearest integer;
// 1.5 * 2^17 rounds one below 2^16 to the nearest multiple of 2^-35.
constexpr double round_to_integer = 0x1.8p52;
constexpr double round_to_2_35 = 0x1.8p17;
// 1/k! for k = 2 to 5, rounded.
constexpr double c2 = 0.5;
constexpr double c3 = 0x1.5555555555555p-3;
constexpr double c4 = 0x1.5555555555555p-5;
constexpr double c5 = 0x1.1111111111111p-7;

// Four arguments side by side: each lane is exactly the double arithmetic of one
// argument, and with it the same bits, whether the processor works on 4, 2 or 1 at once.
using four_doubles = double __attribute__((vector_size(32)));
using four_words = std::uint64_t __attribute__((vector_size(32)));

// The bits of a double, or of four, as unsigned words.
template <typename Real>
struct words_of {
  using type = std::uint64_t;
};
template <>
struct words_of<four_doubles> {
  using type = four_words;
};
template <typename Real>
using words = typename words_of<Real>::type;

// x = n ln2/512 + r, n = 512 k + j, so e^x = 2^k 2^(j/512) e^r with |r| <= ln2/1024
// (1 + 2^-40) < 2^-10.52, and e^r = 1 + r + q.
// - n is the integer nearest x 512/ln2 as rounded; any n near it keeps that bound. It
//   is kept as the word n mod 2^64, from the bits of 1.5 2^52 + n.
// - r_hi = x - n step_hi is exact: n step_hi is exact (|n| <= 2^19, step_hi of 33 bits);
//   when n != 0, |x| > 2^-11, so both it and x are multiples of 2^-63, and |r_hi| <
//   2^-10 takes fewer than 53 bits of such multiples. r_lo = -(n step_lo) rounded: with
//   the table's error of step_lo, r_hi + r_lo is within 2^-76 of x - n ln2/512.
// - r = fl(r_hi + r_lo), within 2^-64 of r_hi + r_lo (|r| < 2^-10).
// - q = r^2/2 + ... + r^5/120 in double, in Estrin's order for a short chain of
//   dependent operations: truncation < 2^-72.6, evaluation error < 2^-73, the use of r
//   for r_hi + r_lo < 2^-74; |q| < 2^-22.
template <typename Real>
struct reduction {
  words<Real> n;
  Real r_hi;
  Real r_lo;
  Real r;
  Real q;
};

template <typename Real>
[[gnu::always_inline]] inline reduction<Real> reduce(Real x) {
  const Real shifted = x * et::inverse_step + round_to_integer;
  const Real nd = shifted - round_to_integer;
  const Real r_hi = x - nd * et::step_hi;
  const Real r_lo = nd * -et::step_lo;
  const Real r = r_hi + r_lo;
  const Real r_squared = r * r;
  const Real q = r_squared * (c2 + c3 * r) + (r_squared * r_squared) * (c4 + c5 * r);
  const words<Real> n = bit_copy<words<Real>>(shifted) - bit_copy<std::uint64_t>(round_to_integer);
  return {n, r_hi, r_lo, r, q};
}

// 2^(j/512) = hi + lo for each j = n mod 512.
template <typename Real>
struct power_of_two {
  Real hi;
  Real lo;
};

[[gnu::always_inline]] inline power_of_two<double> powers_at(std::uint64_t n) {
  const et::power_of_two& power = et::powers[n & (et::steps - 1)];
  return {power.hi, power.lo};
}

[[gnu::always_inline]] inline power_of_two<four_doubles> powers_at(four_words n) {
  power_of_two<four_doubles> lanes{};
  for (int lane = 0; lane < 4; ++lane) {
    const power_of_two<double> power = powers_at(n[lane]);
    lanes.hi[lane] = power.hi;
    lanes.lo[lane] = power.lo;
  }
  return lanes;
}

// A path's result: whether it tells the rounding (true, or all ones in a lane), e^x if
// it does, and the double-double h + s it came from, e^x 2^-k within the path's error
// bound.
template <typename Real>
struct path_result {
  decltype(Real{} == Real{}) told;
  Real rounded;
  Real h;
  Real s;
};

// e^x from the rounded e^x 2^-k = v: k added to v's exponent, for n - j = 512 k. The
// result is a normal double in this range, so 2^k v is, and the sum of the exponents is
// its own (even for k = 1024, where v < 1).
template <typename Real>
[[gnu::always_inline]] inline Real scaled(Real v, words<Real> n) {
  return bit_copy<Real>(bit_copy<words<Real>>(v) + ((n - (n & (et::steps - 1))) << 43));
}

// The short path: 2^(j/512) = T_hi + T_lo within 2^-79 (T_hi of 26 bits, |T_lo| <=
// 2^-26), T = fl(T_hi + T_lo), and h + s = T_hi + ((T_lo + T r) + T q), its sums in
// that order so that only T q waits for q. Its errors: r rounded 2^-64 times e^x 2^-k <
// 2.01, T 2^-53 times |r + q| < 2^-10.5, the product T r (< 2^-9.5) and the two sums (<
// 2^-9) 2^-63 each, and below 2^-71 the rest: all told 4.73 2^-63 <= exp_short_error
// = e. The test puts -+e into the first sum, whose rounding the bound already counts,
// so e^x 2^-k lies between the two results; if both round to the same double, so does
// it. That fails for about one argument in 2^-52 / (2 e) = 205.
template <typename Real>
[[gnu::always_inline]] inline path_result<Real> short_path(const reduction<Real>& d) {
  const power_of_two<Real> power = powers_at(d.n);
  const Real t = power.hi + power.lo;
  const Real tr = t * d.r;
  const Real tq = t * d.q;
  const Real low = power.hi + (((power.lo - exp_short_error) + tr) + tq);
  const Real high = power.hi + (((power.lo + exp_short_error) + tr) + tq);
  return {low == high, scaled(low, d.n), power.hi, (power.lo + tr) + tq};
}

// The long path, for the arguments the short one cannot tell.
// - r1 = r_hi rounded to a multiple of 2^-35 has at most 26 bits, so T_hi r1 is exact,
//   and h + l = T_hi + T_hi r1 exactly (|T_hi r1| < T_hi); r2 = r_hi - r1 is exact too.
// - s = l + T_lo + T_hi r2 + T_lo r + (T_hi + T_lo) q (r2 taking in r_lo): each sum
//   and product of terms below 2^-20 adds at most 2^-73 (T_hi < 2), fl(T_hi + T_lo)
//   for T_hi + T_lo at most 2^-75.
// All told |h + s - e^x 2^-k| < 2^-70 < exp_long_error = e. The test widens s by e, with
// l -+ e exact and two more roundings of at most 2^-73 each, so e^x 2^-k lies between
// the two sums. That fails where e^x 2^-k is within about e of a midpoint of two
// doubles: for about one argument in 2^52 / (2 e) = 16,000, or one in exp_short_error / e
// = 80 of those the short path cannot tell (measured: 1 in 81).
inline path_result<double> long_path(const reduction<double>& d) {
  const double r1 = (d.r_hi + round_to_2_35) - round_to_2_35;
  const double r2 = (d.r_hi - r1) + d.r_lo;
  const power_of_two<double> power = powers_at(d.n);
  const double a = power.hi * r1;
  const double h = power.hi + a;
  const double l = (power.hi - h) + a;
  // The terms that do not wait for q first, q's own last.
  const double early = power.lo + (power.hi * r2 + power.lo * d.r);
  const double late = (power.hi + power.lo) * d.q;
  const double low = h + ((early + (l - exp_long_error)) + late);
  const double high = h + ((early + (l + exp_long_error)) + late);
  const double s = (early + l) + late;
  return {low == high, scaled(low, d.n), h, s};
}

bool give(const path_result<double>& path, double& result, double& h, double& s) {
  result = path.rounded;
  h = path.h;
  s = path.s;
  return path.told;
}

}  // namespace

bool exp_short_path(double x, double& result, double& h, double& s) {
  return give(short_path(reduce(x)), result, h, s);
}

bool exp_long_path(double x, double& result, double& h, double& s) {
  return give(long_path(reduce(x)), result, h, s);
}

double correctly_rounded_exp(double x) {
  const reduction<double> d = reduce(x);
  const path_result<double> first = short_path(d);
  if (first.told) return first.rounded;
  const path_result<double> second = long_path(d);
  if (second.told) return second.rounded;
  // Below 2^-54 in size, e^x is nearer 1 than either neighbour of 1; the two paths tell
  // most of these, and the exact path takes only larger ones.
  if (std::fabs(x) < 0x1p-54) return 1.0;
  return exp_exact(x);
}

namespace {

// exponential() without its report.
double unreported_exponential(double x) {
  if (x >= overflow_bound) return DBL_MAX;
  // Not a number (which the programs never give) is passed on.
  if (!(x > underflow_bound)) return x != x ? x : 0.0;
  return correctly_rounded_exp(x);
}

// overflows: where each overflow is counted instead of reported, or null.
NEURODES_ARITHMETIC_BODY void exponentials_body(const double* x, double* e, int count,
                                                std::int64_t* overflows) {
  // Four at a time, with no branch; those outside the range (their arithmetic done on 0
  // instead) and those the short path cannot tell are taken one by one, in order, so
  // that the reports come in the order of the arguments. Each block of four is read
  // before any of its results is written: e may be x itself.
  for (int i = 0; i < count; i += 4) {
    four_doubles lanes{};
    for (int lane = 0; lane < 4 && i + lane < count; ++lane) lanes[lane] = x[i + lane];
    const auto inside = bit_copy<four_words>((lanes > underflow_bound) & (lanes < overflow_bound));
    const path_result<four_doubles> first =
        short_path(reduce(bit_copy<four_doubles>(bit_copy<four_words>(lanes) & inside)));
    const four_words told = bit_copy<four_words>(first.told) & inside;
    for (int lane = 0; lane < 4 && i + lane < count; ++lane) {
      if (told[lane] != 0)
        e[i + lane] = first.rounded[lane];
      else if (overflows == nullptr)
        e[i + lane] = exponential(lanes[lane]);
      else {
        if (lanes[lane] >= overflow_bound) ++*overflows;
        e[i + lane] = unreported_exponential(lanes[lane]);
      }
    }
  }
}

}  // namespace

void exponentials(const double* x, double* e, int count) {
  assert(e == x || e + count <= x || x + count <= e);
  fastest_copy<exponentials_body>(x, e, count, nullptr);
}

void exponentials(const double* x, double* e, int count, std::int64_t& overflows) {
  assert(e == x || e + count <= x || x + count <= e);
  fastest_copy<exponentials_body>(x, e, count, &overflows);
}

double exponential(double x) {
  if (x >= overflow_bound) std::fprintf(stderr, em::math_error, em::function_name, em::overflow);
  return unreported_exponential(x);
}
