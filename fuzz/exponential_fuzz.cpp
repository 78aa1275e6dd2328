// Fuzzes the correctly rounded exponential: an argument of any bits within its range
// gives MPFR's e^x, and so does the exact path on its own.
#include <cmath>
#include <cstring>

#include "exponential/exponential.hpp"
#include "exponential/exponential_paths.hpp"
#include "fuzz/fuzz_support.hpp"
#include "tests/mpfr_exponential.hpp"

// Bytes 0 to 7: the significand and sign; byte 8: the binade, 2^-64 to 2^9, so that every
// binade of the range is met as often as any other.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  std::uint64_t bits = 0;
  std::memcpy(&bits, data, sizeof bits);
  const double significand = 1.0 + static_cast<double>(bits & ((1ULL << 52) - 1)) * 0x1p-52;
  const double x = std::ldexp((bits >> 63) != 0 ? -significand : significand, data[8] % 74 - 64);
  if (!(x > -708.39599609375 && x < 709.7822265625)) return 0;
  const double expected = mpfr_exponential(x);
  MUST_HOLD(correctly_rounded_exp(x) == expected);
  double side_by_side[2] = {};
  const double both[2] = {x, -x};
  exponentials(both, side_by_side, 2);
  MUST_HOLD(side_by_side[0] == expected);
  if (std::fabs(x) >= 0x1p-54) MUST_HOLD(exp_exact(x) == expected);
  return 0;
}
