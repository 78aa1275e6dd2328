// The pass evaluation: its verdict at and around both bounds, and its report lines; the
// trace records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "backprop/reports.hpp"
#include "backprop/training.hpp"
#include "tests/test_support.hpp"

namespace {

struct evaluation {
  std::int16_t result;
  std::string file;  // what it wrote to "backprop.out"
};

// What was written to file, which is then closed.
std::string read_back(std::FILE* file) {
  std::string bytes;
  std::rewind(file);
  for (int c = std::getc(file); c != EOF; c = std::getc(file)) bytes += static_cast<char>(c);
  std::fclose(file);
  return bytes;
}

evaluation evaluate(std::initializer_list<double> errors) {
  backprop_state state{};
  state.out_file = std::tmpfile();
  for (const double error : errors) state.pattern_error[state.pattern_count++] = error;
  evaluation seen{};
  printed_by([&] { seen.result = evaluate_pass(state); });
  seen.file = read_back(state.out_file);
  return seen;
}

// The double just below a bound.
double below(double bound) { return std::nextafter(bound, 0.0); }

TEST(BackpropEvaluation, VerdictAtTheBounds) {
  struct {
    std::int16_t result;
    std::initializer_list<double> errors;
  } const cases[] = {
      // The completion bound itself is not yet learned; the error bound itself ends
      // training; no pattern: complete at once.
      {1, {below(completion_bound)}},
      {0, {completion_bound}},
      {1, {0.0, completion_bound / 2, below(completion_bound)}},
      {0, {0.1, completion_bound, 0.1}},
      {0, {below(error_bound)}},
      {-1, {error_bound}},
      {-1, {0.1, error_bound}},
      {1, {}},
  };
  for (const auto& c : cases) {
    std::string errors;
    for (const double error : c.errors) errors += std::to_string(error) + " ";
    EXPECT_EQ(c.result, evaluate(c.errors).result) << "errors " << errors;
  }
}

TEST(BackpropEvaluation, ReportLinesInTheFile) {
  EXPECT_EQ(
      "\n Total error pattern 0:     0.800"
      "\n Total error pattern 1:    16.000"
      "\n Total error this pass thru input file:  16.800",
      evaluate({0.8, 16.0}).file);
}

// The desired outputs are formatted once, before training; a record holds them whole
// even at the widest 16-bit values.
TEST(BackpropTrace, RecordOfTheDesiredAndActualOutputs) {
  struct {
    const char* record;
    double desired[output_count];
  } const cases[] = {
      {"\n Iteration # 7"
       "\n Desired Output:   0.000   1.000   0.000   0.000   0.000   0.000   0.000   1.000  "
       "\n Actual Output:    0.500   0.500   0.500   0.500   0.500   0.500   0.500   0.500  \n",
       {0, 1, 0, 0, 0, 0, 0, 1}},
      {"\n Iteration # 7"
       "\n Desired Output:  -32768.000  -32768.000  -32768.000  -32768.000  -32768.000  "
       "-32768.000  -32768.000  -32768.000  "
       "\n Actual Output:    0.500   0.500   0.500   0.500   0.500   0.500   0.500   0.500  \n",
       {-32768, -32768, -32768, -32768, -32768, -32768, -32768, -32768}},
      {"\n Iteration # 7"
       "\n Desired Output:  32767.000  -1.000   2.000  -32768.000   0.000  32767.000  -9.000  "
       "-32768.000  "
       "\n Actual Output:    0.500   0.500   0.500   0.500   0.500   0.500   0.500   0.500  \n",
       {32767, -1, 2, -32768, 0, 32767, -9, -32768}},
  };
  for (const auto& c : cases) {
    backprop_state state{};
    state.pattern_count = 2;
    for (int k = 0; k < output_count; ++k) {
      state.desired_output[1][k] = c.desired[k];
      state.actual_output[k] = 0.5;
    }
    format_desired_outputs(state);
    state.iteration = 7;
    state.out_file = std::tmpfile();
    write_trace(state, 1);
    EXPECT_EQ(c.record, read_back(state.out_file));
  }
}

}  // namespace
