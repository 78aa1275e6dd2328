// The exponential's results on a stream of arguments, for a build for another machine:
// each argument and what exp_exact and correctly_rounded_exp give for it, three raw
// doubles a line, to standard output. exponential_mpfr_check, beside it in tests/tools/,
// compares them with GNU MPFR on this machine (tests/same_bytes.py runs the pair).
//
//   exponential_dump COUNT
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/bit_copy.hpp"
#include "exponential/exponential.hpp"
#include "exponential/exponential_paths.hpp"

namespace {

// SplitMix64: the same stream on every machine.
std::uint64_t next_bits(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return z ^ (z >> 31);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const long count = std::atol(argv[1]);
  std::uint64_t state = 20261220;
  for (long n = 0; n < count;) {
    // Any sign and significand, a binade from 2^-54 to 2^9: the exact path's whole range.
    std::uint64_t bits = next_bits(state);
    const std::uint64_t exponent = 1023 - 54 + (bits >> 52) % 64;
    bits = (bits & 0x800fffffffffffff) | (exponent << 52);
    const auto x = bit_copy<double>(bits);
    if (!(x > -708.39599609375 && x < 709.7822265625)) continue;
    const double results[3] = {x, exp_exact(x), correctly_rounded_exp(x)};
    if (std::fwrite(results, sizeof results, 1, stdout) != 1) return 1;
    ++n;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
