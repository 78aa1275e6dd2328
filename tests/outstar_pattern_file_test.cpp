// The reader of "pattern": the message and status of each outcome, and the cells it
// leaves in desired_pattern, which start from an earlier pattern.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "outstar/pattern_file.hpp"
#include "tests/test_support.hpp"

namespace {

using rows = std::vector<std::string>;  // ten rows of seven '0' or '1', as in the file

const rows sample = {"0001000", "0010100", "0100010", "1000001", "1000001",
                     "1111111", "1000001", "1000001", "1000001", "0000000"};
// Parentheses make ten copies of the one row. No row of sample equals it, so a row the reader
// never reached can be told from one it filled.
const rows earlier(10, "0110110");  // what desired_pattern holds before the read

// Takes rows from up to but not including to: lines(sample, 0, 3) gives the first three rows, and
// lines(sample, 1) the nine that follow a row 0 written by hand.
std::string lines(const rows& words, std::size_t from = 0, std::size_t to = 10) {
  std::string text;
  for (std::size_t row = from; row < to; ++row) text += words[row] + "\n";
  return text;
}

// Turns the grid round: the state is indexed by column first, while the text has one string for
// each row. The result compares directly with the rows a case expects.
rows cells_of(const outstar_state& state) {
  rows shown(grid_rows, std::string(grid_columns, '?'));
  for (int column = 0; column < grid_columns; ++column)
    for (int row = 0; row < grid_rows; ++row)
      shown[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
          static_cast<char>('0' + state.desired_pattern[column][row]);
  return shown;
}

// base is taken by value, so the shared sample and earlier patterns stay as they are and calls can
// be nested inside joined.
rows replaced(rows base, std::size_t row, const std::string& cells) {
  base[row] = cells;
  return base;
}

// Rows below split come from top, the others from bottom. joined(sample, earlier, 3) is the grid
// after a read that stopped after three rows: rows 0 to 2 new, rows 3 to 9 old.
rows joined(const rows& top, const rows& bottom, std::size_t split) {
  rows all = bottom;
  for (std::size_t row = 0; row < split; ++row) all[row] = top[row];
  return all;
}

const std::string opening = "\n Opening and retrieving data from file.";
const std::string closing = "\n Closing the input file now. ";

// A failed read does not undo the cells it has already set. In the case with blanks between
// digits, row 4 gets only the word "1", so its first cell changes and 0110110 becomes 1110110. In
// the case that wraps, 65543 is 65536 + 7, which leaves 7 in 16 bits.
TEST(PatternFile, OutcomesAndCellsLeft) {
  // Far longer than the 80 characters examined in a word. The rest must still be consumed, or its
  // ones would fill the rows after it.
  const std::string long_ones(100000, '1');
  struct {
    const char* name;
    std::string file;  // the contents of "pattern"
    std::int16_t status;
    std::string printed;  // after the opening line
    // The whole grid expected afterwards, including cells kept from the earlier pattern.
    rows cells;
  } const cases[] = {
      {"usual file", "7,10\n" + lines(sample), 0, closing, sample},
      {"blank after the comma", "7, 10\n" + lines(sample), 0, closing, sample},
      {"blanks and line ends before the numbers", " \n\t7,\n10 " + lines(sample), 0, closing,
       sample},
      {"signed numbers", "+7,+10\n" + lines(sample), 0, closing, sample},
      {"rows beyond the tenth ignored", "7,10\n" + lines(sample) + "1111111\n???", 0, closing,
       sample},
      {"empty file", "", -1, "\n Should read 2 items in line one; did read -1", earlier},
      {"only blanks", " \n\n", -1, "\n Should read 2 items in line one; did read -1", earlier},
      {"blank before the comma", "7 ,10\n" + lines(sample), -1,
       "\n Should read 2 items in line one; did read 1", earlier},
      {"no first number", "x,10\n", -1, "\n Should read 2 items in line one; did read 0", earlier},
      {"no second number", "7,x\n", -1, "\n Should read 2 items in line one; did read 1", earlier},
      {"ends after the comma", "7,", -1, "\n Should read 2 items in line one; did read 1", earlier},
      {"10,7", "10,7\n" + lines(sample), -1,
       "\n\n ERROR:  Pattern file is invalid!\n Pattern is a 10 by 7 grid instead of 7 by 10",
       earlier},
      {"size wraps to 16 bits", "65543,10\n" + lines(sample), 0, closing, sample},
      {"no rows", "7,10\n", -1, "\n  ERROR:  Insufficient data in file!", earlier},
      {"three rows", "7,10\n" + lines(sample, 0, 3), -1, "\n  ERROR:  Insufficient data in file!",
       joined(sample, earlier, 3)},
      {"dotted row", "7,10\n1.0.1.0.1.0.1\n" + lines(sample, 1), 0, closing,
       replaced(sample, 0, "1010101")},
      {"blanks between digits", "7,10\n" + lines(sample, 0, 4) + "1 0 1 0 1 0 1\n", -1, "",
       joined(sample, replaced(earlier, 4, "1110110"), 4)},
      {"long row uses its first seven", "7,10\n10101010101\n" + lines(sample, 1), 0, closing,
       replaced(sample, 0, "1010101")},
      {"very long word", "7,10\n" + long_ones + "\n" + lines(sample, 1), 0, closing,
       replaced(sample, 0, "1111111")},
      {"seven digits within the first 80 characters",
       "7,10\n" + std::string(73, 'x') + "0000000\n" + lines(sample, 1), 0, closing,
       replaced(sample, 0, "0000000")},
      {"digits beyond the 80th not examined",
       "7,10\n" + lines(sample, 0, 2) + std::string(74, 'x') + "1111111\n" + lines(sample, 3), -1,
       "", joined(sample, replaced(earlier, 2, "1111110"), 2)},
      {"NUL bytes and other bytes skipped",
       "7,10\n" +
           std::string("1\0"
                       "0\0"
                       "1\xff"
                       "0101",
                       10) +
           "\n" + lines(sample, 1),
       0, closing, replaced(sample, 0, "1010101")},
  };
  for (const auto& c : cases) {
    scratch_folder folder;
    scratch_folder::write_file("pattern", c.file);
    outstar_state state{};
    // A zeroed grid would not do as the starting point: the last row of sample is all zeros, so a
    // reader that skipped it would go unnoticed.
    for (int column = 0; column < grid_columns; ++column)
      for (int row = 0; row < grid_rows; ++row)
        state.desired_pattern[column][row] = static_cast<std::int16_t>(
            earlier[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] - '0');
    // Neither 0 nor -1, so a status that was never assigned fails the check.
    std::int16_t status = 99;
    const std::string printed = printed_by([&] { status = read_pattern_file(state); });
    EXPECT_EQ(c.status, status) << c.name;
    EXPECT_EQ(opening + c.printed, printed) << c.name;
    EXPECT_EQ(c.cells, cells_of(state)) << c.name;
  }
}

// A folder or a FIFO of that name is not a pattern file, and opening it does not wait.
TEST(PatternFile, MissingFileOrNotAFile) {
  scratch_folder folder;
  outstar_state state{};
  EXPECT_EQ(opening + "\n error in opening file!", printed_by([&] { read_pattern_file(state); }));
  ASSERT_EQ(0, mkdir("pattern", 0700));
  // Starts at the success value, so the -1 expected below has to come from the reader.
  std::int16_t status = 0;
  EXPECT_EQ(opening + "\n error in opening file!",
            printed_by([&] { status = read_pattern_file(state); }));
  EXPECT_EQ(-1, status);
  // The name must be free again, since mkfifo fails on an existing entry.
  ASSERT_EQ(0, rmdir("pattern"));
  // Nothing has the FIFO open for writing, so an ordinary blocking open for reading would hang the
  // test here.
  ASSERT_EQ(0, mkfifo("pattern", 0600));
  EXPECT_EQ(opening + "\n error in opening file!", printed_by([&] { read_pattern_file(state); }));
  // The state began zeroed and was passed to all three failed reads, none of which may set a cell.
  EXPECT_EQ(rows(10, "0000000"), cells_of(state));
}

// Characters other than the digits are skipped, but they count towards the 80 examined: 73 dashes
// and seven ones make exactly 80 and succeed, while 74 dashes push the seventh one to place 81.
TEST(PatternFile, RowReaderFailsOnFewerThanSevenCells) {
  struct {
    std::int16_t status;
    std::string word;
  } const cases[] = {
      {0, "0101010"},
      {0, "01a0b1c0d1e0"},
      {-1, "010101"},
      {-1, ""},
      {-1, "abcdefgh"},
      {0, std::string(73, '-') + "1111111"},
      {-1, std::string(74, '-') + "1111111"},
  };
  // Row 9 is the last of the ten rows, and each word gets a fresh state so no cells carry over.
  for (const auto& c : cases) {
    outstar_state state{};
    EXPECT_EQ(c.status, read_pattern_row(state, c.word, 9)) << '"' << c.word << '"';
  }
}

}  // namespace
