// The report assembler: what it assembles is what printf prints, into memory and onto a
// stream, however long the report.
#include "common/report_text.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Formats of the reports' kinds; the assembler takes constant arrays.
constexpr char iteration[] = "\n Iteration # %ld";
constexpr char pattern_error[] = "\n Total error pattern %d:  %8.3f";
constexpr char output_value[] = "%6.3f  ";
constexpr char weight[] = " %8.3f ";

// A report of printf formats, as printf prints it, into memory and onto a stream.
TEST(ReportText, AssemblesWhatPrintfPrints) {
  report_text text;
  text.add<iteration>(std::int64_t{2011}).add<pattern_error>(3, 0.7925);
  text.add<output_value>(-0.0).add_text("|").add<weight>(1e300);
  char expected[1024];
  const int length =
      std::snprintf(expected, sizeof expected,
                    "\n Iteration # %ld\n Total error pattern %d:  %8.3f%6.3f  | %8.3f ", 2011L, 3,
                    0.7925, -0.0, 1e300);
  EXPECT_EQ(std::string_view(expected, static_cast<std::size_t>(length)), text.text());
  EXPECT_TRUE(text.whole());

  // Past its buffer, text for a stream is written out in pieces, whole up to a number.
  std::FILE* file = std::tmpfile();
  std::string printed;
  {
    report_text big(file);
    for (int n = 0; n < 100; ++n) {
      big.add<weight>(DBL_MAX);
      std::snprintf(expected, sizeof expected, " %8.3f ", DBL_MAX);
      printed += expected;
    }
  }
  std::rewind(file);
  std::string written(printed.size() + 1, '\0');
  written.resize(std::fread(written.data(), 1, written.size(), file));
  std::fclose(file);
  EXPECT_EQ(printed, written);

  // In memory, what does not fit is dropped, and told.
  report_text in_memory;
  for (int n = 0; n < 100; ++n) in_memory.add<weight>(DBL_MAX);
  EXPECT_FALSE(in_memory.whole());
}

// What a stream holds from its start.
std::string contents(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text(8192, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), file));
  return text;
}

// Before a report on the error stream: the finished lines go out, to both streams, and
// the unfinished one stays, whole, to go out after it.
TEST(ReportText, WritesOutFinishedLinesOnly) {
  const struct {
    std::string_view written, kept, assembled;
  } cases[] = {
      {"\n", " Current time = 9", "\n Current time = 9"},
      {"\n a\n b\n", "", "\n a\n b\n"},
      {"\n a\n", " b", "\n a\n b"},
      {"", "no line end", "no line end"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    std::FILE* first = std::tmpfile();
    std::FILE* second = std::tmpfile();
    {
      report_text text(first, second);
      text.add_text(c.assembled);
      text.write_out_lines();
      EXPECT_EQ(c.kept, text.text()) << c.assembled;
      EXPECT_EQ(c.written, contents(first)) << c.assembled;
      EXPECT_EQ(c.written, contents(second)) << c.assembled;
    }
    EXPECT_EQ(c.assembled, contents(first)) << c.assembled;
    EXPECT_EQ(c.assembled, contents(second)) << c.assembled;
    std::fclose(first);
    std::fclose(second);
  }
}

}  // namespace
