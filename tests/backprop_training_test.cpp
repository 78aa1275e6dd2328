// The pass evaluation: its verdict at and around both bounds, and its report lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "backprop/training.hpp"
#include "tests/test_support.hpp"

namespace {

struct evaluation {
  std::int16_t result;
  std::string file;  // what it wrote to "backprop.out"
};

evaluation evaluate(std::initializer_list<double> errors) {
  backprop_state state{};
  state.out_file = std::tmpfile();
  for (const double error : errors) state.pattern_error[state.pattern_count++] = error;
  evaluation seen{};
  printed_by([&] { seen.result = evaluate_pass(state); });
  std::rewind(state.out_file);
  for (int c = std::getc(state.out_file); c != EOF; c = std::getc(state.out_file))
    seen.file += static_cast<char>(c);
  std::fclose(state.out_file);
  return seen;
}

TEST(BackpropEvaluation, VerdictAtTheBounds) {
  struct {
    std::int16_t result;
    std::initializer_list<double> errors;
  } const cases[] = {
      {1, {0.7999999999999999}}, {0, {0.8}},  // the completion bound itself is not yet learned
      {1, {0.0, 0.5, 0.79}},     {0, {0.1, 0.8, 0.1}},
      {0, {15.999999999999998}}, {-1, {16.0}},  // the error bound itself ends training
      {-1, {0.1, 16.0}},         {1, {}},       // no pattern: complete at once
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

}  // namespace
