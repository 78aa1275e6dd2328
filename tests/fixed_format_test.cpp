// The fixed-point formatter against snprintf, byte for byte, on millions of values: random
// bit patterns of every exponent, the ranges the reports print, every exact tie, both
// neighbours of every rounding boundary, and the extremes.
#include "common/fixed_format.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string_view>
#include <vector>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct conversion {
  int width;
  int precision;
};

// The conversions of the reports: "%6.3f" and "%8.3f".
constexpr conversion report_conversions[] = {{6, 3}, {8, 3}};

// Compares the formatter with snprintf on every value for every conversion; reports
// the first few differences.
void expect_as_snprintf(const std::vector<double>& values, const char* what,
                        std::initializer_list<conversion> conversions) {
  int mismatches = 0;
  for (const conversion c : conversions) {
    for (const double value : values) {
      char expected[fixed_max_length + 64];
      const int length =
          std::snprintf(expected, sizeof expected, "%*.*f", c.width, c.precision, value);
      char actual[fixed_max_length + 64];
      const char* end = append_fixed(actual, value, c.width, c.precision);
      if (std::string_view(expected, static_cast<std::size_t>(length)) ==
          std::string_view(actual, static_cast<std::size_t>(end - actual)))
        continue;
      if (++mismatches > 5) continue;
      ADD_FAILURE() << what << ": %" << c.width << "." << c.precision << "f of " << std::hexfloat
                    << value << " gives \""
                    << std::string_view(actual, static_cast<std::size_t>(end - actual))
                    << "\", printf \"" << expected << "\"";
    }
  }
  EXPECT_EQ(0, mismatches) << what;
}

void expect_as_snprintf(const std::vector<double>& values, const char* what) {
  expect_as_snprintf(values, what, {report_conversions[0], report_conversions[1]});
}

TEST(FixedFormat, RandomBitPatternsOfEveryExponent) {
  std::mt19937_64 random(20261220);
  std::vector<double> values;
  // Exponent 1075 is the last the formatter handles itself; above, snprintf does.
  for (std::uint64_t exponent = 0; exponent < 2048; ++exponent)
    for (int n = 0; n < (exponent <= 1075 ? 1000 : 20); ++n) {
      const std::uint64_t sign = random() & (std::uint64_t{1} << 63);
      const std::uint64_t mantissa = random() & ((std::uint64_t{1} << 52) - 1);
      values.push_back(std::bit_cast<double>(sign | exponent << 52 | mantissa));
    }
  expect_as_snprintf(values, "random bits");
  // The other precisions the formatter handles itself, and a width it pads to.
  std::vector<double> some;
  for (std::size_t n = 0; n < values.size(); n += 7) some.push_back(values[n]);
  expect_as_snprintf(some, "random bits, other conversions",
                     {{0, 0}, {0, 1}, {10, 2}, {0, 3}, {12, 3}, {3, 4}});
}

TEST(FixedFormat, UniformValuesInTheRangesOfTheReports) {
  std::mt19937_64 random(12);
  std::vector<double> values;
  // Outputs and small weights, pattern errors, totals, wider weights, far beyond.
  const double ranges[][2] = {{-1, 1}, {0, 16}, {0, 160}, {-20, 20}, {-1e4, 1e4}, {-1e15, 1e15}};
  for (const auto& range : ranges) {
    std::uniform_real_distribution<double> uniform(range[0], range[1]);
    for (int n = 0; n < 200000; ++n) values.push_back(uniform(random));
  }
  expect_as_snprintf(values, "uniform");
}

TEST(FixedFormat, EveryExactTieAndBothNeighboursOfEveryBoundary) {
  std::vector<double> ties;  // k / 2^n: the ties of the third decimal among them
  for (int n = 1; n <= 12; ++n) {
    const double step = std::ldexp(1.0, -n);
    const int count = 20 << n;
    for (int k = -count; k <= count; ++k) ties.push_back(k * step);
  }
  expect_as_snprintf(ties, "k / 2^n");

  std::vector<double> boundaries;  // the doubles nearest x.xxx5 and their neighbours
  for (int j = -20000; j < 20000; ++j) {
    const double boundary = (2.0 * j + 1.0) / 2000.0;
    boundaries.push_back(boundary);
    boundaries.push_back(std::nextafter(boundary, -inf));
    boundaries.push_back(std::nextafter(boundary, inf));
  }
  expect_as_snprintf(boundaries, "x.xxx5 boundaries");
}

TEST(FixedFormat, SignsExtremesAndWhatSnprintfFormats) {
  const double two_53 = 9007199254740992.0;
  const std::vector<double> values = {0.0,
                                      -0.0,
                                      -DBL_TRUE_MIN,
                                      DBL_TRUE_MIN,
                                      -1e-300,
                                      -DBL_MIN,
                                      -0.0004,
                                      -0.0005,
                                      -0.00050000001,
                                      -0.0004999999,
                                      0.0005,
                                      0.0015,
                                      0.0025,
                                      999.9995,
                                      9.9995,
                                      99999.9995,
                                      std::nextafter(two_53, 0.0),
                                      -std::nextafter(two_53, 0.0),
                                      two_53,
                                      -two_53,
                                      std::nextafter(two_53, inf),
                                      1e15 + 0.5,
                                      DBL_MAX,
                                      -DBL_MAX,
                                      inf,
                                      -inf,
                                      nan,
                                      -nan,
                                      123456.7895,
                                      -32768.0,
                                      32767.0};
  expect_as_snprintf(values, "extremes");
  expect_as_snprintf(values, "extremes, other conversions", {{0, 0}, {1, 1}, {30, 2}, {0, 7}});
}

}  // namespace
