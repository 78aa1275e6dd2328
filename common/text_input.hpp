// Formatted reading of a text stream, one value at a time, with the semantics of the
// C conversions "%d", "%f", "%c" and "%s" as the programs use them. Each reading takes
// what it needs and leaves the rest, one character of look-ahead pushed back.
// Every scan returns what scanf would: the number of values stored (0 when the next
// character cannot begin the value), or -1 when input ends before the first value. A
// read error ends the input: every reading after it meets its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// "%d": blanks and line ends skipped, an optional sign, decimal digits. The value is
// formed modulo 2^32 and stored by its low 16 bits (40000 reads as -25536).
std::int16_t scan_int(std::FILE* in, std::int16_t& value);

// Several "%d" readings in a row, as a format "%d  %d ..." does: stops at the first
// value not read. Returns the count stored, or -1 when input ends before the first.
std::int16_t scan_ints(std::FILE* in, std::int16_t* values, std::int16_t count);

// "%f" into a single-precision value, widened to double: an optional sign, digits with
// an optional point, an optional exponent. "inf", "nan" and hexadecimal forms are not
// numbers. A value beyond single precision is stored as an infinity; see
// floating_point.hpp for the check that stops on it.
std::int16_t scan_real(std::FILE* in, double& value);

// "%c": the very next character, a blank or a line end included.
std::int16_t scan_char(std::FILE* in, char& c);

// "%s" into a bounded buffer: blanks skipped, then a word of any length, of which only
// the first capacity characters are kept; the rest of the word is skipped. The word is
// not terminated (it may hold NUL bytes): length tells how many characters it has.
std::int16_t scan_word(std::FILE* in, char* word, std::size_t capacity, std::size_t& length);

// Skips the rest of the current line, its line end included.
void skip_line(std::FILE* in);
