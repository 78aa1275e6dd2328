// Console readings on standard input, built on the stream readers of text_input.
#include "common/console.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "common/exit_status.hpp"
#include "common/floating_point.hpp"
#include "common/messages.hpp"
#include "common/report_text.hpp"
#include "common/text_input.hpp"

namespace {

// Runs one scan until it stores a value or input ends; past a non-number the rest of
// its line is discarded, so every retry consumes input and the loop ends.
template <typename Scan>
std::int16_t read_number(std::FILE* in, std::FILE* out, Scan scan) {
  for (;;) {
    std::fflush(out);
    const std::int16_t result = scan();
    if (result != 0) return result;
    skip_line(in);
    std::fputs(common_messages::please_enter_a_number, out);
  }
}

void take_standard_descriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is fd itself: those below it are taken by now.
    if (open("/dev/null", O_RDONLY) != fd) std::_Exit(exit_status::failure);
  }
}

// Whether standard output is a terminal, found once by set_up_console: the end of every
// pass or step asks it, and isatty would cost a system call each time.
bool output_is_terminal = false;

// Standard output's buffer, which stdio uses until the program ends. Left to itself,
// glibc would take a file's block size (4 KiB) and 1 KiB on a terminal, too small for a
// step's picture.
char output_buffer[1 << 16];

// When end_of_pass last wrote standard output out, in ns of the monotonic clock.
std::int64_t pass_written_at_ns = 0;

// Before a reading: a failed write to standard output stops the program, which could
// otherwise go on asking questions that nobody sees.
void flush_or_stop() {
  if (flush_standard_output() != 0) std::exit(exit_status::failure);
}

}  // namespace

void set_up_console(terminal_output on_terminal) {
  take_standard_descriptors();
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  // Every reading and every end writes out what is pending first. A terminal costs
  // microseconds a write, so it gets a line at a time only where asked.
  output_is_terminal = isatty(STDOUT_FILENO) != 0;
  const bool by_line = output_is_terminal && on_terminal == terminal_output::by_line;
  std::setvbuf(stdout, output_buffer, by_line ? _IOLBF : _IOFBF, sizeof output_buffer);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
}

void end_of_pass() {
  if (!output_is_terminal) return;
  constexpr std::int64_t shortest_gap_ns = 10'000'000;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::int64_t now_ns = std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
  if (now_ns - pass_written_at_ns < shortest_gap_ns) return;
  pass_written_at_ns = now_ns;
  std::fflush(stdout);
}

void end_of_step(report_text& text) {
  if (!output_is_terminal) return;
  text.write_out();
  std::fflush(stdout);
}

void write_out_finished_lines(report_text& pending) {
  if (!output_is_terminal) return;
  pending.write_out_lines();
  std::fflush(stdout);
}

std::int16_t flush_standard_output() {
  // Where a failed write left its data in the buffer, flushing again tells the reason;
  // where stdio dropped it, the reason is that of the failed write, which nothing that
  // failed since has replaced.
  const int earlier = errno;
  errno = 0;
  const bool flush_failed = std::fflush(stdout) != 0;
  if (!flush_failed && std::ferror(stdout) == 0) return 0;
  const int reason = flush_failed ? errno : earlier;
  std::fprintf(stderr, common_messages::write_error, program_invocation_short_name);
  if (reason != 0) std::fprintf(stderr, common_messages::error_reason, std::strerror(reason));
  std::fputs(common_messages::line_end, stderr);
  return -1;
}

void stop_if_output_failed() {
  if (std::ferror(stdout) != 0) flush_or_stop();
}

std::int16_t read_integer_from(std::FILE* in, std::FILE* out, std::int16_t& value) {
  return read_number(in, out, [&] { return scan_int(in, value); });
}

std::int16_t read_real_from(std::FILE* in, std::FILE* out, double& value) {
  return read_number(in, out, [&] { return scan_real(in, value); });
}

std::int16_t read_integer() {
  flush_or_stop();
  std::int16_t value = 0;
  if (read_integer_from(stdin, stdout, value) == -1) stop_at_end_of_input();
  return value;
}

double read_real() {
  flush_or_stop();
  double value = 0.0;
  if (read_real_from(stdin, stdout, value) == -1) stop_at_end_of_input();
  return checked(value);
}

std::int16_t read_character(char& c) {
  flush_or_stop();
  return scan_char(stdin, c);
}

void stop_at_end_of_input() {
  std::fputs(common_messages::end_of_input, stdout);
  flush_standard_output();
  std::exit(exit_status::failure);  // exit writes out and closes every open stream
}
