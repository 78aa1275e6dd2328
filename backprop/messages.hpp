// Every message of backprop, exactly as printed, on the console and in "backprop.out".
#pragma once

#include <cinttypes>

#include "backprop/shape.hpp"

namespace backprop_messages {

// The command line
inline constexpr char name[] = "backprop";
inline constexpr char synopsis[] = "[OPTION]...";
// shape_text turns the macros of shape.hpp into literals that join the text around them, so the
// first line reads 35-4-8 and follows a change of shape; the word "ten" does not follow
// max_patterns and must be changed by hand.
inline constexpr char help[] =
    "Train a " shape_text(BACKPROP_INPUT_COUNT) "-" shape_text(BACKPROP_MIDDLE_COUNT) "-" shape_text(
        BACKPROP_OUTPUT_COUNT) " network by back propagation on up to ten letter patterns from the file\n"
    "alphabet, pass after pass, until every pattern's error is below " shape_text(
        BACKPROP_COMPLETION_BOUND) ", reporting each\n"
    "pass on the console. The seed typed at the first prompt draws the initial weights,\n"
    "so the same seed gives the same run.\n"
    "\n"
    "      --trace=FILE  write each pass's errors to FILE as it goes: a tab-separated\n"
    "                    table, a row per pattern and one for the pass's total\n"
    "\n"
    "Files, in the current folder:\n"
    "  alphabet      the training set (read)\n"
    "  backprop.out  the record of the run, the final weights and responses (written)\n"
    "\n"
    "Exit status: 0 training complete; 1 end of input, file error or failed write to\n"
    "standard output or to the trace; 2 usage error; 3 floating-point error; 4 error in\n"
    "learning. Ctrl-C, SIGTERM and SIGHUP during training close backprop.out and the\n"
    "trace with every record and row whole and then end the program by that signal.\n";

// The seed prompt is that of common_messages.

// Training-set file; its opening and closing lines are those of common_messages
inline constexpr char should_read_3[] = "\n Should read 3 items in line one; did read %d";
inline constexpr char should_read_1[] = "\n Should read 1 item in line 2; did read %d";
inline constexpr char invalid_layout[] = "\n invalid pattern layout in line one!";
inline constexpr char failure_input[] = "\n failure in reading input!";
inline constexpr char failure_desired[] = "\n failure in reading desired output!";

// Driver
inline constexpr char file_error_end[] = "\n\n Program terminating with file error";
inline constexpr char error_opening_output[] = "\n error in opening output file!";
inline constexpr char error_writing_output[] = "\n error in writing output file!";
inline constexpr char presentation_mark[] = " .";
// PRId64 supplies the conversion for a std::int64_t as a literal of its own, so the count must be
// passed as that type.
inline constexpr char training_complete[] = "\n\n  TRAINING COMPLETE after %" PRId64 " iterations";
inline constexpr char learning_error[] = "\n\n Error # %d in learning after %" PRId64 " iterations";
inline constexpr char posting_weights[] = "\n  Posting final weights to file...";

// Trace blocks and pass reports
inline constexpr char iteration[] = "\n Iteration # %" PRId64;
inline constexpr char desired_label[] = "\n Desired Output:  ";
// The third space after the colon makes this label as long as desired_label, 18 characters after
// the line end, so the values of both lines start in the same column.
inline constexpr char actual_label[] = "\n Actual Output:   ";
// An output between 0 and 1 takes 8 columns, as in " 0.998  ", so the eight of a pattern take 64.
inline constexpr char output_value[] = "%6.3f  ";
inline constexpr char line_end[] = "\n";
// Rounding can hide on which side of completion_bound an error lies: 0.7996 prints as 0.800 though
// it is below 0.8.
inline constexpr char pattern_error[] = "\n Total error pattern %d:  %8.3f";
inline constexpr char pass_total[] = "\n Total error this pass thru input file:  %6.3f";

// The trace: its header line, and the pattern column of a pass's total
inline constexpr char trace_header[] = "pass\titeration\tpattern\terror";
// A program that reads the pattern column must accept this word beside the pattern numbers.
inline constexpr char trace_total[] = "total";

// Weight listings
inline constexpr char middle_heading[] = "\n Weights of Middle Layer neurodes:";
inline constexpr char mid_neurode[] = "\n  Mid Neurode # %d";
inline constexpr char weight_line[] = "\n ";
inline constexpr char output_heading[] = "\n Weights of Output Layer neurodes:";
// Ends its own line, unlike mid_neurode, so weights printed after it start on a fresh line without
// weight_line.
inline constexpr char out_neurode[] = "\n  Out Neurode # %d \n";
// With three decimals, weights taken back from a listing would not be exactly those of the run.
inline constexpr char weight[] = " %8.3f ";

}  // namespace backprop_messages
