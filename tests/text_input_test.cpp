// The stream readers: what each reading stores, what it returns, and what it leaves
// for the next reading.
#include "common/text_input.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace {

// A read-only stream over the given bytes.
struct memory_stream {
  // The stream reads straight out of text's own buffer, so text takes the bytes first and must
  // stay unchanged while the stream is open. The size is passed along, so a zero byte inside the
  // input does not end it.
  explicit memory_stream(std::string bytes) : text(std::move(bytes)) {
    // fmemopen refuses an empty buffer
    stream = text.empty() ? std::fopen("/dev/null", "r") : fmemopen(text.data(), text.size(), "r");
  }
  // The body runs before the members are destroyed, so the stream is closed while the buffer it
  // reads is still there.
  ~memory_stream() { std::fclose(stream); }
  // A copy would close the same stream a second time, and its stream would read the other object's
  // buffer.
  memory_stream(const memory_stream&) = delete;
  memory_stream& operator=(const memory_stream&) = delete;

  // Drains the stream from wherever the reading under test stopped, so it shows exactly what was
  // left; a second call gives an empty string. It can be const because only the stream moves, not
  // the members.
  [[nodiscard]] std::string rest() const {
    std::string left;
    for (int c = std::getc(stream); c != EOF; c = std::getc(stream)) left += static_cast<char>(c);
    return left;
  }

  std::string text;
  std::FILE* stream;
};

TEST(ScanInt, ValuesCountsAndWhatIsLeft) {
  struct {
    // 1 when a value was stored, 0 when something other than a number stood there, -1 when the
    // input ended with nothing but white space. A lone "+" gives 0, since the sign was already a
    // character of its own.
    std::int16_t result;
    // Values wrap to 16 bits: 70001 - 65536 = 4465, and 40000 - 65536 = -25536.
    std::int16_t value;  // checked only when one value was stored
    const char* rest;
    const char* input;
  } const cases[] = {
      {1, 42, "\n", "42\n"},     {1, 42, " 7", " \t\n\n 42 7"},
      {1, -17, ",10", "-17,10"}, {1, 17, "x", "+17x"},
      {1, 0, "", "-0"},          {1, 32767, "", "32767"},
      {1, -32768, "", "32768"},  {1, -25536, "", "40000"},
      {1, 4465, "", "70001"},    {1, -1, "", "65535"},
      {1, 1, "", "4294967297"},  // formed modulo 2^32
      {1, 12, ".5", "12.5"},     {0, 0, "abc\n", "abc\n"},
      {0, 0, "x", "-x"},    // the sign is taken, the letter left
      {0, 0, " 5", "- 5"},  // a sign not followed by a digit
      {0, 0, "", "+"},           {0, 0, "inf", "inf"},
      {-1, 0, "", ""},           {-1, 0, "", " \n\t\n"},
  };
  for (const auto& c : cases) {
    memory_stream in(c.input);
    // No case expects 99, so finding it afterwards proves that a failed reading left the variable
    // alone.
    std::int16_t value = 99;
    EXPECT_EQ(c.result, scan_int(in.stream, value)) << '"' << c.input << '"';
    EXPECT_EQ(c.result == 1 ? c.value : 99, value) << '"' << c.input << '"';
    EXPECT_EQ(c.rest, in.rest()) << '"' << c.input << '"';
  }
}

TEST(ScanInts, CountStoredOrMinusOneBeforeTheFirst) {
  struct {
    // Input that ends after some values gives their count, as "5 7" gives 2; -1 is kept for an end
    // before the first value.
    std::int16_t result;
    const char* input;
  } const cases[] = {
      {3, "5 7 1\n"}, {3, "5\n7\n\n1 9"}, {2, "5 7 word"}, {1, "5 x 1"},
      {0, "x 5 7"},   {2, "5 7"},         {-1, ""},        {-1, "\n\n"},
  };
  for (const auto& c : cases) {
    memory_stream in(c.input);
    std::int16_t values[3] = {};
    EXPECT_EQ(c.result, scan_ints(in.stream, values, 3)) << '"' << c.input << '"';
  }
  // The table checks counts alone; this reading checks that the values land in the order read,
  // sign included.
  memory_stream in("1 -2 3");
  std::int16_t values[3] = {};
  scan_ints(in.stream, values, 3);
  EXPECT_EQ(1, values[0]);
  EXPECT_EQ(-2, values[1]);
  EXPECT_EQ(3, values[2]);
}

TEST(ScanReal, SinglePrecisionValuesWidened) {
  struct {
    // Compared exactly: 0.9 rounded to single precision and widened is not the double 0.9, so such
    // values are written with F and cast. Values like 0.5 are the same in both.
    double value;
    const char* rest;
    const char* input;
  } const cases[] = {
      {static_cast<double>(0.9F), "\n", "0.9\n"},
      {0.5, "", "  .5"},
      {-0.25, "", "-0.25"},
      {3.0, "x", "+3.x"},
      {100.0, "", "1e2"},
      {0.015625, "", "1.5625E-2"},
      {100.0, "", "100"},
      {static_cast<double>(0.001F), "", "0.0010"},
      {0.0, "", "0"},
      {0.0, "x10", "0x10"},  // hexadecimal is not taken
      {1.0, "nan", "1nan"},
      {static_cast<double>(3.4028234e38F), "", "3.4028234e38"},
      {0.0, "", "1e-50"},  // underflow gives 0
      {static_cast<double>(1.0e-40F), "", "1e-40"},
      // 120 digits: only the leading ones matter
      {static_cast<double>(1.2345678F), "",
       "1.23456780000000000000000000000000000000000000000000000000000000000000000000000000"
       "000000000000000000000000000000000000001"},
  };
  for (const auto& c : cases) {
    memory_stream in(c.input);
    double value = 99.0;
    EXPECT_EQ(1, scan_real(in.stream, value)) << '"' << c.input << '"';
    EXPECT_EQ(c.value, value) << '"' << c.input << '"';
    EXPECT_EQ(c.rest, in.rest()) << '"' << c.input << '"';
  }
}

TEST(ScanReal, LongDigitRunsKeepTheirMagnitude) {
  // 250 digits before the point, beyond those kept: 10^249 overflows single precision.
  memory_stream big("1" + std::string(249, '0'));
  double value = 0.0;
  EXPECT_EQ(1, scan_real(big.stream, value));
  EXPECT_TRUE(std::isinf(value));

  // The 1 stands at the 301st decimal place. 10^-301 is far below the smallest single-precision
  // value, so it reads as 0 and still counts as a value.
  memory_stream small("0." + std::string(300, '0') + "1");
  EXPECT_EQ(1, scan_real(small.stream, value));
  EXPECT_EQ(0.0, value);

  // A halfway case between two single-precision values, decided by a digit far back.
  memory_stream tie("16777217." + std::string(230, '0') + "1");
  // Single precision steps by 2 above 2^24 = 16777216, so 16777217 lies midway and alone would
  // round to the even neighbour, 16777216. The 1 at the 231st decimal place tips it up to
  // 16777218.
  EXPECT_EQ(1, scan_real(tie.stream, value));
  EXPECT_EQ(16777218.0, value);
}

TEST(ScanReal, LongDigitRunsAgainstLongExponents) {
  struct {
    double value;
    // The digit run and the exponent have to be weighed together, not cut off separately: 1 with
    // 100000 zeros is 10^100000, and e-99999 brings it back to 10. Zeros leading an exponent add
    // nothing, so 5e-00...01 is 0.5. An exponent of 40 nines fits no 64-bit integer, yet must keep
    // its sign and size.
    const char* before;  // then the run of the digit
    std::size_t run;
    char digit;
    const char* after;
  } const cases[] = {
      {10.0, "1", 100000, '0', "e-99999"},  {1.0, "1", 200000, '0', "e-200000"},
      {1.0, "0.", 150000, '0', "1e150001"}, {0.5, "5e-", 200, '0', "1"},
      {INFINITY, "1e", 40, '9', ""},        {0.0, "1e-", 40, '9', ""},
      {INFINITY, "1", 100000, '0', ""},
  };
  for (const auto& c : cases) {
    std::string text = c.before;
    text.append(c.run, c.digit).append(c.after);
    memory_stream in(text);
    double value = 0.0;
    EXPECT_EQ(1, scan_real(in.stream, value)) << text.size() << " characters";
    EXPECT_EQ(c.value, value) << c.before << " " << c.run << " x " << c.digit << " " << c.after;
  }
}

TEST(ScanReal, BeyondSinglePrecisionIsInfinite) {
  // The largest single-precision value is about 3.4e38. Too large a value is still a successful
  // reading, so the second number can be read after it.
  memory_stream in("1e39 -1e39");
  double value = 0.0;
  EXPECT_EQ(1, scan_real(in.stream, value));
  EXPECT_EQ(INFINITY, value);
  EXPECT_EQ(1, scan_real(in.stream, value));
  EXPECT_EQ(-INFINITY, value);
}

TEST(ScanReal, WhatCannotBeginAValueIsRejected) {
  struct {
    // An e after the digits commits the reading to an exponent: "1e" is rejected as a whole, not
    // read as 1. Other letters just end the number, as in "1nan" above.
    std::int16_t result;
    const char* input;
  } const cases[] = {
      {0, "inf"}, {0, "nan"}, {0, "x1"},  {0, "-"}, {0, "+ 1"},   {0, "."},
      {0, "1e"},  {0, "1e+"}, {0, "-.e"}, {-1, ""}, {-1, "  \n"},
  };
  for (const auto& c : cases) {
    memory_stream in(c.input);
    double value = 99.0;
    EXPECT_EQ(c.result, scan_real(in.stream, value)) << '"' << c.input << '"';
    EXPECT_EQ(99.0, value) << '"' << c.input << '"';
  }
}

TEST(ScanChar, TheVeryNextCharacter) {
  // White space counts here, where the number readings skip it: the line end and the blank come
  // back as characters of their own.
  memory_stream in("\n a");
  char c = 0;
  EXPECT_EQ(1, scan_char(in.stream, c));
  EXPECT_EQ('\n', c);
  EXPECT_EQ(1, scan_char(in.stream, c));
  EXPECT_EQ(' ', c);
  EXPECT_EQ(1, scan_char(in.stream, c));
  EXPECT_EQ('a', c);
  EXPECT_EQ(-1, scan_char(in.stream, c));
}

TEST(ScanWord, WordsOfAnyLengthInABoundedBuffer) {
  const std::string long_word(5000, '1');
  // The zero byte is added as a separate string because a literal turned into a std::string would
  // stop at it.
  memory_stream in("  0101\t" + long_word + "\n\nnext" + std::string(1, '\0') + "x end");
  char word[8];
  std::size_t length = 0;
  EXPECT_EQ(1, scan_word(in.stream, word, sizeof word, length));
  // The word is taken by its length, as a word may fill all 8 places and leave no room for a
  // closing zero.
  EXPECT_EQ("0101", std::string(word, length));
  EXPECT_EQ(1, scan_word(in.stream, word, sizeof word, length));
  EXPECT_EQ("11111111", std::string(word, length));  // the rest of the word skipped
  EXPECT_EQ(1, scan_word(in.stream, word, sizeof word, length));
  // A zero byte is an ordinary character of a word: n, e, x, t, the zero and x make 6.
  EXPECT_EQ(std::string("next\0x", 6), std::string(word, length));
  EXPECT_EQ(1, scan_word(in.stream, word, sizeof word, length));
  EXPECT_EQ("end", std::string(word, length));
  EXPECT_EQ(-1, scan_word(in.stream, word, sizeof word, length));
}

TEST(SkipLine, TakesTheLineEndToo) {
  memory_stream in("rest of line\nnext");
  skip_line(in.stream);
  EXPECT_EQ("next", in.rest());
}

// A stream of "12", then one failed read, then " 34 56": the C library would read on
// after the error.
ssize_t read_with_one_error(void* cookie, char* buffer, size_t size) {
  // The cookie is the test's own counter of reads, so each call moves on to the next piece, and
  // from the fourth on the stream is at its end.
  int& reads = *static_cast<int*>(cookie);
  const char* pieces[] = {"12", nullptr, " 34 56"};
  if (reads >= 3) return 0;
  const char* piece = pieces[reads++];
  if (piece == nullptr) {
    // Returning -1 marks the stream as failed, where returning 0 would mark a plain end.
    errno = EIO;
    return -1;
  }
  return static_cast<ssize_t>(std::string_view(piece).copy(buffer, size));
}

TEST(ReadError, EndsTheInputForGood) {
  int reads = 0;
  // Only reading is supplied. With no close function, closing the stream leaves the counter alone,
  // which is a local variable here.
  std::FILE* in = fopencookie(&reads, "r", {read_with_one_error, nullptr, nullptr, nullptr});
  ASSERT_NE(nullptr, in);
  std::int16_t values[3] = {};
  // The 12 before the error is read as it stands; the 34 after it is never read.
  EXPECT_EQ(1, scan_ints(in, values, 3));
  EXPECT_EQ(12, values[0]);
  // The third piece is ready to be handed out, so -1 here shows that the reading stopped at the
  // earlier error instead of asking the stream again.
  EXPECT_EQ(-1, scan_int(in, values[1]));
  // The error mark outlasts both readings, so a failed read can be told from a plain end of input,
  // which also gives -1.
  EXPECT_NE(0, std::ferror(in));
  std::fclose(in);
}

}  // namespace
