// backprop-recall's answers: the responses to a record's letters against a forward pass
// written out here from the weights as the record prints them, the verdicts, and the
// noisy copies (the same from a seed, other from another, K = 0 the plain verdicts,
// K = 35 every pixel flipped).
#include "backprop_recall/recall.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "backprop_recall/display.hpp"
#include "backprop_recall/letters.hpp"
#include "backprop_recall/record_weights.hpp"
#include "backprop_record/pattern_names.hpp"
#include "tests/test_support.hpp"

namespace {

// backprop's transcript of seed 1 on three letters, A, C and E: its record and letters.
const std::string run =
    std::string(NEURODES_SOURCE_DIR) + "/tests/transcripts/backprop/full_run_seed_1/";

std::string file_text(const std::string& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The three letters as their training set gives them, with the desired outputs of letter
// 0 replaced by desired (8 integers) where it is given.
std::string three_letters(const std::string& desired = "") {
  std::string text = file_text(run + "files/alphabet");
  if (!desired.empty()) text.replace(text.find("0  1  0  0  0  0  0  1"), 22, desired);
  return text;
}

// A state that has read the record and the letters, asking for no noise.
struct loaded {
  scratch_folder folder;
  recall_state state{};
  explicit loaded(const std::string& letters = three_letters(),
                  const std::string& record = file_text(run + "expect/backprop.out")) {
    scratch_folder::write_file("backprop.out", record);
    scratch_folder::write_file("alphabet", letters);
    state.record_name = "backprop.out";
    state.letters_name = "alphabet";
    state.trials = 100;
    state.seed = 1;
    EXPECT_TRUE(load_final_weights(state).ok());
    EXPECT_TRUE(load_letters(state).ok());
    recall_letters(state);
  }
};

// The final weights as the record lists them, read here word by word.
struct listed_weights {
  double middle[middle_count][input_count];
  double output[output_count][middle_count];
};

listed_weights weights_of_record() {
  const std::string text = file_text(run + "expect/backprop.out");
  std::istringstream in(text.substr(text.find("Weights of Middle Layer")));
  listed_weights weights{};
  std::string word;
  in >> word >> word >> word >> word >> word;  // "Weights of Middle Layer neurodes:"
  for (auto& neurode : weights.middle) {
    in >> word >> word >> word >> word;  // "Mid Neurode # i"
    for (double& weight : neurode) in >> weight;
  }
  in >> word >> word >> word >> word >> word;
  for (auto& neurode : weights.output) {
    in >> word >> word >> word >> word;
    for (double& weight : neurode) in >> weight;
  }
  EXPECT_TRUE(in) << "the record's listing is not as expected";
  return weights;
}

TEST(Recall, ResponsesAreTheForwardPassOfTheRecordsWeights) {
  const loaded run_of_three;
  const recall_state& state = run_of_three.state;
  ASSERT_EQ(3, state.network.pattern_count);
  const listed_weights weights = weights_of_record();
  const auto squash = [](double s) { return 1.0 / (std::exp(-5.0 * s) + 1.0); };
  double largest = 0.0;
  for (int p = 0; p < 3; ++p) {
    double middle[middle_count];
    for (int i = 0; i < middle_count; ++i) {
      double s = 0.0;
      for (int j = 0; j < input_count; ++j)
        s += weights.middle[i][j] * (state.letters[p][j] > 0.5 ? 0.9 : 0.1);
      middle[i] = squash(s);
    }
    for (int k = 0; k < output_count; ++k) {
      double s = 0.0;
      for (int i = 0; i < middle_count; ++i) s += weights.output[k][i] * middle[i];
      EXPECT_NEAR(squash(s), state.response[p][k], 1e-12) << "letter " << p << ", output " << k;
      // Within what the record's 3 decimals of weights and outputs make of it.
      const double difference = std::fabs(state.response[p][k] - state.record.final_output[p][k]);
      EXPECT_LT(difference, 0.008) << "letter " << p << ", output " << k;
      largest = std::fmax(largest, difference);
    }
  }
  EXPECT_EQ(largest, state.largest_difference);
  EXPECT_GT(largest, 0.0);
}

TEST(Recall, Verdicts) {
  struct {
    bool right;
    int wanted;
    const char* desired;  // of letter 0, A, which the network reads as A
  } const cases[] = {
      {true, 'A', "0  1  0  0  0  0  0  1"},
      {false, 'B', "0  1  0  0  0  0  1  0"},
      {false, 128, "1  0  0  0  0  0  0  0"},
      {false, -1, "0  1  0  0  0  0  0  2"},  // a desired output no bit can meet
  };
  for (const auto& c : cases) {
    const loaded run_of_three(three_letters(c.desired));
    const recall_state& state = run_of_three.state;
    EXPECT_EQ(c.right, state.right[0]) << c.desired;
    EXPECT_EQ(c.wanted, spelled_code(state.network.desired_output[0])) << c.desired;
    EXPECT_EQ('A', code_of(state.response[0])) << c.desired;
    EXPECT_TRUE(state.right[1] && state.right[2]) << c.desired;
    // Only the record's own letters are held against its final showing.
    EXPECT_EQ(c.right, state.largest_difference >= 0.0) << c.desired;
  }
}

TEST(Recall, CharactersAsTheReportNamesThem) {
  struct {
    const char* text;
    int code;
  } const cases[] = {
      {"A", 'A'},    {" ", ' '},        {"~", '~'},           {"code 127", 127},
      {"code 0", 0}, {"code 255", 255}, {"no character", -1},
  };
  for (const auto& c : cases) {
    char text[16];
    character_text(c.code, text, sizeof text);
    EXPECT_STREQ(c.text, text);
  }
  struct {
    int code;
    double outputs[output_count];
  } const readings[] = {
      {0x41, {0.0, 0.9, 0.2, 0.0, 0.0, 0.0, 0.4999, 0.5}},
      {0xFF, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
      {0x00, {0.4999, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
  };
  for (const auto& r : readings) EXPECT_EQ(r.code, code_of(r.outputs));
}

// The copies right of each letter with K pixels flipped, from the seed.
std::string noise_run(recall_state& state, std::int16_t flipped, std::int16_t seed) {
  state.seed = seed;
  recall_noisy_copies(state, flipped);
  std::string counts;
  for (int p = 0; p < state.network.pattern_count; ++p)
    counts += std::to_string(state.copies_right[flipped][p]) + " ";
  return counts;
}

TEST(Recall, NoisyCopiesRepeatByTheSeedAndDifferAcrossSeeds) {
  loaded run_of_three;
  recall_state& state = run_of_three.state;
  const std::string first = noise_run(state, 2, 1);
  EXPECT_EQ(first, noise_run(state, 2, 1));
  EXPECT_NE(first, noise_run(state, 2, 2));
  EXPECT_NE(first, noise_run(state, 2, 12));
  // The letters themselves are shown again once their copies are done.
  for (int p = 0; p < 3; ++p)
    for (int j = 0; j < input_count; ++j)
      EXPECT_EQ(state.letters[p][j], state.network.inputs[p][j]);

  // With no pixel flipped every copy is the letter: all right or all wrong, as read plain.
  loaded wanting_b(three_letters("0  1  0  0  0  0  1  0"));
  EXPECT_EQ("0 100 100 ", noise_run(wanting_b.state, 0, 5));

  // A curve's run of K is the run of --noise K: each starts from the seed.
  state.seed = 3;
  state.flipped = 3;
  state.curve = true;
  recall_with_noise(state);
  const std::string curve_run = std::to_string(state.copies_right[3][0]) + " " +
                                std::to_string(state.copies_right[3][1]) + " " +
                                std::to_string(state.copies_right[3][2]) + " ";
  EXPECT_EQ(curve_run, noise_run(state, 3, 3));
}

TEST(Recall, FlippingAllPixelsShowsTheNegative) {
  // Each of 35 flips a pixel not yet flipped: every copy is the letter's negative, which
  // the network reads as it reads the negative letter itself.
  loaded run_of_three;
  recall_state& state = run_of_three.state;
  noise_run(state, input_count, 1);
  std::string negatives = three_letters();
  std::istringstream in(negatives);
  std::string line;
  std::string flipped_text;
  for (int n = 0; std::getline(in, line); ++n) {
    // The header and count, then per letter 7 input lines and a desired line.
    const bool input_line = n >= 2 && (n - 2) % 8 < 7;
    if (input_line)
      for (char& c : line)
        if (c == '0' || c == '1') c = c == '0' ? '1' : '0';
    flipped_text += line + "\n";
  }
  const loaded negative(flipped_text);
  for (int p = 0; p < 3; ++p)
    EXPECT_EQ(negative.state.right[p] ? 100 : 0, state.copies_right[input_count][p]) << p;
  // The desired outputs are the record's, the pixels not: its final showing is not
  // held against them.
  EXPECT_EQ(-1.0, negative.state.largest_difference);
}

TEST(Recall, OverflowsOfTheExponentialAreCountedNotReported) {
  // A weight of -200 from the top left pixel, which only E of A, C and E has on: E's
  // net input there is -180 or so, beyond the exponential's range.
  std::string record = file_text(run + "expect/backprop.out");
  const std::size_t first_weight = record.find('\n', record.find("Mid Neurode # 0")) + 1;
  record.replace(first_weight, 11, "  -200.000 ");
  testing::internal::CaptureStderr();
  loaded overflowing(three_letters(), record);
  recall_state& state = overflowing.state;
  EXPECT_EQ(1, state.exp_overflows);
  state.seed = 1;
  recall_noisy_copies(state, 0);  // 100 copies of each, unchanged
  EXPECT_EQ(101, state.exp_overflows);
  EXPECT_EQ("", testing::internal::GetCapturedStderr());
  EXPECT_EQ(-200.0, state.network.mid_weights[0][0]);
}

}  // namespace
