// The reader of "alphabet": each failure's message, the count and values stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backprop/training_set.hpp"
#include "tests/test_support.hpp"

namespace {

// One pattern in the usual layout: lines of five inputs, then a line of eight outputs.
std::string pattern(int first_input, int lines = 7, const char* desired = "0 1 0 0 0 0 0 1") {
  std::string text;
  for (int line = 0; line < lines; ++line) {
    // The inputs count up from first_input, so pattern(0) holds 0 to 34. Fewer than seven lines
    // makes a file that breaks off early.
    for (int c = 0; c < 5; ++c) text += std::to_string(first_input + line * 5 + c) + "  ";
    text += "\n";
  }
  return text + desired + "\n";
}

std::string patterns(int count) {
  std::string text;
  // Each pattern starts one number higher than the one before it, so their texts differ.
  for (int p = 0; p < count; ++p) text += pattern(p);
  return text;
}

// Printed before the file is opened, so it is expected even when "alphabet" is missing.
const std::string opening = "\n Opening and retrieving data from file.";
// Expected only after a successful read; the failure cases end with their error message instead.
const std::string closing = "\n Closing the input file now. ";

struct read_result {
  std::int16_t status;
  std::string printed;  // after the opening line
};

// Writes alphabet into a scratch folder and runs the reader on it. The folder object must come
// first and outlive the read, because the reader looks for the file in the current folder.
read_result read_file(backprop_state& state, const std::string& alphabet) {
  scratch_folder folder;
  scratch_folder::write_file("alphabet", alphabet);
  // 99 is neither of the statuses the tests expect, 0 and -1.
  read_result result{99, ""};
  const std::string printed = printed_by([&] { result.status = read_training_set(state); });
  EXPECT_EQ(opening, printed.substr(0, opening.size()));
  result.printed = printed.substr(opening.size());
  return result;
}

// The first header number is the distance between the starts of two input lines, the second the
// number of lines; each line holds five inputs. The last input filled is (lines - 1) * distance +
// 4, which may not pass 34: "5 7" gives 34, "6 7" gives 40 and "8 5" gives 36.
TEST(TrainingSet, FailuresAndTheirMessages) {
  struct {
    const char* name;
    std::string file;
    std::string printed;
  } const cases[] = {
      {"empty file", "", "\n Should read 3 items in line one; did read -1"},
      {"two integers and a word", "5 7 word\n1\n",
       "\n Should read 3 items in line one; did read 2"},
      {"no first integer", "x\n", "\n Should read 3 items in line one; did read 0"},
      {"no line 2", "5 7 1\n", "\n Should read 1 item in line 2; did read -1"},
      {"line 2 not a number", "5 7 1\nten\n", "\n Should read 1 item in line 2; did read 0"},
      {"input line cut short", "5 7 1\n1\n1 1 1 1\n", "\n failure in reading input!"},
      {"word among the inputs", "5 7 1\n1\n1 1 x 1 1\n", "\n failure in reading input!"},
      {"second pattern missing", "5 7 1\n2\n" + patterns(1), "\n failure in reading input!"},
      {"desired outputs cut short", "5 7 1\n1\n" + pattern(0, 7, "0 1 0 0 0 0 0"),
       "\n failure in reading desired output!"},
      {"word among the desired outputs", "5 7 1\n1\n" + pattern(0, 7, "0 1 0 0 x 0 0 1"),
       "\n failure in reading desired output!"},
      {"lines reach past input 34", "6 7 1\n1\n" + patterns(1),
       "\n invalid pattern layout in line one!"},
      {"eight apart", "8 5 1\n1\n" + patterns(1), "\n invalid pattern layout in line one!"},
      {"negative distance", "-1 2 1\n1\n" + patterns(1), "\n invalid pattern layout in line one!"},
      {"layout checked before the count", "6 7 1\n0\n", "\n invalid pattern layout in line one!"},
      {"count cut to 10 before the layout fails", "6 7 1\n12\n",
       "\n invalid pattern layout in line one!"},
  };
  for (const auto& c : cases) {
    backprop_state state{};
    const read_result result = read_file(state, c.file);
    EXPECT_EQ(-1, result.status) << c.name;
    EXPECT_EQ(c.printed, result.printed) << c.name;
    // Holds after a failure too: a count of 12 must already be cut to 10 when the layout is
    // refused.
    EXPECT_LE(state.pattern_count, max_patterns) << c.name;
  }
}

TEST(TrainingSet, MissingFile) {
  scratch_folder folder;
  backprop_state state{};
  // Starts at 0 so that the -1 checked below can only come from the reader.
  std::int16_t status = 0;
  EXPECT_EQ(opening + "\n error in opening file!",
            printed_by([&] { status = read_training_set(state); }));
  EXPECT_EQ(-1, status);
}

// A count above 10 is cut before the patterns are read, so ten patterns are enough for a count of
// 12 and two more are left unread. Zero and negative counts are stored as they stand and read no
// pattern. Text after the last pattern is ignored.
TEST(TrainingSet, PatternCounts) {
  struct {
    std::int16_t pattern_count;
    std::string file;
  } const cases[] = {
      {10, "5 7 1\n12\n" + patterns(12)},
      {10, "5 7 1\n12\n" + patterns(10)},
      {0, "5 7 1\n0\n"},
      {-3, "5 7 1\n-3\n"},
      {2, "5 7 1\n2\n" + patterns(2) + "trailing words"},
  };
  for (const auto& c : cases) {
    backprop_state state{};
    const read_result result = read_file(state, c.file);
    // The first twelve characters hold the header and the count, enough to tell the cases apart.
    EXPECT_EQ(0, result.status) << c.file.substr(0, 12);
    EXPECT_EQ(closing, result.printed);
    EXPECT_EQ(c.pattern_count, state.pattern_count) << c.file.substr(0, 12);
  }
}

// Inputs are held to 0.1 to 0.9, so 5 becomes 0.9 and -3 becomes 0.1, while desired outputs of 3
// and -2 are stored unchanged.
TEST(TrainingSet, InputsAreClampedOutputsKept) {
  backprop_state state{};
  std::string file = "5 7 1\n1\n0 1 5 -3 0\n";
  for (int line = 1; line < 7; ++line) file += "1 1 1 1 1\n";
  file += "3 -2 0 1 0 0 0 1\n";
  ASSERT_EQ(0, read_file(state, file).status);
  EXPECT_EQ(0.1, state.inputs[0][0]);
  EXPECT_EQ(0.9, state.inputs[0][1]);
  EXPECT_EQ(0.9, state.inputs[0][2]);
  EXPECT_EQ(0.1, state.inputs[0][3]);
  EXPECT_EQ(0.9, state.inputs[0][34]);
  EXPECT_EQ(3.0, state.desired_output[0][0]);
  EXPECT_EQ(-2.0, state.desired_output[0][1]);
}

// The 35 inputs of pattern 0 as digits 1 (0.9) and 0 (0.1).
std::string inputs_of(const backprop_state& state) {
  std::string shown;
  // Exact comparison works because clamped inputs are expected to be exactly 0.1 or 0.9. Any other
  // value, such as 0.0, shows as "?" and fails the comparison, so inputs that no line fills must
  // hold 0.1.
  for (const double input : state.inputs[0]) shown += input == 0.9 ? '1' : input == 0.1 ? '0' : '?';
  return shown;
}

// With "4 7" each line starts four inputs after the one before and overwrites its fifth input, so
// four 1s alternate with four 0s. The seventh line starts at input 24 and keeps all five, leaving
// 29 to 34 unfilled. The one-line case shows that line ends count only as blanks.
TEST(TrainingSet, Layouts) {
  // Lines alternate all-1 and all-0, so that each input tells which line filled it last.
  const std::string lines =
      "1 1 1 1 1\n0 0 0 0 0\n1 1 1 1 1\n0 0 0 0 0\n1 1 1 1 1\n0 0 0 0 0\n1 1 1 1 1\n";
  const std::string desired = "0 1 0 0 0 0 0 1\n";
  // Each line of inputs is ten characters with its line end, so the first 60 characters used below
  // are six whole lines.
  struct {
    const char* name;
    std::string file;
    std::string inputs;
  } const cases[] = {
      {"usual layout", "5 7 1\n1\n" + lines + desired, "11111000001111100000111110000011111"},
      {"all on one line",
       "5 7 1 1 1 1 1 1 1 0 0 0 0 0 1 1 1 1 1 0 0 0 0 0 1 1 1 1 1 0 0 0 0 0 1 1 1 1 1 0 1 0 0 0 0 "
       "0 1",
       "11111000001111100000111110000011111"},
      {"5 6: the last five inputs unfilled", "5 6 1\n1\n" + lines.substr(0, 60) + desired,
       "11111000001111100000111110000000000"},
      {"4 7: lines overlap", "4 7 1\n1\n" + lines + desired, "11110000111100001111000011111000000"},
      {"0 lines", "5 0 1\n1\n" + desired, std::string(35, '0')},
  };
  for (const auto& c : cases) {
    backprop_state state{};
    ASSERT_EQ(0, read_file(state, c.file).status) << c.name;
    EXPECT_EQ(c.inputs, inputs_of(state)) << c.name;
    // The last desired output is 1, so this fails if the reader took too many or too few input
    // numbers before the outputs.
    EXPECT_EQ(1.0, state.desired_output[0][7]) << c.name;
  }
}

}  // namespace
