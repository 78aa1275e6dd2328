// The trace of a run (--trace FILE): the program's state as a tab-separated table with a
// header line, a row at a time, every number exact. The file is written in whole rows
// only, so that a reader following it, or a stop, never meets half a row; rows go out
// at the latest before the program next reads the console, and at its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/options.hpp"

struct trace_table {
  // The program, in messages, and the file as named on the command line; name is null
  // when no trace is asked for, and then every operation below does nothing.
  const char* program;
  const char* name;
  // The open file, or -1.
  int descriptor;
  // The errno of the first failed write, 0 while none has failed. After it no more is
  // written.
  int error;
  // When the rows were last written out, in ns of the monotonic clock.
  std::int64_t written_at_ns;
  // Rows not yet written out: length bytes, whole rows and at most one begun.
  std::size_t length;
  char text[1 << 16];
};

// The command line of a dialogue program, whose one option of its own is --trace=FILE:
// trace_file is FILE, or stays null. Nothing when the program is to run; otherwise the
// exit status.
std::optional<int> read_trace_option(int argc, char** argv, const program_texts& texts,
                                     const char*& trace_file);

// Creates or empties file (null: no trace, nothing to do) and writes its header line, the
// columns' names joined by tabs: 0, or -1 after "PROGRAM: FILE: REASON" on standard
// error.
std::int16_t open_trace(trace_table& trace, const char* program, const char* file,
                        std::string_view header);

// The fields of a row, in the order of the header: a word, an integer, a real (the
// shortest decimal that reads back as the same double).
void trace_word(trace_table& trace, std::string_view word);
void trace_integer(trace_table& trace, std::int64_t value);
void trace_real(trace_table& trace, double value);
// Ends the row begun by the fields.
void end_trace_row(trace_table& trace);

// After a step of a long run: the rows are written out once a hundredth of a second has
// gone by since the last time, as the console is.
void end_of_traced_step(trace_table& trace);

// Writes out the rows now: before a reading of the console, and before any end.
void write_out_trace(trace_table& trace);

// Writes out and closes the file: 0, or -1 when a write failed (told when it failed).
std::int16_t close_trace(trace_table& trace);
