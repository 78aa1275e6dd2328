// The correctly rounded exponential against GNU MPFR: its constants, arguments over every
// binade from the underflow bound to the overflow bound, every argument of real backprop
// runs, the bounds of the overflow report, zero and the tiny, the hardest cases known,
// the exact path alone, and the short and long paths' error bounds. A mismatch is never allowed.
//
// The arguments of backprop's own runs are taken from the calls themselves: the test is
// linked with -Wl,--wrap for exponentials(), so every call that the network makes passes
// through the recorder below.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "backprop/adaptation.hpp"
#include "backprop/network.hpp"
#include "backprop/training.hpp"
#include "exponential/exponential.hpp"
#include "exponential/exponential_paths.hpp"
#include "exponential/exponential_table.hpp"
#include "tests/mpfr_exponential.hpp"
#include "tests/test_support.hpp"

namespace {

constexpr double lowest = -708.39599609375;  // from here down e^x is given as 0
constexpr double highest = 709.7822265625;   // from here up the overflow report

// The arguments for which f(x) differs from MPFR's e^x, checked on every core.
template <typename Function>
std::vector<double> mismatches(const std::vector<double>& arguments, Function f) {
  const unsigned workers = std::max(1U, std::min(8U, std::thread::hardware_concurrency()));
  std::vector<std::vector<double>> found(workers);
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w) {
    threads.emplace_back([&, w] {
      for (std::size_t n = w; n < arguments.size(); n += workers)
        if (f(arguments[n]) != mpfr_exponential(arguments[n])) found[w].push_back(arguments[n]);
      mpfr_free_cache();
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::vector<double> all;
  for (const auto& part : found) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::string listed(const std::vector<double>& arguments) {
  std::string text;
  for (std::size_t n = 0; n < arguments.size() && n < 10; ++n) {
    char line[64];
    std::snprintf(line, sizeof line, " %a", arguments[n]);
    text += line;
  }
  return text;
}

// How many random arguments a sweep takes: tens of millions in an optimised build, fewer
// under the sanitizers.
constexpr std::size_t sweep_size = MPFR_TEST_ARGUMENTS;

TEST(ExponentialTable, EveryConstantIsItsValueRounded) {
  namespace et = exponential_table;
  mpfr_t exact;
  mpfr_t stored;
  mpfr_init2(exact, 256);
  mpfr_init2(stored, 256);
  // 2^(j/steps) = hi + lo within 2^-79, hi of at most 26 bits.
  for (int j = 0; j < et::steps; ++j) {
    mpfr_set_ui(exact, 2, MPFR_RNDN);
    mpfr_set_d(stored, j / static_cast<double>(et::steps), MPFR_RNDN);
    mpfr_pow(exact, exact, stored, MPFR_RNDN);
    mpfr_set_d(stored, et::powers[j].hi, MPFR_RNDN);
    mpfr_add_d(stored, stored, et::powers[j].lo, MPFR_RNDN);
    mpfr_sub(stored, stored, exact, MPFR_RNDN);
    EXPECT_LE(std::fabs(mpfr_get_d(stored, MPFR_RNDN)), 0x1p-79) << j;
    const double hi_bits = et::powers[j].hi * 0x1p25;
    EXPECT_EQ(hi_bits, std::floor(hi_bits)) << j;
  }
  // ln2/steps = step_hi + step_lo within 2^-88 of it, step_hi of 33 bits.
  mpfr_const_log2(exact, MPFR_RNDN);
  mpfr_div_ui(exact, exact, et::steps, MPFR_RNDN);
  mpfr_set_d(stored, et::step_hi, MPFR_RNDN);
  mpfr_add_d(stored, stored, et::step_lo, MPFR_RNDN);
  mpfr_sub(stored, stored, exact, MPFR_RNDN);
  mpfr_div(stored, stored, exact, MPFR_RNDN);
  EXPECT_LE(std::fabs(mpfr_get_d(stored, MPFR_RNDN)), 0x1p-88);
  EXPECT_EQ(et::step_hi * 0x1p42, std::floor(et::step_hi * 0x1p42));
  // steps/ln2, rounded.
  mpfr_const_log2(exact, MPFR_RNDN);
  mpfr_ui_div(exact, et::steps, exact, MPFR_RNDN);
  EXPECT_EQ(mpfr_get_d(exact, MPFR_RNDN), et::inverse_step);
  // ln 2 in 192 fraction bits, within 2^-193.
  mpfr_const_log2(exact, MPFR_RNDN);
  mpfr_set_ui(stored, 0, MPFR_RNDN);
  for (int limb = 2; limb >= 0; --limb) {
    mpfr_mul_2ui(stored, stored, 64, MPFR_RNDN);
    mpfr_add_ui(stored, stored, static_cast<unsigned long>(et::ln2_fraction[limb]), MPFR_RNDN);
  }
  mpfr_div_2ui(stored, stored, 192, MPFR_RNDN);
  mpfr_sub(stored, stored, exact, MPFR_RNDN);
  EXPECT_LE(std::fabs(mpfr_get_d(stored, MPFR_RNDN)), 0x1p-193);
  mpfr_clears(exact, stored, nullptr);
}

// From 2^-60 up to the bounds, both signs, each binade equally: sweep_size arguments.
TEST(Exponential, EveryBinadeAgreesWithMpfr) {
  std::mt19937_64 draw(20261220);
  std::vector<double> arguments;
  arguments.reserve(sweep_size);
  constexpr int first = -60;
  constexpr int last = 9;  // 512 <= |x| < 1024, cut at the bounds
  const std::size_t per_binade = sweep_size / (2 * static_cast<std::size_t>(last - first + 1));
  for (int e = first; e <= last; ++e) {
    std::uniform_real_distribution<double> fraction(1.0, 2.0);
    for (std::size_t n = 0; n < 2 * per_binade; ++n) {
      const double x = std::ldexp(fraction(draw), e) * (n % 2 == 0 ? 1.0 : -1.0);
      if (x > lowest && x < highest) arguments.push_back(x);
    }
  }
  const auto wrong = mismatches(arguments, correctly_rounded_exp);
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << arguments.size() << ":" << listed(wrong);
  std::printf("%zu arguments over every binade agree with MPFR\n", arguments.size());
}

// The exact path alone, on arguments the other paths would mostly tell.
TEST(Exponential, TheExactPathAloneAgreesWithMpfr) {
  std::mt19937_64 draw(7);
  std::vector<double> arguments;
  for (std::size_t n = 0; n < sweep_size / 20; ++n) {
    const double x = std::uniform_real_distribution<double>(lowest, highest)(draw);
    arguments.push_back(n % 3 == 0 ? x : std::ldexp(x, -static_cast<int>(n % 63)));
  }
  arguments.erase(std::remove_if(arguments.begin(), arguments.end(),
                                 [](double x) { return std::fabs(x) < 0x1p-54 || x <= lowest; }),
                  arguments.end());
  const auto wrong = mismatches(arguments, exp_exact);
  EXPECT_TRUE(wrong.empty()) << wrong.size() << ":" << listed(wrong);
}

// Each path's double-double result is within its bound of e^x wherever it is used, and
// where it tells the rounding, it tells MPFR's.
TEST(Exponential, ThePathsStayWithinTheirErrorBounds) {
  struct path {
    const char* name;
    bool (*function)(double, double&, double&, double&);
    double bound;
  };
  for (const path& tried : {path{"short", exp_short_path, exp_short_error},
                            path{"long", exp_long_path, exp_long_error}}) {
    std::mt19937_64 draw(11);
    mpfr_t exact;
    mpfr_t computed;
    mpfr_init2(exact, 200);
    mpfr_init2(computed, 200);
    double largest = 0.0;
    int told = 0;
    int wrong = 0;
    constexpr int tries = 200000;
    for (int n = 0; n < tries; ++n) {
      const double x = std::uniform_real_distribution<double>(-30.0, 30.0)(draw) *
                       (n % 2 == 0 ? 1.0 : std::ldexp(1.0, -(n % 50)));
      double result = 0.0;
      double h = 0.0;
      double s = 0.0;
      mpfr_set_d(exact, x, MPFR_RNDN);
      mpfr_exp(exact, exact, MPFR_RNDN);
      if (tried.function(x, result, h, s)) {
        ++told;
        if (result != mpfr_get_d(exact, MPFR_RNDN)) ++wrong;
      }
      // h + s is e^x scaled by 2^-k into [0.99, 2.01): scale MPFR's e^x the same way.
      mpfr_set_d(computed, h, MPFR_RNDN);
      mpfr_add_d(computed, computed, s, MPFR_RNDN);
      const long k = mpfr_get_exp(exact) - mpfr_get_exp(computed);
      mpfr_div_2si(exact, exact, k, MPFR_RNDN);
      mpfr_sub(computed, computed, exact, MPFR_RNDN);
      largest = std::max(largest, std::fabs(mpfr_get_d(computed, MPFR_RNDN)));
    }
    mpfr_clears(exact, computed, nullptr);
    EXPECT_LT(largest, tried.bound) << tried.name;
    EXPECT_EQ(wrong, 0) << tried.name;
    std::printf("the %s path's largest error: 2^%.2f (its bound 2^%.2f); it told %d of %d\n",
                tried.name, std::log2(largest), std::log2(tried.bound), told, tries);
  }
}

struct beyond_case {
  double expected;
  double x;
};

TEST(Exponential, BoundsZeroTinyAndTheHardestCases) {
  std::vector<double> arguments = {
      0.0, -0.0, DBL_TRUE_MIN, -DBL_TRUE_MIN, DBL_MIN, -DBL_MIN, 0x1p-60, -0x1p-60,
      // Arguments whose e^x lies within 2^-102 to 2^-111 of a midpoint of two doubles:
      // the worst case of Lefevre and Muller's search, and those next to 1.
      0x1.9e9cbbfd6080bp-31, -0x1.9e9cbbfd6080bp-31, 0x1p-53, -0x1p-54, 0x1.8p-52, -0x1.8p-53,
      0x1.4p-51, 0x1.fffffffffffffp-54, -0x1.fffffffffffffp-55, 0x1p-54, -0x1p-53,
      // k = 1024 at the very top, and the ends of the table's steps.
      709.78, 709.781, 709.782, -708.3959, 0x1.62e42fefa39efp-9, -0x1.62e42fefa39efp-9,
      0x1.62e42fefa39efp-10, M_LN2, -M_LN2, 1.0, -1.0};
  // The thousand doubles next to each bound, inside it.
  double above_lowest = lowest;
  double below_highest = highest;
  for (int n = 0; n < 1000; ++n) {
    above_lowest = std::nextafter(above_lowest, 0.0);
    below_highest = std::nextafter(below_highest, 0.0);
    arguments.push_back(above_lowest);
    arguments.push_back(below_highest);
  }
  const auto wrong = mismatches(arguments, correctly_rounded_exp);
  EXPECT_TRUE(wrong.empty()) << listed(wrong);
  // Inside the bounds every result is a normal double.
  EXPECT_LE(DBL_MIN, correctly_rounded_exp(above_lowest));
  EXPECT_GE(DBL_MAX, correctly_rounded_exp(below_highest));

  // Beyond them: 0 below, and the largest double with the report above.
  const beyond_case beyond[] = {
      {0.0, lowest}, {0.0, -708.4}, {0.0, -745.2}, {0.0, -1e300}, {0.0, -HUGE_VAL}};
  for (const beyond_case& c : beyond) EXPECT_EQ(c.expected, exponential(c.x)) << c.x;
  testing::internal::CaptureStderr();
  EXPECT_EQ(DBL_MAX, exponential(highest));
  EXPECT_EQ(DBL_MAX, exponential(HUGE_VAL));
  EXPECT_EQ("exp: OVERFLOW error\nexp: OVERFLOW error\n", testing::internal::GetCapturedStderr());

  // Side by side: the same results, and the reports in the order of the arguments.
  for (const beyond_case& c : beyond) arguments.insert(arguments.begin() + 3, c.x);
  arguments.insert(arguments.begin() + 7, highest);
  arguments.push_back(HUGE_VAL);
  std::vector<double> side_by_side(arguments.size());
  testing::internal::CaptureStderr();
  exponentials(arguments.data(), side_by_side.data(), static_cast<int>(arguments.size()));
  EXPECT_EQ("exp: OVERFLOW error\nexp: OVERFLOW error\n", testing::internal::GetCapturedStderr());
  testing::internal::CaptureStderr();
  for (std::size_t n = 0; n < arguments.size(); ++n)
    EXPECT_EQ(exponential(arguments[n]), side_by_side[n]) << arguments[n];
  testing::internal::GetCapturedStderr();

  // In place: the same results and reports, though each result overwrites its argument.
  std::vector<double> in_place = arguments;
  testing::internal::CaptureStderr();
  exponentials(in_place.data(), in_place.data(), static_cast<int>(in_place.size()));
  EXPECT_EQ("exp: OVERFLOW error\nexp: OVERFLOW error\n", testing::internal::GetCapturedStderr());
  EXPECT_EQ(side_by_side, in_place);
}

// Every argument of the exponentials in backprop's own runs, and what they gave.
struct recorded_call {
  double x;
  double e;
};
std::vector<recorded_call> recorded;

}  // namespace

extern "C" void __real__Z12exponentialsPKdPdi(  // NOLINT(bugprone-reserved-identifier)
    const double* x, double* e, int count);

// Every call of exponentials() in the network comes here first.
extern "C" void __wrap__Z12exponentialsPKdPdi(  // NOLINT(bugprone-reserved-identifier)
    const double* x, double* e, int count) {
  __real__Z12exponentialsPKdPdi(x, e, count);
  for (int i = 0; i < count; ++i) recorded.push_back({x[i], e[i]});
}

namespace {

// 2000 presentations of the sample alphabet for each of 60 seeds.
TEST(Exponential, EveryArgumentOfRealRunsAgreesWithMpfr) {
  scratch_folder folder;
  std::FILE* sample = std::fopen(NEURODES_SOURCE_DIR "/examples/alphabet", "rb");
  ASSERT_NE(nullptr, sample);
  std::string alphabet;
  for (int c = 0; (c = std::fgetc(sample)) != EOF;) alphabet += static_cast<char>(c);
  std::fclose(sample);
  scratch_folder::write_file("alphabet", alphabet);
  recorded.clear();
  for (int seed = 1; seed <= 60; ++seed) {
    static backprop_state state;
    state = {};
    feed_stdin(std::to_string(seed) + "\n");
    printed_by([] { ASSERT_EQ(0, prepare_training(state)); });
    for (int n = 0; n < 2000; ++n) {
      const auto p = static_cast<std::int16_t>(n % state.pattern_count);
      forward_pass(state, p);
      adapt_weights(state, p);
    }
  }
  ASSERT_EQ(60U * 2000 * (middle_count + output_count), recorded.size());
  std::vector<double> wrong;
  for (const recorded_call& call : recorded)
    if (call.e != mpfr_exponential(call.x)) wrong.push_back(call.x);
  EXPECT_TRUE(wrong.empty()) << wrong.size() << ":" << listed(wrong);
  std::printf("%zu arguments of real runs agree with MPFR\n", recorded.size());
}

}  // namespace
