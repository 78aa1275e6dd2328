// The trace's exact decimal against std::to_chars, byte for byte: worked values of each
// layout, then millions of doubles of every exponent, the ranges the traces hold, every
// power of two with its neighbours (where the interval that reads back is lopsided), and
// whole numbers beyond 2^53.
#include "trace_table/exact_number.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string exact(double value) {
  char text[exact_max_length];
  return {text, static_cast<std::size_t>(append_exact(text, value) - text)};
}

TEST(ExactNumber, WorkedValues) {
  const struct {
    const char* expected;
    double value;
  } cases[] = {
      {"0", 0.0},
      {"-0", -0.0},
      {"1", 1.0},
      {"-1", -1.0},
      {"0.1", 0.1},
      {"0.30000000000000004", 0.1 + 0.2},
      {"0.9788818359375", 16038.0 / 16384.0},                // an adaline weight
      {"-0.2447202978606525", (346 / 32767.0 - 0.5) / 2.0},  // outstar's first weight
      {"0.001", 0.001},
      {"1e-04", 0.0001},  // shorter than 0.0001
      {"123456", 123456.0},
      {"1e+06", 1e6},                                    // shorter than 1000000
      {"1200000", 1.2e6},                                // as long as 1.2e+06: fixed wins the tie
      {"123456789012345683968", 1.2345678901234568e20},  // every digit of a whole number
      {"1.7976931348623157e+308", std::numeric_limits<double>::max()},
      {"5e-324", std::numeric_limits<double>::denorm_min()},
      {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
      {"9007199254740994", 9007199254740994.0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, exact(c.value)) << c.value;
}

// Compares with std::to_chars on every value; reports the first few differences.
void expect_as_to_chars(const std::vector<double>& values, const char* what) {
  int mismatches = 0;
  for (const double value : values) {
    char expected[64];
    const char* end = std::to_chars(expected, expected + sizeof expected, value).ptr;
    const std::string_view wanted(expected, static_cast<std::size_t>(end - expected));
    const std::string got = exact(value);
    if (got != wanted && ++mismatches <= 5)
      ADD_FAILURE() << what << ": " << wanted << " written as " << got;
  }
  EXPECT_EQ(0, mismatches) << what;
}

TEST(ExactNumber, AsToChars) {
  std::mt19937_64 draw(20270101);
  std::vector<double> values;
  for (int n = 0; n < 300'000; ++n) {
    const std::uint64_t bits = draw();
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
  }
  expect_as_to_chars(values, "random bit patterns");

  values.clear();
  std::uniform_real_distribution<double> near_one(-2.0, 2.0);
  std::uniform_real_distribution<double> decades(-12.0, 20.0);
  for (int n = 0; n < 200'000; ++n) {
    values.push_back(near_one(draw));
    values.push_back(std::pow(10.0, decades(draw)));
  }
  expect_as_to_chars(values, "the traces' ranges");

  values.clear();
  for (int e = -1074; e <= 1023; ++e) {
    const double power = std::ldexp(1.0, e);
    values.insert(values.end(), {power, std::nextafter(power, 0.0),
                                 std::nextafter(power, std::numeric_limits<double>::max())});
  }
  expect_as_to_chars(values, "powers of two");

  values.clear();
  for (int n = -50'000; n <= 50'000; ++n)
    values.insert(values.end(), {n * 1.0, n * 1000.0, n / 16384.0, n * 0.001, n * 1e15});
  expect_as_to_chars(values, "whole numbers, thousandths and adaline's weights");
}

}  // namespace
