// Every message of adaline, exactly as printed. Texts without a conversion are written
// with fputs, never used as a format.
#pragma once

namespace adaline_messages {

// The command line
inline constexpr char name[] = "adaline";
inline constexpr char synopsis[] = "[OPTION]...";
// A kelscript that is refused makes set_up_patterns return -1, which main turns into
// exit_status::failure, so a change to that path needs a change to the exit codes told here.
inline constexpr char help[] =
    "Adapt one adaptive linear neurode with 5 by 5 inputs to two built-in patterns whose\n"
    "answers are -1 and +1, showing the response and the weights after each adjustment\n"
    "and asking before the next. The seed typed at the first prompt draws the initial\n"
    "weights.\n"
    "\n"
    "      --trace=FILE  write the weights after the set-up and after every adjustment to\n"
    "                    FILE as it goes: a tab-separated table, a row per input\n"
    "\n"
    "Files, in the current folder:\n"
    "  kelscript  created empty (written)\n"
    "\n"
    "Exit status: 0 program complete; 1 end of input, failed write to standard output or\n"
    "to the trace, or kelscript not a regular file; 2 usage error.\n";

// The file created empty; a name that is not a regular file is told on standard error
// with common_messages::file_failure.
inline constexpr char script_file[] = "kelscript";

// The trace's header line
inline constexpr char trace_header[] =
    "step\tpattern\trow\tcolumn\tinput\tweight\tresponse\tdesired";

inline constexpr char seed_prompt[] = "Please enter integer random number seed:  ";
inline constexpr char sample_heading[] = "\n Sample output for ADALINE System: \n";
inline constexpr char input_pattern_1[] = "\n  Input pattern 1:";
inline constexpr char input_pattern_2[] = "\n  Input pattern 2:";
inline constexpr char return_to_continue[] = "\n  Return to continue...";
// Each cell takes 12 columns, four spaces and a field of 8, so a row of five takes 60 and a minus
// sign shifts nothing: -0.04 fills its field as "  -0.040".
inline constexpr char cell[] = "    %8.3lf";
// show_grid prints this before each row, not after it, so a heading printed ahead of a grid needs
// no line end of its own.
inline constexpr char line_end[] = "\n";

inline constexpr char initial_weights[] = "\n\n Initial weights:";
inline constexpr char beginning_adaptation[] = "\n\n  Beginning adaptation to pattern %d";
// The response comes first and the answer second; both are doubles, so the compiler would not
// notice them swapped.
inline constexpr char response_is[] = "\n  The response is %8.3lf and should be %8.3lf.";
inline constexpr char adjusting[] = "\n  Adjusting weights for pattern %d";
inline constexpr char new_weights[] = "\n  New weights:  ";
inline constexpr char response_is_now[] = "\n  The response is now %8.3lf and should be %8.3lf.";
// Printed only after an adjustment in adapt_to_pattern: a pattern that is right at its first
// response gets no such line.
inline constexpr char correctly_identified[] = "\n  Pattern correctly identified";
// The reply is read as an integer, and a value other than 1 ends the adjusting of this pattern.
inline constexpr char adjust_again[] = "\n Adjust again? ('1' to continue)";
inline constexpr char re_adjusting[] = "\n  Re-adjusting weights for pattern  %d";
inline constexpr char now_recognizes[] = "\n  Adaline now recognizes pattern %d";

inline constexpr char adapted_to_all[] = "\n \n  Adaline is now adapted to recognize all patterns.";
inline constexpr char final_weights[] = "\n  The final weights are:  ";
inline constexpr char table_heading[] = "\n \n  Patt#      Answer      Output";
// Answers and outputs are exactly +1.0 or -1.0, so no decimals are lost: they print as "  1" and "
// -1".
inline constexpr char table_row[] = "\n   %d         %3.0lf           %3.0lf";
inline constexpr char all_learned[] = "\n\n  All patterns have been learned...";
inline constexpr char program_complete[] = "\n\n  Adaline program complete...";

}  // namespace adaline_messages
