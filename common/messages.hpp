// Messages printed by the shared console, error handling and input file readers,
// exactly as printed.
#pragma once

namespace common_messages {

inline constexpr char please_enter_a_number[] = "\n Please enter a number:  ";
inline constexpr char end_of_input[] = "\n\n End of input; program stopped.\n";
inline constexpr char write_error[] = "%s: write error on standard output";
inline constexpr char error_reason[] = ": %s";
inline constexpr char line_end[] = "\n";
inline constexpr char floating_point_error[] = "Floating point error: %s";
inline constexpr char overflow[] = "Overflow.";

// The seed dialogue of outstar and backprop
inline constexpr char seed_prompt[] = "\n Please enter a random number seed (1..32767):  ";

// The command-line options
inline constexpr char usage[] = "Usage: %s %s\n";
inline constexpr char help_end[] =
    "\n      --help     display this help and exit"
    "\n      --version  output version information and exit"
    "\n\nFull documentation: man %s\n";
inline constexpr char version[] =
    "%s (neurodes) %s\n"
    "Copyright (C) 2026 the neurodes developers. License MIT: the LICENSE file of neurodes.\n";
// An unknown or ambiguous option is told by getopt_long in its own words.
inline constexpr char extra_operand[] = "%s: extra operand '%s'\n";
inline constexpr char try_help[] = "Try '%s --help' for more information.\n";

// The input file readers of outstar and backprop
inline constexpr char opening_file[] = "\n Opening and retrieving data from file.";
inline constexpr char error_opening_file[] = "\n error in opening file!";
inline constexpr char closing_file[] = "\n Closing the input file now. ";
// Why a file could not be opened, read or written, on standard error: the program, the
// file and the reason, strerror's text (that of EISDIR for a folder) or, for a FIFO or
// a device, the text below.
inline constexpr char file_failure[] = "%s: %s: %s\n";
inline constexpr char not_regular_file[] = "not a regular file";

}  // namespace common_messages
