// Every message of backprop-plot, exactly as printed. The names of the files it wrote go
// to standard output, one a line; everything else goes to standard error.
#pragma once

#include <cinttypes>

namespace plot_messages {

// The command line
inline constexpr char name[] = "backprop-plot";
inline constexpr char synopsis[] = "[OPTION]... [FILE]";
inline constexpr char help[] =
    "Draw the record of a backprop run (FILE, by default backprop.out in the current\n"
    "folder): the error of every pass and of each pattern against the iteration number,\n"
    "with the completion bound of 0.8 per pattern, into backprop-error.png; the final\n"
    "weights as Hinton diagrams (a square a weight, its area the weight's size, white\n"
    "for positive and black for negative), each middle neurode's on its 5 by 7 letter\n"
    "grid and the output layer's 8 by 4, into backprop-weights.png. The pictures are\n"
    "drawn by gnuplot (Debian package gnuplot-nox). The names of the files written are\n"
    "printed. A record cut short is drawn up to its last whole pass, without weights.\n"
    "\n"
    "      --svg       write backprop-error.svg and backprop-weights.svg instead\n"
    "      --terminal  draw both in the terminal instead of into files\n"
    "      --data      write the tables backprop-error.tsv and backprop-weights.tsv\n"
    "                  (tab-separated, with a header line) instead; needs no gnuplot\n"
    "\n"
    "Exit status: 0 drawn, even from a record cut short after a whole pass; 1 the file\n"
    "is missing, unreadable or no backprop record, or a picture could not be made;\n"
    "2 usage error.\n";
inline constexpr char one_output_only[] =
    "%s: only one of --svg, --terminal and --data can be given\n";
inline constexpr char default_record[] = "backprop.out";

// The record
inline constexpr char cannot_open[] = "%s: cannot open %s: %s\n";
inline constexpr char not_regular[] = "not a regular file";
inline constexpr char cannot_read[] = "%s: cannot read %s: %s\n";
inline constexpr char empty_record[] =
    "%s: %s: line 1: not a backprop record (the file is empty)\n";
inline constexpr char not_a_record[] =
    "%s: %s: line %" PRId64 ": not a backprop record (expected %s)\n";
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

// A record cut short; the last argument is "drew" or "wrote".
inline constexpr char drew[] = "drew";
inline constexpr char wrote[] = "wrote";
inline constexpr char ends_inside_pass[] =
    "%s: %s ends inside pass %" PRId64 " at line %" PRId64 "; %s passes 1 to %" PRId64 "\n";
inline constexpr char ends_after_pass[] =
    "%s: %s ends after pass %" PRId64 " at line %" PRId64
    ", before the end of training; %s passes 1 to %" PRId64 "\n";
inline constexpr char ends_inside_weights[] =
    "%s: %s ends inside the final weights at line %" PRId64 "; %s passes 1 to %" PRId64
    ", no weights\n";
inline constexpr char ends_inside_final[] =
    "%s: %s ends inside the final responses at line %" PRId64 "; %s passes 1 to %" PRId64
    " and the final weights\n";
inline constexpr char no_whole_pass[] =
    "%s: %s ends inside pass 1 at line %" PRId64 "; there is no whole pass to draw\n";

// The files written
inline constexpr char error_picture[] = "backprop-error";
inline constexpr char weights_picture[] = "backprop-weights";
inline constexpr char png[] = ".png";
inline constexpr char svg[] = ".svg";
inline constexpr char error_table[] = "backprop-error.tsv";
inline constexpr char weights_table[] = "backprop-weights.tsv";
inline constexpr char written[] = "%s\n";
inline constexpr char cannot_write[] = "%s: cannot write %s: %s\n";

// gnuplot
inline constexpr char gnuplot_missing[] =
    "%s: gnuplot is not installed; install the Debian package gnuplot-nox\n";
inline constexpr char gnuplot_failed[] = "%s: gnuplot could not draw %s (exit status %d)\n";
inline constexpr char gnuplot_killed[] = "%s: gnuplot could not draw %s (ended by signal %d)\n";
inline constexpr char cannot_start[] = "%s: cannot start gnuplot: %s\n";
inline constexpr char terminal_picture[] = "the error curve";

// The weights as character diagrams
inline constexpr char diagrams_key[] =
    "\nThe final weights: + positive, - negative; by size . o O @, up to a quarter,\n"
    "a half, three quarters and all of the layer's largest.\n";
inline constexpr char middle_diagrams[] =
    "\nMiddle layer, from the 35 inputs on the letter grid (largest size %.3f):\n";
inline constexpr char middle_neurode[] = " middle neurode %d ";
inline constexpr char grid_gap[] = "   ";
inline constexpr char output_diagram[] =
    "\nOutput layer, from the 4 middle neurodes (largest size %.3f):\n"
    "                   0  1  2  3\n";
inline constexpr char output_neurode[] = " output neurode %d ";

}  // namespace plot_messages
