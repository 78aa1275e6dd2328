// Every message of outstar, exactly as printed. Texts holding a "%" that is not a
// conversion (the grid cells, the scale) are written as text, never as a format.
#pragma once

namespace outstar_messages {

// The command line
inline constexpr char name[] = "outstar";
inline constexpr char synopsis[] = "[OPTION]...";
inline constexpr char help[] =
    "Watch an outstar, one source neurode, learn to recall a 7 by 10 grid pattern read from\n"
    "the file pattern: train the grid, let it decay and test it from a menu, with a\n"
    "character picture of the grid's activity after each step. The seed typed at the first\n"
    "prompt draws the initial weights and activities.\n"
    "\n"
    "      --trace=FILE  write the grid after the set-up and after every step to FILE as it\n"
    "                    goes: a tab-separated table, a row per grid neurode\n"
    "\n"
    "Files, in the current folder:\n"
    "  pattern  the desired pattern, 7,10 and ten rows of 0 and 1 (read)\n"
    "\n"
    "Exit status: 0 program complete; 1 end of input, failed write to standard output or\n"
    "to the trace; 2 usage error; 3 floating-point error.\n";

// Set-up and menu; the seed prompt is that of common_messages
inline constexpr char menu[] =
    "\n\n\n     Please select an operation:"
    "\n\n          1.  Train the network for a period of time."
    "\n              (Both external and outstar stimulate grid)"
    "\n\n          2.  Allow the network to decay for a period of time."
    "\n              (Neither external or outstar stimulates grid)"
    "\n\n          3.  Test the network for a period of time."
    "\n              (Only outstar stimulates grid)";
// ask_choice prints this straight after the menu. The menu does not list -1, the answer that makes
// main leave the training period.
inline constexpr char choice_prompt[] = "\n\n  Please enter your choice:  ";
// Echoes unlisted choices too, since ask_choice prints it before main's switch looks at the value.
inline constexpr char selection_was[] = "\n Your selection was %d";
inline constexpr char session_terminated[] = "\n\n Training session terminated at user request...";
// main goes on only for an answer of 1 or more, so a negative number ends the program just as 0
// does.
inline constexpr char reset_question[] =
    "\n\n Would you like to reset the network and begin again (no = 0)?  ";
inline constexpr char program_complete[] = "\n\n Program complete.";

// Runs
inline constexpr char train_prompt[] = "\n How many time units do you want the network to train?  ";
inline constexpr char decay_prompt[] = "\n How many time units do you want the network to decay?  ";
inline constexpr char test_prompt[] = "\n How many time units do you want the network to test?  ";
// 32767 is the largest std::int16_t, the type that also holds current_time.
inline constexpr char count_hint[] =
    "\n (Integer value < 32767, negative suppresses all but final display)  ";
inline constexpr char current_time[] = "\n Current time = %d";

// Grid display and weight listing
inline constexpr char pattern_at_time[] = "\n  Current pattern and activity at time %d:";
// The marks stand in the same order as entries 1 to 5 of activity_cells, so the two must change
// together. The closing "%'" would be taken for the start of a conversion if this were passed to
// printf as a format.
inline constexpr char scale[] = "\n Scale (0.0 to 1.0):  '  .  _  o  O  %' \n";
inline constexpr char grid_headings[] =
    "\n Grid activity is:                     Desired pattern is:";
inline constexpr char row_start[] = "\n     ";
inline constexpr char gap[] = "                   ";  // nineteen blanks
// Six levels from blank to "%", indexed 0 to 5. The 4 is three printed characters and the
// terminating null; equal widths keep the grid's columns in line, seven cells taking 21
// characters.
inline constexpr char activity_cells[][4] = {"   ", " . ", " _ ", " o ", " O ", " % "};
// The index is the cell value itself: read_pattern_row stores only 0 or 1, and there is no third
// entry. The cells are as wide as those of activity_cells.
inline constexpr char desired_cells[][4] = {"   ", " % "};
inline constexpr char line_end[] = "\n";
inline constexpr char weights_heading[] = "\n  The current weights for the grid neurodes are:\n";
// A seeded weight fits the six places, -0.250 filling them exactly, so each takes eight characters
// with its blanks. Weights are unbounded after seeding, and one such as -12.345 needs seven places
// and pushes the rest of its line to the right.
inline constexpr char weight[] = " %6.3f ";
inline constexpr char weights_end[] = "\n\n";

// The trace: its header line, and the kind of each row's step (the run, or the set-up)
inline constexpr char trace_header[] = "time\trun\tsource\trow\tcolumn\tactivity\tweight\tdesired";
inline constexpr char trace_start[] = "start";
inline constexpr char trace_train[] = "train";
inline constexpr char trace_decay[] = "decay";
inline constexpr char trace_test[] = "test";

// Pattern file; its opening and closing lines are those of common_messages
inline constexpr char should_read_2[] = "\n Should read 2 items in line one; did read %d";
// Printed only for a wrong grid size, with wrong_grid directly after it to give the details.
inline constexpr char pattern_invalid[] = "\n\n ERROR:  Pattern file is invalid!";
// Takes the width and height read, then grid_columns and grid_rows: a file that opens with "10,7"
// gives "10 by 7 grid instead of 7 by 10".
inline constexpr char wrong_grid[] = "\n Pattern is a %d by %d grid instead of %d by %d";
// Means that no word was left for one of the ten rows. A word that is there but holds fewer than
// seven cells fails without this message.
inline constexpr char insufficient_data[] = "\n  ERROR:  Insufficient data in file!";

// Constants dialogue
inline constexpr char activation_constants[] =
    "\n The current values for the Grossberg activation constants are:";
inline constexpr char show_A[] = "\n   Activation Decay Time constant (A):  %6.3f";
inline constexpr char show_T[] = "\n   Activity Threshold (T):              %6.3f";
// t0 is a std::int16_t and needs %d; the other four constants are doubles and need %f.
inline constexpr char show_t0[] = "\n   Transmission time to grid (t0):      %d";
inline constexpr char learning_constants[] =
    "\n The current values for the Grossberg learning constants are:";
// Three decimals show the initial 0.01 as 0.010, but a constant of 0.0004 would appear as 0.000.
inline constexpr char show_F[] = "\n   Learning Decay 'Forgetting' constant (F):  %6.3f";
inline constexpr char show_G[] = "\n   Learning Gain constant (G):                %6.3f";
inline constexpr char change_question[] =
    "\n\n Do you wish to change any of these constants? (0 = no) ";
inline constexpr char new_A[] = "\n    New value for A?  ";
inline constexpr char new_T[] = "\n    New value for T?  ";
inline constexpr char new_t0[] = "\n    New value for t0?  ";
inline constexpr char new_F[] = "\n    New value for F?  ";
inline constexpr char new_G[] = "\n    New value for G?  ";

}  // namespace outstar_messages
