// The reading of backprop records: numbers exactly in printf's form, whole records of
// real runs, every cut-short prefix of one, and each kind of file that is no record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "backprop_record/line_match.hpp"
#include "backprop_record/messages.hpp"
#include "backprop_record/record.hpp"

namespace {

// Streams the whole file buffer, so spaces and line ends arrive unchanged. A fixture that cannot
// be opened gives an empty text, which the callers notice because parse then ends as
// record_end::empty and not as complete.
std::string read_fixture(const std::string& case_name) {
  std::ifstream in(std::string(NEURODES_SOURCE_DIR) + "/tests/transcripts/backprop/" + case_name +
                   "/expect/backprop.out");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The record of a 3-pattern run with seed 1: 15 passes, complete after 46 iterations. A
// copy of its own, which no re-recording of backprop's transcripts changes: the values
// below were checked by hand against it.
const std::string& whole_run() {
  // Filled once, on the first call, and alive until the program ends, so tests can hold the
  // returned reference and search the text repeatedly without reading the file again.
  static const std::string text = [] {
    std::ifstream in(NEURODES_SOURCE_DIR "/tests/fixtures/plot/three-patterns-seed-1.out");
    std::stringstream read;
    read << in.rdbuf();
    return read.str();
  }();
  return text;
}

// Passes text to read_record through a real file, since the reader takes a std::FILE*. The outcome
// lies wholly in the record's fields: end, line and expected tell how the reading stopped, the
// others what was read up to there.
std::unique_ptr<backprop_record> parse(const std::string& text) {
  auto record = std::make_unique<backprop_record>();
  // tmpfile opens in binary update mode, so CR, LF and NUL bytes reach the reader exactly as the
  // test wrote them, and the file is removed when it is closed.
  std::FILE* file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  // A stream open for update needs a reposition between writing and reading; without it the reader
  // would also start at the end of the data.
  std::rewind(file);
  read_record(file, *record);
  std::fclose(file);
  return record;
}

// The text with the first occurrence of from replaced by to.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) {
    // A non-fatal failure, because the ASSERT macros cannot be used in a function that returns a
    // value. The unchanged text goes back to the caller, and the message names the missing string,
    // so a case whose edit did not take place is not mistaken for a passing one.
    ADD_FAILURE() << "not in the record: " << from;
    return text;
  }
  return text.replace(at, from.size(), to);
}

// The line, from 1, where needle first starts.
std::int64_t line_of(const std::string& text, const std::string& needle) {
  const std::size_t at = text.find(needle);
  // Counts the line ends before the needle: with none before it the line is 1. The needle must
  // occur in text, as its position goes straight into the iterator arithmetic. A needle starting
  // with '\n' gives the line which that '\n' ends.
  return 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
}

struct match_case {
  match expected;
  bool may_be_cut;  // the line is the file's last, without a line end
  // Also decides how the value is fetched: a format containing the letter f is read back as a
  // number, any other as an integer. Literal text in a format must therefore be free of that
  // letter unless the format reads a decimal number.
  const char* format;
  const char* line;
  double value;  // the number or integer read, where expected is yes
};

TEST(LineMatch, TakesNumbersOnlyInTheFormPrintfGivesThem) {
  // The yes rows fix the padding rule: 0.451 in %6.3f has exactly one space before it, while
  // 1234.567 already fills 8 characters and has none. The same short text is no on a whole line
  // and cut on the file's last one, because there the missing bytes may simply not have been
  // written. An integer ending a cut line stays undecided, as further digits could follow, whereas
  // three decimals are complete by themselves.
  const match_case cases[] = {
      {match::yes, false, "%6.3f", " 0.451", 0.451},
      {match::yes, false, "%6.3f", "-0.000", -0.0},
      {match::yes, false, "%8.3f", "  -3.813", -3.813},
      {match::yes, false, "%6.3f", "1234.567", 1234.567},  // wider than 6: no padding
      {match::no, false, "%6.3f", " 1234.567", 0},
      {match::no, false, "%6.3f", "  0.451", 0},  // padding beyond the width
      {match::no, false, "%6.3f", "0.451", 0},    // padding missing
      {match::no, false, "%6.3f", "00.451", 0},
      {match::no, false, "%6.3f", " 0.4511", 0},
      {match::no, false, "%6.3f", "  0.45", 0},
      {match::cut, true, "%6.3f", "  0.45", 0},  // the last decimal may be cut off
      {match::cut, true, "%6.3f", "   ", 0},
      {match::no, false, "%6.3f", "   inf", 0},
      {match::no, false, "%6.3f", "  -nan", 0},
      {match::no, false, "%6.3f", " 1.5e3", 0},
      {match::yes, false, " Iteration # %ld", " Iteration # 12", 12},
      {match::cut, true, " Iteration # %ld", " Iteration # 12", 0},  // 12 of 123?
      {match::cut, true, " Iteration # %ld", " Itera", 0},
      {match::no, false, " Iteration # %ld", " Itera", 0},
      {match::no, false, " Iteration # %ld", " Iteration # 12 ", 0},
      {match::no, false, " Iteration # %ld", " Iteration # ", 0},
      {match::no, false, " Iteration # %ld", " Iteration # 99999999999999999999", 0},
      {match::yes, false, "\n  Out Neurode # %d \n", "  Out Neurode # 7 ", 7},
  };
  for (const match_case& c : cases) {
    line_match line(c.line, c.may_be_cut);
    line.follow(c.format);
    EXPECT_EQ(c.expected, line.result()) << '"' << c.line << '"';
    // Only a full match has a value to compare; the 0 in the other rows is a filler.
    if (c.expected != match::yes) continue;
    const double value = std::string(c.format).find('f') != std::string::npos
                             ? line.number(0)
                             : static_cast<double>(line.integer(0));
    EXPECT_EQ(c.value, value) << c.line;
    // -0.0 and 0.0 compare equal, so the comparison above cannot tell whether the sign of "-0.000"
    // survived.
    EXPECT_EQ(std::signbit(c.value), std::signbit(value)) << c.line;
  }
}

TEST(Record, WholeRunsGiveEveryPassAndTheFinalWeights) {
  const auto run = parse(whole_run());
  EXPECT_EQ(record_end::complete, run->end);
  EXPECT_FALSE(run->learning_error);
  EXPECT_EQ(3, run->pattern_count);
  // Fatal, because front() and back() below need a pass that exists.
  ASSERT_EQ(15U, run->passes.size());
  const pass_row& first = run->passes.front();
  // A pass carries the number of its last iteration: with three patterns the first pass ends at 3
  // and the fifteenth at 45.
  EXPECT_EQ(3, first.iteration);
  // The total is the sum of the three pattern errors below: 3.813 + 3.240 + 3.455 = 10.508.
  EXPECT_EQ(10.508, first.total);
  EXPECT_EQ(3.813, first.pattern_error[0]);
  EXPECT_EQ(3.240, first.pattern_error[1]);
  EXPECT_EQ(3.455, first.pattern_error[2]);
  EXPECT_EQ(45, run->passes.back().iteration);
  ASSERT_TRUE(run->weights_posted);
  EXPECT_EQ(-0.250, run->mid_weights[0][0]);
  EXPECT_EQ(-0.206, run->mid_weights[0][1]);
  EXPECT_EQ(-0.099, run->mid_weights[0][5]);  // line 1, column 0
  // Index 34 is the last of the 35 inputs, and out_weights[7][3] below the last output weight, so
  // both ends of each listing are checked.
  EXPECT_EQ(-0.017, run->mid_weights[3][34]);
  EXPECT_EQ(-0.245, run->out_weights[0][0]);
  EXPECT_EQ(1.323, run->out_weights[7][3]);
  // The desired outputs of the first pass, and the final responses after the weights.
  const double pattern_0[output_count] = {0, 1, 0, 0, 0, 0, 0, 1};
  for (int k = 0; k < output_count; ++k) EXPECT_EQ(pattern_0[k], run->desired_output[0][k]);
  EXPECT_EQ(1.0, run->desired_output[2][5]);
  ASSERT_TRUE(run->responses_posted);
  EXPECT_EQ(0.001, run->final_output[0][0]);
  EXPECT_EQ(0.313, run->final_output[0][6]);
  EXPECT_EQ(0.870, run->final_output[2][5]);
  EXPECT_EQ(0.984, run->final_output[2][7]);

  // One pattern whose error reached 16 in the first pass.
  const auto error = parse(read_fixture("error_end"));
  // A run that ends in a learning error is still a complete record; the flag alone sets it apart,
  // and weights and responses are posted as usual.
  EXPECT_EQ(record_end::complete, error->end);
  EXPECT_TRUE(error->learning_error);
  EXPECT_EQ(1, error->pattern_count);
  EXPECT_EQ(1U, error->passes.size());
  EXPECT_TRUE(error->weights_posted);
  EXPECT_TRUE(error->responses_posted);

  // An empty training set: one pass of no presentation.
  const auto none = parse(read_fixture("zero_patterns"));
  EXPECT_EQ(record_end::complete, none->end);
  EXPECT_EQ(0, none->pattern_count);
  ASSERT_EQ(1U, none->passes.size());
  EXPECT_EQ(0.0, none->passes[0].total);
  EXPECT_TRUE(none->weights_posted);
  EXPECT_FALSE(none->responses_posted);  // there is no response to draw
}

// A copy saved with CR LF line ends reads as the record itself, whole or cut short.
TEST(Record, ACopyWithCrLfLineEndsIsTheSameRecord) {
  const std::string& text = whole_run();
  std::string crlf;
  // Both branches build a string because the operator needs one common type. Only '\n' grows, to
  // two bytes, so offsets in crlf drift by one for each line passed.
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The cut is searched for in each text separately because of that drift. Twenty bytes into "
  // Actual Output:    0.451" is just after the leading 0 of the first number, so both copies stop
  // at the same character, in the seventh pass, before any CR of that line.
  const std::size_t cut_lf = text.find(" Actual", text.find("Iteration # 20"));
  const std::size_t cut_crlf = crlf.find(" Actual", crlf.find("Iteration # 20"));
  const std::pair<std::string, std::string> copies[] = {
      {text, crlf}, {text.substr(0, cut_lf + 20), crlf.substr(0, cut_crlf + 20)}};
  for (const auto& [lf_text, crlf_text] : copies) {
    const auto lf = parse(lf_text);
    const auto copy = parse(crlf_text);
    EXPECT_EQ(lf->end, copy->end);
    EXPECT_EQ(lf->line, copy->line);
    ASSERT_EQ(lf->passes.size(), copy->passes.size());
    for (std::size_t n = 0; n < lf->passes.size(); ++n)
      EXPECT_EQ(lf->passes[n].total, copy->passes[n].total) << n;
    EXPECT_EQ(lf->weights_posted, copy->weights_posted);
    for (int i = 0; i < middle_count; ++i)
      for (int j = 0; j < input_count; ++j)
        EXPECT_EQ(lf->mid_weights[i][j], copy->mid_weights[i][j]);
    EXPECT_EQ(lf->responses_posted, copy->responses_posted);
    for (int p = 0; p < lf->pattern_count; ++p)
      for (int k = 0; k < output_count; ++k)
        EXPECT_EQ(lf->final_output[p][k], copy->final_output[p][k]);
  }
  // The loop only shows that the two forms agree, which they would also do if both were misread
  // alike. These two checks fix the actual outcome.
  EXPECT_EQ(record_end::complete, parse(crlf)->end);
  EXPECT_EQ(record_end::inside_pass, parse(crlf.substr(0, cut_crlf + 20))->end);
}

// Every prefix of a record, as a stop or a full disk leaves it, is read as cut short:
// never as no record, with exactly the passes whose total is whole.
TEST(Record, EveryPrefixOfARunIsACutShortRecordOfItsWholePasses) {
  const std::string& text = whole_run();
  const std::string total_label = " Total error this pass thru input file:  ";
  // The '\n' before the first iteration shown after the weights. A prefix of this many bytes stops
  // just before it and already holds every weight.
  const std::size_t weights_end = text.find("\n Iteration", text.find("Out Neurode # 7"));
  // Without only its last line end a record has all its lines whole.
  for (std::size_t n = 1; n < text.size() - 1; ++n) {
    const std::string prefix = text.substr(0, n);
    const auto record = parse(prefix);
    // The expected count comes from the text alone, independent of the reader under test.
    std::size_t whole_passes = 0;
    for (std::size_t at = prefix.find(total_label); at != std::string::npos;
         at = prefix.find(total_label, at + 1)) {
      // Looked up in the full text, since the prefix may stop before this line end. A prefix of
      // exactly line_end bytes lacks the '\n' but has all three decimals of the total, so that
      // pass counts.
      const std::size_t line_end = text.find('\n', at);
      if (n >= line_end) ++whole_passes;
    }
    // Fatal checks stop at the first bad prefix; otherwise one mistake could be reported again for
    // thousands of longer ones.
    ASSERT_NE(record_end::not_a_record, record->end) << "prefix of " << n << " bytes";
    ASSERT_NE(record_end::complete, record->end) << n;
    ASSERT_EQ(whole_passes, record->passes.size()) << n;
    ASSERT_EQ(n >= weights_end, record->weights_posted) << n;
    ASSERT_FALSE(record->responses_posted) << n;
    if (record->weights_posted) {
      ASSERT_EQ(record_end::inside_final, record->end) << n;
    }
    ASSERT_EQ(1 + std::count(prefix.begin(), prefix.end() - 1, '\n'), record->line) << n;
  }
}

// Every kind of number of a record, at its bounds and past them: what backprop cannot
// write (out of range, -0 where no negative is, a desired output that is no integer, a
// number beyond a double) is refused at its line, and nothing read is ever infinite.
TEST(Record, NumbersBeyondWhatBackpropWritesAreRefused) {
  namespace pm = record_messages;
  const std::string& run = whole_run();
  const std::string huge(309, '9');     // beyond the largest double: infinity
  std::string weight_digits(307, '0');  // 1e306
  weight_digits[0] = '1';
  const std::string weight_line = "    -0.250    -0.206    -0.040    -0.191    -0.078 ";
  // Taken from the unchanged run. It holds for the edited texts too, as their replacements keep
  // this line a single line and add none before it.
  const std::int64_t weights_at = line_of(run, weight_line);
  std::string widest_line = " ";
  for (int c = 0; c < line_length; ++c)
    widest_line.append(" -").append(weight_digits).append(".000 ");
  // One leading space plus five weights of 314 bytes: space, minus, 307 digits, ".000" and a
  // space. A CR makes 1572 bytes, which is accepted; the case with one more space before the CR is
  // refused.
  ASSERT_EQ(1571U, widest_line.size());  // with a CR, the longest line a record can hold
  // A pattern error is the sum of the distances between desired and actual outputs. With desired
  // outputs from -32768 to 32767 and actual ones from 0 to 1, a distance is at most 32769, and
  // eight of them make 262152, so 262152.001 is just past the bound. Each edit changes the first
  // occurrence only, which is why the line numbers can be given in advance.
  const struct {
    const char* expected;  // null: read whole
    std::int64_t line;
    const char* what;
    std::string text;
  } cases[] = {
      {nullptr, 0, "desired -32768 and 32767",
       replaced(run, "   0.000   1.000   0.000", "  -32768.000  32767.000   0.000")},
      {pm::expected_desired_value, 3, "desired 32768",
       replaced(run, "   0.000   1.000   0.000", "  32768.000   1.000   0.000")},
      {pm::expected_desired_value, 3, "desired -0",
       replaced(run, "   0.000   1.000", "  -0.000   1.000")},
      {pm::expected_desired_value, 3, "desired 0.5",
       replaced(run, "   0.000   1.000", "   0.500   1.000")},
      {pm::expected_desired_value, 3, "desired huge",
       replaced(run, "   0.000   1.000", "  " + huge + ".000   1.000")},
      {pm::expected_output_value, 4, "output 1.001", replaced(run, "  0.451", "  1.001")},
      {pm::expected_output_value, 4, "output -0", replaced(run, "   0.451", "  -0.000")},
      {pm::expected_output_value, line_of(run, "   0.001   0.999   0.001"), "final output -1",
       replaced(run, "   0.001   0.999   0.001", "  -1.000   0.999   0.001")},
      {pm::expected_pattern_error_value, 14, "pattern error -0",
       replaced(run, "pattern 0:     3.813", "pattern 0:    -0.000")},
      {pm::expected_pattern_error_value, 14, "pattern error 262152.001",
       replaced(run, "pattern 0:     3.813", "pattern 0:  262152.001")},
      {pm::expected_pass_total_value, 17, "pass total huge",
       replaced(run, "file:  10.508", "file:  " + huge + ".000")},
      {pm::expected_pass_total_value, 17, "pass total -0",
       replaced(run, "file:  10.508", "file:  -0.000")},
      {nullptr, 0, "weights of 1e306 on the longest line", replaced(run, weight_line, widest_line)},
      {nullptr, 0, "the longest line with a CR",
       replaced(run, weight_line + "\n", widest_line + "\r\n")},
      {pm::expected_short_line, weights_at, "a line one byte longer",
       replaced(run, weight_line + "\n", widest_line + " \r\n")},
      {pm::expected_weight_value, weights_at, "a weight of 2e306",
       replaced(run, "    -0.250 ", "  2" + weight_digits.substr(1) + ".000 ")},
      {pm::expected_weight_value, weights_at, "a weight beyond a double",
       replaced(run, "    -0.250 ", "  -" + huge + ".000 ")},
      {pm::expected_weight_value, line_of(run, "  Out Neurode # 7") + 1,
       "an output weight beyond a double", replaced(run, "     1.323 ", "  " + huge + ".000 ")},
  };
  for (const auto& c : cases) {
    const auto record = parse(c.text);
    if (c.expected == nullptr) {
      EXPECT_EQ(record_end::complete, record->end) << c.what << " at line " << record->line;
      continue;
    }
    EXPECT_EQ(record_end::not_a_record, record->end) << c.what;
    EXPECT_EQ(c.line, record->line) << c.what;
    // Compares the characters, not the pointers.
    EXPECT_STREQ(c.expected, record->expected) << c.what;
  }
  const auto widest = parse(replaced(run, weight_line, widest_line));
  EXPECT_EQ(-1e306, widest->mid_weights[0][0]);
  EXPECT_EQ(-1e306, widest->mid_weights[0][4]);
  // The first weight of the following line, still read into its own place after the longest line.
  EXPECT_EQ(-0.099, widest->mid_weights[0][5]);
}

// A trace of the first pattern under iteration number k.
std::string trace(int k) {
  return "\n Iteration # " + std::to_string(k) +
         "\n Desired Output:   0.000   1.000   0.000   0.000   0.000   0.000   0.000   1.000  "
         "\n Actual Output:    0.451   0.704   0.756   0.698   0.274   0.610   0.305   0.577  \n";
}

// A long run is kept in bounded memory: evenly thinned, with its first and last pass.
TEST(Record, ARunOfManyPassesIsThinnedEvenlyToItsLastPass) {
  constexpr int pass_count = 20000;
  std::string text;
  // One pattern per pass makes iteration and pass number equal. The total has no '\n' of its own;
  // the next trace's first one ends it, and the last pass ends the file without one.
  for (int k = 1; k <= pass_count; ++k)
    text += trace(k) +
            "\n Total error pattern 0:     3.813\n Total error this pass thru input file:   " +
            std::to_string(k % 10) + ".000";
  const auto record = parse(text);
  EXPECT_EQ(record_end::after_pass, record->end);
  EXPECT_EQ(pass_count, record->pass_count);
  ASSERT_EQ(4, record->stride);  // 20000 passes need 5000 at every fourth
  // The kept passes are 1, 5, 9 and so on up to 19997, which is 5000 rows. Pass 20000 is not on
  // that stride and is added as the last row.
  ASSERT_EQ(5001U, record->passes.size());
  for (std::size_t n = 0; n < 5000; ++n) {
    ASSERT_EQ(static_cast<std::int64_t>(1 + 4 * n), record->passes[n].pass) << n;
    ASSERT_EQ(record->passes[n].pass, record->passes[n].iteration) << n;
    // The totals differ from pass to pass, so a row holding a neighbour's total would show: pass
    // 13 must have 3, not 2 or 4.
    ASSERT_EQ(static_cast<double>(record->passes[n].pass % 10), record->passes[n].total) << n;
  }
  EXPECT_EQ(pass_count, record->passes.back().pass);
  EXPECT_EQ(pass_count, record->passes.back().iteration);
}

struct bad_case {
  record_end end;
  // The line where reading stopped: the refused one for not_a_record, otherwise the last one
  // reached, and 0 for an empty file.
  std::int64_t line;
  const char* expected;  // for not_a_record
  const char* what;
  // A std::string and not a C string, because some cases contain NUL bytes.
  std::string text;
};

TEST(Record, AFileThatIsNoRecordIsToldWithItsLineAndWhatBelongsThere) {
  namespace pm = record_messages;
  const std::string& run = whole_run();
  const std::string first_pass = run.substr(0, run.find("\n Iteration # 4"));
  std::string eleven_traces;
  for (int k = 1; k <= 11; ++k) eleven_traces += trace(k);
  const std::string end_message = "  TRAINING COMPLETE after 46 iterations";
  // Being cut short excuses only text that could still grow into the right line: "hello" and "xyz"
  // are refused even at the end of the file, while " Desired Output:   0.0" is taken as a stop
  // inside the pass. The NUL case gives its length, 7, since the literal would otherwise end at
  // the NUL. The two texts of 1 << 20 bytes must be refused at a limit, long before their end.
  const bad_case cases[] = {
      {record_end::empty, 0, nullptr, "empty file", ""},
      {record_end::inside_pass, 3, nullptr, "blank lines only", "\n\n\n"},
      {record_end::not_a_record, 1, pm::expected_iteration, "text", "hello\n"},
      {record_end::not_a_record, 1, pm::expected_iteration, "text without a line end", "hello"},
      {record_end::not_a_record, 6, pm::expected_next_iteration, "iteration skipped",
       replaced(run, " Iteration # 2\n", " Iteration # 3\n")},
      {record_end::not_a_record, 3, pm::expected_desired, "leading zero",
       replaced(run, "   0.000   1.000", "  00.000   1.000")},
      {record_end::not_a_record, 4, pm::expected_actual, "two decimals",
       replaced(run, "  0.451", "  0.45 ")},
      {record_end::not_a_record, 15, pm::expected_pattern_error, "patterns out of order",
       replaced(run, " Total error pattern 1:", " Total error pattern 2:")},
      {record_end::not_a_record, 16, pm::expected_pattern_error, "a pattern line missing",
       replaced(run, " Total error pattern 2:     3.455\n", "")},
      {record_end::not_a_record, 42, pm::expected_pattern_error, "eleven patterns",
       eleven_traces + " Total error pattern 0:     3.813\n"},
      {record_end::not_a_record, line_of(run, end_message), pm::expected_end_count, "end count",
       replaced(run, end_message, "  TRAINING COMPLETE after 47 iterations")},
      {record_end::not_a_record, line_of(run, "  Mid Neurode # 1"), pm::expected_weights,
       "neurodes out of order", replaced(run, "  Mid Neurode # 1", "  Mid Neurode # 2")},
      {record_end::not_a_record, line_of(run, "  Out Neurode # 0") + 1, pm::expected_weights,
       "three output weights", replaced(run, "    -1.395 \n", "\n")},
      {record_end::not_a_record, 1 + std::count(run.begin(), run.end(), '\n'),
       pm::expected_end_of_file, "text after the record", run + " an earlier record\n"},
      {record_end::not_a_record, 2, pm::expected_short_line, "a line too long",
       replaced(run, " Iteration # 1\n", " Iteration # 1" + std::string(2000, ' ') + "\n")},
      {record_end::not_a_record, 1, pm::expected_short_line, "NUL bytes without end",
       std::string(1 << 20, '\0')},
      {record_end::not_a_record, 2, pm::expected_iteration, "an iteration with a leading 0",
       replaced(run, " Iteration # 1\n", " Iteration # 01\n")},
      {record_end::not_a_record, 14, pm::expected_pattern_error, "pattern -0",
       replaced(run, " Total error pattern 0:", " Total error pattern -0:")},
      {record_end::not_a_record, 3, pm::expected_desired, "a NUL byte",
       replaced(run, "Desired", std::string("Desi\0ed", 7))},
      {record_end::not_a_record, 18, pm::expected_end, "garbage after a whole pass, cut",
       first_pass + "\nxyz"},
      {record_end::after_pass, 17, nullptr, "stopped after a pass", first_pass},
      {record_end::after_pass, 117, nullptr, "100 blank lines after a pass",
       first_pass + std::string(101, '\n')},
      {record_end::not_a_record, 118, pm::expected_few_blank_lines, "101 blank lines",
       first_pass + std::string(102, '\n')},
      {record_end::not_a_record, 101, pm::expected_few_blank_lines, "line ends without end",
       std::string(1 << 20, '\n')},
      {record_end::inside_pass, 19, nullptr, "stopped in the next trace",
       first_pass + "\n Iteration # 4\n Desired Output:   0.0"},
  };
  for (const bad_case& c : cases) {
    const auto record = parse(c.text);
    EXPECT_EQ(c.end, record->end) << c.what;
    EXPECT_EQ(c.line, record->line) << c.what;
    // Cases that are merely empty or cut short have no expected text to compare.
    if (c.expected != nullptr) {
      EXPECT_STREQ(c.expected, record->expected) << c.what;
    }
  }
}

}  // namespace
