// The console rules that every prompt of every program follows: pending output is
// written out before each reading; a number reading that meets something else asks
// again; the end of input where a value is needed stops the program with status 1, and
// so does a failed write to standard output.
#pragma once

#include <cstdint>
#include <cstdio>

class report_text;

// How standard output is written out on a terminal, besides before every reading and at
// the end: a line at a time, or as each step or pass ends (end_of_step, end_of_pass).
enum class terminal_output { by_line, by_step };

// Called first: any of descriptors 0, 1 and 2 that is closed is opened on /dev/null,
// read-only, so that no file of the program lands on it and writes to it still fail;
// SIGPIPE and SIGXFSZ are ignored, so that a failed write returns an error instead of
// killing the program; standard output is written out on a terminal as asked and fully
// buffered otherwise, standard error unbuffered.
void set_up_console(terminal_output on_terminal = terminal_output::by_step);

// The end of a step: on a terminal, what it printed (text first) is written out now, so
// that a person watching sees each picture whole as it ends. Elsewhere it waits for a
// full buffer.
void end_of_step(report_text& text);

// The end of a pass: on a terminal, what the passes printed is written out once a
// hundredth of a second has gone by since the last time. A pass takes microseconds,
// and a write to a terminal costs as much as several of them; a person watching sees no
// difference at a hundred writes a second. Elsewhere it waits for a full buffer.
void end_of_pass();

// Before a report on the error stream, where pending holds standard output not yet
// handed to stdio: on a terminal, pending up to and including its last line end is
// written out now, as a console written a line at a time would have shown it, and the
// unfinished line stays in pending, to follow the report. What stdio holds goes out
// first; on a terminal that is nothing by then, as it is written out at the end of every
// step and before every reading. Elsewhere nothing is written.
void write_out_finished_lines(report_text& pending);

// Writes out standard output: 0, or -1 when this or any earlier write to it failed,
// after "PROGRAM: write error on standard output: REASON" on the error stream.
std::int16_t flush_standard_output();

// Where a long run asks nothing: stops with exit status 1, after the report above, once
// a write to standard output has failed.
void stop_if_output_failed();

// "%d" from standard input. On a character that cannot begin a number, or a sign not
// followed by a digit: the rest of the line is discarded, "\n Please enter a number:  "
// is printed and the reading starts again.
std::int16_t read_integer();

// "%f" from standard input, with the same retry; a value beyond single precision gives
// the floating-point error report with "Overflow.".
double read_real();

// "%c" from standard input: 1 with the next character, or -1 at the end of input,
// which here does not stop the program.
std::int16_t read_character(char& c);

// The console's number readings over any pair of streams, for the readings above: past
// non-numbers they print the retry prompt to out and read again. 1 with the value, or
// -1 at the end of input.
std::int16_t read_integer_from(std::FILE* in, std::FILE* out, std::int16_t& value);
std::int16_t read_real_from(std::FILE* in, std::FILE* out, double& value);

// Prints "\n\n End of input; program stopped." and a line end, writes out all pending
// output, closes open files and ends with exit status 1.
[[noreturn]] void stop_at_end_of_input();
