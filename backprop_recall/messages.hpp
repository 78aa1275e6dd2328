// Every message of backprop-recall, exactly as printed. The report goes to standard
// output (or, with --data, the names of the tables written); every message goes to
// standard error. A failure is told as failure_line with the program's name and one of
// the texts marked "why" below.
#pragma once

#include <cinttypes>

#include "backprop/shape.hpp"
#include "backprop_recall/state.hpp"

namespace recall_messages {

// The command line
inline constexpr char name[] = "backprop-recall";
inline constexpr char synopsis[] = "[OPTION]... [FILE]";
inline constexpr char help[] =
    "Ask the network that a backprop run trained: read the final weights from its record\n"
    "(FILE, by default backprop.out in the current folder; - for standard input) and show\n"
    "it each letter of a training set (by default the file alphabet in the current\n"
    "folder): the letter's " shape_text(BACKPROP_LINE_LENGTH) " by " shape_text(
        BACKPROP_LINE_COUNT) " grid, the " shape_text(BACKPROP_OUTPUT_COUNT) " outputs, the bits read at 0.5, the character\n"
    "they spell and the one wanted, and whether the letter is read right (every bit as\n"
    "wanted).\n"
    "\n"
    "      --letters=FILE  the letters to show, in the format of alphabet\n"
    "      --noise=K       instead, flip K of the " shape_text(
        BACKPROP_INPUT_COUNT) " pixels (0 to " shape_text(BACKPROP_INPUT_COUNT) ") of each letter at\n"
    "                      random, in many copies, and tell how many are read right\n"
    "      --trials=N      the copies of each letter (1 to " shape_text(
        RECALL_MOST_TRIALS) "; 100 by default)\n"
    "      --seed=S        the seed of the random pixels (-32768 to 32767; 1 by\n"
    "                      default): the same seed gives the same copies\n"
    "      --curve         the share read right for K = 0, 1, ... up to --noise (10 by\n"
    "                      default): the recognition-vs-noise curve\n"
    "      --data          write the tables backprop-recall.tsv and, with --noise or\n"
    "                      --curve, backprop-recall-noise.tsv and the texts of its\n"
    "                      curve, backprop-recall-texts.tsv (tab-separated, with a\n"
    "                      header line) instead of the report\n"
    "\n"
    "Exit status: 0 done; 1 a file is missing, unreadable, no record with final weights\n"
    "or no training set, or a table could not be written (no file is then changed); 2\n"
    "usage error.\n";
inline constexpr char default_letters[] = "alphabet";
// The two strings are the program's name and then the value as typed, the order in which
// usage_error passes them; bad_trials and bad_seed must keep to it too.
inline constexpr char bad_noise[] = "%s: --noise takes a number of pixels from 0 to " shape_text(
    BACKPROP_INPUT_COUNT) ", not '%s'\n";
// The limit is the macro behind most_trials, so the message and the check in read_options cannot
// drift apart.
inline constexpr char bad_trials[] =
    "%s: --trials takes a number from 1 to " shape_text(RECALL_MOST_TRIALS) ", not '%s'\n";
// The range is that of std::int16_t, the type of state.seed, typed out by hand: a wider seed needs
// new numbers here and in help.
inline constexpr char bad_seed[] = "%s: --seed takes a number from -32768 to 32767, not '%s'\n";
// Takes the program's name alone, so read_options prints it directly and not through usage_error,
// which also passes a value.
inline constexpr char trials_without_noise[] =
    "%s: --trials and --seed are for the noisy copies of --noise or --curve\n";

// A failure: the program's name and why.
inline constexpr char failure_line[] = "%s: %s\n";

// Why: the record, read and told as backprop-plot reads and tells it (record_messages),
// ends before the final weights.
inline constexpr char no_final_weights[] =
    "%s: the record ends at line %" PRId64 ", before the final weights (a run cut short)";

// Why, each after the letters' file name: a file that cannot be opened or read is told
// with the reason.
inline constexpr char letters_reason[] = "%s: %s";
inline constexpr char letters_empty[] = "%s: not a training set (the file holds no number)";
inline constexpr char letters_header[] =
    "%s: not a training set (the first line should hold 3 integers; it holds %d)";
inline constexpr char letters_count[] =
    "%s: not a training set (no letter count on the second line)";
inline constexpr char letters_layout[] =
    "%s: letters laid out wrongly (the first line's input lines reach past the " shape_text(
        BACKPROP_INPUT_COUNT) " inputs)";
inline constexpr char letters_input[] =
    "%s: letter %d is cut short (an input line lacks its " shape_text(
        BACKPROP_LINE_LENGTH) " integers)";
inline constexpr char letters_desired[] =
    "%s: letter %d lacks its " shape_text(BACKPROP_OUTPUT_COUNT) " desired outputs";
inline constexpr char no_letters[] = "%s: holds no letter (its count is %d)";
inline constexpr char letters_too_large[] = "%s: not a training set (a file of more than 1 MiB)";

// The exponential's overflows, told once on standard error
inline constexpr char exp_overflows[] = "%s: exp: OVERFLOW error (%" PRId64
                                        " in all): net inputs of -141.956 or less, whose "
                                        "outputs are 0 as in backprop\n";

// The report: what was read
inline constexpr char weights_of[] = "Final weights: %s (%s after %" PRId64 " iterations)\n";
inline constexpr char training_complete[] = "training complete";
inline constexpr char learning_error[] = "error in learning";
inline constexpr char letters_of[] = "Letters: %s, %d of them\n";
// Needs a largest_difference from 0 up, which recall_letters gives only when the record's final
// showing is whole and the letters are its own. A weight printed with 3 decimals can be off by up
// to 0.0005, hence a difference at all.
inline constexpr char rounded_against_showing[] =
    "The record gives each weight with 3 decimals only: on the record's own letters,\n"
    "the outputs differ from its final showing by %.4f at most.\n";
// A largest_difference of -1 has two causes, and this text fits the first: responses_posted is
// false, so there is no whole showing to compare with.
inline constexpr char rounded_without_showing[] =
    "The record gives each weight with 3 decimals only, so the outputs can differ from\n"
    "backprop's own by some thousandths (the record's final showing is cut short).\n";
// Fits the other cause of -1: record_own_letters found another count or another desired output at
// some place. Patterns are compared place by place, so the same letters in another order do not
// count as the record's own.
inline constexpr char rounded_only[] =
    "The record gives each weight with 3 decimals only, so the outputs can differ from\n"
    "backprop's own by some thousandths (these are not the record's own letters).\n";

// The report: each letter, named as the record's patterns are (record_messages)
inline constexpr char letter_heading[] = "\n%s\n";
inline constexpr char grid_indent[] = "  ";
inline constexpr char pixel_on = '#';
inline constexpr char pixel_off = '.';
// This label and bits_label are both 10 characters wide, and output_value and bit_value both print
// 7, so each bit stands under the output it was read from. Change the widths in pairs.
inline constexpr char outputs_label[] = "   outputs";
inline constexpr char output_value[] = " %6.3f";
inline constexpr char bits_label[] = "   bits   ";
inline constexpr char bit_value[] = " %6d";
inline constexpr char verdict[] = "   reads as %s, wanted %s: %s";
inline constexpr char right[] = "right";
inline constexpr char wrong[] = "wrong";
inline constexpr char character[] = "%c";
inline constexpr char code[] = "code %d";
// The longest of the three texts for a character: 13 bytes with its terminator, within the 16 that
// letters_table sets aside for each.
inline constexpr char no_character[] = "no character";
inline constexpr char line_end[] = "\n";
inline constexpr char read_right[] = "\n%d of %d letters read right.\n";

// The report: noisy copies
inline constexpr char noise_heading[] = "\n%d of the " shape_text(
    BACKPROP_INPUT_COUNT) " pixels flipped at random in %d copies of each letter (seed %d):\n";
// The widths hold the largest case: 10 letters with 10000 copies each make 100000, 6 of the 7
// places, and 100.0 fills the 5 of the share. The counts must be passed as 64-bit integers, though
// copies_right holds 32-bit ones.
inline constexpr char noise_row[] = "  %-15s %7" PRId64 " of %7" PRId64 " read right  %5.1f%%\n";
// Also the first column of the total rows in noise_table, so a change here changes the table that
// scripts read.
inline constexpr char all_letters[] = "all";
inline constexpr char curve_heading[] =
    "\nRead right against the pixels flipped, %d copies of each letter (seed %d):\n"
    "  flipped        read right\n";
// There is no line end here: the row stays open after its last two spaces for the bar, and
// line_end has to close it.
inline constexpr char curve_row[] = "  %7d %7" PRId64 " of %7" PRId64 "  %5.1f%%  ";
inline constexpr char bar = '#';

// The tables of --data
inline constexpr char letters_table[] = "backprop-recall.tsv";
inline constexpr char noise_table[] = "backprop-recall-noise.tsv";
inline constexpr char texts_table[] = "backprop-recall-texts.tsv";

// The texts of the recognition-vs-noise curve that another drawing of the noise table
// (the web page's) draws, and the name it gives the picture
inline constexpr char curve_picture[] = "backprop-recall-curve.svg";
inline constexpr char curve_title[] =
    "backprop-recall: noisy copies read right against the pixels flipped (%d copies of each "
    "letter a step)";
inline constexpr char curve_xlabel[] =
    "pixels flipped at random (of the " shape_text(BACKPROP_INPUT_COUNT) ")";
inline constexpr char curve_ylabel[] = "copies read right (%)";
inline constexpr char curve_all_letters[] = "all letters";

}  // namespace recall_messages
