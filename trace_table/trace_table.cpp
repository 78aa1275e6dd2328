// The trace file. Rows are written by write(2) from a buffer of whole rows, with the
// stop signals held meanwhile, so that no signal can end the program inside a row; the
// first failed write is told at once on standard error, and nothing more is written.
#include "trace_table/trace_table.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <ctime>

#include "common/input_file.hpp"
#include "common/options.hpp"
#include "common/stop_signals.hpp"
#include "trace_table/exact_number.hpp"

namespace {

// The longest row the programs write: eight fields of at most exact_max_length bytes.
constexpr std::size_t most_row_length = 8 * (exact_max_length + 1);

std::int64_t now_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Writes out the first count bytes, which end a row, and keeps the rest.
void write_out_first(trace_table& trace, std::size_t count) {
  if (trace.error == 0 && count > 0) {
    const sigset_t stops = stop_signal_set();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &stops, &before);
    for (std::size_t done = 0; done < count && trace.error == 0;) {
      const ssize_t written = write(trace.descriptor, trace.text + done, count - done);
      if (written > 0) {
        done += static_cast<std::size_t>(written);
      } else if (written == 0 || errno != EINTR) {
        trace.error = written == 0 ? EIO : errno;
      }
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (trace.error != 0)
      report_file_failure(trace.program, trace.name, std::strerror(trace.error));
  }
  trace.length -= count;
  std::memmove(trace.text, trace.text + count, trace.length);
}

void add_text(trace_table& trace, std::string_view text) {
  std::memcpy(trace.text + trace.length, text.data(), text.size());
  trace.length += text.size();
}

}  // namespace

std::optional<int> read_trace_option(int argc, char** argv, const program_texts& texts,
                                     const char*& trace_file) {
  static constexpr own_option options[] = {{"trace", true}};
  std::span<char*> operands;
  return read_command_line(
      argc, argv, texts, options,
      [&](std::size_t, const char* value) {
        trace_file = value;
        return std::optional<int>();
      },
      operands, 0);
}

std::int16_t open_trace(trace_table& trace, const char* program, const char* file,
                        std::string_view header) {
  trace.program = program;
  trace.name = file;
  trace.descriptor = -1;
  if (file == nullptr) return 0;
  // As fopen(file, "w") makes it.
  trace.descriptor = open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (trace.descriptor == -1) {
    report_file_failure(program, file, std::strerror(errno));
    trace.name = nullptr;
    return -1;
  }
  add_text(trace, header);
  add_text(trace, "\n");
  write_out_trace(trace);
  trace.written_at_ns = now_ns();
  return 0;
}

void trace_word(trace_table& trace, std::string_view word) {
  if (trace.name == nullptr) return;
  add_text(trace, word);
  trace.text[trace.length++] = '\t';
}

void trace_integer(trace_table& trace, std::int64_t value) {
  if (trace.name == nullptr) return;
  char* end = trace.text + trace.length;
  trace.length = static_cast<std::size_t>(std::to_chars(end, end + 24, value).ptr - trace.text);
  trace.text[trace.length++] = '\t';
}

void trace_real(trace_table& trace, double value) {
  if (trace.name == nullptr) return;
  trace.length =
      static_cast<std::size_t>(append_exact(trace.text + trace.length, value) - trace.text);
  trace.text[trace.length++] = '\t';
}

void end_trace_row(trace_table& trace) {
  if (trace.name == nullptr) return;
  // The tab after the last field ends the row instead.
  trace.text[trace.length - 1] = '\n';
  if (trace.length > sizeof trace.text - most_row_length) write_out_trace(trace);
}

void end_of_traced_step(trace_table& trace) {
  if (trace.name == nullptr) return;
  constexpr std::int64_t shortest_gap_ns = 10'000'000;
  const std::int64_t now = now_ns();
  if (now - trace.written_at_ns < shortest_gap_ns) return;
  trace.written_at_ns = now;
  write_out_trace(trace);
}

void write_out_trace(trace_table& trace) {
  if (trace.name == nullptr) return;
  // Up to the end of the last whole row: one begun stays.
  std::size_t whole = trace.length;
  while (whole > 0 && trace.text[whole - 1] != '\n') --whole;
  write_out_first(trace, whole);
}

std::int16_t close_trace(trace_table& trace) {
  if (trace.name == nullptr) return 0;
  write_out_trace(trace);
  if (close(trace.descriptor) != 0 && trace.error == 0) {
    trace.error = errno;
    report_file_failure(trace.program, trace.name, std::strerror(trace.error));
  }
  trace.descriptor = -1;
  trace.name = nullptr;
  return trace.error == 0 ? 0 : -1;
}
