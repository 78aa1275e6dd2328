// The command-line reader, over a program of two own options that share the prefix "t"
// and one that takes a value: each row is read in the same process after the others, as
// getopt must start afresh; and the whole numbers an option's value may be.
#include "common/options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each row is one command line and the outcome it must give. The test builds an argv from the
// arguments, collects the own options through a callback, and joins them with the operands into
// one text to compare with the expected one; standard error is compared apart. The second test
// needs no argv: it hands single strings to the number reader with fixed limits.
struct command_case {
  const char* expected;        // "status N", or the own options taken and the operands
  const char* expected_error;  // standard error, exactly
  std::vector<const char*> arguments;
};

constexpr program_texts texts = {"prog", "[OPTION]... [A [B]]", ""};
// The position here is the number in the expected texts: 0 terminal, 1 tables, 2 width. So "--te"
// reads as 0, and "--wid=-4" as 2=-4; reordering the options breaks the rows.
constexpr own_option own_options[] = {"terminal", "tables", {"width", true}};
// Appended to the expected error of a row that ends with a status, so the rows hold only the line
// before it.
constexpr char try_help[] = "Try 'prog --help' for more information.\n";

const command_case cases[] = {
    {"status 2",
     "prog: option '--t' is ambiguous; possibilities: '--terminal' '--tables'\n",
     {"--t"}},
    {"own 1 operands x", "", {"--ta", "x"}},
    {"own 0 1 0 operands x -", "", {"x", "--te", "--tables", "-", "--terminal"}},
    {"own 0 operands --tables -x", "", {"--term", "--", "--tables", "-x"}},
    {"own operands", "", {"--"}},
    {"status 2", "prog: extra operand 'c'\n", {"a", "b", "--tables", "c"}},
    {"status 2", "prog: unrecognized option '--tablesx'\n", {"--tablesx", "--t"}},
    {"status 2", "prog: option '--tables' doesn't allow an argument\n", {"x", "--tables=1"}},
    {"status 2", "prog: invalid option -- 't'\n", {"-t"}},
    {"own 2=3 0 2=-4 operands x", "", {"--width", "3", "--te", "x", "--wid=-4"}},
    {"own 2=--tables operands", "", {"--width", "--tables"}},
    {"status 2", "prog: option '--width' requires an argument\n", {"--tables", "--width"}},
};

TEST(Options, CommandLinesReadOneAfterAnother) {
  for (const command_case& row : cases) {
    // The strings own the characters argv points to, so copies must be complete before the
    // pointers are taken: growing it later could move them.
    std::vector<std::string> copies = {"./prog"};
    copies.insert(copies.end(), row.arguments.begin(), row.arguments.end());
    std::vector<char*> argv;
    argv.reserve(copies.size() + 1);
    for (std::string& copy : copies) argv.push_back(copy.data());
    argv.push_back(nullptr);

    std::string taken = "own";
    // The empty result lets the reading go on to the next argument, so one row can record several
    // options in order.
    const auto take = [&](std::size_t index, const char* value) {
      taken.append(" ").append(std::to_string(index));
      if (value != nullptr) taken.append("=").append(value);
      return std::optional<int>();
    };
    std::span<char*> operands;
    testing::internal::CaptureStderr();
    const auto status = read_command_line(static_cast<int>(copies.size()), argv.data(), texts,
                                          own_options, take, operands, 2);
    const std::string error = testing::internal::GetCapturedStderr();

    // With a status, the options taken before the error are dropped: "a b --tables c" gives just
    // "status 2".
    std::string result = status ? "status " + std::to_string(*status) : taken + " operands";
    if (!status)
      for (const char* operand : operands) result.append(" ").append(operand);
    const std::string context = copies.size() > 1 ? copies[1] : "";
    EXPECT_EQ(row.expected, result) << context;
    const std::string expected_error =
        std::string(row.expected_error).append(status ? try_help : "");
    EXPECT_EQ(expected_error, error) << context;
  }
}

// Both limits are themselves allowed: with -3 to 35, "-3" and "35" are read, while "-4" and "36"
// give no value.
TEST(Options, ValuesAreWholeDecimalNumbersOnly) {
  constexpr std::optional<long> none;
  const struct {
    std::optional<long> expected;
    const char* value;
  } values[] = {
      {3, "3"},
      {0, "0"},
      {-3, "-3"},
      {35, "35"},
      {0, "-0"},
      {7, "007"},
      {none, "36"},
      {none, "-4"},
      {none, " 3"},
      {none, "+3"},
      {none, "3 "},
      {none, "3x"},
      {none, ""},
      {none, "-"},
      {none, "0x3"},
      {none, "3.0"},
      {none, "- 3"},
      {none, "\t3"},
      {none, "99999999999999999999999"},
  };
  for (const auto& c : values)
    EXPECT_EQ(c.expected, whole_number(c.value, -3, 35)) << '"' << c.value << '"';
}

}  // namespace
