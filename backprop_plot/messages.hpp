// Every message and picture text of backprop-plot, exactly as printed or drawn. The names
// of the files it wrote go to standard output, one a line; every message goes to
// standard error. A failure is told as failure_line with the program's name and one of
// the texts marked "why" below.
#pragma once

#include <cinttypes>

#include "backprop/shape.hpp"

namespace plot_messages {

// The command line
inline constexpr char name[] = "backprop-plot";
inline constexpr char synopsis[] = "[OPTION]... [FILE]";
inline constexpr char help[] =
    "Draw the record of a backprop run (FILE, by default backprop.out in the current\n"
    "folder; - for standard input): the error of every pass and of each pattern against\n"
    "the iteration number, with the completion bound of " shape_text(
        BACKPROP_COMPLETION_BOUND) " per pattern, into\n"
    "backprop-error.png; the final weights as Hinton diagrams (a square a weight, its area\n"
    "the weight's size, white for positive and black for negative), each middle neurode's\n"
    "on its " shape_text(BACKPROP_LINE_LENGTH) " by " shape_text(
        BACKPROP_LINE_COUNT) " letter grid and the output layer's " shape_text(BACKPROP_OUTPUT_COUNT) " by " shape_text(BACKPROP_MIDDLE_COUNT) ", into backprop-weights.png;\n"
    "and each pattern's desired outputs beside the network's final outputs, into\n"
    "backprop-responses.png. The pictures are drawn by gnuplot (Debian package\n"
    "gnuplot-nox). The names of the files written are printed. A record cut short is\n"
    "drawn up to its last whole pass; a picture it cannot give, left by an earlier record,\n"
    "is removed.\n"
    "\n"
    "      --svg       write backprop-error.svg, backprop-weights.svg and\n"
    "                  backprop-responses.svg instead\n"
    "      --terminal  draw all three in the terminal instead of into files\n"
    "      --data      write the tables backprop-error.tsv, backprop-weights.tsv,\n"
    "                  backprop-responses.tsv and backprop-texts.tsv (the pictures'\n"
    "                  texts; tab-separated, with a header line) instead; needs no\n"
    "                  gnuplot\n"
    "\n"
    "Exit status: 0 drawn, even from a record cut short after a whole pass; 1 the file\n"
    "is missing, unreadable or no backprop record, or a picture could not be made (no\n"
    "file is then changed); 2 usage error.\n";
inline constexpr char one_output_only[] =
    "%s: only one of --svg, --terminal and --data can be given\n";

// A failure: the program's name and why.
inline constexpr char failure_line[] = "%s: %s\n";

// A record cut short; "%s" after "; " is "drew" or "wrote". The line goes on with the
// files removed, if any, and ends with its line end.
inline constexpr char drew[] = "drew";
inline constexpr char wrote[] = "wrote";
inline constexpr char ends_inside_pass[] =
    "%s: %s ends inside pass %" PRId64 " at line %" PRId64 "; %s passes 1 to %" PRId64;
inline constexpr char ends_after_pass[] = "%s: %s ends after pass %" PRId64 " at line %" PRId64
                                          ", before the end of training; %s passes 1 to %" PRId64;
inline constexpr char ends_inside_weights[] =
    "%s: %s ends inside the final weights at line %" PRId64 "; %s passes 1 to %" PRId64
    ", no weights";
inline constexpr char ends_inside_final[] =
    "%s: %s ends inside the final responses at line %" PRId64 "; %s passes 1 to %" PRId64
    " and the final weights";
// A whole record of a training set of no pattern, which has no responses to draw.
inline constexpr char holds_no_pattern[] = "%s: %s holds no pattern";
inline constexpr char removed_one[] = "; removed %s of an earlier record";
inline constexpr char removed_two[] = "; removed %s and %s of an earlier record";
inline constexpr char report_end[] = "\n";
// Why: there is nothing to draw.
inline constexpr char no_whole_pass[] =
    "%s ends inside pass 1 at line %" PRId64 "; there is no whole pass to draw";

// The files written
inline constexpr char error_picture[] = "backprop-error";
inline constexpr char weights_picture[] = "backprop-weights";
inline constexpr char responses_picture[] = "backprop-responses";
inline constexpr char texts_file[] = "backprop-texts";
inline constexpr char png[] = ".png";
inline constexpr char svg[] = ".svg";
inline constexpr char table[] = ".tsv";
// Why: the picture's file and one of the picture faults below.
inline constexpr char file_failed[] = "%s: %s";

// gnuplot, and what it printed; each a "why", most after the picture's name
inline constexpr char gnuplot_missing[] =
    "gnuplot is not installed; install the Debian package gnuplot-nox";
inline constexpr char cannot_start[] = "cannot start gnuplot: %s";
inline constexpr char cannot_read_gnuplot[] = "%s: cannot read what gnuplot drew: %s";
inline constexpr char gnuplot_failed[] = "%s: gnuplot ended with exit status %d";
inline constexpr char script_unread[] = "%s: gnuplot ended before reading its whole script";
inline constexpr char gnuplot_killed[] = "%s: gnuplot was ended by signal %d";
inline constexpr char gnuplot_unfinished[] =
    "%s: gnuplot did not finish within %d seconds; ended it";
inline constexpr char gnuplot_overflowing[] = "%s: gnuplot printed more than %zu MiB; ended it";
inline constexpr char png_cut_short[] = "gnuplot gave a PNG picture without its end (IEND)";
inline constexpr char svg_cut_short[] = "gnuplot gave an SVG picture without its end (</svg>)";
inline constexpr char terminal_picture[] = "the error curve";

// The error curve
inline constexpr char one_pass[] = "1 pass";
inline constexpr char passes[] = "%" PRId64 " passes";
inline constexpr char error_title_complete[] =
    "Error of each pass: %s, training complete after %" PRId64 " iterations";
inline constexpr char error_title_learning_error[] =
    "Error of each pass: %s, error in learning after %" PRId64 " iterations";
inline constexpr char error_title_cut_short[] =
    "Error of each pass: %s, record cut short after pass %" PRId64;
inline constexpr char error_xlabel[] = "iteration (the last presentation of the pass)";
inline constexpr char error_ylabel[] = "error (sum of |desired - actual| over the %d outputs)";
inline constexpr char error_ylabel_terminal[] = "error";
inline constexpr char pass_total[] = "pass total";
inline constexpr char completion_bound[] = "completion bound (%.1f a pattern)";
inline constexpr char learning_error_bound[] = "error bound (%.1f a pattern)";
inline constexpr char completion_bound_terminal[] = "bound %.1f";
inline constexpr char learning_error_bound_terminal[] = "error bound %.1f";

// The final weights
inline constexpr char weights_title[] =
    "backprop: the final weights (white positive, black negative; a square's area is the "
    "weight's size)";
inline constexpr char middle_layer_label[] =
    "middle layer, from the %d inputs on the letter grid; largest weight in this layer: %.3f";
inline constexpr char middle_neurode_title[] = "middle neurode %d";
inline constexpr char output_layer_title[] =
    "output layer\nfrom the %d middle neurodes\nlargest weight in this layer: %.3f";
inline constexpr char middle_xlabel[] = "column";
inline constexpr char middle_ylabel[] = "line";
inline constexpr char output_xlabel[] = "from middle neurode";
inline constexpr char output_ylabel[] = "output neurode";

// The final responses
inline constexpr char responses_title[] =
    "backprop: the final response to each pattern (a square's darkness is the output, "
    "from white 0 to black 1)";
inline constexpr char desired_heading[] = "desired outputs";
inline constexpr char final_heading[] = "final outputs";
inline constexpr char responses_xlabel[] =
    "output neurode (the bits of the character's code, neurode 0 the highest)";
// A final output as written on its square
inline constexpr char final_value[] = "%.2f";

// How training ended, as the table of the pictures' texts tells it
inline constexpr char end_complete[] = "complete";
inline constexpr char end_learning_error[] = "error in learning";
inline constexpr char end_cut_short[] = "cut short";

// The final weights as character diagrams
inline constexpr char diagrams_key[] =
    "\nThe final weights: + positive, - negative; by size . o O @, up to a quarter,\n"
    "a half, three quarters and all of the layer's largest.\n";
inline constexpr char middle_diagrams[] =
    "\nMiddle layer, from the %d inputs on the letter grid (largest size %.3f):\n";
inline constexpr char middle_neurode[] = " middle neurode %d ";
inline constexpr char grid_gap[] = "   ";
inline constexpr char output_diagram[] =
    "\nOutput layer, from the %d middle neurodes (largest size %.3f):\n"
    "                 ";
inline constexpr char output_column[] = "%3d";
inline constexpr char output_neurode[] = " output neurode %d ";

// The final responses as a table of characters
inline constexpr char responses_key[] =
    "\nThe final responses: each pattern's desired outputs 0 to 7 as bits, and the\n"
    "network's final outputs 0 to 7.\n"
    "                 desired   final outputs\n";
inline constexpr char response_name[] = " %-15s ";
inline constexpr char desired_bit[] = "%.0f";
inline constexpr char desired_not_a_bit[] = "?";
inline constexpr char final_outputs_gap[] = "  ";
inline constexpr char final_output[] = " %5.2f";
inline constexpr char response_end[] = "\n";

}  // namespace plot_messages
