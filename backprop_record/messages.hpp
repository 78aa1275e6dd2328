// The texts of backprop's record as the programs that read it tell them, exactly as
// printed: where the record comes from, why it cannot be read, and the names of its
// patterns. A failure's text follows the program's name on standard error.
#pragma once

#include <cinttypes>

namespace record_messages {

// Where the record comes from
inline constexpr char default_record[] = "backprop.out";
inline constexpr char standard_input_operand[] = "-";
inline constexpr char standard_input[] = "standard input";

// Why it cannot be read. cannot_open, cannot_read, empty_record and not_a_record are a
// failure's why; not_regular is a reason for cannot_open, the expected_ texts fill
// not_a_record.
inline constexpr char cannot_open[] = "cannot open %s: %s";
inline constexpr char not_regular[] = "neither a regular file nor a pipe";
inline constexpr char cannot_read[] = "cannot read %s: %s";
inline constexpr char empty_record[] = "%s: line 1: not a backprop record (the file is empty)";
inline constexpr char not_a_record[] = "%s: line %" PRId64 ": not a backprop record (expected %s)";
inline constexpr char expected_iteration[] = "an iteration line";
inline constexpr char expected_next_iteration[] = "the next iteration number";
inline constexpr char expected_desired[] = "a desired output line";
inline constexpr char expected_actual[] = "an actual output line";
inline constexpr char expected_pattern_error[] = "the error line of the next pattern";
inline constexpr char expected_pass_total[] = "the pass total line";
inline constexpr char expected_end[] = "an iteration line or the end of training";
inline constexpr char expected_end_count[] = "the iteration count after the last pass";
inline constexpr char expected_weights[] = "the next line of the weight listings";
inline constexpr char expected_end_of_file[] = "the end of the file";
inline constexpr char expected_short_line[] = "a line of at most 1572 bytes";
inline constexpr char expected_few_blank_lines[] = "at most 100 blank lines in a row";
// What backprop can write in each kind of number
inline constexpr char expected_desired_value[] = "whole desired outputs from -32768 to 32767";
inline constexpr char expected_output_value[] = "outputs from 0 to 1";
inline constexpr char expected_pattern_error_value[] = "a pattern's error from 0 to 262152";
inline constexpr char expected_pass_total_value[] = "a pass total from 0 to 2621520";
inline constexpr char expected_weight_value[] = "weights of at most 1e306 in size";

// The names of the patterns
inline constexpr char pattern_alone[] = "pattern %d";
inline constexpr char pattern_with_character[] = "pattern %d (%c)";

}  // namespace record_messages
