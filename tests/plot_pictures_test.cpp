// What backprop-plot draws beside the numbers: the names of the patterns from their
// desired outputs, the error curve's legend, the check that gnuplot gave back a whole
// picture, and the SVG title.
#include <gtest/gtest.h>

#include <string>

#include "backprop_plot/character_diagrams.hpp"
#include "backprop_plot/picture_file.hpp"
#include "backprop_plot/picture_scales.hpp"
#include "backprop_plot/picture_texts.hpp"
#include "backprop_record/pattern_names.hpp"

namespace {

// A row pairs eight desired outputs with the character they must spell, read as bits with the
// highest first: 0 1 0 0 0 0 0 1 is 64 + 1 = 65, 'A'. The later tests work likewise on small
// records or strings built in place, and compare the resulting layout, verdict or text exactly.
struct name_case {
  char expected;  // 0: the outputs spell nothing
  double desired[output_count];
};

TEST(PatternNames, TheDesiredOutputsSpellAPrintableCharacterOrNothing) {
  const name_case cases[] = {
      {'A', {0, 1, 0, 0, 0, 0, 0, 1}}, {'J', {0, 1, 0, 0, 1, 0, 1, 0}},
      {' ', {0, 0, 1, 0, 0, 0, 0, 0}},                                 // 32, the first printable
      {'~', {0, 1, 1, 1, 1, 1, 1, 0}},                                 // 126, the last
      {0, {0, 1, 1, 1, 1, 1, 1, 1}},                                   // 127, delete
      {0, {0, 0, 0, 1, 1, 1, 1, 1}},                                   // 31, a control character
      {0, {0, 0, 0, 0, 0, 0, 0, 0}},   {0, {1, 1, 0, 0, 0, 0, 0, 1}},  // 193, beyond ASCII
      {0, {0, 1, 0, 0, 0, 0, 0, 0.5}},  // a desired output that is no bit
      {0, {0, 2, 0, 0, 0, 0, 0, 1}},   {0, {0, 1, 0, 0, 0, 0, 0, -1}},
  };
  for (const name_case& c : cases)
    EXPECT_EQ(c.expected, spelled_character(c.desired)) << c.expected;

  // Pattern 0 keeps its zeros, which spell nothing, so its name is the number alone; pattern 1
  // gets the bits of 'A' and shows the character too.
  backprop_record record = {};
  record.pattern_count = 2;
  const double a[output_count] = {0, 1, 0, 0, 0, 0, 0, 1};
  std::copy(std::begin(a), std::end(a), record.desired_output[1]);
  EXPECT_EQ("pattern 0", pattern_name(record, 0));
  EXPECT_EQ("pattern 1 (A)", pattern_name(record, 1));
}

struct legend_case {
  int columns;
  int rows;
  std::int16_t patterns;
  bool learning_error;  // a second bound
};

// The entries are the total, the completion bound, one for each pattern and perhaps the second
// bound, in rows of three, rounded up. Ten patterns with both bounds make 13 entries, hence 5
// rows; with none there are 2 entries and just 2 columns.
TEST(Pictures, TheErrorLegendTakesAtMostThreeColumns) {
  const legend_case cases[] = {
      {2, 1, 0, false},  // the total and the completion bound
      {3, 1, 1, false}, {3, 2, 3, false}, {3, 2, 3, true}, {3, 4, 10, false},  // the sample run's
      {3, 5, 10, true},
  };
  for (const legend_case& c : cases) {
    backprop_record record = {};
    record.pattern_count = c.patterns;
    record.learning_error = c.learning_error;
    const legend_layout legend = error_legend_of(record);
    EXPECT_EQ(c.columns, legend.columns) << c.patterns << ' ' << c.learning_error;
    EXPECT_EQ(c.rows, legend.rows) << c.patterns << ' ' << c.learning_error;
  }
}

struct fault_case {
  bool whole;
  output_kind format;
  std::string bytes;
};

TEST(Pictures, OnlyAPictureThatEndsAsItsFormatMustIsWhole) {
  // The lengths are given because the PNG parts contain zero bytes, at which a plain string
  // literal would end; the signature's is given in the same way.
  const std::string signature("\x89PNG\r\n\x1a\n", 8);
  const std::string iend("\0\0\0\0IEND\xae\x42\x60\x82", 12);
  // The header chunk's length, 0x0d, is 13: the 17 filler bytes stand for 13 of data and 4 of
  // checksum. As the first row must pass, the check may not depend on their content.
  const std::string body = std::string("\0\0\0\x0dIHDR", 8) + std::string(17, 'x');
  const fault_case cases[] = {
      {true, output_kind::png, signature + body + iend},
      {false, output_kind::png, signature + body},  // cut before its end
      {false, output_kind::png, signature + body + iend.substr(0, 11)},
      {false, output_kind::png, body + iend},  // no signature
      {false, output_kind::png, ""},
      {true, output_kind::svg, "<svg>\n<g/>\n</svg>\n\n"},
      {true, output_kind::svg, "<svg></svg>"},
      {false, output_kind::svg, "<svg>\n<g/>\n</sv"},
      {false, output_kind::svg, "<svg>\n<g/>\n"},
      {false, output_kind::svg, ""},
  };
  // The message gives the size because the PNG bytes are not printable.
  for (const fault_case& c : cases)
    EXPECT_EQ(c.whole, check_picture("picture", c.bytes, c.format).ok()) << c.bytes.size();
}

TEST(Pictures, ALayerOfZerosIsToldAsOneOfLargestSizeZero) {
  backprop_record record = {};
  record.weights_posted = true;
  // The only weight that is not zero lies in the output layer, so the middle layer's largest is 0
  // and its cells cannot be scaled by dividing by it. The negative sign shows that "largest" goes
  // by size: the title says 1.500.
  record.out_weights[7][3] = -1.5;
  EXPECT_EQ(
      "middle layer, from the 35 inputs on the letter grid; largest weight in this layer: 0.000",
      middle_layer_label(record));
  EXPECT_EQ("output layer\nfrom the 4 middle neurodes\nlargest weight in this layer: 1.500",
            output_layer_title(record));
  const std::string diagrams = weight_diagrams(record);
  EXPECT_NE(std::string::npos, diagrams.find("(largest size 0.000)")) << diagrams;
  // Every cell blank but the one weight's, the whole of its layer's largest.
  const std::size_t grids = diagrams.find("middle neurode 3 \n");
  const std::size_t output = diagrams.find("\nOutput layer");
  // If the heading is not found, its position is npos, which is less than nothing, so the test
  // stops before cutting a substring from it.
  ASSERT_LT(grids, output);
  const std::string middle_cells = diagrams.substr(grids + 18, output - grids - 18);
  EXPECT_EQ(std::string::npos, middle_cells.find_first_not_of(" \n")) << middle_cells;
  EXPECT_EQ(
      1, std::count(diagrams.begin() + static_cast<std::ptrdiff_t>(output), diagrams.end(), '@'));
}

// Only the picture's own title, the first, changes; the one inside the group stays. The new text
// is escaped once: "<" becomes "&lt;", not "&amp;lt;".
TEST(Pictures, AnSvgPictureIsTitledWithItsOwnTitle) {
  std::string svg = "<svg>\n<title>backprop_plot</title>\n<g><title>pass total</title></g>\n";
  set_svg_title(svg, "Error of each pass: 1 pass, A & B <C>");
  EXPECT_EQ(
      "<svg>\n<title>Error of each pass: 1 pass, A &amp; B &lt;C&gt;</title>\n"
      "<g><title>pass total</title></g>\n",
      svg);
}

}  // namespace
